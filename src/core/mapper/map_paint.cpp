// Painting the map: thin lines, small marks and grid pixels on black, in a fixed order, so that
// the current element, the multiselection, the current layer and the others tell apart.
#include "mapper/map_window.h"

#include "base/log.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

namespace dw {

void TMapWindow::Repaint() {
    FCacheValid = false;
    FMarksKnown = false;
    RepaintView();
}

void TMapWindow::RepaintView() {
    FNeedsPaint = true;
    Notify(mcRepaint);
}

void TMapWindow::PaintIfNeeded() {
    if (FNeedsPaint) DoPaint();
}

void TMapWindow::PaintNow() {
    FCacheValid = false;
    FMarksKnown = false;
    DoPaint();
}

bool TMapWindow::CacheFresh() const {
    return FCacheValid && !FCoordinatesMoved && static_cast<int>(FCache.Sectors.size()) == Level.Sectors.Count();
}

void TMapWindow::EnsurePaintCache() {
    if (!FCacheValid || FCoordinatesMoved) FIndexValid = false;
    if (!FCacheValid) {
        FCache.Build(Level);
    } else if (FCoordinatesMoved) {
        bool refreshed;
        if (FMovedAll)
            refreshed = FCache.RefreshCoordinates(Level);
        else if (FMovedInLevelOnly)
            refreshed = FCache.RefreshSectors(Level, FMovedSectors);
        else
            refreshed = FCache.Rebound(FMovedSectors);
        if (!refreshed) FCache.Build(Level);
    }
    FCacheValid = true;
    FCoordinatesMoved = false;
    FMovedSectors.clear();
    FMovedAll = false;
    FMovedInLevelOnly = false;
}

void TMapWindow::DoPaint() {
    FNeedsPaint = false;
    if (!FCanvas) return;
    FCanvas->Clear(clBlack);
    MapPaint();
    // Feedback drawn by inversion must survive a repaint, or erasing it would draw it instead.
    if (RubberBandShown) FCanvas->DrawFocusRect(RubberBand);
    if (MeasureShown) {
        FCanvas->SetPenColor(clWhite);
        FCanvas->SetPenMode(TPenMode::Xor);
        FCanvas->MoveTo(DownX, DownY);
        FCanvas->LineTo(LastX, LastY);
        FCanvas->SetPenMode(TPenMode::Copy);
    }
    // The selection is now drawn plainly where it stands; the next drag step must not erase it.
    if (Dragged && XorDrag) FirstMove = true;
}

// A failing step is reported and the picture goes on with the next one.
void TMapWindow::PaintStep(void (TMapWindow::*step)()) {
    try {
        (this->*step)();
    } catch (const std::exception& e) {
        LogMessage(MsgWarning, e.what());
        FCanvas->SetPenMode(TPenMode::Copy);
    }
}

void TMapWindow::MapPaint() {
    if (!LevelLoaded || !FCanvas) return;
    EnsurePaintCache();
    // The brush a paint leaves behind fills the marks of the next one; start from the same.
    PaintReset();
    if (MapType != TMapType::Normal && (MapMode == MM_SC || MapMode == MM_WL))
        PaintStep(&TMapWindow::PaintMapTypeFills);
    if (GridOn) PaintStep(&TMapWindow::PaintGrid);
    switch (MapMode) {
    case MM_VX:
        PaintStep(&TMapWindow::PaintVertexModeWalls);
        PaintStep(&TMapWindow::PaintObjectMarks);
        PaintStep(&TMapWindow::PaintVertexMarks);
        break;
    case MM_OB:
        PaintStep(&TMapWindow::PaintShadowLayers);
        PaintStep(&TMapWindow::PaintWalls);
        PaintStep(&TMapWindow::PaintObjectModeMarks);
        break;
    default:
        PaintStep(&TMapWindow::PaintShadowLayers);
        PaintStep(&TMapWindow::PaintObjectMarks);
        PaintStep(&TMapWindow::PaintWalls);
        break;
    }
    PaintStep(&TMapWindow::PaintSpecialWalls);
    try {
        PaintMultiSelection(false);
    } catch (const std::exception& e) {
        LogMessage(MsgWarning, e.what());
    }
    try {
        PaintSelection(false);
    } catch (const std::exception& e) {
        LogMessage(MsgWarning, e.what());
    }
    PaintReset();
}

void TMapWindow::PaintReset() {
    FCanvas->SetPenMode(TPenMode::Copy);
    FCanvas->SetPenWidth(1);
    FCanvas->SetPenColor(clGray);
    FCanvas->SetBrushColor(clGray);
    FCanvas->SetBrushStyle(TBrushStyle::Solid);
}

bool TMapWindow::PaintInterrupted() { return InterruptiblePaint && FForm && FForm->UserInputPending(); }

// ---- Primitives in map coordinates ----

void TMapWindow::DrawWall(const TSector& s, const TWall& w) {
    const TVertex& a = s.Vertices[w.V1];
    const TVertex& b = s.Vertices[w.V2];
    FCanvas->MoveTo(MapToScreenX(a.X), MapToScreenY(a.Z));
    FCanvas->LineTo(MapToScreenX(b.X), MapToScreenY(b.Z));
}

const TPoint* TMapWindow::SectorPoints(const TFlatLevel::Sector& c) {
    FPoints.resize(static_cast<std::size_t>(c.VertexCount));
    const TFlatLevel::Vertex* v = FCache.Vertices.data() + c.FirstVertex;
    for (TPoint& p : FPoints) {
        p = {MapToScreenX(v->X), MapToScreenY(v->Z)};
        ++v;
    }
    return FPoints.data();
}

// Raises the level's own error for the wall that names a vertex its sector lacks.
void TMapWindow::RaiseBadWall(int sc) const {
    (void)Level.Sectors[sc].Vertices[FCache.Sectors[static_cast<std::size_t>(sc)].BadVertex];
}

// Lines are clipped by the canvas; a sector wholly beyond the view would set no pixel at all,
// so its walls are passed over (a broken one still reports, as it would have).
bool TMapWindow::OffView(const TFlatLevel::Sector& c) const {
    if (c.BadWall >= 0) return false;
    return MapToScreenX(c.MaxX) < ViewRect.Left || MapToScreenX(c.MinX) >= ViewRect.Right ||
           MapToScreenY(c.MinZ) < ViewRect.Top || MapToScreenY(c.MaxZ) >= ViewRect.Bottom;
}

void TMapWindow::DrawSectorWalls(int sc) {
    const TFlatLevel::Sector& c = FCache.Sectors[static_cast<std::size_t>(sc)];
    if (OffView(c)) return;
    const TPoint* pts = SectorPoints(c);
    const TFlatLevel::Wall* w = FCache.Walls.data() + c.FirstWall;
    const int n = c.BadWall >= 0 ? c.BadWall : c.WallCount;
    for (int i = 0; i < n; ++i) {
        FCanvas->MoveTo(pts[w[i].V1].X, pts[w[i].V1].Y);
        FCanvas->LineTo(pts[w[i].V2].X, pts[w[i].V2].Y);
    }
    if (c.BadWall >= 0) RaiseBadWall(sc);
}

// The walls of a sector of the level itself (the selections, which are small).
void TMapWindow::DrawLevelSectorWalls(const TSector& s) {
    for (const TWall& w : s.Walls) DrawWall(s, w);
}

// A quarter of the wall's length, perpendicular, towards the inside of its sector.
void TMapWindow::DrawWallTick(const TSector& s, const TWall& w) {
    const TVertex& a = s.Vertices[w.V1];
    const TVertex& b = s.Vertices[w.V2];
    double mx = (a.X + b.X) / 2, mz = (a.Z + b.Z) / 2;
    FCanvas->MoveTo(MapToScreenX(mx), MapToScreenY(mz));
    FCanvas->LineTo(MapToScreenX(mx + (b.Z - a.Z) / 4), MapToScreenY(mz + (a.X - b.X) / 4));
}

void TMapWindow::DrawCircle(double x, double z, int r) {
    if (!IsOnScreen(x, z)) return;
    int px = MapToScreenX(x), py = MapToScreenY(z);
    FCanvas->Ellipse(px - r, py - r, px + r, py + r);
}

void TMapWindow::DrawSquare(double x, double z, int r) {
    if (!IsOnScreen(x, z)) return;
    int px = MapToScreenX(x), py = MapToScreenY(z);
    FCanvas->Rectangle(px - r, py - r, px + r, py + r);
}

void TMapWindow::DrawDisc(double x, double z, int r, TColor c) {
    if (!IsOnScreen(x, z)) return;
    FCanvas->SetPenColor(c);
    FCanvas->SetBrushColor(c);
    FCanvas->SetBrushStyle(TBrushStyle::Solid);
    int px = MapToScreenX(x), py = MapToScreenY(z);
    FCanvas->Ellipse(px - r, py - r, px + r, py + r);
}

// ---- Steps ----

// Grid points every GridSize map units, one step beyond every edge. Points closer than a
// pixel land on the same pixel, so each distinct column and row is visited once: the picture
// is the same, without millions of repeated points at a fine grid far zoomed out.
void TMapWindow::PaintGrid() {
    const double g = GridSize;
    const int w = ViewRect.Right - ViewRect.Left, h = ViewRect.Bottom - ViewRect.Top;
    auto steps = [g](double from, double to) {
        return std::pair<double, double>(std::nearbyint(from / g) - 1, std::nearbyint(to / g) + 1);
    };
    auto [kx0, kx1] = steps(ScreenToMapX(0), ScreenToMapX(w));
    auto [kz0, kz1] = steps(ScreenToMapZ(h), ScreenToMapZ(0));
    std::vector<int> cols, rows;
    for (double k = kx0; k <= kx1; ++k) {
        int sx = MapToScreenX(k * g);
        if (cols.empty() || cols.back() != sx) cols.push_back(sx);
    }
    for (double k = kz0; k <= kz1; ++k) {
        int sy = MapToScreenY(k * g);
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

void TMapWindow::PaintShadowLayers() {
    if (!Shadow) return;
    FCanvas->SetPenColor(clGray);
    const int n = static_cast<int>(FCache.Sectors.size());
    for (int i = 0; i < n; ++i) {
        if (PaintInterrupted()) break;
        const int layer = FCache.Sectors[static_cast<std::size_t>(i)].Layer;
        if (layer != CurrentLayer && ShadowLayerShown(layer)) DrawSectorWalls(i);
    }
}

bool TMapWindow::ObjectOnCurrentLayer(const TOB& o) const {
    if (!Level.IsSectorIndexValid(o.Sector)) return true;
    return Level.Sectors[o.Sector].Layer == CurrentLayer;
}

bool TMapWindow::ObjectPassesDifficulty(std::uint32_t flags2) const {
    switch (Difficulty) {
    case TDifficulty::Easy: return (flags2 & OF2_EASY) != 0;
    case TDifficulty::Med: return (flags2 & OF2_MED) != 0;
    case TDifficulty::Hard: return (flags2 & OF2_HARD) != 0;
    case TDifficulty::All: break;
    }
    return true;
}

// Objects without a valid sector are on every layer.
void TMapWindow::PaintObjects(bool squares) {
    FCanvas->SetPenColor(clGray);
    const int r = MarkRadius(6, 3);
    for (const TFlatLevel::Object& o : FCache.Objects) {
        if (PaintInterrupted()) break;
        if ((o.HasSector && o.Layer != CurrentLayer) || !ObjectPassesDifficulty(o.Flags2)) continue;
        if (squares)
            DrawSquare(o.X, o.Z, r);
        else
            DrawCircle(o.X, o.Z, r);
    }
}

void TMapWindow::PaintObjectMarks() {
    if (ObjectShadow) PaintObjects(false);
}

void TMapWindow::PaintObjectModeMarks() { PaintObjects(true); }

void TMapWindow::PaintWalls() {
    FCanvas->SetPenWidth(1);
    const int n = static_cast<int>(FCache.Sectors.size());
    for (int sc = 0; sc < n; ++sc) {
        if (PaintInterrupted()) break;
        const TFlatLevel::Sector& c = FCache.Sectors[static_cast<std::size_t>(sc)];
        if (c.Layer != CurrentLayer || OffView(c)) continue;
        const TPoint* pts = SectorPoints(c);
        const TFlatLevel::Wall* w = FCache.Walls.data() + c.FirstWall;
        const int nw = c.BadWall >= 0 ? c.BadWall : c.WallCount;
        for (int i = 0; i < nw; ++i) {
            FCanvas->SetPenColor(w[i].Adjoined ? clGreen : clLime);
            FCanvas->MoveTo(pts[w[i].V1].X, pts[w[i].V1].Y);
            FCanvas->LineTo(pts[w[i].V2].X, pts[w[i].V2].Y);
        }
        if (c.BadWall >= 0) RaiseBadWall(sc);
    }
}

void TMapWindow::PaintSpecialWalls() {
    if (MapMode != MM_SC && MapMode != MM_WL) return;
    FCanvas->SetPenColor(clPurple);
    const int n = static_cast<int>(FCache.Sectors.size());
    for (int i = 0; i < n; ++i) {
        if (PaintInterrupted()) break;
        const TFlatLevel::Sector& c = FCache.Sectors[static_cast<std::size_t>(i)];
        if (c.Layer == CurrentLayer && (c.Flags & SF_SECRET)) DrawSectorWalls(i);
    }
}

void TMapWindow::PaintVertexModeWalls() {
    FCanvas->SetPenColor(clGray);
    const int n = static_cast<int>(FCache.Sectors.size());
    for (int i = 0; i < n; ++i) {
        if (PaintInterrupted()) break;
        if (FCache.Sectors[static_cast<std::size_t>(i)].Layer == CurrentLayer || Shadow) DrawSectorWalls(i);
    }
}

void TMapWindow::PaintVertexMarks() {
    FCanvas->SetPenColor(clGreen);
    const int r = MarkRadius(6, 3);
    for (const TFlatLevel::Sector& c : FCache.Sectors) {
        if (PaintInterrupted()) break;
        if (c.Layer != CurrentLayer) continue;
        const TFlatLevel::Vertex* v = FCache.Vertices.data() + c.FirstVertex;
        for (int i = 0; i < c.VertexCount; ++i) DrawCircle(v[i].X, v[i].Z, r);
    }
}

void TMapWindow::PaintMultiSelection(bool xorMode) {
    FCanvas->SetPenColor(clWhite);
    FCanvas->SetPenMode(xorMode ? TPenMode::Xor : TPenMode::Copy);
    const int r = MarkRadius(6, 3);
    try {
        switch (MapMode) {
        case MM_SC:
            for (int i = 0; i < SCMultiSel.Count(); ++i) {
                const int sc = SCMultiSel.GetSector(i);
                const TSector& s = Level.Sectors[sc];
                // A large multiselection drawn from the cache while it holds the level as it is.
                if (CacheFresh())
                    DrawSectorWalls(sc);
                else
                    DrawLevelSectorWalls(s);
            }
            break;
        case MM_WL:
            for (int i = 0; i < WLMultiSel.Count(); ++i) {
                const TSector& s = Level.Sectors[WLMultiSel.GetSector(i)];
                const TWall& w = s.Walls[WLMultiSel.GetWall(i)];
                DrawWall(s, w);
                DrawWallTick(s, w);
            }
            break;
        case MM_VX:
            for (int i = 0; i < VXMultiSel.Count(); ++i) {
                const TVertex& v = Level.Sectors[VXMultiSel.GetSector(i)].Vertices[VXMultiSel.GetVertex(i)];
                DrawCircle(v.X, v.Z, r);
            }
            break;
        case MM_OB:
            for (int i = 0; i < OBMultiSel.Count(); ++i) {
                const TOB& o = Level.Objects[OBMultiSel.GetObject(i)];
                DrawSquare(o.X, o.Z, r);
            }
            break;
        }
    } catch (...) {
        FCanvas->SetPenMode(TPenMode::Copy);
        throw;
    }
    FCanvas->SetPenMode(TPenMode::Copy);
}

void TMapWindow::PaintSelection(bool xorMode) {
    FCanvas->SetPenMode(xorMode ? TPenMode::Xor : TPenMode::Copy);
    const int r = MarkRadius(13, 5);
    try {
        switch (MapMode) {
        case MM_SC: {
            const TColor c = SCMultiSel.FindSector(CurSC) >= 0 ? clMagenta : clRed;
            const TSector& s = Level.Sectors[CurSC];
            FCanvas->SetPenColor(c);
            DrawLevelSectorWalls(s);
            if (!s.Walls.Empty()) {
                const TVertex& v = s.Vertices[s.Walls[0].V1];
                DrawDisc(v.X, v.Z, r, c);
            }
            break;
        }
        case MM_WL: {
            const TColor c = WLMultiSel.FindWall(CurSC, CurWL) >= 0 ? clMagenta : clRed;
            const TSector& s = Level.Sectors[CurSC];
            const TWall& w = s.Walls[CurWL];
            const TVertex& v = s.Vertices[w.V1];
            DrawDisc(v.X, v.Z, r, c);
            FCanvas->SetPenColor(c);
            DrawWall(s, w);
            DrawWallTick(s, w);
            break;
        }
        case MM_VX: {
            const TColor c = VXMultiSel.FindVertex(CurSC, CurVX) >= 0 ? clMagenta : clRed;
            const TVertex& v = Level.Sectors[CurSC].Vertices[CurVX];
            DrawDisc(v.X, v.Z, r, c);
            break;
        }
        case MM_OB: {
            const TColor c = OBMultiSel.FindObject(CurOB) >= 0 ? clMagenta : clRed;
            const TOB& o = Level.Objects[CurOB];
            if (!IsOnScreen(o.X, o.Z)) break;
            const int px = MapToScreenX(o.X), py = MapToScreenY(o.Z);
            const int f = r;
            FCanvas->SetPenColor(c);
            FCanvas->SetBrushStyle(TBrushStyle::Clear);
            FCanvas->SetPenWidth(2);
            FCanvas->Ellipse(px - f, py - f, px + f + 1, py + f + 1);
            FCanvas->SetBrushStyle(TBrushStyle::Solid);
            const double a = o.Yaw * 6.283 / 360;
            const double sa = std::sin(a), ca = std::cos(a);
            FCanvas->MoveTo(px + static_cast<int>(std::nearbyint(1.1 * f * sa)),
                            py - static_cast<int>(std::nearbyint(1.1 * f * ca)));
            FCanvas->LineTo(px + static_cast<int>(std::nearbyint(5 * f * sa)),
                            py - static_cast<int>(std::nearbyint(5 * f * ca)));
            FCanvas->SetPenWidth(1);
            break;
        }
        }
    } catch (...) {
        FCanvas->SetPenMode(TPenMode::Copy);
        FCanvas->SetPenWidth(1);
        throw;
    }
    FCanvas->SetPenMode(TPenMode::Copy);
}

void TMapWindow::SetMapType(TMapType t) {
    if (t == MapType) return;
    MapType = t;
    Notify(mcControls);
    RepaintView();
}

void TMapWindow::SetDifficulty(TDifficulty d) {
    if (d == Difficulty) return;
    Difficulty = d;
    Notify(mcControls);
    RepaintView();
}

} // namespace dw
