// Deleting the sectors, walls, vertices or objects of the selection.
#include "base/settings.h"
#include "mapper/map_asking.h"
#include "mapper/map_commands.h"
#include "mapper/map_window.h"
#include "model/editing.h"

namespace dw {

void DeleteInMode(TMapWindow& w) {
    switch (w.Doc().Mode()) {
    case TMapMode::Sector: w.DeleteSectors(); break;
    case TMapMode::Wall: w.DeleteWalls(); break;
    case TMapMode::Vertex: w.DeleteVertices(); break;
    case TMapMode::Object: w.DeleteObjects(); break;
    }
}

void DeleteSectors(TMapWindow& w) {
    TMapDocument& doc = w.Doc();
    TLevel& level = doc.EditedLevel();
    const TMultiSelection sel = Sorted(doc.SCMultiSel());
    if (sel.Count() >= level.Sectors.Count() || level.Sectors.Count() <= 1) {
        Refuse("YOU CANNOT DELETE ALL SECTORS !", "Delete Sectors");
        return;
    }
    if (ConfirmationOn(TConfirm::MultipleDelete) && !doc.SCMultiSel().Empty() &&
        !Confirmed("Confirm MULTIPLE SECTOR DELETE ?", "Delete Sectors"))
        return;
    if (ConfirmationOn(TConfirm::SectorDelete) && doc.SCMultiSel().Empty() &&
        !Confirmed("Confirm SECTOR DELETE ?", "Delete Sector"))
        return;
    {
        TWaitCursor wait(w.Ports().Shell());
        if (!sel.Empty()) {
            // A stale entry raises before anything is deleted.
            for (int i = 0; i < sel.Count(); ++i) (void)level.Sectors[sel.GetSector(i)];
            for (int i = sel.Count() - 1; i >= 0; --i) DeleteSector(level, sel.GetSector(i));
            doc.SCMultiSel().Clear();
            doc.WLMultiSel().Clear();
            doc.VXMultiSel().Clear();
        } else {
            DeleteSector(level, doc.CurSC());
        }
    }
    w.ClampSelection();
    doc.MarkModified();
    w.RefreshEditor();
    w.ControlsChanged();
    w.Repaint();
}

void DeleteWalls(TMapWindow& w) {
    TMapDocument& doc = w.Doc();
    TLevel& level = doc.EditedLevel();
    if (doc.WLMultiSel().Empty() && ConfirmationOn(TConfirm::WallDelete) &&
        !Confirmed("Delete Wall?", "Confirmation", MsgIcon::None))
        return;
    if (!doc.WLMultiSel().Empty() && ConfirmationOn(TConfirm::MultipleDelete) &&
        !Confirmed("Delete multiple Walls?", "Confirmation", MsgIcon::None))
        return;
    if (doc.WLMultiSel().Empty()) doc.WLMultiSel().AddWall(doc.CurSC(), doc.CurWL());
    const TMultiSelection sel = Sorted(doc.WLMultiSel());
    for (int i = 0; i < sel.Count(); ++i) (void)level.Sectors[sel.GetSector(i)].Walls[sel.GetWall(i)];
    int gone = -1; // a sector the deletions emptied and removed
    for (int i = sel.Count() - 1; i >= 0; --i) {
        const int sc = sel.GetSector(i);
        if (sc == gone) continue;
        const int before = level.Sectors.Count();
        DeleteWallAndVertices(level, sc, sel.GetWall(i));
        if (level.Sectors.Count() < before) gone = sc;
    }
    doc.WLMultiSel().Clear();
    w.SelectWall(doc.CurSC(), doc.CurWL() - 1);
    w.ClampSelection();
    w.RefreshEditor();
    doc.MarkModified();
    w.ControlsChanged();
    w.Repaint();
}

void DeleteVertices(TMapWindow& w) {
    TMapDocument& doc = w.Doc();
    TLevel& level = doc.EditedLevel();
    if (doc.VXMultiSel().Empty() && ConfirmationOn(TConfirm::VertexDelete) &&
        !Confirmed("Delete Vertex?", "Confirmation", MsgIcon::None))
        return;
    if (!doc.VXMultiSel().Empty() && ConfirmationOn(TConfirm::MultipleDelete) &&
        !Confirmed("Delete multiple Vertices?", "Confirmation", MsgIcon::None))
        return;
    if (doc.VXMultiSel().Empty()) doc.VXMultiSel().AddVertex(doc.CurSC(), doc.CurVX());
    const TMultiSelection sel = Sorted(doc.VXMultiSel());
    for (int i = 0; i < sel.Count(); ++i) (void)level.Sectors[sel.GetSector(i)].Vertices[sel.GetVertex(i)];
    int gone = -1;
    for (int i = sel.Count() - 1; i >= 0; --i) {
        const int sc = sel.GetSector(i);
        if (sc == gone) continue;
        const int before = level.Sectors.Count();
        DeleteVertex(level, sc, sel.GetVertex(i));
        if (level.Sectors.Count() < before) gone = sc;
    }
    doc.VXMultiSel().Clear();
    w.SelectVertex(doc.CurSC(), doc.CurVX() - 1);
    w.ClampSelection();
    w.RefreshEditor();
    doc.MarkModified();
    w.ControlsChanged();
    w.Repaint();
}

void DeleteObjects(TMapWindow& w) {
    TMapDocument& doc = w.Doc();
    TLevel& level = doc.EditedLevel();
    // The current object is always deleted with the listed ones, so it counts towards "all".
    TMultiSelection sel = doc.OBMultiSel();
    if (sel.FindObject(doc.CurOB()) < 0) sel.AddObject(doc.CurOB());
    sel = Sorted(sel);
    if (sel.Count() >= level.Objects.Count() || level.Objects.Count() <= 1) {
        Refuse("YOU CANNOT DELETE ALL OBJECTS !", "Delete Objects");
        return;
    }
    if (ConfirmationOn(TConfirm::MultipleDelete) && !doc.OBMultiSel().Empty() &&
        !Confirmed("Confirm MULTIPLE OBJECT DELETE ?", "Delete Objects"))
        return;
    if (ConfirmationOn(TConfirm::ObjectDelete) && doc.OBMultiSel().Empty() &&
        !Confirmed("Confirm OBJECT DELETE ?", "Delete Object"))
        return;
    {
        TWaitCursor wait(w.Ports().Shell());
        for (int i = 0; i < sel.Count(); ++i) (void)level.Objects[sel.GetObject(i)];
        for (int i = sel.Count() - 1; i >= 0; --i) DeleteObject(level, sel.GetObject(i));
        doc.SCMultiSel().Clear();
        doc.WLMultiSel().Clear();
        doc.VXMultiSel().Clear();
        doc.OBMultiSel().Clear();
    }
    w.ClampSelection();
    w.RefreshEditor();
    doc.MarkModified();
    w.ControlsChanged();
    w.Repaint();
}

} // namespace dw
