#pragma once
// Painting the map onto a canvas: the picture in a fixed order from the paint cache, the
// selection drawn over it, and the feedback of a drag drawn by inversion.
#include "mapper/canvas.h"
#include "mapper/canvas_tape.h"
#include "mapper/map_paint_cache.h"

#include <cstdint>
#include <vector>

namespace dw {

class TMapDocument;
class TMessageLog;
class TMapPorts;
class TMapView;
class TOB;
class TSector;
class TWall;

// What is drawn over the map by inversion (the rubber band, the measuring line): it must
// survive a repaint, or erasing it would draw it instead.
class TMapOverlay {
public:
    virtual ~TMapOverlay() = default;
    virtual void DrawOverlay(TCanvas& c) = 0;
    // The map was painted afresh, the selection plainly where it stands.
    virtual void Repainted() = 0;
};

class TMapPainter {
public:
    // A step of the picture that fails is warned about in log, and painting goes on.
    TMapPainter(const TMapDocument& doc, const TMapView& view, TMapPorts& ports, TMessageLog& log);

    void SetCanvas(TCanvas* c) { FCanvas = c; }
    TCanvas* Canvas() const { return FCanvas; }
    void SetOverlay(TMapOverlay* o) { FOverlay = o; }
    // Painting stops early when user input arrived since it began.
    bool Interruptible() const { return FInterruptible; }
    void SetInterruptible(bool on) { FInterruptible = on; }

    TMapPaintCache& Cache() { return FCache; }
    const TMapPaintCache& Cache() const { return FCache; }

    // Asks for a repaint that reads the level afresh; the form paints when it can.
    void Repaint();
    // A repaint for a change of the view or the selection only: the level is as it was
    // painted last, so painting may read it from the paint cache.
    void RepaintView();
    bool NeedsPaint() const { return FNeedsPaint; }
    // Clears the canvas to black and paints the map, when a repaint was asked for.
    void PaintIfNeeded();
    // The same at once, reading the level afresh.
    void PaintNow();
    void MapPaint();
    void PaintMultiSelection(bool xorMode);
    void PaintSelection(bool xorMode);
    // The selection drawn by inversion as feedback of a drag, or the last feedback erased.
    void DrawFeedback(bool erase);
    // Pen and brush as every paint starts.
    void PaintReset();

private:
    void DoPaint();
    void PaintStep(void (TMapPainter::*step)());
    void PaintGrid();
    void PaintShadowLayers();
    void PaintObjectMarks();
    void PaintWalls();
    void PaintSpecialWalls();
    void PaintVertexModeWalls();
    void PaintVertexMarks();
    void PaintObjectModeMarks();
    void PaintMapTypeFills();
    bool PaintInterrupted();
    void PaintObjects(bool squares);
    bool ObjectPassesDifficulty(std::uint32_t flags2) const;
    // A sector's vertices on screen, transformed once for all its walls.
    const TPoint* SectorPoints(const TFlatLevel::Sector& c);
    bool OffView(const TFlatLevel::Sector& c) const;
    void DrawSectorWalls(int sc);
    void DrawLevelSectorWalls(const TSector& s);
    void RaiseBadWall(int sc) const;
    void DrawWall(const TSector& s, const TWall& w);
    void DrawWallTick(const TSector& s, const TWall& w);
    void DrawCircle(double x, double z, int r);
    void DrawSquare(double x, double z, int r);
    void DrawDisc(double x, double z, int r, TColor c);

    const TMapDocument& FDoc;
    const TMapView& FView;
    TMapPorts& FPorts;
    TMessageLog& FLog;
    TCanvas* FCanvas = nullptr;
    TMapOverlay* FOverlay = nullptr;
    bool FInterruptible = false;
    bool FNeedsPaint = false;
    TMapPaintCache FCache{FLog};
    std::vector<TPoint> FPoints;
    TCanvasTape FFeedback; // the drag feedback drawn last
};

} // namespace dw
