// The current elements, the multiselections and what moves them.
#include "mapper/map_window.h"

#include "base/format.h"
#include "model/geometry.h"
#include "model/transform.h"

#include <set>
#include <utility>

namespace dw {

TMultiSelection& TMapWindow::ModeMultiSel() {
    switch (MapMode) {
    case MM_WL: return WLMultiSel;
    case MM_VX: return VXMultiSel;
    case MM_OB: return OBMultiSel;
    default: return SCMultiSel;
    }
}

const TMultiSelection& TMapWindow::ModeMultiSel() const { return const_cast<TMapWindow*>(this)->ModeMultiSel(); }

namespace {

// "+" adds, "-" removes, "T" toggles.
void ApplyRule(TMultiSelection& m, char mode, int found, auto add) {
    if (found >= 0) {
        if (mode != '+') m.Delete(found);
    } else if (mode != '-') {
        add();
    }
}

} // namespace

void TMapWindow::MultiSelectSector(int sc) {
    ApplyRule(SCMultiSel, MultiselMode, SCMultiSel.FindSector(sc), [&] { SCMultiSel.AddSector(sc); });
    Notify(mcControls);
    RepaintView();
}

void TMapWindow::MultiSelectWall(int sc, int wl) {
    ApplyRule(WLMultiSel, MultiselMode, WLMultiSel.FindWall(sc, wl), [&] { WLMultiSel.AddWall(sc, wl); });
    Notify(mcControls);
    RepaintView();
}

void TMapWindow::MultiSelectVertex(int sc, int vx) {
    ApplyRule(VXMultiSel, MultiselMode, VXMultiSel.FindVertex(sc, vx), [&] { VXMultiSel.AddVertex(sc, vx); });
    Notify(mcControls);
    RepaintView();
}

void TMapWindow::MultiSelectObject(int ob) {
    ApplyRule(OBMultiSel, MultiselMode, OBMultiSel.FindObject(ob), [&] { OBMultiSel.AddObject(ob); });
    Notify(mcControls);
    RepaintView();
}

void TMapWindow::MultiSelectCurrent() {
    switch (MapMode) {
    case MM_SC: MultiSelectSector(CurSC); break;
    case MM_WL: MultiSelectWall(CurSC, CurWL); break;
    case MM_VX: MultiSelectVertex(CurSC, CurVX); break;
    case MM_OB: MultiSelectObject(CurOB); break;
    }
}

void TMapWindow::ClearMultiSelection() {
    SCMultiSel.Clear();
    WLMultiSel.Clear();
    VXMultiSel.Clear();
    OBMultiSel.Clear();
    RefreshEditor();
    Notify(mcControls);
    RepaintView();
}

void TMapWindow::PanelMultiClick() {
    if (LevelLoaded) ClearMultiSelection();
}

void TMapWindow::PanelMultiModeClick() {
    MultiselMode = MultiselMode == 'T' ? '+' : MultiselMode == '+' ? '-' : 'T';
    Notify(mcControls);
}

void TMapWindow::MSToggleClick(char mode) {
    if (mode != 'T' && mode != '+' && mode != '-') return;
    MultiselMode = mode;
    Notify(mcControls);
}

void TMapWindow::RefreshEditor() {
    if (!FEditor) return;
    switch (MapMode) {
    case MM_SC: FEditor->LoadSector(CurSC); break;
    case MM_WL: FEditor->LoadWall(CurSC, CurWL); break;
    case MM_VX: FEditor->LoadVertex(CurSC, CurVX); break;
    case MM_OB: FEditor->LoadObject(CurOB); break;
    }
}

// ---- Moving ----

void TMapWindow::MoveSelection(double dx, double dz) {
    MoveSelectionNoRepaint(dx, dz);
    Repaint();
}

namespace {

// Hears the vertices a sector drag moved: their sectors are noted for the paint cache, and
// their new places are written into it while at hand, where its shape matches the level's.
class TDragSink : public TMovedVertexSink {
public:
    TDragSink(const TLevel& l, std::vector<int>& moved, std::vector<std::pair<int, int>>& marked, TFlatLevel& cache)
        : L(l), MovedSectors(moved), Marked(marked), Seen(static_cast<std::size_t>(l.Sectors.Count()), 0), Cache(cache),
          CacheFits(static_cast<int>(cache.Sectors.size()) == l.Sectors.Count()) {}

    void Moved(int sc, int vx, const TVertex& v) override {
        Marked.emplace_back(sc, vx);
        const auto i = static_cast<std::size_t>(sc);
        if (!Seen[i]) {
            Seen[i] = 1;
            MovedSectors.push_back(sc);
            if (CacheFits && Cache.Sectors[i].VertexCount != L.Sectors[sc].Vertices.Count()) CacheFits = false;
        }
        if (CacheFits) Cache.Vertices[static_cast<std::size_t>(Cache.Sectors[i].FirstVertex + vx)] = {v.X, v.Z};
    }
    // Whether every moved vertex found its place in the cache.
    bool Fits() const { return CacheFits; }

private:
    const TLevel& L;
    std::vector<int>& MovedSectors;
    std::vector<std::pair<int, int>>& Marked;
    std::vector<char> Seen;
    TFlatLevel& Cache;
    bool CacheFits;
};

} // namespace

// The multiselection is left as it was: the current element joins a copy of it.
void TMapWindow::MoveSelectionNoRepaint(double dx, double dz) {
    FIndexValid = false; // a sector move writes its vertices into the cache as it goes
    switch (MapMode) {
    case MM_SC: {
        TMultiSelection m = SCMultiSel;
        m.AddSector(CurSC); // marks move a sector listed twice once
        // The moved vertices are the only marked ones afterwards (every other mark cleared).
        if (FMarksKnown) {
            for (auto [sc, vx] : FMarkedByMove) Level.Sectors[sc].Vertices[vx].Mark = 0;
        } else {
            ClearVertexMarks(Level);
        }
        FMarksKnown = false;
        FMarkedByMove.clear();
        TDragSink sink(Level, FMovedSectors, FMarkedByMove, FCache);
        try {
            TranslateSectorsFromClearMarks(Level, m, dx, dz, &sink);
        } catch (...) {
            // A bad entry stops the marking before anything moves; refresh everything anyway.
            FMovedAll = true;
            throw;
        }
        FMarksKnown = true;
        if (!sink.Fits()) FMovedInLevelOnly = true;
        break;
    }
    case MM_WL:
        FMarksKnown = false;
        if (WLMultiSel.Empty()) {
            TranslateWall(Level, CurSC, CurWL, dx, dz);
        } else {
            TMultiSelection m = WLMultiSel;
            m.AddWall(CurSC, CurWL);
            TranslateWalls(Level, m, dx, dz);
        }
        break;
    case MM_VX:
        if (VXMultiSel.Empty()) {
            TranslateVertex(Level, CurSC, CurVX, dx, dz);
        } else if (VXMultiSel.FindVertex(CurSC, CurVX) >= 0) {
            TranslateVertices(Level, VXMultiSel, dx, dz);
        } else {
            TMultiSelection m = VXMultiSel;
            m.AddVertex(CurSC, CurVX);
            TranslateVertices(Level, m, dx, dz);
        }
        break;
    case MM_OB:
        TranslateObjects(Level, OBMultiSel, dx, dz);
        if (OBMultiSel.FindObject(CurOB) < 0) TranslateObject(Level, CurOB, dx, dz);
        break;
    }
    if (MapMode != MM_SC || static_cast<int>(FMovedSectors.size()) > Level.Sectors.Count()) FMovedAll = true;
    FCoordinatesMoved = true;
    Modified = true;
}

// ---- Rubber band ----

void TMapWindow::SelectInRectangle(const TRect& r) {
    if (r.IsEmpty()) return;
    auto inside = [&](const TVertex& v) { return r.Contains(MapToScreenX(v.X), MapToScreenY(v.Z)); };
    if (MapMode == MM_OB) {
        for (int i = 0; i < Level.Objects.Count(); ++i) {
            const TOB& o = Level.Objects[i];
            if (!r.Contains(MapToScreenX(o.X), MapToScreenY(o.Z))) continue;
            // An object whose sector index is stale counts as having none.
            if (Shadow || ObjectOnCurrentLayer(o)) MultiSelectObject(i);
        }
    } else {
        for (int sc = 0; sc < Level.Sectors.Count(); ++sc) {
            const TSector& s = Level.Sectors[sc];
            if (s.Layer != CurrentLayer && !Shadow) continue;
            if (MapMode == MM_SC) {
                bool all = !s.Vertices.Empty();
                for (const TVertex& v : s.Vertices) all = all && inside(v);
                if (all) MultiSelectSector(sc);
            } else if (MapMode == MM_WL) {
                for (int w = 0; w < s.Walls.Count(); ++w) {
                    const TWall& wl = s.Walls[w];
                    if (inside(s.Vertices[wl.V1]) && inside(s.Vertices[wl.V2])) MultiSelectWall(sc, w);
                }
            } else {
                for (int v = 0; v < s.Vertices.Count(); ++v)
                    if (inside(s.Vertices[v])) MultiSelectVertex(sc, v);
            }
        }
    }
    Notify(mcControls);
    RepaintView();
}

// ---- Mode switch ----

void TMapWindow::ConvertMultiSelection(int modeLeft) {
    switch (modeLeft) {
    case MM_SC:
        WLMultiSel.Clear();
        VXMultiSel.Clear();
        for (int i = 0; i < SCMultiSel.Count(); ++i) {
            int sc = SCMultiSel.GetSector(i);
            const TSector& s = Level.Sectors[sc];
            for (int w = 0; w < s.Walls.Count(); ++w) WLMultiSel.AddWall(sc, w);
            for (int v = 0; v < s.Vertices.Count(); ++v) VXMultiSel.AddVertex(sc, v);
        }
        break;
    case MM_WL: {
        SCMultiSel.Clear();
        VXMultiSel.Clear();
        std::set<int> sectors;
        std::set<std::pair<int, int>> vertices;
        for (int i = 0; i < WLMultiSel.Count(); ++i) {
            int sc = WLMultiSel.GetSector(i);
            const TWall& w = Level.Sectors[sc].Walls[WLMultiSel.GetWall(i)];
            if (sectors.insert(sc).second) SCMultiSel.AddSector(sc);
            if (vertices.insert({sc, w.V1}).second) VXMultiSel.AddVertex(sc, w.V1);
            if (vertices.insert({sc, w.V2}).second) VXMultiSel.AddVertex(sc, w.V2);
        }
        break;
    }
    case MM_VX: {
        SCMultiSel.Clear();
        WLMultiSel.Clear();
        std::set<int> sectors;
        std::set<std::pair<int, int>> walls;
        for (int i = 0; i < VXMultiSel.Count(); ++i) {
            int sc = VXMultiSel.GetSector(i);
            int w = WallWithV1(Level, sc, VXMultiSel.GetVertex(i));
            if (sectors.insert(sc).second) SCMultiSel.AddSector(sc);
            if (w >= 0 && walls.insert({sc, w}).second) WLMultiSel.AddWall(sc, w);
        }
        break;
    }
    default: break;
    }
}

// ---- Selection by index ----

namespace {

// Past the end gives the first, before the start the last.
int Wrap(int i, int count) {
    if (i >= count) return 0;
    if (i < 0) return count - 1;
    return i;
}

} // namespace

void TMapWindow::ClampSelection() {
    auto clamp = [](int& v, int count) {
        if (v < 0) v = 0;
        if (count > 0 && v > count - 1) v = count - 1;
    };
    clamp(CurSC, Level.Sectors.Count());
    const int nw = Level.IsSectorIndexValid(CurSC) ? Level.Sectors[CurSC].Walls.Count() : 0;
    const int nv = Level.IsSectorIndexValid(CurSC) ? Level.Sectors[CurSC].Vertices.Count() : 0;
    clamp(CurWL, nw);
    clamp(CurVX, nv);
    clamp(CurOB, Level.Objects.Count());
}

void TMapWindow::SelectSector(int sc) {
    if (Level.Sectors.Empty()) return;
    sc = Wrap(sc, Level.Sectors.Count());
    CurSC = sc;
    SetLayer(Level.Sectors[sc].Layer);
    if (FEditor) FEditor->LoadSector(CurSC);
    Repaint();
}

void TMapWindow::SelectWall(int sc, int wl) {
    if (Level.Sectors.Empty()) return;
    sc = Wrap(sc, Level.Sectors.Count());
    const TSector& s = Level.Sectors[sc];
    wl = Wrap(wl, s.Walls.Count());
    SetLayer(s.Layer);
    CurSC = sc;
    CurWL = wl;
    if (FEditor) FEditor->LoadWall(CurSC, CurWL);
    Repaint();
}

void TMapWindow::SelectVertex(int sc, int vx) {
    if (Level.Sectors.Empty()) return;
    sc = Wrap(sc, Level.Sectors.Count());
    const TSector& s = Level.Sectors[sc];
    vx = Wrap(vx, s.Vertices.Count());
    SetLayer(s.Layer);
    CurSC = sc;
    CurVX = vx;
    if (FEditor) FEditor->LoadVertex(CurSC, CurVX);
    Repaint();
}

void TMapWindow::SelectObject(int ob) {
    if (Level.Objects.Empty()) return;
    CurOB = Wrap(ob, Level.Objects.Count());
    const TOB& o = Level.Objects[CurOB];
    if (Level.IsSectorIndexValid(o.Sector)) SetLayer(Level.Sectors[o.Sector].Layer);
    if (FEditor) FEditor->LoadObject(CurOB);
    Repaint();
}

void TMapWindow::SetMapMode(int mode) {
    if (mode < MM_SC || mode > MM_OB) return;
    ClampSelection();
    ConvertMultiSelection(MapMode);
    MapMode = mode;
    if (FEditor) FEditor->ShowEditorOfMode(mode);
    Notify(mcControls);
    RefreshEditor();
    Repaint();
}

void TMapWindow::LayerSelectedObjects() {
    if (Level.Objects.Empty()) return;
    int n = 0;
    auto layer = [&](int ob) {
        int sc = -1;
        TOB& o = Level.Objects[ob];
        if (GetObjectSector(Level, ALL_LAYERS, ob, sc)) {
            o.Sector = sc;
            ++n;
        } else {
            o.Sector = -1;
        }
    };
    layer(CurOB);
    // The current object is often listed too: count it once.
    for (int i = 0; i < OBMultiSel.Count(); ++i)
        if (OBMultiSel.GetObject(i) != CurOB) layer(OBMultiSel.GetObject(i));
    SelectObject(CurOB);
    if (n > 0) Modified = true;
    PanelText = Format("%d OBJECT(S) LAYERED", n);
    Notify(mcControls);
}

} // namespace dw
