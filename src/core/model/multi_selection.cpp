/*
 * Keeps an ordered list of one- or two-index entries, with an optional hash map from each distinct
 * entry to its first position. Lookups build the map when it is absent; later edits must extend
 * it, mend it or drop it, since a stale position would make lookups answer wrongly. Deleting one
 * entry mends the map, while bulk removal and sorting discard it. Duplicates may stay in the list
 * until it is sorted.
 */
#include "model/multi_selection.h"

#include "base/errors.h"
#include "base/format.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <tuple>
#include <vector>

namespace dw {

std::size_t TMultiSelection::THash::operator()(const TItem& i) const noexcept {
    // Each index goes through 32 unsigned bits first; widening a negative B directly would
    // sign-extend it over A's half of the key.
    const std::uint64_t k =
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(i.A)) << 32) | static_cast<std::uint32_t>(i.B);
    // Sector 3 and wall (3, 0) give the same k, so the Pair flag is mixed in to set their hashes
    // apart.
    return std::hash<std::uint64_t>()(k) ^ (i.Pair ? 0x9e3779b97f4a7c15ull : 0);
}

TMultiSelection& TMultiSelection::operator=(const TMultiSelection& o) {
    if (this != &o) {
        FItems = o.FItems;
        // The old map describes the replaced entries. Self-assignment skips this and keeps its
        // map.
        FFirst.reset();
    }
    return *this;
}

std::string TMultiSelection::Key1(int a) { return Format("%4d", a); }

std::string TMultiSelection::Key2(int a, int b) { return Format("%4d%4d", a, b); }

int TMultiSelection::Append(TItem item) {
    const int pos = Count();
    FItems.push_back(item);
    // try_emplace leaves an existing key alone, so appending a duplicate keeps the earlier
    // position.
    if (FFirst) FFirst->try_emplace(item, pos);
    return pos;
}

// Although const, this fills the mutable map on first use, so even a lookup may write to the
// object.
int TMultiSelection::Find(TItem item) const {
    if (!FFirst) {
        // Built lazily: a run of deletes costs one rebuild, not one per delete.
        FFirst = std::make_unique<std::unordered_map<TItem, int, THash>>();
        FFirst->reserve(FItems.size());
        for (int i = 0; i < Count(); ++i) FFirst->try_emplace(FItems[static_cast<std::size_t>(i)], i);
    }
    auto it = FFirst->find(item);
    return it == FFirst->end() ? -1 : it->second;
}

// Sectors and objects are stored alike, as are walls and vertices: AddSector(5) and AddObject(5)
// make equal entries. The caller must know which kind a selection holds.
int TMultiSelection::AddSector(int sector) { return Append({sector, 0, false}); }
int TMultiSelection::AddWall(int sector, int wall) { return Append({sector, wall, true}); }
int TMultiSelection::AddVertex(int sector, int vertex) { return Append({sector, vertex, true}); }
int TMultiSelection::AddObject(int object) { return Append({object, 0, false}); }

int TMultiSelection::FindSector(int sector) const { return Find({sector, 0, false}); }
int TMultiSelection::FindWall(int sector, int wall) const { return Find({sector, wall, true}); }
int TMultiSelection::FindVertex(int sector, int vertex) const { return Find({sector, vertex, true}); }
int TMultiSelection::FindObject(int object) const { return Find({object, 0, false}); }

void TMultiSelection::Check(int pos) const {
    if (pos < 0 || pos >= Count()) throw EListError(Format("List index out of bounds (%d)", pos));
}

const TMultiSelection::TItem& TMultiSelection::Pair(int pos) const {
    Check(pos);
    const TItem& i = FItems[static_cast<std::size_t>(pos)];
    // A one-index entry has no second field, as its key has no second 4 characters.
    if (!i.Pair) throw EConvertError("'' is not a valid integer value");
    return i;
}

// Reads A without going through Pair, so it accepts both one- and two-index entries.
int TMultiSelection::GetSector(int pos) const {
    Check(pos);
    return FItems[static_cast<std::size_t>(pos)].A;
}
int TMultiSelection::GetWall(int pos) const { return Pair(pos).B; }
int TMultiSelection::GetVertex(int pos) const { return Pair(pos).B; }
int TMultiSelection::GetObject(int pos) const { return GetSector(pos); }

void TMultiSelection::Delete(int pos) {
    Check(pos);
    // Copied, not referenced, because the erase overwrites or destroys that slot while the value
    // is still needed as a map key.
    const TItem gone = FItems[static_cast<std::size_t>(pos)];
    FItems.erase(FItems.begin() + pos);
    if (!FFirst) return;
    // Mended in place, at the cost of the erase itself: a toggle deletes one by one.
    auto it = FFirst->find(gone);
    // Only deleting the first occurrence changes this key's position. With 5, 7, 5 and pos 0, the
    // list becomes 7, 5; the next 5 is at 1 and is stored as 2, and the closing loop brings it
    // back to 1 while 7 goes from 1 to 0.
    if (it != FFirst->end() && it->second == pos) {
        auto next = std::find(FItems.begin() + pos, FItems.end(), gone);
        if (next == FItems.end())
            FFirst->erase(it);
        else
            it->second = static_cast<int>(next - FItems.begin()) + 1; // shifted down with the rest below
    }
    if (pos == Count()) return; // the last entry: nothing moved
    for (auto& [item, first] : *FFirst)
        if (first > pos) --first;
}

int TMultiSelection::DeleteAll(const TMultiSelection& items) {
    const std::size_t before = FItems.size();
    std::erase_if(FItems, [&](const TItem& i) { return items.Find(i) >= 0; });
    const int gone = static_cast<int>(before - FItems.size());
    if (gone > 0) FFirst.reset();
    return gone;
}

// Runs in two phases: every band entry is looked up against the unchanged list, then removals and
// additions are applied. With 1, 2, 3 and a band of 2, 4, 2, both flags set, the result is 1, 3,
// 4.
void TMultiSelection::Merge(const TMultiSelection& band, bool add, bool remove) {
    std::vector<bool> gone(FItems.size(), false);
    std::vector<TItem> added;
    for (int i = 0; i < band.Count(); ++i) {
        const TItem& b = band.FItems[static_cast<std::size_t>(i)];
        // Skips repeats inside the band: only the entry at its own first position passes.
        if (band.Find(b) != i) continue;
        const int pos = Find(b);
        if (pos >= 0) {
            if (remove) gone[static_cast<std::size_t>(pos)] = true;
        } else if (add) {
            // Appending here would grow the list beyond the flags in gone, so additions wait until
            // the compaction is done.
            added.push_back(b);
        }
    }
    std::size_t k = 0;
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (!gone[i]) FItems[k++] = FItems[i];
    const bool shifted = k != FItems.size();
    FItems.resize(k);
    // Must come before the appends, which would otherwise add to a map holding outdated positions.
    if (shifted) FFirst.reset();
    for (const TItem& b : added) Append(b);
}

void TMultiSelection::SortUnique() {
    FFirst.reset();
    if (SortUniqueSingles()) return;
    auto rank = [](const TItem& i) { return std::tuple(i.A, i.Pair, i.Pair ? i.B : 0); };
    std::sort(FItems.begin(), FItems.end(), [&](const TItem& x, const TItem& y) { return rank(x) < rank(y); });
    FItems.erase(std::unique(FItems.begin(), FItems.end()), FItems.end());
}

// Returning false happens before any change to the list, so the caller can still sort the entries
// as they were.
bool TMultiSelection::SortUniqueSingles() {
    // One-index entries over a span not much wider than their count (a selection of sectors or
    // objects of one level) sort by marks in a bit set: linear, where sorting grows with the log.
    if (FItems.empty()) return true;
    int lo = FItems.front().A, hi = lo;
    for (const TItem& i : FItems) {
        if (i.Pair) return false;
        lo = std::min(lo, i.A);
        hi = std::max(hi, i.A);
    }
    // Widened to 64 bits because hi - lo can overflow an int when the indices have opposite signs.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    // Bounds the bit set by the entry count: three entries spanning 0 to 255 need four words and
    // are refused, since 256 / 64 exceeds 3.
    if (span / 64 > FItems.size()) return false;
    std::vector<std::uint64_t> marks(static_cast<std::size_t>((span + 63) / 64));
    for (const TItem& i : FItems) {
        const auto k = static_cast<std::uint64_t>(static_cast<std::int64_t>(i.A) - lo);
        // Duplicates set the same bit, which is what makes the result unique. With lo 10, index 75
        // gives k 65: word 1, bit 1.
        marks[static_cast<std::size_t>(k / 64)] |= std::uint64_t{1} << (k % 64);
    }
    FItems.clear();
    for (std::size_t w = 0; w < marks.size(); ++w)
        for (std::uint64_t m = marks[w]; m != 0; m &= m - 1) {
            const auto k = static_cast<std::int64_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(m)));
            FItems.push_back({static_cast<int>(lo + k), 0, false});
        }
    return true;
}

void TMultiSelection::Clear() {
    FItems.clear();
    FFirst.reset();
}

std::string TMultiSelection::Strings(int pos) const {
    Check(pos);
    const TItem& i = FItems[static_cast<std::size_t>(pos)];
    return i.Pair ? Key2(i.A, i.B) : Key1(i.A);
}

std::size_t TMultiSelection::HeldBytes() const {
    // The lookup index is left out: it is rebuilt on demand and a copy starts without it.
    return FItems.capacity() * sizeof(TItem);
}

} // namespace dw
