// Moving, rotating, scaling and raising the current element with the multiselection of the mode.
#include "mapper/map_commands.h"
#include "mapper/map_window.h"
#include "model/editing.h"
#include "model/transform.h"

namespace dw {

void MoveSelection(TMapWindow& w, double dx, double dz) {
    MoveSelectionNoRepaint(w, dx, dz);
    w.Repaint();
}

// The multiselection is left as it was: the current element joins a copy of it.
void MoveSelectionNoRepaint(TMapWindow& w, double dx, double dz) {
    TMapDocument& doc = w.Doc();
    TLevel& level = doc.EditedLevel();
    TMapPaintCache& cache = w.Painter().Cache();
    const int sc = doc.CurSC();
    switch (doc.Mode()) {
    case MM_SC: {
        TMultiSelection m = doc.SCMultiSel();
        m.AddSector(sc); // marks move a sector listed twice once
        cache.MoveSectors(level, m, dx, dz);
        break;
    }
    case MM_WL:
        if (doc.WLMultiSel().Empty()) {
            TranslateWall(level, sc, doc.CurWL(), dx, dz);
        } else {
            TMultiSelection m = doc.WLMultiSel();
            m.AddWall(sc, doc.CurWL());
            TranslateWalls(level, m, dx, dz);
        }
        cache.CoordinatesMoved(true);
        break;
    case MM_VX:
        if (doc.VXMultiSel().Empty()) {
            TranslateVertex(level, sc, doc.CurVX(), dx, dz);
        } else if (doc.VXMultiSel().FindVertex(sc, doc.CurVX()) >= 0) {
            TranslateVertices(level, doc.VXMultiSel(), dx, dz);
        } else {
            TMultiSelection m = doc.VXMultiSel();
            m.AddVertex(sc, doc.CurVX());
            TranslateVertices(level, m, dx, dz);
        }
        cache.CoordinatesMoved(false);
        break;
    case MM_OB:
        TranslateObjects(level, doc.OBMultiSel(), dx, dz);
        if (doc.OBMultiSel().FindObject(doc.CurOB()) < 0) TranslateObject(level, doc.CurOB(), dx, dz);
        cache.CoordinatesMoved(false);
        break;
    }
    doc.MarkModified();
}

void RotateSelection(TMapWindow& w, bool changeYaw, double angle) {
    const auto [cx, cz] = w.ReferencePoint();
    const TMultiSelection m = SelectionWithCurrent(w);
    TLevel& level = w.Doc().EditedLevel();
    switch (w.Doc().Mode()) {
    case MM_SC: RotateSectors(level, m, cx, cz, angle); break;
    case MM_WL: RotateWalls(level, m, cx, cz, angle); break;
    case MM_VX:
        RotateVertices(level, m, cx, cz, angle);
        w.RefreshEditor();
        break;
    case MM_OB:
        RotateObjects(level, m, changeYaw, cx, cz, angle);
        w.RefreshEditor();
        break;
    }
    w.Doc().MarkModified();
    w.Repaint();
}

void ScaleSelection(TMapWindow& w, double factor) {
    const auto [cx, cz] = w.ReferencePoint();
    const TMultiSelection m = SelectionWithCurrent(w);
    TLevel& level = w.Doc().EditedLevel();
    switch (w.Doc().Mode()) {
    case MM_SC: ScaleSectors(level, m, cx, cz, factor); break;
    case MM_WL: ScaleWalls(level, m, cx, cz, factor); break;
    case MM_VX:
        ScaleVertices(level, m, cx, cz, factor);
        w.RefreshEditor();
        break;
    case MM_OB:
        ScaleObjects(level, m, cx, cz, factor);
        w.RefreshEditor();
        break;
    }
    w.Doc().MarkModified();
    w.Repaint();
}

void RaiseSelection(TMapWindow& w, int which, double dy) {
    TLevel& level = w.Doc().EditedLevel();
    if (w.Doc().Mode() == MM_SC) {
        RaiseSectors(level, SelectionWithCurrent(w), which, dy);
        w.RefreshEditor();
    } else if (w.Doc().Mode() == MM_OB) {
        RaiseObjects(level, SelectionWithCurrent(w), dy);
        w.RefreshEditor();
    }
    w.Doc().MarkModified();
    w.Repaint();
}

} // namespace dw
