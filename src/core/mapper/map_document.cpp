/*
 * Keeps the map's selection and the bookkeeping of its edits. The mode decides which
 * multiselection and which current index count, and wall and vertex indices are read within the
 * current sector. A committed edit goes to the history and then to the listeners, while a rollback
 * reaches the listeners alone. Current indices may point past the end of a shortened list until
 * ClampCurrent is called.
 */
#include "mapper/map_document.h"

#include <algorithm>

namespace dw {

TMultiSelection& TMapDocument::MultiSel(TMapMode mode) {
    switch (mode) {
    case TMapMode::Wall: return FWL;
    case TMapMode::Vertex: return FVX;
    case TMapMode::Object: return FOB;
    default: return FSC;
    }
}

const TMultiSelection& TMapDocument::MultiSel(TMapMode mode) const {
    return const_cast<TMapDocument*>(this)->MultiSel(mode);
}

void TMapDocument::ClearMultiSelections() {
    FSC.Clear();
    FWL.Clear();
    FVX.Clear();
    FOB.Clear();
}

// With first 10, a count of 12 lists 10 and 11; a count of 11 leaves the list empty.
void TMapDocument::MultiSelectAppendedSectors(int first) {
    FSC.Clear();
    const int count = FLevel.Sectors.Count();
    if (count - first > 1)
        for (int sc = first; sc < count; ++sc) FSC.AddSector(sc);
}

void TMapDocument::MultiSelectAppendedObjects(int first) {
    FOB.Clear();
    const int count = FLevel.Objects.Count();
    if (count - first > 1)
        for (int ob = first; ob < count; ++ob) FOB.AddObject(ob);
}

TSelectionState TMapDocument::SelectionState() const {
    return {FMode, FCurSC, FCurWL, FCurVX, FCurOB, FSC, FWL, FVX, FOB};
}

void TMapDocument::RestoreSelectionState(const TSelectionState& s) {
    FMode = s.Mode;
    FCurSC = s.CurSC;
    FCurWL = s.CurWL;
    FCurVX = s.CurVX;
    FCurOB = s.CurOB;
    FSC = s.SC;
    FWL = s.WL;
    FVX = s.VX;
    FOB = s.OB;
}

// Recording comes first, so listeners already see the new history and version. They must not add
// or remove listeners meanwhile, as the loop walks FListeners itself.
void TMapDocument::EditCommitted(const TLevelChange& change) {
    FHistory.Record(change);
    ++FCommittedEdits;
    ++FContentVersion;
    for (TMapDocumentListener* l : FListeners) l->LevelEdited(change);
}

void TMapDocument::EditRolledBack(const TLevelChange& change) {
    for (TMapDocumentListener* l : FListeners) l->LevelRestored(change);
}

void TMapDocument::HistoryMoved(const TLevelChange& change, bool undo) {
    ++FContentVersion;
    for (TMapDocumentListener* l : FListeners) l->LevelStepped(change, undo);
}

void TMapDocument::AddListener(TMapDocumentListener* l) { FListeners.push_back(l); }

void TMapDocument::RemoveListener(TMapDocumentListener* l) { std::erase(FListeners, l); }

bool TMapDocument::HasCurrent() const {
    if (FMode == TMapMode::Object) return FLevel.Objects.IsIndexValid(FCurOB);
    if (!FLevel.IsSectorIndexValid(FCurSC)) return false;
    const TSector& s = FLevel.Sectors[FCurSC];
    if (FMode == TMapMode::Wall) return s.Walls.IsIndexValid(FCurWL);
    if (FMode == TMapMode::Vertex) return s.Vertices.IsIndexValid(FCurVX);
    return !s.Vertices.Empty();
}

// The sector goes first because its lists bound the wall and vertex. With 4 walls, 7 becomes 3 and
// -1 becomes 0. An empty list does not lower an index, so HasCurrent is still needed.
void TMapDocument::ClampCurrent() {
    auto clamp = [](int& v, int count) {
        if (v < 0) v = 0;
        if (count > 0 && v > count - 1) v = count - 1;
    };
    clamp(FCurSC, FLevel.Sectors.Count());
    const bool valid = FLevel.IsSectorIndexValid(FCurSC);
    clamp(FCurWL, valid ? FLevel.Sectors[FCurSC].Walls.Count() : 0);
    clamp(FCurVX, valid ? FLevel.Sectors[FCurSC].Vertices.Count() : 0);
    clamp(FCurOB, FLevel.Objects.Count());
}

} // namespace dw
