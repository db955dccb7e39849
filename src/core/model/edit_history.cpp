/*
 * Keeps a line of committed level changes and moves the level back and forth along it. Steps
 * before FPosition are done and those from it on can be redone; recording cuts off the latter,
 * appends the new step and drops the oldest ones while the byte limit is exceeded. FSaved and
 * FPosition count from the oldest kept step, so both shift whenever that step goes.
 */
#include "model/edit_history.h"

#include <algorithm>
#include <utility>

namespace dw {

namespace {

// The change's own count leaves out the selections, and selecting thousands of items is common.
std::size_t SelectionBytes(const TSelectionState& s) {
    std::size_t n = 0;
    for (const TMultiSelection* m : {&s.SC, &s.WL, &s.VX, &s.OB}) n += m->HeldBytes();
    return n;
}

std::size_t StepBytes(const TLevelChange& c) {
    return c.HeldBytes() + SelectionBytes(c.SelectionBefore()) + SelectionBytes(c.SelectionAfter());
}

} // namespace

TEditHistory::TEditHistory(std::size_t limitBytes) : FLimit(limitBytes) {}

void TEditHistory::Record(const TLevelChange& change) {
    if (change.Empty()) return;
    // The items are shared, so the copy costs only the runs' pointer lists.
    Add(TLevelChange(change));
}

void TEditHistory::Record(TLevelChange&& change) {
    if (change.Empty()) return;
    Add(std::move(change));
}

void TEditHistory::Add(TLevelChange&& change) {
    DropRedoSteps();
    // Measured before the move empties the change, and stored so that dropping the step later
    // subtracts the same amount.
    const std::size_t bytes = StepBytes(change);
    FSteps.push_back({std::move(change), bytes});
    FHeld += bytes;
    ++FPosition;
    while (FHeld > FLimit && !FSteps.empty()) DropOldest();
}

void TEditHistory::SetLimitBytes(std::size_t limitBytes) {
    // Only done steps may go from the front, since the level must be at or past a step for it to
    // be forgotten. Steps still to redo can therefore keep the total above the limit.
    FLimit = limitBytes;
    while (FHeld > FLimit && FPosition > 0) DropOldest();
}

void TEditHistory::DropRedoSteps() {
    // A saved level further on could only be reached by redoing the steps dropped here. One at the
    // position itself stays reachable.
    if (FSaved > FPosition) FSaved = -1;
    while (Count() > FPosition) {
        FHeld -= FSteps.back().Bytes;
        FSteps.pop_back();
    }
}

void TEditHistory::DropOldest() {
    // With the level saved at position 2, three drops take FSaved to 1, 0 and then -1.
    FHeld -= FSteps.front().Bytes;
    FSteps.pop_front();
    --FPosition;
    ++FDropped;
    // The level before the dropped step can no longer be reached.
    if (FSaved == 0)
        FSaved = -1;
    else if (FSaved > 0)
        --FSaved;
}

std::string TEditHistory::UndoCaption() const { return CanUndo() ? Caption(FPosition - 1) : std::string(); }

std::string TEditHistory::RedoCaption() const { return CanRedo() ? Caption(FPosition) : std::string(); }

std::vector<std::string> TEditHistory::Captions() const {
    std::vector<std::string> out;
    out.reserve(FSteps.size());
    for (const TStep& s : FSteps) out.push_back(s.Change.Caption());
    return out;
}

void TEditHistory::StepBack(TLevelEditHost& host) {
    // c refers into FSteps, so the host must not record or clear steps while HistoryMoved still
    // reads it.
    const TLevelChange& c = FSteps[static_cast<std::size_t>(FPosition - 1)].Change;
    c.RestoreBefore(host.EditedLevel());
    --FPosition;
    host.RestoreSelectionState(c.SelectionBefore());
    host.HistoryMoved(c, true);
}

void TEditHistory::StepForward(TLevelEditHost& host) {
    const TLevelChange& c = FSteps[static_cast<std::size_t>(FPosition)].Change;
    c.RestoreAfter(host.EditedLevel());
    ++FPosition;
    host.RestoreSelectionState(c.SelectionAfter());
    host.HistoryMoved(c, false);
}

bool TEditHistory::Undo(TLevelEditHost& host) {
    if (host.EditOpen() || !CanUndo()) return false;
    StepBack(host);
    return true;
}

bool TEditHistory::Redo(TLevelEditHost& host) {
    if (host.EditOpen() || !CanRedo()) return false;
    StepForward(host);
    return true;
}

bool TEditHistory::JumpTo(TLevelEditHost& host, int position) {
    // Clamped before the comparison, so asking for position 9 of 5 steps when all are done counts
    // as no move.
    position = std::clamp(position, 0, Count());
    if (host.EditOpen() || position == FPosition) return false;
    while (FPosition > position) StepBack(host);
    while (FPosition < position) StepForward(host);
    return true;
}

void TEditHistory::Clear() {
    FSteps.clear();
    FPosition = 0;
    FSaved = 0;
    FHeld = 0;
    FDropped = 0;
}

} // namespace dw
