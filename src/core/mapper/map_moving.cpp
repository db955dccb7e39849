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
    case TMapMode::Sector: {
        TMultiSelection m = doc.SCMultiSel();
        m.AddSector(sc); // marks move a sector listed twice once
        cache.MoveSectors(level, m, dx, dz);
        break;
    }
    case TMapMode::Wall:
        if (doc.WLMultiSel().Empty()) {
            TranslateWall(level, sc, doc.CurWL(), dx, dz);
        } else {
            TMultiSelection m = doc.WLMultiSel();
            m.AddWall(sc, doc.CurWL());
            TranslateWalls(level, m, dx, dz);
        }
        cache.CoordinatesMoved(true);
        break;
    case TMapMode::Vertex:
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
    case TMapMode::Object:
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
    case TMapMode::Sector: RotateSectors(level, m, cx, cz, angle); break;
    case TMapMode::Wall: RotateWalls(level, m, cx, cz, angle); break;
    case TMapMode::Vertex:
        RotateVertices(level, m, cx, cz, angle);
        w.RefreshEditor();
        break;
    case TMapMode::Object:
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
    case TMapMode::Sector: ScaleSectors(level, m, cx, cz, factor); break;
    case TMapMode::Wall: ScaleWalls(level, m, cx, cz, factor); break;
    case TMapMode::Vertex:
        ScaleVertices(level, m, cx, cz, factor);
        w.RefreshEditor();
        break;
    case TMapMode::Object:
        ScaleObjects(level, m, cx, cz, factor);
        w.RefreshEditor();
        break;
    }
    w.Doc().MarkModified();
    w.Repaint();
}

void RaiseSelection(TMapWindow& w, int which, double dy) {
    TLevel& level = w.Doc().EditedLevel();
    if (w.Doc().Mode() == TMapMode::Sector) {
        RaiseSectors(level, SelectionWithCurrent(w), which, dy);
        w.RefreshEditor();
    } else if (w.Doc().Mode() == TMapMode::Object) {
        RaiseObjects(level, SelectionWithCurrent(w), dy);
        w.RefreshEditor();
    }
    w.Doc().MarkModified();
    w.Repaint();
}

} // namespace dw
