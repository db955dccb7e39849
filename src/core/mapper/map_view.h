#pragma once
// The view of the map: the transforms between map units and pixels, zoom, grid, scrolling,
// the current layer and the shadow layers, and the panel texts that show them.
#include "mapper/canvas.h"
#include "mapper/map_types.h"
#include "mapper/rounding.h"

#include <array>
#include <string>

namespace dw {

class TLevel;
class TMapAsking;
class TMapSignals;

class TMapView {
public:
    // The level gives the range of layers and the extent to centre on; a scroll beyond the
    // limit is told through asking.
    TMapView(TLevel& level, TMapSignals& sink, const TMapAsking& asking);

    // ---- Transforms ----
    double ScreenToMapX(double sx) const { return (sx - FScreenCenterX) / FZoom + FMapCenterX; }
    double ScreenToMapZ(double sy) const { return (FScreenCenterY - sy) / FZoom + FMapCenterZ; }
    int MapToScreenX(double x) const { return RoundToInt((x - FMapCenterX) * FZoom + FScreenCenterX); }
    int MapToScreenY(double z) const { return RoundToInt((FMapCenterZ - z) * FZoom + FScreenCenterY); }
    bool IsOnScreen(double x, double z) const { return FViewRect.Contains(MapToScreenX(x), MapToScreenY(z)); }
    // Mark radius in pixels: min(round(base * Zoom / 2), cap).
    int MarkRadius(int base, int cap) const;

    int ScreenCenterX() const { return FScreenCenterX; }
    int ScreenCenterY() const { return FScreenCenterY; }
    const TRect& ViewRect() const { return FViewRect; }
    int MapCenterX() const { return FMapCenterX; }
    int MapCenterZ() const { return FMapCenterZ; }
    double Zoom() const { return FZoom; }
    double GridSize() const { return FGridSize; }
    bool GridOn() const { return FGridOn; }
    int CurrentLayer() const { return FCurrentLayer; }
    bool Shadow() const { return FShadow; }
    bool ObjectShadow() const { return FObjectShadow; }
    TMapType MapType() const { return FMapType; }
    TDifficulty Difficulty() const { return FDifficulty; }
    const TScrollBarState& HScrollBar() const { return FHScrollBar; }
    const TScrollBarState& VScrollBar() const { return FVScrollBar; }

    // ---- Size, zoom and grid ----
    void UpdateViewSize(int width, int height);
    // The paint box changed size: the map is painted again.
    void Resize(int width, int height);
    void SetZoom(double z);
    void ZoomIn();
    void ZoomOut();
    void ZoomNone();
    void SetGrid(double size);
    void GridIn() { SetGrid(FGridSize * 2); }
    void GridOut() { SetGrid(FGridSize * 0.5); }
    void ToggleGrid();
    bool SnapToGrid(double& x, double& z) const;

    // ---- Scrolling ----
    bool SetMapCenterX(int x);
    bool SetMapCenterZ(int z);
    void ScrollX(int d);
    void ScrollZ(int d);
    int SmallStep() const;
    int LargeStep() const;
    void ScrollHorizontally(TScrollCode code, int pos);
    void ScrollVertically(TScrollCode code, int pos);
    // Centred on the level's extent, the bars spanning it (the level's limits computed).
    void CenterOnLevel();
    // Centred on a map point, rounded to whole units.
    void CenterOn(double x, double z);

    // ---- Layers and what is drawn ----
    void SetLayer(int n);
    void LayerUp() { SetLayer(FCurrentLayer + 1); }
    void LayerDown() { SetLayer(FCurrentLayer - 1); }
    void ToggleShadow();
    void ToggleObjectShadow();
    // The shadow-layer popup offers -9..9; other layers always count as shown.
    void ToggleShadowLayer(int layer);
    bool ShadowLayerShown(int layer) const;
    void SetMapType(TMapType t);
    void SetDifficulty(TDifficulty d);

    // What a freshly loaded level starts with.
    void ResetForLevel();

    std::string PanelZoomText() const;
    std::string PanelGridText() const;
    std::string PanelLayerText() const;

private:
    void SetScrollSteps(TScrollBarState& b) const;

    TLevel& FLevel; // only its limits are computed here
    TMapSignals& FSignals;
    const TMapAsking& FAsking;
    int FScreenCenterX = 0, FScreenCenterY = 0;
    TRect FViewRect;
    int FMapCenterX = 0, FMapCenterZ = 0;
    double FZoom = 1.0;     // pixels per map unit
    double FGridSize = 8.0; // map units, 0.25 to 256
    bool FGridOn = false;
    int FCurrentLayer = 1;
    bool FShadow = false;
    bool FObjectShadow = false;
    TMapType FMapType = TMapType::Normal;
    TDifficulty FDifficulty = TDifficulty::All;
    TScrollBarState FHScrollBar, FVScrollBar;
    std::array<bool, 201> FShadowLayers; // layers -100..100
};

} // namespace dw
