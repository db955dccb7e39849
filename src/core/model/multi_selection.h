#pragma once
// A multiselection: the items marked besides the current one, in the order they were added.
// An entry holds one index (sectors, objects) or two (walls, vertices: sector, then item); any
// int fits. Text keys ("%4d", "%4d%4d") are made only when someone asks for one.
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace dw {

class TMultiSelection {
public:
    TMultiSelection() = default;
    // A copy (undo keeps one per step) takes the entries only; its lookup index is built when used.
    TMultiSelection(const TMultiSelection& o) : FItems(o.FItems) {}
    TMultiSelection& operator=(const TMultiSelection& o);
    TMultiSelection(TMultiSelection&&) noexcept = default;
    TMultiSelection& operator=(TMultiSelection&&) noexcept = default;

    int AddSector(int sector);
    int AddWall(int sector, int wall);
    int AddVertex(int sector, int vertex);
    int AddObject(int object);

    // The position of the first equal entry, or -1. A one-index entry never equals a two-index one.
    int FindSector(int sector) const;
    int FindWall(int sector, int wall) const;
    int FindVertex(int sector, int vertex) const;
    int FindObject(int object) const;

    // The sector is also how wall and vertex entries give their sector.
    int GetSector(int pos) const;
    int GetWall(int pos) const;
    int GetVertex(int pos) const;
    int GetObject(int pos) const;

    // The ordinary list operations.
    int Count() const { return static_cast<int>(FItems.size()); }
    bool Empty() const { return FItems.empty(); }
    void Delete(int pos);
    void Clear();
    // Deletes every entry equal to one of items', keeping the others in order; gives how many went.
    int DeleteAll(const TMultiSelection& items);
    // A band of entries at once, in one pass however many: an entry of it listed here loses its
    // first occurrence when remove, one not listed is appended (in the band's order) when add.
    // An entry repeated in the band counts once.
    void Merge(const TMultiSelection& band, bool add, bool remove);
    // Ascending by the first index, a one-index entry before two-index ones of it, then by the
    // second; each entry once.
    void SortUnique();
    // The entry's text key, for showing: past 4 digits two entries can share one, so compare entries
    // with == or Find*.
    std::string Strings(int pos) const;
    // What the entries take in memory, for the undo history's count.
    std::size_t HeldBytes() const;

    // The keys: 4 characters per index where it fits, wider ones just longer.
    static std::string Key1(int a);
    static std::string Key2(int a, int b);

    bool operator==(const TMultiSelection& o) const { return FItems == o.FItems; }

private:
    struct TItem {
        int A = 0;
        int B = 0;
        bool Pair = false;
        bool operator==(const TItem&) const = default;
    };
    struct THash {
        std::size_t operator()(const TItem& i) const noexcept;
    };

    int Append(TItem item);
    // SortUnique in linear time where it can; false (nothing changed) where it cannot.
    bool SortUniqueSingles();
    int Find(TItem item) const;
    void Check(int pos) const;
    const TItem& Pair(int pos) const;

    std::vector<TItem> FItems;
    // Each entry's first position: built by the first lookup, kept by Add, dropped by Delete.
    // Held by pointer so that the many selections an undo history keeps stay small.
    mutable std::unique_ptr<std::unordered_map<TItem, int, THash>> FFirst;
};

} // namespace dw
