// The view: transforms, zoom, grid, scrolling, centring, layers and the panels that show them.
#include "mapper/map_window.h"

#include "base/format.h"
#include "base/prompts.h"

#include <algorithm>
#include <cmath>

namespace dw {

namespace {

constexpr int ScrollLimit = 32000;
const char* const ScrollLimitText = "Scroll Limit Reached !";

} // namespace

TMapWindow::TMapWindow() { FShadowLayers.fill(true); }

void TMapWindow::Notify(unsigned what) {
    if (FForm) FForm->Changed(what);
}

bool TMapWindow::IsOnScreen(double x, double z) const { return ViewRect.Contains(MapToScreenX(x), MapToScreenY(z)); }

int TMapWindow::MarkRadius(int base, int cap) const { return std::min(RoundToInt(base * Zoom * 0.5), cap); }

void TMapWindow::UpdateViewSize(int width, int height) {
    ScreenCenterX = width / 2;
    ScreenCenterY = height / 2;
    ViewRect = {0, 0, width, height};
}

void TMapWindow::FormResize(int width, int height) {
    UpdateViewSize(width, height);
    RepaintView();
}

// ---- Zoom ----

int TMapWindow::SmallStep() const { return static_cast<int>(std::trunc(25 / Zoom + 1)); }
int TMapWindow::LargeStep() const { return static_cast<int>(std::trunc(100 / Zoom + 1)); }

void TMapWindow::SetScrollSteps(TScrollBarState& b) const {
    b.SmallChange = SmallStep();
    b.LargeChange = LargeStep();
}

void TMapWindow::SetZoom(double z) {
    if (z == Zoom) return;
    Zoom = z;
    SetScrollSteps(HScrollBar);
    SetScrollSteps(VScrollBar);
    Notify(mcControls);
    RepaintView();
}

void TMapWindow::ZoomIn() {
    if (Zoom < 256) SetZoom(Zoom * std::sqrt(2.0));
}

void TMapWindow::ZoomOut() {
    if (Zoom > 0.05) SetZoom(Zoom / std::sqrt(2.0));
}

void TMapWindow::ZoomNone() { SetZoom(1.0); }

std::string TMapWindow::PanelZoomText() const { return Format("%-6.3f", Zoom); }

// ---- Grid ----

void TMapWindow::SetGrid(double size) {
    size = std::clamp(size, 0.25, 256.0);
    if (size == GridSize) return;
    GridSize = size;
    Notify(mcControls);
    if (GridOn) RepaintView();
}

void TMapWindow::ToggleGrid() {
    GridOn = !GridOn;
    Notify(mcControls);
    RepaintView();
}

std::string TMapWindow::PanelGridText() const { return Format("%g", GridSize); }

bool TMapWindow::SnapToGrid(double& x, double& z) const {
    if (!GridOn) return false;
    const double g = GridSize;
    auto snap = [g](double v) {
        double r = std::trunc((v + g / 2) / g) * g;
        if (v < -g / 2) r -= g;
        return r;
    };
    x = snap(x);
    z = snap(z);
    return true;
}

// ---- Scrolling ----

bool TMapWindow::SetMapCenterX(int x) {
    if (x < -ScrollLimit || x > ScrollLimit) {
        MsgBox(ScrollLimitText, "Dustwork", MsgButtons::OK, MsgIcon::None);
        return false;
    }
    HScrollBar.Min = std::min(HScrollBar.Min, x);
    HScrollBar.Max = std::max(HScrollBar.Max, x);
    HScrollBar.Position = x;
    MapCenterX = x;
    Notify(mcControls);
    return true;
}

// The vertical bar runs top to bottom, so it holds -z.
bool TMapWindow::SetMapCenterZ(int z) {
    if (z < -ScrollLimit || z > ScrollLimit) {
        MsgBox(ScrollLimitText, "Dustwork", MsgButtons::OK, MsgIcon::None);
        return false;
    }
    VScrollBar.Min = std::min(VScrollBar.Min, -z);
    VScrollBar.Max = std::max(VScrollBar.Max, -z);
    VScrollBar.Position = -z;
    MapCenterZ = z;
    Notify(mcControls);
    return true;
}

void TMapWindow::ScrollX(int d) {
    if (SetMapCenterX(MapCenterX + d)) RepaintView();
}

void TMapWindow::ScrollZ(int d) {
    if (SetMapCenterZ(MapCenterZ + d)) RepaintView();
}

// A line step at the end of the bar's range scrolls on beyond it.
void TMapWindow::HScrollBarScroll(TScrollCode code, int pos) {
    if (code == TScrollCode::EndScroll) return;
    if (code == TScrollCode::LineUp && MapCenterX <= HScrollBar.Min)
        ScrollX(-SmallStep());
    else if (code == TScrollCode::LineDown && MapCenterX >= HScrollBar.Max)
        ScrollX(SmallStep());
    else {
        HScrollBar.Position = pos;
        MapCenterX = pos;
        Notify(mcControls);
    }
    RepaintView();
}

void TMapWindow::VScrollBarScroll(TScrollCode code, int pos) {
    if (code == TScrollCode::EndScroll) return;
    if (code == TScrollCode::LineUp && -MapCenterZ <= VScrollBar.Min)
        ScrollZ(SmallStep());
    else if (code == TScrollCode::LineDown && -MapCenterZ >= VScrollBar.Max)
        ScrollZ(-SmallStep());
    else {
        VScrollBar.Position = pos;
        MapCenterZ = -pos;
        Notify(mcControls);
    }
    RepaintView();
}

// ---- Centring ----

void TMapWindow::CenterOnLevel() {
    Level.ComputeLimits();
    double minX = Level.MinX, maxX = Level.MaxX, minZ = Level.MinZ, maxZ = Level.MaxZ;
    // An empty level keeps its start values, an inverted box; centre on the origin then.
    if (minX > maxX) minX = maxX = 0;
    if (minZ > maxZ) minZ = maxZ = 0;
    MapCenterX = RoundToInt((minX + maxX) / 2);
    MapCenterZ = RoundToInt((minZ + maxZ) / 2);
    HScrollBar.Min = RoundToInt(minX);
    HScrollBar.Max = RoundToInt(maxX);
    HScrollBar.Position = MapCenterX;
    VScrollBar.Min = -RoundToInt(maxZ);
    VScrollBar.Max = -RoundToInt(minZ);
    VScrollBar.Position = -MapCenterZ;
    SetScrollSteps(HScrollBar);
    SetScrollSteps(VScrollBar);
    Notify(mcControls);
    Repaint();
}

void TMapWindow::CenterOnMouse() {
    int x = 0, y = 0;
    if (!FForm || !FForm->PointerPos(x, y)) return;
    SetMapCenterX(RoundToInt(ScreenToMapX(x)));
    SetMapCenterZ(RoundToInt(ScreenToMapZ(y)));
    RepaintView();
}

void TMapWindow::CenterOnSelection() {
    double x = 0, z = 0;
    ReferencePoint(x, z);
    SetMapCenterX(RoundToInt(x));
    SetMapCenterZ(RoundToInt(z));
    RepaintView();
}

void TMapWindow::ReferencePoint(double& x, double& z) const {
    if (MapMode == MM_OB) {
        const TOB& o = Level.Objects[CurOB];
        x = o.X;
        z = o.Z;
        return;
    }
    const TSector& s = Level.Sectors[CurSC];
    int v = 0;
    if (MapMode == MM_WL)
        v = s.Walls[CurWL].V1;
    else if (MapMode == MM_VX)
        v = CurVX;
    const TVertex& vx = s.Vertices[v];
    x = vx.X;
    z = vx.Z;
}

// ---- Layers ----

void TMapWindow::SetLayer(int n) {
    if (n > Level.MaxLayer)
        n = Level.MaxLayer;
    else if (n < Level.MinLayer)
        n = Level.MinLayer;
    CurrentLayer = n;
    Notify(mcControls);
    Repaint();
}

std::string TMapWindow::PanelLayerText() const { return Format("%d", CurrentLayer); }

void TMapWindow::ToggleShadow() {
    Shadow = !Shadow;
    Notify(mcControls);
    RepaintView();
}

void TMapWindow::ToggleObjectShadow() {
    ObjectShadow = !ObjectShadow;
    Notify(mcControls);
    RepaintView();
}

void TMapWindow::ToggleShadowLayer(int layer) {
    if (layer < -9 || layer > 9) return;
    bool& b = FShadowLayers[static_cast<std::size_t>(layer + 100)];
    b = !b;
    Notify(mcControls);
    RepaintView();
}

// Layers beyond the table's range are always shown.
bool TMapWindow::ShadowLayerShown(int layer) const {
    if (layer < -100 || layer > 100) return true;
    return FShadowLayers[static_cast<std::size_t>(layer + 100)];
}

void TMapWindow::ResetViewForLevel() {
    // Zoom first, so the scroll steps CenterOnLevel sets are those of zoom 1.
    Zoom = 1.0;
    GridSize = 8.0;
    Shadow = true;
    ObjectShadow = true;
    MultiselMode = 'T';
    CenterOnLevel();
    SetLayer(1);
}

std::string TMapWindow::PanelMultiText() const { return Format("%d", ModeMultiSel().Count()); }

} // namespace dw
