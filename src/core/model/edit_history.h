#pragma once
// Undo and redo: the steps the edit scope committed, each with what it changed, and a position
// among them. The host records each committed outermost scope; undoing puts the level and the
// selection back as they were before the step, redoing as they were after it.
#include "model/level_change.h"
#include "model/level_edit.h"

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace dw {

class TEditHistory {
public:
    static constexpr std::size_t DefaultLimit = std::size_t{256} << 20;

    // The steps kept hold at most limitBytes (TLevelChange::HeldBytes and the selections); the oldest
    // go first, and a step larger than the whole limit is not kept.
    explicit TEditHistory(std::size_t limitBytes = DefaultLimit);

    // A new step at the position: the steps that could be redone are dropped. A change that
    // leaves the level as it was is no step.
    void Record(const TLevelChange& change);
    void Record(TLevelChange&& change);

    bool CanUndo() const { return FPosition > 0; }
    bool CanRedo() const { return FPosition < Count(); }
    // Empty when there is nothing to undo (redo).
    std::string UndoCaption() const;
    std::string RedoCaption() const;

    // Each step tells the host (HistoryMoved) after the level and the selection are back.
    // Nothing happens while an edit scope is open on the host (the level is half changed), nor
    // when there is no step to go to: false then.
    bool Undo(TLevelEditHost& host);
    bool Redo(TLevelEditHost& host);
    // Undoes or redoes steps until `position` steps are done (0: none, Count(): all).
    // A position outside 0..Count() is taken as the nearest end.
    bool JumpTo(TLevelEditHost& host, int position);

    // For a panel: the captions, oldest first, and how many of them are done.
    int Count() const { return static_cast<int>(FSteps.size()); }
    int Position() const { return FPosition; }
    const std::string& Caption(int step) const { return FSteps.at(static_cast<std::size_t>(step)).Change.Caption(); }
    std::vector<std::string> Captions() const;

    // The level as it is now is the one on disk.
    void MarkSaved() { FSaved = FPosition; }
    // The level is as saved: true again after undoing or redoing back to the saved position,
    // never again once the steps leading there are dropped.
    bool AtSavedPoint() const { return FSaved == FPosition; }
    // The position whose level is the saved one; -1 when none is kept.
    int SavedPosition() const { return FSaved; }

    std::size_t LimitBytes() const { return FLimit; }
    // A new bound: done steps beyond it go at once, oldest first; steps still to redo go with the next step.
    void SetLimitBytes(std::size_t limitBytes);
    std::size_t HeldBytes() const { return FHeld; }
    // Steps dropped to stay within the limit since the history began or was cleared.
    int DroppedSteps() const { return FDropped; }

    // Opening a level: no steps, and the level as it is counts as saved.
    void Clear();

private:
    struct TStep {
        TLevelChange Change;
        std::size_t Bytes = 0;
    };

    void Add(TLevelChange&& change);
    void DropRedoSteps();
    void DropOldest();
    void StepBack(TLevelEditHost& host);
    void StepForward(TLevelEditHost& host);

    std::size_t FLimit;
    std::deque<TStep> FSteps;
    int FPosition = 0;
    // The position whose level is the saved one; -1 when no position is.
    int FSaved = 0;
    std::size_t FHeld = 0;
    int FDropped = 0;
};

} // namespace dw
