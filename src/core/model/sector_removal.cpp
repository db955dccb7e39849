#include "model/sector_removal.h"

#include "base/errors.h"
#include "base/format.h"
#include "base/progress.h"
#include "model/deletion.h"
#include "model/scan.h"

#include <algorithm>

namespace dw {

namespace {

// Moves items so that the one at p goes to target[p]: each exchange puts one item in its place.
void Permute(TSectors& list, std::vector<int>& target) {
    const int n = static_cast<int>(target.size());
    for (int p = 0; p < n; ++p) {
        while (target[static_cast<std::size_t>(p)] != p) {
            const int q = target[static_cast<std::size_t>(p)];
            list.Exchange(p, q);
            std::swap(target[static_cast<std::size_t>(p)], target[static_cast<std::size_t>(q)]);
        }
    }
}

// A sector the removal holds, by the sizes of its lists alone: reading the names of tens of
// thousands of deleted sectors and their walls would cost more than deleting them.
std::size_t RemovedBytes(const TSector& s) {
    return sizeof(TSector) + static_cast<std::size_t>(s.Vertices.Count()) * (sizeof(TVertex) + sizeof(void*)) +
           static_cast<std::size_t>(s.Walls.Count()) * (sizeof(TWall) + sizeof(void*));
}

} // namespace

void TSectorRemoval::Delete(TLevel& l, std::vector<int> sorted, TProgress* progress) {
    for (std::size_t k = 0; k < sorted.size(); ++k) {
        (void)l.Sectors[sorted[k]];
        if (k > 0 && sorted[k] <= sorted[k - 1])
            throw EListError(Format("Sector list is not ascending at %d", sorted[k]));
    }
    FDeleted = std::move(sorted);
    Remove(l, progress);
}

int TSectorRemoval::NewIndex(int old) const {
    const auto it = std::lower_bound(FDeleted.begin(), FDeleted.end(), old);
    if (it != FDeleted.end() && *it == old) return -1;
    return old - static_cast<int>(it - FDeleted.begin());
}

void TSectorRemoval::Forget() {
    FWalls.clear();
    FSectors.clear();
    FObjects.clear();
    FRemoved.clear();
    FRemovedBytes = 0;
}

void TSectorRemoval::Remove(TLevel& l, TProgress* progress) {
    Forget();
    FCount = l.Sectors.Count();
    if (FDeleted.empty()) return;
    const int n = FCount;
    const int gone = static_cast<int>(FDeleted.size());
    const int kept = n - gone;
    // New index of every old one, -1 for a deleted sector; and where each goes in the list, the
    // deleted ones after the kept in their order. Everything is allocated before the level changes.
    std::vector<std::int32_t> to(static_cast<std::size_t>(n));
    std::vector<int> target(static_cast<std::size_t>(n));
    for (int i = 0, k = 0, next = 0; i < n; ++i) {
        if (k < gone && FDeleted[static_cast<std::size_t>(k)] == i) {
            to[static_cast<std::size_t>(i)] = -1;
            target[static_cast<std::size_t>(i)] = kept + k++;
        } else {
            to[static_cast<std::size_t>(i)] = next;
            target[static_cast<std::size_t>(i)] = next++;
        }
    }
    FRemoved.resize(static_cast<std::size_t>(gone));

    auto cleared = [&](std::int32_t ref) { return ref >= 0 && ref < n && to[static_cast<std::size_t>(ref)] < 0; };
    // Repeated deletions leave a negative reference alone and move one past the end down by all of them.
    auto renumber = [&](std::int32_t& ref) {
        if (ref < 0) return false;
        if (ref >= n) {
            ref -= gone;
            return false;
        }
        ref = to[static_cast<std::size_t>(ref)];
        return ref < 0;
    };
    // Each item is recorded before it changes, so a failure undoes exactly what was done.
    int sectorsDone = 0, objectsDone = 0;
    try {
        constexpr int Chunk = 4096;
        // The deleted sectors are read for their sizes alone, so their walls are not asked for.
        auto needs = [&](int i) -> unsigned {
            return to[static_cast<std::size_t>(i)] < 0 ? ScanCounts : ScanWallLinks | ScanSectorLinks;
        };
        ScanSectorsBy(l.Sectors, needs, [&](int i, TSector& s) {
            if (progress && i % Chunk == Chunk - 1) progress->AdvanceProgress(Chunk);
            if (to[static_cast<std::size_t>(i)] < 0) {
                FRemovedBytes += RemovedBytes(s);
                sectorsDone = i + 1;
                return;
            }
            if (cleared(s.VAdjoin) || cleared(s.FloorSlope.Sector) || cleared(s.CeilingSlope.Sector))
                FSectors.push_back({i, s.VAdjoin, s.FloorSlope.Sector, s.CeilingSlope.Sector});
            TWall* const* walls = s.Walls.Data();
            const int nw = s.Walls.Count();
            for (int j = 0; j < nw; ++j) {
                const TWall& w = *walls[j];
                if (cleared(w.Adjoin) || cleared(w.DAdjoin))
                    FWalls.push_back({i, j, w.Adjoin, w.Mirror, w.DAdjoin, w.DMirror});
            }
            renumber(s.VAdjoin);
            renumber(s.FloorSlope.Sector);
            renumber(s.CeilingSlope.Sector);
            for (int j = 0; j < nw; ++j) {
                TWall& w = *walls[j];
                bool any = false;
                if (renumber(w.Adjoin)) {
                    w.Mirror = -1;
                    any = true;
                }
                if (renumber(w.DAdjoin)) {
                    w.DMirror = -1;
                    any = true;
                }
                // Clearing both pairs in any order ends the same as clearing them one by one.
                if (any) CompactAdjoins(w);
            }
            sectorsDone = i + 1;
        });
        if (progress && n % Chunk != 0) progress->AdvanceProgress(n % Chunk);
        for (TOB& o : l.Objects) {
            if (cleared(o.Sector)) FObjects.push_back({objectsDone, o.Sector});
            renumber(o.Sector);
            ++objectsDone;
        }
    } catch (...) {
        UndoReferences(l, sectorsDone, objectsDone);
        Forget();
        throw;
    }

    Permute(l.Sectors, target);
    // The deleted sectors are the last ones now; taking them from the end moves no other entry.
    int taken = 0;
    try {
        for (; taken < gone; ++taken) {
            const int p = n - 1 - taken;
            FRemoved[static_cast<std::size_t>(p - kept)] = l.Sectors.Extract(p);
        }
    } catch (...) {
        for (int p = n - taken; p < n; ++p) l.Sectors.Add(std::move(FRemoved[static_cast<std::size_t>(p - kept)]));
        Compact(l);
        UndoReferences(l, n, objectsDone);
        Forget();
        throw;
    }
}

void TSectorRemoval::Restore(TLevel& l) {
    if (FDeleted.empty()) return;
    for (std::unique_ptr<TSector>& s : FRemoved) l.Sectors.Add(std::move(s));
    FRemoved.clear();
    FRemovedBytes = 0;
    Compact(l);
    UndoReferences(l, FCount, l.Objects.Count());
}

void TSectorRemoval::Compact(TLevel& l) {
    // The kept sectors first in order, then the deleted ones: each back at its index before.
    const int n = FCount;
    const int gone = static_cast<int>(FDeleted.size());
    std::vector<int> target(static_cast<std::size_t>(n));
    for (int i = 0, k = 0, next = 0; i < n; ++i) {
        if (k < gone && FDeleted[static_cast<std::size_t>(k)] == i)
            target[static_cast<std::size_t>(n - gone + k++)] = i;
        else
            target[static_cast<std::size_t>(next++)] = i;
    }
    Permute(l.Sectors, target);
}

void TSectorRemoval::UndoReferences(TLevel& l, int sectors, int objects) const {
    const int n = FCount;
    const int gone = static_cast<int>(FDeleted.size());
    const int kept = n - gone;
    std::vector<std::int32_t> old(static_cast<std::size_t>(kept));
    for (int i = 0, k = 0, next = 0; i < n; ++i) {
        if (k < gone && FDeleted[static_cast<std::size_t>(k)] == i)
            ++k;
        else
            old[static_cast<std::size_t>(next++)] = i;
    }
    auto back = [&](std::int32_t& ref) {
        if (ref < 0) return;
        ref = ref >= kept ? ref + gone : old[static_cast<std::size_t>(ref)];
    };
    // The deleted sectors are back at their indices, untouched by the renumbering.
    std::vector<char> deleted(static_cast<std::size_t>(n));
    for (int d : FDeleted) deleted[static_cast<std::size_t>(d)] = 1;
    auto needs = [&](int i) -> unsigned {
        return deleted[static_cast<std::size_t>(i)] || i >= sectors ? 0 : ScanWallLinks | ScanSectorLinks;
    };
    ScanSectorsBy(l.Sectors, needs, [&](int i, TSector& s) {
        if (deleted[static_cast<std::size_t>(i)] || i >= sectors) return;
        back(s.VAdjoin);
        back(s.FloorSlope.Sector);
        back(s.CeilingSlope.Sector);
        for (TWall& w : s.Walls) {
            back(w.Adjoin);
            back(w.DAdjoin);
        }
    });
    for (const TSectorLinks& r : FSectors) {
        TSector& s = l.Sectors[r.Sector];
        s.VAdjoin = r.VAdjoin;
        s.FloorSlope.Sector = r.FloorSlope;
        s.CeilingSlope.Sector = r.CeilingSlope;
    }
    FWalls.ForEach([&](const TWallLinks& r) {
        TWall& w = l.Sectors[r.Sector].Walls[r.Wall];
        w.Adjoin = r.Adjoin;
        w.Mirror = r.Mirror;
        w.DAdjoin = r.DAdjoin;
        w.DMirror = r.DMirror;
    });
    for (int ob = 0; ob < objects; ++ob) back(l.Objects[ob].Sector);
    for (const TObjectLink& r : FObjects) l.Objects[r.Object].Sector = r.Sector;
}

std::size_t TSectorRemoval::HeldBytes() const {
    return FRemovedBytes + FDeleted.capacity() * sizeof(int) + FRemoved.capacity() * sizeof(void*) +
           FWalls.HeldBytes() + FSectors.capacity() * sizeof(TSectorLinks) + FObjects.capacity() * sizeof(TObjectLink);
}

} // namespace dw
