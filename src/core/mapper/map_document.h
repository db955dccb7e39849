#pragma once
// The map window's document: the level, its four multiselections, the current element of each
// kind, the map mode, and the history of its edits, which also tells whether the level differs
// from the one last loaded or saved.
#include "mapper/map_types.h"
#include "model/edit_history.h"
#include "model/level.h"
#include "model/level_edit.h"
#include "model/multi_selection.h"

#include <vector>

namespace dw {

// Hears of every committed or rolled-back edit of the document, once per outermost scope.
class TMapDocumentListener {
public:
    virtual ~TMapDocumentListener() = default;
    virtual void LevelEdited(const TLevelChange& change) = 0;
    // The level and the selection are as before the scope.
    virtual void LevelRestored(const TLevelChange& change) = 0;
    // The level and the selection are as before the step (undo) or as after it.
    virtual void LevelStepped(const TLevelChange& change, bool undo) = 0;
};

class TMapDocument : public TLevelEditHost {
public:
    // Listeners hear of each edit in the order they were added.
    void AddListener(TMapDocumentListener* l);
    void RemoveListener(TMapDocumentListener* l);

    const TLevel& Level() const { return FLevel; }
    // The level to change: inside an edit scope on this document (or while loading one).
    TLevel& EditedLevel() override { return FLevel; }

    bool Loaded() const { return FLoaded; }
    void SetLoaded(bool on) { FLoaded = on; }
    // The level differs from the one loaded or last saved: undoing or redoing back to that
    // point makes it unmodified again.
    bool Modified() const { return !FHistory.AtSavedPoint(); }
    void MarkSaved() { FHistory.MarkSaved(); }
    // A level opened or created: nothing to undo, and it counts as saved.
    void ClearHistory() { FHistory.Clear(); }
    const TEditHistory& History() const { return FHistory; }
    // One step back (forward); false when there is none or an edit is open.
    bool Undo() { return FHistory.Undo(*this); }
    bool Redo() { return FHistory.Redo(*this); }
    // Steps back or forward until `position` steps are done.
    bool JumpTo(int position) { return FHistory.JumpTo(*this, position); }
    // How many edits committed since the document was made: one per outermost scope that changed the level.
    int CommittedEdits() const { return FCommittedEdits; }
    // Counts every change of the level's content: commits, undos and redos. Whoever copies the
    // level (the autosave) tells by it whether its copy is still the level.
    int ContentVersion() const { return FContentVersion; }
    // The history's memory bound, from the settings.
    void SetHistoryLimit(std::size_t bytes) { FHistory.SetLimitBytes(bytes); }

    TSelectionState SelectionState() const override;
    void RestoreSelectionState(const TSelectionState& s) override;
    void EditCommitted(const TLevelChange& change) override;
    void EditRolledBack(const TLevelChange& change) override;
    void HistoryMoved(const TLevelChange& change, bool undo) override;

    TMapMode Mode() const { return FMode; }
    void SetMode(TMapMode mode) { FMode = mode; }

    int CurSC() const { return FCurSC; }
    int CurWL() const { return FCurWL; }
    int CurVX() const { return FCurVX; }
    int CurOB() const { return FCurOB; }
    void SetCurSC(int sc) { FCurSC = sc; }
    void SetCurWL(int wl) { FCurWL = wl; }
    void SetCurVX(int vx) { FCurVX = vx; }
    void SetCurOB(int ob) { FCurOB = ob; }
    // Every current element back to the first.
    void ResetCurrent() { FCurSC = FCurWL = FCurVX = FCurOB = 0; }
    // Into range of the level, each kind on its own.
    void ClampCurrent();
    // The current element of the mode exists: an empty level, or a sector without walls, has none.
    bool HasCurrent() const;

    TMultiSelection& SCMultiSel() { return FSC; }
    TMultiSelection& WLMultiSel() { return FWL; }
    TMultiSelection& VXMultiSel() { return FVX; }
    TMultiSelection& OBMultiSel() { return FOB; }
    const TMultiSelection& SCMultiSel() const { return FSC; }
    const TMultiSelection& WLMultiSel() const { return FWL; }
    const TMultiSelection& VXMultiSel() const { return FVX; }
    const TMultiSelection& OBMultiSel() const { return FOB; }
    TMultiSelection& MultiSel(TMapMode mode);
    const TMultiSelection& MultiSel(TMapMode mode) const;
    TMultiSelection& ModeMultiSel() { return MultiSel(FMode); }
    const TMultiSelection& ModeMultiSel() const { return MultiSel(FMode); }
    void ClearMultiSelections();
    // The sectors (objects) appended from first on become the multiselection when there are
    // several; a single one is left to be the current element alone.
    void MultiSelectAppendedSectors(int first);
    void MultiSelectAppendedObjects(int first);

    TMultiSelectRule MultiselMode() const { return FMultiselMode; }
    void SetMultiselMode(TMultiSelectRule m) { FMultiselMode = m; }

private:
    std::vector<TMapDocumentListener*> FListeners;
    TLevel FLevel;
    TMultiSelection FSC, FWL, FVX, FOB;
    bool FLoaded = false;
    TEditHistory FHistory;
    int FCommittedEdits = 0;
    int FContentVersion = 0;
    TMapMode FMode = TMapMode::Sector;
    int FCurSC = 0, FCurWL = 0, FCurVX = 0, FCurOB = 0;
    TMultiSelectRule FMultiselMode = TMultiSelectRule::Toggle;
};

} // namespace dw
