/*
 * Deletes sectors during a long pass while every index stays put. The first call to Referrers
 * builds a table from each sector to those that name it, and Delete walks that table instead of
 * the whole level to clear the references at once. The deleted sectors collect in FOrder until
 * Finish removes them together. The table goes by the level's current indices, so Finish discards
 * it and a later call builds it anew.
 */
#include "model/deferred_deletions.h"

#include "model/deletion.h"
#include "model/scan.h"

#include <algorithm>

namespace dw {

namespace {

// f(target) for every sector reference of s.
template <class F>
void ForReferences(const TSector& s, F f) {
    f(s.VAdjoin);
    f(s.FloorSlope.Sector);
    f(s.CeilingSlope.Sector);
    for (const TWall& w : s.Walls) {
        f(w.Adjoin);
        f(w.DAdjoin);
    }
}

} // namespace

void TDeferredDeletions::Build() {
    const int n = FLevel.Sectors.Count();
    FFirst.assign(static_cast<std::size_t>(n) + 1, 0);
    FDeleted.assign(static_cast<std::size_t>(n), 0);
    // Counted, then filled: a sector that names a target twice is listed once.
    std::vector<int> last(static_cast<std::size_t>(n), -1);
    auto each = [&](auto add) {
        ScanSectors(FLevel.Sectors, ScanWallLinks, [&](int i, const TSector& s) {
            ForReferences(s, [&](std::int32_t t) {
                if (t < 0 || t >= n || last[static_cast<std::size_t>(t)] == i) return;
                last[static_cast<std::size_t>(t)] = i;
                add(t, i);
            });
        });
    };
    // Counts go one slot up so that the running sum turns them into start offsets: with 3 sectors
    // where 0 and 2 name 1, FFirst becomes 0, 0, 2, 2 and sector 1 owns entries 0 and 1.
    each([&](int t, int) { ++FFirst[static_cast<std::size_t>(t) + 1]; });
    for (int t = 0; t < n; ++t) FFirst[static_cast<std::size_t>(t) + 1] += FFirst[static_cast<std::size_t>(t)];
    FReferrers.resize(static_cast<std::size_t>(FFirst.back()));
    std::vector<int> next(FFirst.begin(), FFirst.end() - 1);
    // Counting left each target's last referrer here; without the reset, a target's only referrer
    // would be skipped as already listed.
    std::fill(last.begin(), last.end(), -1);
    each([&](int t, int i) { FReferrers[static_cast<std::size_t>(next[static_cast<std::size_t>(t)]++)] = i; });
    FBuilt = true;
}

std::span<const int> TDeferredDeletions::Referrers(int sc) {
    if (!FBuilt) Build();
    (void)FLevel.Sectors[sc];
    const auto a = static_cast<std::size_t>(FFirst[static_cast<std::size_t>(sc)]);
    const auto b = static_cast<std::size_t>(FFirst[static_cast<std::size_t>(sc) + 1]);
    return {FReferrers.data() + a, b - a};
}

void TDeferredDeletions::Delete(int sc) {
    for (int i : Referrers(sc)) {
        TSector& s = FLevel.Sectors[i];
        // The table may be older than the level, so each field is compared again before it is
        // cleared.
        if (s.VAdjoin == sc) s.VAdjoin = -1;
        if (s.FloorSlope.Sector == sc) s.FloorSlope.Sector = -1;
        if (s.CeilingSlope.Sector == sc) s.CeilingSlope.Sector = -1;
        for (TWall& w : s.Walls) {
            bool cleared = false;
            if (w.Adjoin == sc) {
                w.Adjoin = w.Mirror = -1;
                cleared = true;
            }
            if (w.DAdjoin == sc) {
                w.DAdjoin = w.DMirror = -1;
                cleared = true;
            }
            if (cleared) CompactAdjoins(w);
        }
    }
    FDeleted[static_cast<std::size_t>(sc)] = 1;
    FOrder.push_back(sc);
}

bool TDeferredDeletions::Deleted(int sc) const {
    return FBuilt && sc >= 0 && sc < static_cast<int>(FDeleted.size()) && FDeleted[static_cast<std::size_t>(sc)];
}

void TDeferredDeletions::Finish() {
    if (FOrder.empty()) return;
    // Sorted because DeleteSectorsAtOnce needs ascending indices, while the pass may delete in any
    // order.
    std::vector<int> sorted = FOrder;
    std::sort(sorted.begin(), sorted.end());
    FOrder.clear();
    FBuilt = false;
    DeleteSectorsAtOnce(FLevel, sorted);
}

} // namespace dw
