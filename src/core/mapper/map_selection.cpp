// The current elements, the multiselections and the map mode.
#include "mapper/map_commands.h"
#include "mapper/map_window.h"
#include "model/geometry.h"

#include <set>
#include <utility>

namespace dw {

namespace {

// Changes the document's current element and its four multiselections, and has the window show the
// result. A single pick goes through ApplyRule: an entry already there is deleted unless the rule
// is Add, and a missing one is added unless it is Subtract. A rectangle collects its items first
// and merges them by the same rule. Selecting by index wraps the number, moves the view to the
// element's layer and loads the editor if there is one. Leaving sector, wall or vertex mode
// rebuilds the other two of those selections from the one left.
void ApplyRule(TMultiSelection& m, TMultiSelectRule rule, int found, auto add) {
    if (found >= 0) {
        if (rule != TMultiSelectRule::Add) m.Delete(found);
    } else if (rule != TMultiSelectRule::Subtract) {
        add();
    }
}

// Past the end gives the first, before the start the last.
int Wrap(int i, int count) {
    // This is no modulo: with 5 elements, 5 and 9 both give 0, and -1 and -3 both give 4.
    if (i >= count) return 0;
    if (i < 0) return count - 1;
    return i;
}

// An object whose sector index is stale counts as having none, and so is on every layer.
bool ObjectOnLayer(const TLevel& l, const TOB& o, int layer) {
    if (!l.IsSectorIndexValid(o.Sector)) return true;
    return l.Sectors[o.Sector].Layer == layer;
}

// A change of a multiselection shows in its panel and on the map.
void MultiSelectionChanged(TMapWindow& w) {
    w.ControlsChanged();
    w.RepaintView();
}

} // namespace

void MultiSelectSector(TMapWindow& w, int sc) {
    TMultiSelection& m = w.Doc().SCMultiSel();
    ApplyRule(m, w.Doc().MultiselMode(), m.FindSector(sc), [&] { m.AddSector(sc); });
    MultiSelectionChanged(w);
}

void MultiSelectWall(TMapWindow& w, int sc, int wl) {
    TMultiSelection& m = w.Doc().WLMultiSel();
    ApplyRule(m, w.Doc().MultiselMode(), m.FindWall(sc, wl), [&] { m.AddWall(sc, wl); });
    MultiSelectionChanged(w);
}

void MultiSelectVertex(TMapWindow& w, int sc, int vx) {
    TMultiSelection& m = w.Doc().VXMultiSel();
    ApplyRule(m, w.Doc().MultiselMode(), m.FindVertex(sc, vx), [&] { m.AddVertex(sc, vx); });
    MultiSelectionChanged(w);
}

void MultiSelectObject(TMapWindow& w, int ob) {
    TMultiSelection& m = w.Doc().OBMultiSel();
    ApplyRule(m, w.Doc().MultiselMode(), m.FindObject(ob), [&] { m.AddObject(ob); });
    MultiSelectionChanged(w);
}

void MultiSelectCurrent(TMapWindow& w) {
    const TMapDocument& doc = w.Doc();
    switch (doc.Mode()) {
    case TMapMode::Sector: MultiSelectSector(w, doc.CurSC()); break;
    case TMapMode::Wall: MultiSelectWall(w, doc.CurSC(), doc.CurWL()); break;
    case TMapMode::Vertex: MultiSelectVertex(w, doc.CurSC(), doc.CurVX()); break;
    case TMapMode::Object: MultiSelectObject(w, doc.CurOB()); break;
    }
}

void ClearMultiSelection(TMapWindow& w) {
    w.Doc().ClearMultiSelections();
    w.RefreshEditor();
    MultiSelectionChanged(w);
}

void ClearMultiSelectionOfLevel(TMapWindow& w) {
    if (w.Doc().Loaded()) ClearMultiSelection(w);
}

void CycleMultiSelection(TMapWindow& w) {
    using R = TMultiSelectRule;
    const R m = w.Doc().MultiselMode();
    // The rules go round from Toggle to Add to Subtract and back to Toggle.
    w.Doc().SetMultiselMode(m == R::Toggle ? R::Add : m == R::Add ? R::Subtract : R::Toggle);
    w.ControlsChanged();
}

void SetMultiSelectionRule(TMapWindow& w, TMultiSelectRule rule) {
    w.Doc().SetMultiselMode(rule);
    w.ControlsChanged();
}

// Items are tested in screen coordinates against the current view, so the same rectangle takes in
// other items after a scroll or zoom. Only the kind that belongs to the map mode is collected, and
// other layers count only while the view's shadow is on.
void SelectInRectangle(TMapWindow& w, const TRect& r) {
    if (r.IsEmpty()) return;
    const TLevel& level = w.Doc().Level();
    const TMapView& view = w.View();
    const TMapMode mode = w.Doc().Mode();
    auto inside = [&](const TVertex& v) { return r.Contains(view.MapToScreenX(v.X), view.MapToScreenY(v.Z)); };
    // The band's items go in at once: one by one, toggling a large selection off is quadratic.
    TMultiSelection band;
    if (mode == TMapMode::Object) {
        for (int i = 0; i < level.Objects.Count(); ++i) {
            const TOB& o = level.Objects[i];
            if (!r.Contains(view.MapToScreenX(o.X), view.MapToScreenY(o.Z))) continue;
            if (view.Shadow() || ObjectOnLayer(level, o, view.CurrentLayer())) band.AddObject(i);
        }
    } else {
        for (int sc = 0; sc < level.Sectors.Count(); ++sc) {
            const TSector& s = level.Sectors[sc];
            if (s.Layer != view.CurrentLayer() && !view.Shadow()) continue;
            if (mode == TMapMode::Sector) {
                // A sector needs all its vertices inside. Starting from false for one without
                // vertices keeps the empty loop from selecting it.
                bool all = !s.Vertices.Empty();
                for (const TVertex& v : s.Vertices) all = all && inside(v);
                if (all) band.AddSector(sc);
            } else if (mode == TMapMode::Wall) {
                for (int i = 0; i < s.Walls.Count(); ++i) {
                    const TWall& wl = s.Walls[i];
                    // Both ends must lie inside; a wall that merely crosses the rectangle is not
                    // taken.
                    if (inside(s.Vertices[wl.V1]) && inside(s.Vertices[wl.V2])) band.AddWall(sc, i);
                }
            } else {
                for (int v = 0; v < s.Vertices.Count(); ++v)
                    if (inside(s.Vertices[v])) band.AddVertex(sc, v);
            }
        }
    }
    TMapDocument& doc = w.Doc();
    TMultiSelection& m = mode == TMapMode::Object   ? doc.OBMultiSel()
                         : mode == TMapMode::Sector ? doc.SCMultiSel()
                         : mode == TMapMode::Wall   ? doc.WLMultiSel()
                                                    : doc.VXMultiSel();
    const TMultiSelectRule rule = doc.MultiselMode();
    // The two flags allow adding missing items and removing present ones. Toggle sets both, Add
    // only the first and Subtract only the second, which matches ApplyRule's two tests.
    m.Merge(band, rule != TMultiSelectRule::Subtract, rule != TMultiSelectRule::Add);
    MultiSelectionChanged(w);
}

// The selection of modeLeft is the source and stays as it is, while the other two are cleared and
// refilled from it. Object mode has no counterpart among sectors, walls and vertices, so leaving
// it changes nothing.
void ConvertMultiSelection(TMapWindow& w, TMapMode modeLeft) {
    TMapDocument& doc = w.Doc();
    const TLevel& level = doc.Level();
    TMultiSelection &sc = doc.SCMultiSel(), &wl = doc.WLMultiSel(), &vx = doc.VXMultiSel();
    switch (modeLeft) {
    case TMapMode::Sector:
        wl.Clear();
        vx.Clear();
        for (int i = 0; i < sc.Count(); ++i) {
            const int s = sc.GetSector(i);
            const TSector& sector = level.Sectors[s];
            for (int k = 0; k < sector.Walls.Count(); ++k) wl.AddWall(s, k);
            for (int v = 0; v < sector.Vertices.Count(); ++v) vx.AddVertex(s, v);
        }
        break;
    case TMapMode::Wall: {
        sc.Clear();
        vx.Clear();
        // The sets keep shared elements from being added twice. Walls 0-1 and 1-2 of sector 3 give
        // sector 3 once and the vertices 0, 1 and 2, though vertex 1 is met twice.
        std::set<int> sectors;
        std::set<std::pair<int, int>> vertices;
        for (int i = 0; i < wl.Count(); ++i) {
            const int s = wl.GetSector(i);
            const TWall& wall = level.Sectors[s].Walls[wl.GetWall(i)];
            if (sectors.insert(s).second) sc.AddSector(s);
            if (vertices.insert({s, wall.V1}).second) vx.AddVertex(s, wall.V1);
            if (vertices.insert({s, wall.V2}).second) vx.AddVertex(s, wall.V2);
        }
        break;
    }
    case TMapMode::Vertex: {
        sc.Clear();
        wl.Clear();
        std::set<int> sectors;
        std::set<std::pair<int, int>> walls;
        for (int i = 0; i < vx.Count(); ++i) {
            const int s = vx.GetSector(i);
            const int k = WallWithV1(level, s, vx.GetVertex(i));
            if (sectors.insert(s).second) sc.AddSector(s);
            // A vertex brings in at most the one wall found for it. When k is negative there is
            // none, but the vertex's sector has still been added.
            if (k >= 0 && walls.insert({s, k}).second) wl.AddWall(s, k);
        }
        break;
    }
    default: break;
    }
}

// ---- Selection by index ----

void SelectSector(TMapWindow& w, int sc) {
    const TLevel& level = w.Doc().Level();
    if (level.Sectors.Empty()) return;
    sc = Wrap(sc, level.Sectors.Count());
    w.Doc().SetCurSC(sc);
    w.View().SetLayer(level.Sectors[sc].Layer);
    if (TMapEditorPort* e = w.Ports().Editor()) e->LoadSector(sc);
    w.Repaint();
}

void SelectWall(TMapWindow& w, int sc, int wl) {
    const TLevel& level = w.Doc().Level();
    if (level.Sectors.Empty()) return;
    sc = Wrap(sc, level.Sectors.Count());
    const TSector& s = level.Sectors[sc];
    wl = Wrap(wl, s.Walls.Count());
    w.View().SetLayer(s.Layer);
    w.Doc().SetCurSC(sc);
    w.Doc().SetCurWL(wl);
    if (TMapEditorPort* e = w.Ports().Editor()) e->LoadWall(sc, wl);
    w.Repaint();
}

void SelectVertex(TMapWindow& w, int sc, int vx) {
    const TLevel& level = w.Doc().Level();
    if (level.Sectors.Empty()) return;
    sc = Wrap(sc, level.Sectors.Count());
    const TSector& s = level.Sectors[sc];
    vx = Wrap(vx, s.Vertices.Count());
    w.View().SetLayer(s.Layer);
    w.Doc().SetCurSC(sc);
    w.Doc().SetCurVX(vx);
    if (TMapEditorPort* e = w.Ports().Editor()) e->LoadVertex(sc, vx);
    w.Repaint();
}

void SelectObject(TMapWindow& w, int ob) {
    const TLevel& level = w.Doc().Level();
    if (level.Objects.Empty()) return;
    ob = Wrap(ob, level.Objects.Count());
    w.Doc().SetCurOB(ob);
    const TOB& o = level.Objects[ob];
    // An object without a valid sector has no layer to go to, so the view stays on the one it
    // shows.
    if (level.IsSectorIndexValid(o.Sector)) w.View().SetLayer(level.Sectors[o.Sector].Layer);
    if (TMapEditorPort* e = w.Ports().Editor()) e->LoadObject(ob);
    w.Repaint();
}

void SetMapMode(TMapWindow& w, TMapMode mode) {
    w.Doc().ClampCurrent();
    // This must come before SetMode, as the document's mode still names the selection to convert
    // from. Afterwards the new mode's own, older selection would be taken as the source.
    ConvertMultiSelection(w, w.Doc().Mode());
    w.Doc().SetMode(mode);
    if (TMapEditorPort* e = w.Ports().Editor()) e->ShowEditorOfMode(mode);
    w.ControlsChanged();
    w.RefreshEditor();
    w.Repaint();
}

bool HasCurrentElement(const TMapWindow& w) { return w.Doc().HasCurrent(); }

// For commands that need a current element: when there is none, the panel says which kind is
// lacking and the caller should stop on false. Objects are tested first because their absence has
// nothing to do with sectors.
bool CurrentElementOrSay(TMapWindow& w) {
    if (HasCurrentElement(w)) return true;
    const TMapMode mode = w.Doc().Mode();
    const bool sectors = !w.Doc().Level().Sectors.Empty();
    w.SetPanelText(mode == TMapMode::Object ? "The level has no objects"
                   : !sectors               ? "The level has no sectors"
                   : mode == TMapMode::Wall ? "The current sector has no walls"
                                            : "The current sector has no vertices");
    w.ControlsChanged();
    return false;
}

// Gives a command the items to work on: the mode's multiselection plus the current element, which
// is added only if not yet in it. The addition goes into a local selection, so the document's own
// does not grow. Nothing here checks that a current element exists; CurrentElementOrSay does that.
TMultiSelection SelectionWithCurrent(const TMapWindow& w) {
    const TMapDocument& doc = w.Doc();
    TMultiSelection m = doc.ModeMultiSel();
    switch (doc.Mode()) {
    case TMapMode::Sector:
        if (m.FindSector(doc.CurSC()) < 0) m.AddSector(doc.CurSC());
        break;
    case TMapMode::Wall:
        if (m.FindWall(doc.CurSC(), doc.CurWL()) < 0) m.AddWall(doc.CurSC(), doc.CurWL());
        break;
    case TMapMode::Vertex:
        if (m.FindVertex(doc.CurSC(), doc.CurVX()) < 0) m.AddVertex(doc.CurSC(), doc.CurVX());
        break;
    case TMapMode::Object:
        if (m.FindObject(doc.CurOB()) < 0) m.AddObject(doc.CurOB());
        break;
    }
    return m;
}

} // namespace dw
