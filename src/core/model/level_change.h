#pragma once
// What one committed edit scope changed: for each item it touched, the item before and after
// (shared, never changed once taken), so a history can keep the step without copying the level.
#include "model/level.h"
#include "model/sector_removal.h"
#include "model/selection_state.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace dw {

// Everything of a level that is neither a sector nor an object.
struct TLevelHeader {
    TLevelValues Values;
    std::vector<TShade> Shades;

    static TLevelHeader Of(const TLevel& l);
    void ApplyTo(TLevel& l) const;
    bool operator==(const TLevelHeader&) const = default;
};

// A whole list copied in a few allocations, for comparing after a structural change (level_change.cpp).
template <class T>
class TListCopy;

// The sectors (or objects) a change touched, as runs: items [First, First + Before.size()) of the
// list before became items [First, First + After.size()) after. The runs are disjoint; only a
// change of the item count gives a run whose two sides differ in length, and then it is the only run.
template <class T>
class TItemChanges {
public:
    struct TRun {
        int First = 0;
        std::vector<std::shared_ptr<const T>> Before, After;
        // A run over most of the list may leave its items before in the copy of the whole list
        // taken while the scope was open: items [First, First + Copied) of it, but for those
        // copied one by one earlier (Kept, by index). Before is empty then.
        std::shared_ptr<const TListCopy<T>> Copy;
        int Copied = 0;
        std::map<int, std::shared_ptr<const T>> Kept;
        // Such a run holds its items after in the same flat form (all of AfterCopy); After is empty.
        std::shared_ptr<const TListCopy<T>> AfterCopy;
        int AfterCopied = 0;

        int BeforeSize() const { return Copy ? Copied : static_cast<int>(Before.size()); }
        int AfterSize() const { return AfterCopy ? AfterCopied : static_cast<int>(After.size()); }
    };

    // While the scope is open: copy an item (or the whole list) before it changes; once each.
    void Record(const TMyList<T>& list, int i);
    void RecordAll(const TMyList<T>& list);
    // What is recorded and not yet finished: the items copied one by one, and whether the whole list is.
    std::vector<int> PendingIndices() const;
    bool PendingAll() const { return FPendingAll != nullptr; }
    // At the end of the scope: compare with the list as it is now and keep what differs.
    void Finish(const TMyList<T>& list);

    void RestoreBefore(TMyList<T>& list) const { Apply(list, true); }
    void RestoreAfter(TMyList<T>& list) const { Apply(list, false); }

    bool Empty() const { return FRuns.empty(); }
    bool CountChanged() const;
    // The indices the runs cover in the list after the change.
    std::vector<int> Indices() const;
    const std::vector<TRun>& Runs() const { return FRuns; }
    std::size_t HeldBytes() const;

private:
    void Apply(TMyList<T>& list, bool before) const;
    static std::vector<std::shared_ptr<const T>> BeforeItems(const TRun& r);
    static std::vector<std::shared_ptr<const T>> AfterItems(const TRun& r);

    // Items copied one by one; those taken before the whole list stay the true before.
    std::map<int, std::shared_ptr<const T>> FPending;
    std::shared_ptr<const TListCopy<T>> FPendingAll;
    std::vector<TRun> FRuns;
};

class TLevelChange {
public:
    TLevelChange() = default;
    TLevelChange(std::string caption, const TLevel& l, TSelectionState selection);

    const std::string& Caption() const { return FCaption; }
    void SetCaption(std::string caption) { FCaption = std::move(caption); }
    // Nothing of the level differs (the selection alone does not count).
    bool Empty() const { return FSectors.Empty() && FObjects.Empty() && !HeaderChanged() && FStages.empty(); }

    // After the last removal of sectors, if there was one (the sectors it renumbered are not listed).
    std::vector<int> Sectors() const { return FSectors.Indices(); }
    std::vector<int> Objects() const { return FObjects.Indices(); }
    bool HeaderChanged() const { return FHeaderAfter.has_value(); }
    // Items were inserted or deleted: indices after the first touched one no longer name the same items.
    bool SectorCountChanged() const { return FSectors.CountChanged() || !FStages.empty(); }
    bool ObjectCountChanged() const;

    // After the last removal of sectors, if there was one.
    const TItemChanges<TSector>& SectorChanges() const { return FSectors; }
    const TItemChanges<TOB>& ObjectChanges() const { return FObjects; }
    const std::optional<TLevelHeader>& HeaderBefore() const { return FHeaderBefore; }
    const std::optional<TLevelHeader>& HeaderAfter() const { return FHeaderAfter; }
    const TSelectionState& SelectionBefore() const { return FSelectionBefore; }
    const TSelectionState& SelectionAfter() const { return FSelectionAfter; }

    // Puts the touched items (and the ID counter) back as they were before, or as they are after.
    void RestoreBefore(TLevel& l) const;
    void RestoreAfter(TLevel& l) const;

    // About what the record keeps alive: the copied items, their lists and longer strings.
    std::size_t HeldBytes() const;

    // Used by the edit scope while it is open.
    void RecordSector(const TLevel& l, int sc) { FSectors.Record(l.Sectors, sc); }
    void RecordObject(const TLevel& l, int ob) { FObjects.Record(l.Objects, ob); }
    void RecordAllSectors(const TLevel& l) { FSectors.RecordAll(l.Sectors); }
    void RecordAllObjects(const TLevel& l) { FObjects.RecordAll(l.Objects); }
    // Deletes the listed sectors (TSectorRemoval) and records that removal instead of copies of the
    // lists; what was recorded before stays recorded, renumbered.
    void RemoveSectors(TLevel& l, const std::vector<int>& sorted, TProgress* progress);
    void Finish(const TLevel& l, TSelectionState selection);

private:
    // What changed before a removal of sectors, then the removal. FSectors and FObjects come after
    // the last stage. The removal holds the deleted sectors while the step is done and gives them
    // back on undo, so copies of the change share it.
    struct TStage {
        TItemChanges<TSector> Sectors;
        TItemChanges<TOB> Objects;
        std::shared_ptr<TSectorRemoval> Removal;
    };

    std::string FCaption;
    std::vector<TStage> FStages;
    TItemChanges<TSector> FSectors;
    TItemChanges<TOB> FObjects;
    // The header is always taken when the scope opens (it is small); kept only if it changed.
    std::optional<TLevelHeader> FHeaderBefore, FHeaderAfter;
    std::uint32_t FLastIDBefore = 0, FLastIDAfter = 0;
    TSelectionState FSelectionBefore, FSelectionAfter;
};

} // namespace dw
