#pragma once
// The map window's document: the level, its four multiselections, the current element of each
// kind, the map mode and whether the level has changed since it was loaded or saved.
#include "mapper/map_types.h"
#include "model/level.h"
#include "model/multi_selection.h"

namespace dw {

class TMapDocument {
public:
    const TLevel& Level() const { return FLevel; }
    // The level to change; changes go through an edit scope on this document.
    TLevel& EditedLevel() { return FLevel; }

    bool Loaded() const { return FLoaded; }
    void SetLoaded(bool on) { FLoaded = on; }
    bool Modified() const { return FModified; }
    // Saving or loading: the level on disk is the level shown.
    void MarkSaved() { FModified = false; }
    void MarkModified() { FModified = true; }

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

    // 'T' toggles, '+' adds, '-' subtracts.
    char MultiselMode() const { return FMultiselMode; }
    void SetMultiselMode(char m) { FMultiselMode = m; }

private:
    TLevel FLevel;
    TMultiSelection FSC, FWL, FVX, FOB;
    bool FLoaded = false;
    bool FModified = false;
    TMapMode FMode = TMapMode::Sector;
    int FCurSC = 0, FCurWL = 0, FCurVX = 0, FCurOB = 0;
    char FMultiselMode = 'T';
};

} // namespace dw
