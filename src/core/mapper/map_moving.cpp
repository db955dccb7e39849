// Moving, rotating, scaling and raising the current element with the multiselection of the mode.
#include "mapper/map_commands.h"
#include "mapper/map_edit.h"
#include "mapper/map_window.h"
#include "model/editing.h"
#include "model/transform.h"

namespace dw {

namespace {

// What a change of the selection's places takes before it begins: the moved objects, the sectors
// of listed vertices (which move alone), or every sector (shared corners move along).
void RecordPlaces(TLevelEdit& edit, const TMapDocument& doc) {
    switch (doc.Mode()) {
    case TMapMode::Object: {
        const TMultiSelection& m = doc.OBMultiSel();
        for (int i = 0; i < m.Count(); ++i) edit.Object(m.GetObject(i));
        edit.Object(doc.CurOB());
        break;
    }
    case TMapMode::Vertex:
        if (!doc.VXMultiSel().Empty()) {
            const TMultiSelection& m = doc.VXMultiSel();
            for (int i = 0; i < m.Count(); ++i) edit.Sector(m.GetSector(i));
            edit.Sector(doc.CurSC());
            break;
        }
        [[fallthrough]];
    default: edit.AllSectors(); break;
    }
}

} // namespace

std::string SelectionCaption(const TMapWindow& w, const char* verb) {
    const int n = SelectionWithCurrent(w).Count();
    switch (w.Doc().Mode()) {
    case TMapMode::Sector: return std::string(verb) + " " + Counted(n, "sector", "sectors");
    case TMapMode::Wall: return std::string(verb) + " " + Counted(n, "wall", "walls");
    case TMapMode::Vertex: return std::string(verb) + " " + Counted(n, "vertex", "vertices");
    case TMapMode::Object: break;
    }
    return std::string(verb) + " " + Counted(n, "object", "objects");
}

void MoveSelection(TMapWindow& w, double dx, double dz) {
    if (!CurrentElementOrSay(w)) return;
    TMapEdit edit(w, SelectionCaption(w, "Move"));
    MoveSelectionNoRepaint(w, dx, dz);
}

// The multiselection is left as it was: the current element joins a copy of it. A drag's
// scope holds this step's scope; its paint is the drag's.
void MoveSelectionNoRepaint(TMapWindow& w, double dx, double dz) {
    TMapDocument& doc = w.Doc();
    TLevelEdit edit(doc, "Move");
    RecordPlaces(edit, doc);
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
}

namespace {

// A rotation or scaling about the reference point: the operation of the mode on the current
// element with the multiselection. The editor shows a vertex's or an object's new place.
using TPlaceChange = void (*)(TLevel&, const TMultiSelection&, double cx, double cz, double by);

void ChangePlaces(TMapWindow& w, const char* verb, const TPlaceChange (&ops)[4], double by) {
    if (!CurrentElementOrSay(w)) return;
    TMapEdit edit(w, SelectionCaption(w, verb));
    const auto [cx, cz] = w.ReferencePoint();
    const TMultiSelection m = SelectionWithCurrent(w);
    const TMapMode mode = w.Doc().Mode();
    if (mode == TMapMode::Object)
        for (int i = 0; i < m.Count(); ++i) edit.Object(m.GetObject(i));
    else
        edit.AllSectors();
    ops[static_cast<int>(mode)](w.Doc().EditedLevel(), m, cx, cz, by);
    if (mode == TMapMode::Vertex || mode == TMapMode::Object) w.RefreshEditor();
}

} // namespace

void RotateSelection(TMapWindow& w, bool changeYaw, double angle) {
    static const TPlaceChange ops[4] = {RotateSectors, RotateWalls, RotateVertices,
                                        [](TLevel& l, const TMultiSelection& m, double cx, double cz, double a) {
                                            RotateObjects(l, m, false, cx, cz, a);
                                        }};
    static const TPlaceChange opsWithYaw[4] = {RotateSectors, RotateWalls, RotateVertices,
                                               [](TLevel& l, const TMultiSelection& m, double cx, double cz, double a) {
                                                   RotateObjects(l, m, true, cx, cz, a);
                                               }};
    ChangePlaces(w, "Rotate", changeYaw ? opsWithYaw : ops, angle);
}

void ScaleSelection(TMapWindow& w, double factor) {
    static const TPlaceChange ops[4] = {ScaleSectors, ScaleWalls, ScaleVertices, ScaleObjects};
    ChangePlaces(w, "Scale", ops, factor);
}

void RaiseSelection(TMapWindow& w, TRaisedPart part, double dy) {
    if (!CurrentElementOrSay(w)) return;
    TMapEdit edit(w, SelectionCaption(w, "Raise"));
    const TMultiSelection m = SelectionWithCurrent(w);
    TLevel& level = w.Doc().EditedLevel();
    if (w.Doc().Mode() == TMapMode::Sector) {
        for (int i = 0; i < m.Count(); ++i) edit.Sector(m.GetSector(i));
        RaiseSectors(level, m, static_cast<int>(part), dy);
        w.RefreshEditor();
    } else if (w.Doc().Mode() == TMapMode::Object) {
        for (int i = 0; i < m.Count(); ++i) edit.Object(m.GetObject(i));
        RaiseObjects(level, m, dy);
        w.RefreshEditor();
    }
}

} // namespace dw
