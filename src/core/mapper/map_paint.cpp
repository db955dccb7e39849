// Painting the map: thin lines, small marks and grid pixels on black, in a fixed order, so that
// the current element, the multiselection, the current layer and the others tell apart.
#include "mapper/map_painter.h"

#include "mapper/map_document.h"
#include "mapper/map_ports.h"
#include "mapper/map_view.h"

#include "base/log.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

namespace dw {

TMapPainter::TMapPainter(const TMapDocument& doc, const TMapView& view, TMapPorts& ports, TMessageLog& log)
    : FDoc(doc), FView(view), FPorts(ports), FLog(log) {}

void TMapPainter::Repaint() {
    FCache.Invalidate();
    RepaintView();
}

void TMapPainter::RepaintView() {
    FNeedsPaint = true;
    FPorts.Notify(TMapChange::Repaint);
}

void TMapPainter::PaintIfNeeded() {
    if (FNeedsPaint) DoPaint();
}

void TMapPainter::PaintNow() {
    FCache.Invalidate();
    DoPaint();
}

void TMapPainter::DoPaint() {
    FNeedsPaint = false;
    if (!FCanvas) return;
    FCanvas->Clear(clBlack);
    MapPaint();
    if (FOverlay) {
        FOverlay->DrawOverlay(*FCanvas);
        FOverlay->Repainted();
    }
}

// A failing step is reported and the picture goes on with the next one.
void TMapPainter::PaintStep(void (TMapPainter::*step)()) {
    try {
        (this->*step)();
    } catch (const std::exception& e) {
        FLog.LogMessage(MsgWarning, e.what());
        FCanvas->SetPenMode(TPenMode::Copy);
    }
}

void TMapPainter::MapPaint() {
    if (!FDoc.Loaded() || !FCanvas) return;
    FCache.Ensure(FDoc.Level());
    // The brush a paint leaves behind fills the marks of the next one; start from the same.
    PaintReset();
    if (FView.MapType() != TMapType::Normal && (FDoc.Mode() == TMapMode::Sector || FDoc.Mode() == TMapMode::Wall))
        PaintStep(&TMapPainter::PaintMapTypeFills);
    if (FView.GridOn()) PaintStep(&TMapPainter::PaintGrid);
    switch (FDoc.Mode()) {
    case TMapMode::Vertex:
        PaintStep(&TMapPainter::PaintVertexModeWalls);
        PaintStep(&TMapPainter::PaintObjectMarks);
        PaintStep(&TMapPainter::PaintVertexMarks);
        break;
    case TMapMode::Object:
        PaintStep(&TMapPainter::PaintShadowLayers);
        PaintStep(&TMapPainter::PaintWalls);
        PaintStep(&TMapPainter::PaintObjectModeMarks);
        break;
    default:
        PaintStep(&TMapPainter::PaintShadowLayers);
        PaintStep(&TMapPainter::PaintObjectMarks);
        PaintStep(&TMapPainter::PaintWalls);
        break;
    }
    PaintStep(&TMapPainter::PaintSpecialWalls);
    try {
        PaintMultiSelection(false);
    } catch (const std::exception& e) {
        FLog.LogMessage(MsgWarning, e.what());
    }
    try {
        PaintSelection(false);
    } catch (const std::exception& e) {
        FLog.LogMessage(MsgWarning, e.what());
    }
    PaintReset();
}

void TMapPainter::PaintReset() {
    FCanvas->SetPenMode(TPenMode::Copy);
    FCanvas->SetPenWidth(1);
    FCanvas->SetPenColor(clGray);
    FCanvas->SetBrushColor(clGray);
    FCanvas->SetBrushStyle(TBrushStyle::Solid);
}

bool TMapPainter::PaintInterrupted() { return FInterruptible && FPorts.Form() && FPorts.Form()->UserInputPending(); }

// ---- Primitives in map coordinates ----

void TMapPainter::DrawWall(const TSector& s, const TWall& w) {
    const TVertex& a = s.Vertices[w.V1];
    const TVertex& b = s.Vertices[w.V2];
    FCanvas->MoveTo(FView.MapToScreenX(a.X), FView.MapToScreenY(a.Z));
    FCanvas->LineTo(FView.MapToScreenX(b.X), FView.MapToScreenY(b.Z));
}

const TPoint* TMapPainter::SectorPoints(const TFlatLevel::Sector& c) {
    FPoints.resize(static_cast<std::size_t>(c.VertexCount));
    const TFlatLevel::Vertex* v = FCache.Flat().Vertices.data() + c.FirstVertex;
    for (TPoint& p : FPoints) {
        p = {FView.MapToScreenX(v->X), FView.MapToScreenY(v->Z)};
        ++v;
    }
    return FPoints.data();
}

// Raises the level's own error for the wall that names a vertex its sector lacks.
void TMapPainter::RaiseBadWall(int sc) const {
    (void)FDoc.Level().Sectors[sc].Vertices[FCache.Flat().Sectors[static_cast<std::size_t>(sc)].BadVertex];
}

// Lines are clipped by the canvas; a sector wholly beyond the view would set no pixel at all,
// so its walls are passed over (a broken one still reports, as it would have).
bool TMapPainter::OffView(const TFlatLevel::Sector& c) const {
    if (c.BadWall >= 0) return false;
    return FView.MapToScreenX(c.MaxX) < FView.ViewRect().Left || FView.MapToScreenX(c.MinX) >= FView.ViewRect().Right ||
           FView.MapToScreenY(c.MinZ) < FView.ViewRect().Top || FView.MapToScreenY(c.MaxZ) >= FView.ViewRect().Bottom;
}

void TMapPainter::DrawSectorWalls(int sc) {
    const TFlatLevel::Sector& c = FCache.Flat().Sectors[static_cast<std::size_t>(sc)];
    if (OffView(c)) return;
    const TPoint* pts = SectorPoints(c);
    const TFlatLevel::Wall* w = FCache.Flat().Walls.data() + c.FirstWall;
    const int n = c.BadWall >= 0 ? c.BadWall : c.WallCount;
    for (int i = 0; i < n; ++i) {
        FCanvas->MoveTo(pts[w[i].V1].X, pts[w[i].V1].Y);
        FCanvas->LineTo(pts[w[i].V2].X, pts[w[i].V2].Y);
    }
    if (c.BadWall >= 0) RaiseBadWall(sc);
}

// The walls of a sector of the level itself (the selections, which are small).
void TMapPainter::DrawLevelSectorWalls(const TSector& s) {
    for (const TWall& w : s.Walls) DrawWall(s, w);
}

// A quarter of the wall's length, perpendicular, towards the inside of its sector.
void TMapPainter::DrawWallTick(const TSector& s, const TWall& w) {
    const TVertex& a = s.Vertices[w.V1];
    const TVertex& b = s.Vertices[w.V2];
    double mx = (a.X + b.X) / 2, mz = (a.Z + b.Z) / 2;
    FCanvas->MoveTo(FView.MapToScreenX(mx), FView.MapToScreenY(mz));
    FCanvas->LineTo(FView.MapToScreenX(mx + (b.Z - a.Z) / 4), FView.MapToScreenY(mz + (a.X - b.X) / 4));
}

void TMapPainter::DrawCircle(double x, double z, int r) {
    if (!FView.IsOnScreen(x, z)) return;
    int px = FView.MapToScreenX(x), py = FView.MapToScreenY(z);
    FCanvas->Ellipse(px - r, py - r, px + r, py + r);
}

void TMapPainter::DrawSquare(double x, double z, int r) {
    if (!FView.IsOnScreen(x, z)) return;
    int px = FView.MapToScreenX(x), py = FView.MapToScreenY(z);
    FCanvas->Rectangle(px - r, py - r, px + r, py + r);
}

void TMapPainter::DrawDisc(double x, double z, int r, TColor c) {
    if (!FView.IsOnScreen(x, z)) return;
    FCanvas->SetPenColor(c);
    FCanvas->SetBrushColor(c);
    FCanvas->SetBrushStyle(TBrushStyle::Solid);
    int px = FView.MapToScreenX(x), py = FView.MapToScreenY(z);
    FCanvas->Ellipse(px - r, py - r, px + r, py + r);
}

// ---- Steps ----

// Grid points every FView.GridSize() map units, one step beyond every edge. Points closer than a
// pixel land on the same pixel, so each distinct column and row is visited once: the picture
// is the same, without millions of repeated points at a fine grid far zoomed out.
void TMapPainter::PaintGrid() {
    const double g = FView.GridSize();
    const int w = FView.ViewRect().Right - FView.ViewRect().Left, h = FView.ViewRect().Bottom - FView.ViewRect().Top;
    auto steps = [g](double from, double to) {
        return std::pair<double, double>(std::nearbyint(from / g) - 1, std::nearbyint(to / g) + 1);
    };
    auto [kx0, kx1] = steps(FView.ScreenToMapX(0), FView.ScreenToMapX(w));
    auto [kz0, kz1] = steps(FView.ScreenToMapZ(h), FView.ScreenToMapZ(0));
    std::vector<int> cols, rows;
    for (double k = kx0; k <= kx1; ++k) {
        int sx = FView.MapToScreenX(k * g);
        if (cols.empty() || cols.back() != sx) cols.push_back(sx);
    }
    for (double k = kz0; k <= kz1; ++k) {
        int sy = FView.MapToScreenY(k * g);
        if (rows.empty() || rows.back() != sy) rows.push_back(sy);
    }
    // Some columns at a time, so that a paint can still be broken off between them.
    constexpr std::size_t Chunk = 64;
    for (std::size_t i = 0; i < cols.size(); i += Chunk) {
        if (PaintInterrupted()) break;
        FCanvas->SetPixelGrid(cols.data() + i, static_cast<int>(std::min(Chunk, cols.size() - i)), rows.data(),
                              static_cast<int>(rows.size()), clMagenta);
    }
}

void TMapPainter::PaintShadowLayers() {
    if (!FView.Shadow()) return;
    FCanvas->SetPenColor(clGray);
    const int n = static_cast<int>(FCache.Flat().Sectors.size());
    for (int i = 0; i < n; ++i) {
        if (PaintInterrupted()) break;
        const int layer = FCache.Flat().Sectors[static_cast<std::size_t>(i)].Layer;
        if (layer != FView.CurrentLayer() && FView.ShadowLayerShown(layer)) DrawSectorWalls(i);
    }
}

bool TMapPainter::ObjectPassesDifficulty(std::uint32_t flags2) const {
    switch (FView.Difficulty()) {
    case TDifficulty::Easy: return (flags2 & OF2_EASY) != 0;
    case TDifficulty::Med: return (flags2 & OF2_MED) != 0;
    case TDifficulty::Hard: return (flags2 & OF2_HARD) != 0;
    case TDifficulty::All: break;
    }
    return true;
}

// Objects without a valid sector are on every layer.
void TMapPainter::PaintObjects(bool squares) {
    FCanvas->SetPenColor(clGray);
    const int r = FView.MarkRadius(6, 3);
    for (const TFlatLevel::Object& o : FCache.Flat().Objects) {
        if (PaintInterrupted()) break;
        if ((o.HasSector && o.Layer != FView.CurrentLayer()) || !ObjectPassesDifficulty(o.Flags2)) continue;
        if (squares)
            DrawSquare(o.X, o.Z, r);
        else
            DrawCircle(o.X, o.Z, r);
    }
}

void TMapPainter::PaintObjectMarks() {
    if (FView.ObjectShadow()) PaintObjects(false);
}

void TMapPainter::PaintObjectModeMarks() { PaintObjects(true); }

void TMapPainter::PaintWalls() {
    FCanvas->SetPenWidth(1);
    const int n = static_cast<int>(FCache.Flat().Sectors.size());
    for (int sc = 0; sc < n; ++sc) {
        if (PaintInterrupted()) break;
        const TFlatLevel::Sector& c = FCache.Flat().Sectors[static_cast<std::size_t>(sc)];
        if (c.Layer != FView.CurrentLayer() || OffView(c)) continue;
        const TPoint* pts = SectorPoints(c);
        const TFlatLevel::Wall* w = FCache.Flat().Walls.data() + c.FirstWall;
        const int nw = c.BadWall >= 0 ? c.BadWall : c.WallCount;
        for (int i = 0; i < nw; ++i) {
            FCanvas->SetPenColor(w[i].Adjoined ? clGreen : clLime);
            FCanvas->MoveTo(pts[w[i].V1].X, pts[w[i].V1].Y);
            FCanvas->LineTo(pts[w[i].V2].X, pts[w[i].V2].Y);
        }
        if (c.BadWall >= 0) RaiseBadWall(sc);
    }
}

void TMapPainter::PaintSpecialWalls() {
    if (FDoc.Mode() != TMapMode::Sector && FDoc.Mode() != TMapMode::Wall) return;
    FCanvas->SetPenColor(clPurple);
    const int n = static_cast<int>(FCache.Flat().Sectors.size());
    for (int i = 0; i < n; ++i) {
        if (PaintInterrupted()) break;
        const TFlatLevel::Sector& c = FCache.Flat().Sectors[static_cast<std::size_t>(i)];
        if (c.Layer == FView.CurrentLayer() && (c.Flags & SF_SECRET)) DrawSectorWalls(i);
    }
}

void TMapPainter::PaintVertexModeWalls() {
    FCanvas->SetPenColor(clGray);
    const int n = static_cast<int>(FCache.Flat().Sectors.size());
    for (int i = 0; i < n; ++i) {
        if (PaintInterrupted()) break;
        if (FCache.Flat().Sectors[static_cast<std::size_t>(i)].Layer == FView.CurrentLayer() || FView.Shadow())
            DrawSectorWalls(i);
    }
}

void TMapPainter::PaintVertexMarks() {
    FCanvas->SetPenColor(clGreen);
    const int r = FView.MarkRadius(6, 3);
    for (const TFlatLevel::Sector& c : FCache.Flat().Sectors) {
        if (PaintInterrupted()) break;
        if (c.Layer != FView.CurrentLayer()) continue;
        const TFlatLevel::Vertex* v = FCache.Flat().Vertices.data() + c.FirstVertex;
        for (int i = 0; i < c.VertexCount; ++i) DrawCircle(v[i].X, v[i].Z, r);
    }
}

} // namespace dw
