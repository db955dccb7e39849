// The map popup: which items it shows, and what they do.
#include "mapper/map_commands.h"
#include "mapper/map_window.h"

namespace dw {

// Without a loaded level the function returns early with just New and Open switched on. With one,
// wall mode trades Duplicate for the four wall items, so the two groups are not switched on
// together.
TPopupState PopupState(const TMapWindow& w) {
    TPopupState p;
    if (!w.Doc().Loaded()) {
        p.New = p.Open = true;
        return p;
    }
    p.Delete = p.Separators = true;
    const bool walls = w.Doc().Mode() == TMapMode::Wall;
    p.Split = p.Extrude = p.Adjoin = p.UnAdjoin = walls;
    p.Duplicate = !walls;
    return p;
}

void RunPopupItem(TMapWindow& w, TPopupItem item) {
    TMapDocument& doc = w.Doc();
    switch (item) {
    case TPopupItem::New: w.NewProject(); break;
    case TPopupItem::Open: w.OpenProject(); break;
    case TPopupItem::Duplicate:
        // The mode decides what this item does: sectors and objects take the view's map centre,
        // while a vertex splits at the current one. Wall mode matches none of the tests, so
        // nothing happens there.
        if (doc.Mode() == TMapMode::Sector) w.DuplicateSectors(w.View().MapCenterX(), w.View().MapCenterZ());
        if (doc.Mode() == TMapMode::Vertex) w.SplitAtVertex(doc.CurSC(), doc.CurVX());
        if (doc.Mode() == TMapMode::Object) w.DuplicateObjects(w.View().MapCenterX(), w.View().MapCenterZ());
        break;
    case TPopupItem::Split: w.SplitCurrentWall(doc.CurSC(), doc.CurWL()); break;
    case TPopupItem::Extrude: w.ExtrudeCurrentWall(); break;
    case TPopupItem::Adjoin: w.AdjoinWalls(); break;
    case TPopupItem::UnAdjoin: w.UnAdjoinWalls(); break;
    case TPopupItem::Delete: w.DeleteInMode(); break;
    }
}

} // namespace dw
