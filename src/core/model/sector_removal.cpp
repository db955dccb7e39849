#include "model/sector_removal.h"

#include "base/errors.h"
#include "base/format.h"
#include "base/progress.h"
#include "model/deletion.h"
#include "model/scan.h"

#include <algorithm>

namespace dw {

namespace {

// A sector the removal holds, by the sizes of its lists alone: reading the names of tens of
// thousands of deleted sectors and their walls would cost more than deleting them.
std::size_t RemovedBytes(const TSector& s) {
    return sizeof(TSector) + static_cast<std::size_t>(s.Vertices.Count()) * (sizeof(TVertex) + sizeof(void*)) +
           static_cast<std::size_t>(s.Walls.Count()) * (sizeof(TWall) + sizeof(void*));
}

void CheckAscending(const TLevel& l, const std::vector<int>& sorted) {
    for (std::size_t k = 0; k < sorted.size(); ++k) {
        (void)l.Sectors[sorted[k]];
        if (k > 0 && sorted[k] <= sorted[k - 1])
            throw EListError(Format("Sector list is not ascending at %d", sorted[k]));
    }
}

// The new index of each of n sectors, -1 for a deleted one.
std::vector<std::int32_t> NewIndices(int n, const std::vector<int>& sorted) {
    std::vector<std::int32_t> to(static_cast<std::size_t>(n));
    const std::size_t gone = sorted.size();
    for (std::int32_t i = 0, next = 0, k = 0; i < n; ++i) {
        if (static_cast<std::size_t>(k) < gone && sorted[static_cast<std::size_t>(k)] == i) {
            to[static_cast<std::size_t>(i)] = -1;
            ++k;
        } else {
            to[static_cast<std::size_t>(i)] = next++;
        }
    }
    return to;
}

// The kept sectors move to the front in order, each exchanged with the first deleted one before
// it: one walk up the list, which leaves the deleted ones behind the kept in a shuffled order.
// at[p] follows which deleted sector (its place among the deleted) position p holds; with no list
// the walk only works that out.
void Sweep(TSectors* list, const std::vector<std::int32_t>& to, std::vector<int>& at) {
    const int n = static_cast<int>(to.size());
    for (int i = 0, w = 0, k = 0; i < n; ++i) {
        if (to[static_cast<std::size_t>(i)] < 0) {
            at[static_cast<std::size_t>(i)] = k++;
            continue;
        }
        if (w != i) {
            if (list) list->Exchange(w, i);
            at[static_cast<std::size_t>(i)] = at[static_cast<std::size_t>(w)];
        }
        ++w;
    }
}

// Undoes Sweep: its exchanges again, the last first.
void Unsweep(TSectors& list, const std::vector<std::int32_t>& to) {
    int w = 0;
    for (std::int32_t t : to) w += t >= 0;
    for (int i = static_cast<int>(to.size()) - 1; i >= 0; --i) {
        if (to[static_cast<std::size_t>(i)] < 0) continue;
        if (--w != i) list.Exchange(w, i);
    }
}

} // namespace

void TSectorRemoval::Delete(TLevel& l, std::vector<int> sorted, TProgress* progress) {
    CheckAscending(l, sorted);
    FDeleted = std::move(sorted);
    Remove(l, progress);
}

void TSectorRemoval::DeleteUnrecorded(TLevel& l, const std::vector<int>& sorted) {
    CheckAscending(l, sorted);
    if (sorted.empty()) return;
    const int n = l.Sectors.Count();
    const std::vector<std::int32_t> to = NewIndices(n, sorted);
    TSectorRemoval none;
    int sectorsDone = 0, objectsDone = 0;
    none.Renumber<false>(l, to, static_cast<int>(sorted.size()), nullptr, sectorsDone, objectsDone);
    int w = 0;
    for (int i = 0; i < n; ++i) {
        if (to[static_cast<std::size_t>(i)] < 0) continue;
        if (w != i) l.Sectors.Exchange(w, i);
        ++w;
    }
    while (l.Sectors.Count() > w) l.Sectors.Delete(l.Sectors.Count() - 1);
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

template <bool Record>
void TSectorRemoval::Renumber(TLevel& l, const std::vector<std::int32_t>& to, int gone, TProgress* progress,
                              int& sectorsDone, int& objectsDone) {
    const int n = static_cast<int>(to.size());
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
    constexpr int Chunk = 4096;
    // A deleted sector is read for its size alone when recorded, not at all otherwise.
    auto needs = [&](int i) -> unsigned {
        if (to[static_cast<std::size_t>(i)] < 0) return Record ? ScanCounts : 0;
        return ScanWallLinks | ScanSectorLinks;
    };
    // Each item is recorded before it changes, so a failure undoes exactly what was done.
    ScanSectorsBy(l.Sectors, needs, [&](int i, TSector& s) {
        if (progress && i % Chunk == Chunk - 1) progress->AdvanceProgress(Chunk);
        if (to[static_cast<std::size_t>(i)] < 0) {
            if constexpr (Record) FRemovedBytes += RemovedBytes(s);
            sectorsDone = i + 1;
            return;
        }
        TWall* const* walls = s.Walls.Data();
        const int nw = s.Walls.Count();
        if constexpr (Record) {
            if (cleared(s.VAdjoin) || cleared(s.FloorSlope.Sector) || cleared(s.CeilingSlope.Sector))
                FSectors.push_back({i, s.VAdjoin, s.FloorSlope.Sector, s.CeilingSlope.Sector});
            for (int j = 0; j < nw; ++j) {
                const TWall& w = *walls[j];
                if (cleared(w.Adjoin) || cleared(w.DAdjoin))
                    FWalls.push_back({i, j, w.Adjoin, w.Mirror, w.DAdjoin, w.DMirror});
            }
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
        if constexpr (Record)
            if (cleared(o.Sector)) FObjects.push_back({objectsDone, o.Sector});
        renumber(o.Sector);
        ++objectsDone;
    }
}

void TSectorRemoval::Remove(TLevel& l, TProgress* progress) {
    Forget();
    FCount = l.Sectors.Count();
    if (FDeleted.empty()) return;
    const int n = FCount;
    const int gone = static_cast<int>(FDeleted.size());
    // Everything is allocated before the level changes.
    const std::vector<std::int32_t> to = NewIndices(n, FDeleted);
    std::vector<int> at(static_cast<std::size_t>(n));
    FRemoved.resize(static_cast<std::size_t>(gone));
    int sectorsDone = 0, objectsDone = 0;
    try {
        Renumber<true>(l, to, gone, progress, sectorsDone, objectsDone);
    } catch (...) {
        UndoReferences(l, sectorsDone, objectsDone);
        Forget();
        throw;
    }

    Sweep(&l.Sectors, to, at);
    // The deleted sectors are the last ones now; taking them from the end moves no other entry.
    int taken = 0;
    try {
        for (; taken < gone; ++taken) {
            const int p = n - 1 - taken;
            FRemoved[static_cast<std::size_t>(at[static_cast<std::size_t>(p)])] = l.Sectors.Extract(p);
        }
    } catch (...) {
        for (int p = n - taken; p < n; ++p)
            l.Sectors.Add(std::move(FRemoved[static_cast<std::size_t>(at[static_cast<std::size_t>(p)])]));
        Unsweep(l.Sectors, to);
        UndoReferences(l, n, objectsDone);
        Forget();
        throw;
    }
}

void TSectorRemoval::Restore(TLevel& l) {
    if (FDeleted.empty()) return;
    // Back behind the kept sectors in the order the sweep left them, then the sweep undone.
    const int n = FCount;
    const int kept = n - static_cast<int>(FDeleted.size());
    const std::vector<std::int32_t> to = NewIndices(n, FDeleted);
    std::vector<int> at(static_cast<std::size_t>(n));
    Sweep(nullptr, to, at);
    for (int p = kept; p < n; ++p)
        l.Sectors.Add(std::move(FRemoved[static_cast<std::size_t>(at[static_cast<std::size_t>(p)])]));
    FRemoved.clear();
    FRemovedBytes = 0;
    Unsweep(l.Sectors, to);
    UndoReferences(l, FCount, l.Objects.Count());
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
