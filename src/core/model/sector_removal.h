#pragma once
// Deleting many sectors in one pass over the level, as a record that can put them back.
// The deleted sectors move into the record instead of being copied or freed, and the renumbering
// of the others is undone from the list of deleted indices: only the references the deletion
// cleared are kept as they were. Undo and redo cost a pass over the level, not a copy of it.
#include "model/block_log.h"
#include "model/level.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace dw {

class TProgress;

class TSectorRemoval {
public:
    // Deletes the listed sectors (ascending, no repeats) as DeleteSector would on each from the
    // last to the first. A bad list raises before anything changes. progress, when given,
    // advances by the level's sector count.
    void Delete(TLevel& l, std::vector<int> sorted, TProgress* progress = nullptr);
    // The same deletion with no record kept: the deleted sectors are destroyed. Nothing in it can fail
    // once the list is found good.
    static void DeleteUnrecorded(TLevel& l, const std::vector<int>& sorted);
    // Puts the level back as it was before Delete; the record gives the sectors back to it.
    void Restore(TLevel& l);
    // Deletes the same sectors again from the level as it was before Delete.
    void Redo(TLevel& l) { Remove(l, nullptr); }

    const std::vector<int>& Deleted() const { return FDeleted; }
    // Empty while the deletion is undone.
    const std::vector<std::unique_ptr<TSector>>& Removed() const { return FRemoved; }
    // The index after the deletion of the sector at old, -1 if it went.
    int NewIndex(int old) const;
    // About what the record takes, the sectors it holds by the sizes of their lists.
    std::size_t HeldBytes() const;

private:
    // A wall, sector or object whose reference to a deleted sector was cleared, as it was before.
    struct TWallLinks {
        int Sector, Wall; // the sector's index before
        std::int32_t Adjoin, Mirror, DAdjoin, DMirror;
    };
    struct TSectorLinks {
        int Sector;
        std::int32_t VAdjoin, FloorSlope, CeilingSlope;
    };
    struct TObjectLink {
        int Object;
        std::int32_t Sector;
    };

    void Remove(TLevel& l, TProgress* progress);
    // Renumbers every reference by to (the new index of each sector, -1 for the deleted), keeping
    // in the record what Record asks for; sectorsDone and objectsDone follow how far it got.
    template <bool Record>
    void Renumber(TLevel& l, const std::vector<std::int32_t>& to, int gone, TProgress* progress, int& sectorsDone,
                  int& objectsDone);
    // Drops the sectors held and the references kept.
    void Forget();
    // Renumbers references of the kept sectors below sectors (by index before) and of the
    // objects below objects back, and puts the cleared ones back as they were.
    void UndoReferences(TLevel& l, int sectors, int objects) const;

    std::vector<int> FDeleted;
    int FCount = 0; // the sectors before
    // The deleted sectors while the deletion is done, in the order of FDeleted.
    std::vector<std::unique_ptr<TSector>> FRemoved;
    std::size_t FRemovedBytes = 0; // theirs, counted as they go
    TBlockLog<TWallLinks> FWalls;  // the most numerous by far
    std::vector<TSectorLinks> FSectors;
    std::vector<TObjectLink> FObjects;
};

} // namespace dw
