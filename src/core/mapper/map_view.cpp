// The view: transforms, zoom, grid, scrolling, centring, layers and the panels that show them.
#include "mapper/map_view.h"

#include "base/format.h"
#include "mapper/map_asking.h"
#include "mapper/map_signals.h"
#include "model/level.h"

#include <algorithm>
#include <cmath>

namespace dw {

namespace {

// The farthest the setters let the map's centre go from the origin, on either axis and in map
// units.
constexpr int ScrollLimit = 32000;
const char* const ScrollLimitText = "Scroll Limit Reached !";

} // namespace

TMapView::TMapView(TLevel& level, TMapSignals& sink, const TMapAsking& asking)
    : FLevel(level), FSignals(sink), FAsking(asking) {
    FShadowLayers.fill(true);
}

// Half of base at zoom 1, growing with the zoom up to cap: base 8 gives 4 at zoom 1 and 16 at zoom
// 4, unless cap is lower.
int TMapView::MarkRadius(int base, int cap) const { return std::min(RoundToInt(base * FZoom * 0.5), cap); }

void TMapView::UpdateViewSize(int width, int height) {
    FScreenCenterX = width / 2;
    FScreenCenterY = height / 2;
    FViewRect = {0, 0, width, height};
}

void TMapView::Resize(int width, int height) {
    UpdateViewSize(width, height);
    FSignals.ViewChanged();
}

// ---- Zoom ----

int TMapView::SmallStep() const { return static_cast<int>(std::trunc(25 / FZoom + 1)); }
// Like the small step, it covers fewer map units the closer the zoom: 101 at zoom 1, 26 at zoom 4.
// The added 1 keeps it from reaching 0 at high zoom.
int TMapView::LargeStep() const { return static_cast<int>(std::trunc(100 / FZoom + 1)); }

void TMapView::SetScrollSteps(TScrollBarState& b) const {
    b.SmallChange = SmallStep();
    b.LargeChange = LargeStep();
}

// The bars get their new steps before the signals go out, so listeners find zoom and steps in
// agreement.
void TMapView::SetZoom(double z) {
    if (z == FZoom) return;
    FZoom = z;
    SetScrollSteps(FHScrollBar);
    SetScrollSteps(FVScrollBar);
    FSignals.ControlsChanged();
    FSignals.ViewChanged();
}

void TMapView::ZoomIn() {
    // Two steps double the zoom. The limit is tested before the step, so the result may lie past
    // it by up to that factor.
    if (FZoom < 256) SetZoom(FZoom * std::sqrt(2.0));
}

void TMapView::ZoomOut() {
    // From zoom 1 the eighth step gives 0.0625, still above the limit, and the ninth about 0.044,
    // where it stops.
    if (FZoom > 0.05) SetZoom(FZoom / std::sqrt(2.0));
}

void TMapView::ZoomNone() { SetZoom(1.0); }

std::string TMapView::PanelZoomText() const { return Format("%-6.3f", FZoom); }

// ---- Grid ----

void TMapView::SetGrid(double size) {
    // The lower bound also keeps SnapToGrid from dividing by zero.
    size = std::clamp(size, 0.25, 256.0);
    if (size == FGridSize) return;
    FGridSize = size;
    FSignals.ControlsChanged();
    // With the grid off its size changes nothing on the map, so only the controls are told.
    if (FGridOn) FSignals.ViewChanged();
}

void TMapView::ToggleGrid() {
    FGridOn = !FGridOn;
    FSignals.ControlsChanged();
    FSignals.ViewChanged();
}

std::string TMapView::PanelGridText() const { return Format("%g", FGridSize); }

bool TMapView::SnapToGrid(double& x, double& z) const {
    if (!FGridOn) return false;
    const double g = FGridSize;
    auto snap = [g](double v) {
        // trunc cuts toward zero, so adding half a cell rounds to the nearest line only from -g/2
        // upwards; below that one more cell is taken off. With g = 8, 13 gives 16, while -5 gives
        // 0 and then -8.
        double r = std::trunc((v + g / 2) / g) * g;
        if (v < -g / 2) r -= g;
        return r;
    };
    x = snap(x);
    z = snap(z);
    return true;
}

// ---- Scrolling ----

bool TMapView::SetMapCenterX(int x) {
    // A refused centre leaves the bar and the old centre as they were; the caller learns it from
    // the result.
    if (x < -ScrollLimit || x > ScrollLimit) {
        FAsking.Tell(ScrollLimitText);
        return false;
    }
    // The range only widens here, to take in the new centre; CenterOnLevel sets it afresh.
    // ViewChanged is left to the callers, so CenterOn can set both axes and signal once.
    FHScrollBar.Min = std::min(FHScrollBar.Min, x);
    FHScrollBar.Max = std::max(FHScrollBar.Max, x);
    FHScrollBar.Position = x;
    FMapCenterX = x;
    FSignals.ControlsChanged();
    return true;
}

// The vertical bar runs top to bottom, so it holds -z.
bool TMapView::SetMapCenterZ(int z) {
    if (z < -ScrollLimit || z > ScrollLimit) {
        FAsking.Tell(ScrollLimitText);
        return false;
    }
    FVScrollBar.Min = std::min(FVScrollBar.Min, -z);
    FVScrollBar.Max = std::max(FVScrollBar.Max, -z);
    FVScrollBar.Position = -z;
    FMapCenterZ = z;
    FSignals.ControlsChanged();
    return true;
}

void TMapView::ScrollX(int d) {
    if (SetMapCenterX(FMapCenterX + d)) FSignals.ViewChanged();
}

void TMapView::ScrollZ(int d) {
    if (SetMapCenterZ(FMapCenterZ + d)) FSignals.ViewChanged();
}

// A line step at the end of the bar's range scrolls on beyond it.
void TMapView::ScrollHorizontally(TScrollCode code, int pos) {
    if (code == TScrollCode::EndScroll) return;
    // At the end of its range the bar cannot move by itself, so the step goes through ScrollX,
    // which widens the range.
    if (code == TScrollCode::LineUp && FMapCenterX <= FHScrollBar.Min)
        ScrollX(-SmallStep());
    else if (code == TScrollCode::LineDown && FMapCenterX >= FHScrollBar.Max)
        ScrollX(SmallStep());
    else {
        FHScrollBar.Position = pos;
        FMapCenterX = pos;
        FSignals.ControlsChanged();
    }
    FSignals.ViewChanged();
}

void TMapView::ScrollVertically(TScrollCode code, int pos) {
    if (code == TScrollCode::EndScroll) return;
    // The top of the bar is the greatest z, so a line up adds to z. With Min -200 and z 200 at
    // zoom 1, it moves to z 226 and Min becomes -226.
    if (code == TScrollCode::LineUp && -FMapCenterZ <= FVScrollBar.Min)
        ScrollZ(SmallStep());
    else if (code == TScrollCode::LineDown && -FMapCenterZ >= FVScrollBar.Max)
        ScrollZ(-SmallStep());
    else {
        FVScrollBar.Position = pos;
        FMapCenterZ = -pos;
        FSignals.ControlsChanged();
    }
    FSignals.ViewChanged();
}

// ---- Centring ----

void TMapView::CenterOnLevel() {
    FLevel.ComputeLimits();
    double minX = FLevel.MinX, maxX = FLevel.MaxX, minZ = FLevel.MinZ, maxZ = FLevel.MaxZ;
    // An empty level keeps its start values, an inverted box; centre on the origin then.
    if (minX > maxX) minX = maxX = 0;
    if (minZ > maxZ) minZ = maxZ = 0;
    // Set directly, not through the setters, which would keep the previous level's range and only
    // widen it.
    FMapCenterX = RoundToInt((minX + maxX) / 2);
    FMapCenterZ = RoundToInt((minZ + maxZ) / 2);
    FHScrollBar.Min = RoundToInt(minX);
    FHScrollBar.Max = RoundToInt(maxX);
    FHScrollBar.Position = FMapCenterX;
    // The negation swaps the ends: z from -50 to 200 gives a bar from -200 to 50, with the centre
    // 75 at position -75.
    FVScrollBar.Min = -RoundToInt(maxZ);
    FVScrollBar.Max = -RoundToInt(minZ);
    FVScrollBar.Position = -FMapCenterZ;
    SetScrollSteps(FHScrollBar);
    SetScrollSteps(FVScrollBar);
    FSignals.ControlsChanged();
    FSignals.LevelShownChanged();
}

void TMapView::CenterOn(double x, double z) {
    // Each axis is judged alone: one beyond the limit keeps its old centre while the other still
    // moves.
    SetMapCenterX(RoundToInt(x));
    SetMapCenterZ(RoundToInt(z));
    FSignals.ViewChanged();
}

// ---- Layers ----

void TMapView::SetLayer(int n) {
    // A layer outside the level's range becomes the nearest one it has.
    if (n > FLevel.MaxLayer)
        n = FLevel.MaxLayer;
    else if (n < FLevel.MinLayer)
        n = FLevel.MinLayer;
    FCurrentLayer = n;
    FSignals.ControlsChanged();
    FSignals.LevelShownChanged();
}

std::string TMapView::PanelLayerText() const { return Format("%d", FCurrentLayer); }

void TMapView::ToggleShadow() {
    FShadow = !FShadow;
    FSignals.ControlsChanged();
    FSignals.ViewChanged();
}

void TMapView::ToggleObjectShadow() {
    FObjectShadow = !FObjectShadow;
    FSignals.ControlsChanged();
    FSignals.ViewChanged();
}

void TMapView::ToggleShadowLayer(int layer) {
    if (layer < -9 || layer > 9) return;
    // The table starts at layer -100, so layer -9 is at index 91 and layer 9 at 109.
    const int at = layer + 100;
    bool& b = FShadowLayers[static_cast<std::size_t>(at)];
    b = !b;
    FSignals.ControlsChanged();
    FSignals.ViewChanged();
}

// Layers beyond the table's range are always shown.
bool TMapView::ShadowLayerShown(int layer) const {
    if (layer < -100 || layer > 100) return true;
    const int at = layer + 100;
    return FShadowLayers[static_cast<std::size_t>(at)];
}

void TMapView::SetMapType(TMapType t) {
    if (t == FMapType) return;
    FMapType = t;
    FSignals.ControlsChanged();
    FSignals.ViewChanged();
}

void TMapView::SetDifficulty(TDifficulty d) {
    if (d == FDifficulty) return;
    FDifficulty = d;
    FSignals.ControlsChanged();
    FSignals.ViewChanged();
}

void TMapView::ResetForLevel() {
    // Zoom first, so the scroll steps CenterOnLevel sets are those of zoom 1.
    FZoom = 1.0;
    FGridSize = 8.0;
    FShadow = true;
    FObjectShadow = true;
    CenterOnLevel();
    // Layer 1 is only a wish: SetLayer moves it into the level's range, so a level with layers 2
    // to 5 starts on 2.
    SetLayer(1);
}

} // namespace dw
