#pragma once
// The one way to change a level: an edit scope opened at the top of every change.
//   TLevelEdit edit(host, "Move 3 sectors");
//   edit.Sector(sc);  ... change sector sc ...     // before changing the item: its copy is taken once
//   edit.AllSectors(); ... insert, delete, renumber ...
// Ending normally commits; an exception leaving the scope, or Cancel(), puts the level and the
// selection back as they were. Scopes opened inside another on the same host fold into the outermost.
#include "model/level.h"
#include "model/level_change.h"
#include "model/map_mode.h"
#include "model/selection_state.h"

#include <memory>
#include <string>
#include <vector>

namespace dw {

class TLevelEdit;

// What a scope commits into: the map window's document.
class TLevelEditHost {
public:
    virtual ~TLevelEditHost() = default;
    virtual TLevel& EditedLevel() = 0;
    // Taken when the outermost scope opens and when it ends.
    virtual TSelectionState SelectionState() const = 0;
    virtual void RestoreSelectionState(const TSelectionState& state) = 0;
    // Once per outermost scope that changed something, after the change: mark modified, update the
    // index and caches, repaint, refresh the editor of the mode, notify listeners -- each once.
    virtual void EditCommitted(const TLevelChange& change) = 0;
    // Once per rollback of an outermost scope (the level is as before it): caches must be refreshed too.
    virtual void EditRolledBack(const TLevelChange& change) = 0;
    // After an undo (undo true) or a redo of the step, the level and the selection already put
    // back: the caches must follow, as after a commit of the change or of its reverse.
    virtual void HistoryMoved(const TLevelChange& /*change*/, bool /*undo*/) {}

    bool EditOpen() const { return FOpenEdit != nullptr; }

private:
    friend class TLevelEdit;
    TLevelEdit* FOpenEdit = nullptr;
};

class TLevelEdit {
public:
    TLevelEdit(TLevelEditHost& host, std::string caption);
    // Lets an exception of the host's EditCommitted or EditRolledBack through, unless one is already leaving.
    ~TLevelEdit() noexcept(false);
    TLevelEdit(const TLevelEdit&) = delete;
    TLevelEdit& operator=(const TLevelEdit&) = delete;

    // Out-of-range indices are ignored: an item about to be appended is covered by AllSectors()/AllObjects().
    void Sector(int sc);
    void Object(int ob);
    // The header is copied when the outermost scope opens anyway (it is small); this only says so.
    void Header() {}
    void AllSectors();
    void AllObjects();
    // Deletes the listed sectors (ascending, no repeats) in one pass, recorded as that removal:
    // no copy of the lists, and undo gives the same sectors back.
    void DeleteSectors(const std::vector<int>& sorted, TProgress* progress = nullptr);

    // A command that learns its count late; only the outermost scope's caption is the step's.
    void SetCaption(std::string caption);
    // Puts the whole outermost scope back now; what changes after it is recorded anew.
    void Cancel();
    bool Outermost() const { return FOuter == nullptr; }

private:
    TLevelEdit& Root() { return FOuter ? *FOuter : *this; }
    void RollBack();

    TLevelEditHost& FHost;
    TLevelEdit* FOuter = nullptr;
    int FExceptions = 0;
    // Of the outermost scope only.
    std::unique_ptr<TLevelChange> FChange;
    bool FFailed = false; // an inner scope was left by an exception
};

} // namespace dw
