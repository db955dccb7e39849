// Painting the map: thin lines, small marks and grid pixels on black, in a fixed order, so that
// the current element, the multiselection, the current layer and the others tell apart.
#include "mapper/MapWindow.h"

#include "levelio/log.h"

#include <cmath>
#include <exception>
#include <vector>

namespace dw {

// Only marks the picture as out of date and tells the listeners. The drawing waits for
// PaintIfNeeded, so several requests before it cost one paint.
void TMapWindow::Repaint() {
    FNeedsPaint = true;
    Notify(mcRepaint);
}

void TMapWindow::PaintIfNeeded() {
    if (FNeedsPaint) PaintNow();
}

// The flag goes down before the drawing starts, so a repaint asked for during the paint stays
// pending and is not lost.
void TMapWindow::PaintNow() {
    FNeedsPaint = false;
    if (!FCanvas) return;
    FCanvas->Clear(clBlack);
    MapPaint();
    // Feedback drawn by inversion must survive a repaint, or erasing it would draw it instead.
    if (RubberBandShown) FCanvas->DrawFocusRect(RubberBand);
    // White in exclusive-or mode inverts each channel, so the line shows on any colour: over
    // magenta (255, 0, 255) it comes out as (0, 255, 0). The mode goes back to copy at once
    // because other drawing counts on it.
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
    // One step's exception ends that step alone. The steps after it still run, so bad data in one
    // part of the level does not blank the rest of the map.
    try {
        (this->*step)();
    } catch (const std::exception& e) {
        LogMessage(MsgWarning, e.what());
        FCanvas->SetPenMode(TPenMode::Copy);
    }
}

// Later steps paint over earlier ones, so the order decides what stays visible: fills and grid at
// the bottom, then layers, marks and walls, then the multiselection, and the current element on
// top.
void TMapWindow::MapPaint() {
    if (!LevelLoaded || !FCanvas) return;
    // The brush a paint leaves behind fills the marks of the next one; start from the same.
    PaintReset();
    if (MapType != TMapType::Normal && (MapMode == MM_SC || MapMode == MM_WL)) PaintStep(&TMapWindow::PaintMapTypeFills);
    if (GridOn) PaintStep(&TMapWindow::PaintGrid);
    // Vertex mode draws its walls plainly so that the vertex marks stand out on them. Object mode
    // puts the marks over the walls; the sector and wall modes put them under.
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
    // These two take an argument, so they do not fit PaintStep's pointer to a member without
    // parameters and need a handler of their own. Both put the pen mode back before they rethrow.
    try {
        PaintMultiSelection(false);
    } catch (const std::exception& e) {
        LogMessage(MsgWarning, e.what());
    }
    // Comes after the multiselection, so an element that is in both shows the current element's
    // colour and not white.
    try {
        PaintSelection(false);
    } catch (const std::exception& e) {
        LogMessage(MsgWarning, e.what());
    }
    PaintReset();
}

// The state the steps start from. Several of them set a pen colour only and take the width, mode
// and solid grey brush from here, so a step that changes one of those has to put it back.
void TMapWindow::PaintReset() {
    FCanvas->SetPenMode(TPenMode::Copy);
    FCanvas->SetPenWidth(1);
    FCanvas->SetPenColor(clGray);
    FCanvas->SetBrushColor(clGray);
    FCanvas->SetBrushStyle(TBrushStyle::Solid);
}

// The long steps ask this once for each sector, object or grid column and stop early when input
// waits. The two selection painters do not ask, so the selection appears even in a paint that was
// cut short.
bool TMapWindow::PaintInterrupted() { return InterruptiblePaint && FForm && FForm->UserInputPending(); }

// ---- Primitives in map coordinates ----

void TMapWindow::DrawWall(const TSector& s, const TWall& w) {
    // V1 and V2 are rows of this sector's own vertex list. The line leaves out its end pixel, so
    // walls that follow one another set each shared corner once, which keeps exclusive-or drawing
    // whole.
    const TVertex& a = s.Vertices[w.V1];
    const TVertex& b = s.Vertices[w.V2];
    FCanvas->MoveTo(MapToScreenX(a.X), MapToScreenY(a.Z));
    FCanvas->LineTo(MapToScreenX(b.X), MapToScreenY(b.Z));
}

void TMapWindow::DrawSectorWalls(const TSector& s) {
    for (const TWall& w : s.Walls) DrawWall(s, w);
}

// A quarter of the wall's length, perpendicular, towards the inside of its sector.
void TMapWindow::DrawWallTick(const TSector& s, const TWall& w) {
    const TVertex& a = s.Vertices[w.V1];
    const TVertex& b = s.Vertices[w.V2];
    double mx = (a.X + b.X) / 2, mz = (a.Z + b.Z) / 2;
    FCanvas->MoveTo(MapToScreenX(mx), MapToScreenY(mz));
    // The wall's direction turned by a right angle and divided by 4. A wall from (0, 0) to (8, 0)
    // has its middle at (4, 0) and its tick ends at (4, -2): 2 units long, on the right when going
    // from V1 to V2.
    FCanvas->LineTo(MapToScreenX(mx + (b.Z - a.Z) / 4), MapToScreenY(mz + (a.X - b.X) / 4));
}

// The radius is in pixels, so marks do not scale with the map by themselves. The centre alone
// decides whether the mark is drawn. The box excludes its right and bottom edges: with px 10 and r
// 3 it covers columns 7 to 12.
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

// Leaves the pen and brush in colour c, but only when the point is on screen; callers that draw on
// must set their pen themselves.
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
    // Rounding may land inside the view, hence the extra step at each end. With g = 8, a view from
    // 21 to 50 gives 3 - 1 = 2 and 6 + 1 = 7, so points run from 16 to 56.
    auto steps = [g](double from, double to) {
        return std::pair<double, double>(std::nearbyint(from / g) - 1, std::nearbyint(to / g) + 1);
    };
    auto [kx0, kx1] = steps(ScreenToMapX(0), ScreenToMapX(w));
    // Screen y grows downwards and map Z upwards, so the bottom edge gives the lower bound.
    auto [kz0, kz1] = steps(ScreenToMapZ(h), ScreenToMapZ(0));
    std::vector<int> cols, rows;
    // Counts in whole steps and multiplies, so rounding errors do not add up across the view. The
    // counter is a double because a fine grid can need step numbers beyond an int.
    for (double k = kx0; k <= kx1; ++k) {
        int sx = MapToScreenX(k * g);
        // Columns move one way as k grows, so equal ones are neighbours and a look at the last one
        // is enough.
        if (cols.empty() || cols.back() != sx) cols.push_back(sx);
    }
    for (double k = kz0; k <= kz1; ++k) {
        int sy = MapToScreenY(k * g);
        if (rows.empty() || rows.back() != sy) rows.push_back(sy);
    }
    for (int sx : cols) {
        if (PaintInterrupted()) break;
        for (int sy : rows) FCanvas->SetPixel(sx, sy, clMagenta);
    }
}

// Leaves out the current layer, whose walls PaintWalls draws in their own colours.
void TMapWindow::PaintShadowLayers() {
    if (!Shadow) return;
    FCanvas->SetPenColor(clGray);
    for (const TSector& s : Level.Sectors) {
        if (PaintInterrupted()) break;
        if (s.Layer != CurrentLayer && ShadowLayerShown(s.Layer)) DrawSectorWalls(s);
    }
}

// An object without a valid sector has no layer to compare, so it counts as being on whichever
// layer is current and stays visible.
bool TMapWindow::ObjectOnCurrentLayer(const TOB& o) const {
    if (!Level.IsSectorIndexValid(o.Sector)) return true;
    return Level.Sectors[o.Sector].Layer == CurrentLayer;
}

// Each level tests its own bit. An object with none of the three bits shows only under All.
bool TMapWindow::ObjectPassesDifficulty(const TOB& o) const {
    switch (Difficulty) {
    case TDifficulty::Easy: return (o.Flags2 & OF2_EASY) != 0;
    case TDifficulty::Med: return (o.Flags2 & OF2_MED) != 0;
    case TDifficulty::Hard: return (o.Flags2 & OF2_HARD) != 0;
    case TDifficulty::All: break;
    }
    return true;
}

void TMapWindow::PaintObjectMarks() {
    if (!ObjectShadow) return;
    FCanvas->SetPenColor(clGray);
    const int r = MarkRadius(6, 3);
    for (const TOB& o : Level.Objects) {
        if (PaintInterrupted()) break;
        if (ObjectOnCurrentLayer(o) && ObjectPassesDifficulty(o)) DrawCircle(o.X, o.Z, r);
    }
}

void TMapWindow::PaintWalls() {
    FCanvas->SetPenWidth(1);
    for (const TSector& s : Level.Sectors) {
        if (PaintInterrupted()) break;
        if (s.Layer != CurrentLayer) continue;
        for (const TWall& w : s.Walls) {
            // Bright green marks a wall with no adjoin (-1), darker green one that has an adjoin.
            FCanvas->SetPenColor(w.Adjoin == -1 ? clLime : clGreen);
            DrawWall(s, w);
        }
    }
}

// Draws over what PaintWalls has left, so it must come after it; elsewhere than in sector and wall
// mode it does nothing.
void TMapWindow::PaintSpecialWalls() {
    if (MapMode != MM_SC && MapMode != MM_WL) return;
    FCanvas->SetPenColor(clPurple);
    for (const TSector& s : Level.Sectors) {
        if (PaintInterrupted()) break;
        if (s.Layer == CurrentLayer && s.IsFlagSet(SF_SECRET)) DrawSectorWalls(s);
    }
}

void TMapWindow::PaintVertexModeWalls() {
    FCanvas->SetPenColor(clGray);
    for (const TSector& s : Level.Sectors) {
        if (PaintInterrupted()) break;
        if (s.Layer == CurrentLayer || Shadow) DrawSectorWalls(s);
    }
}

// Only the outline is green: the inside takes the grey brush set by PaintReset.
void TMapWindow::PaintVertexMarks() {
    FCanvas->SetPenColor(clGreen);
    const int r = MarkRadius(6, 3);
    for (const TSector& s : Level.Sectors) {
        if (PaintInterrupted()) break;
        if (s.Layer != CurrentLayer) continue;
        for (const TVertex& v : s.Vertices) DrawCircle(v.X, v.Z, r);
    }
}

// Unlike PaintObjectMarks this does not depend on ObjectShadow, as the objects are what this mode
// edits.
void TMapWindow::PaintObjectModeMarks() {
    FCanvas->SetPenColor(clGray);
    const int r = MarkRadius(6, 3);
    for (const TOB& o : Level.Objects) {
        if (PaintInterrupted()) break;
        if (ObjectOnCurrentLayer(o) && ObjectPassesDifficulty(o)) DrawSquare(o.X, o.Z, r);
    }
}

// With xorMode a second identical call erases the first. That holds only while the selection, the
// level and the view are unchanged between the two, and it is why the pass does not stop for
// input: a half-drawn one would not cancel out.
void TMapWindow::PaintMultiSelection(bool xorMode) {
    FCanvas->SetPenColor(clWhite);
    FCanvas->SetPenMode(xorMode ? TPenMode::Xor : TPenMode::Copy);
    const int r = MarkRadius(6, 3);
    try {
        switch (MapMode) {
        case MM_SC:
            for (int i = 0; i < SCMultiSel.Count(); ++i) DrawSectorWalls(Level.Sectors[SCMultiSel.GetSector(i)]);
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

// Marks the current element, in magenta when it is also in the multiselection and in red
// otherwise. Callers may pass xorMode to draw and erase it during a drag, as with
// PaintMultiSelection.
void TMapWindow::PaintSelection(bool xorMode) {
    FCanvas->SetPenMode(xorMode ? TPenMode::Xor : TPenMode::Copy);
    const int r = MarkRadius(13, 5);
    try {
        switch (MapMode) {
        case MM_SC: {
            const TColor c = SCMultiSel.FindSector(CurSC) >= 0 ? clMagenta : clRed;
            const TSector& s = Level.Sectors[CurSC];
            FCanvas->SetPenColor(c);
            DrawSectorWalls(s);
            // The disc sits on the first vertex of the first wall, which a sector without walls
            // does not have.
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
            // Set again although DrawDisc uses the same colour: it returns before touching the pen
            // when the vertex is off screen, while the wall may still cross the view.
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
            // A clear brush keeps the object's own mark visible inside the ring.
            FCanvas->SetBrushStyle(TBrushStyle::Clear);
            FCanvas->SetPenWidth(2);
            // The box excludes its right and bottom edges, so the added 1 centres the ring: px 100
            // and f 5 cover columns 95 to 105.
            FCanvas->Ellipse(px - f, py - f, px + f + 1, py + f + 1);
            FCanvas->SetBrushStyle(TBrushStyle::Solid);
            // Degrees to radians. Yaw 0 points up the screen and 90 to the right: with f = 10, yaw
            // 90 draws the pointer from px + 11, just outside the ring, to px + 50.
            const double a = o.Yaw * 6.283 / 360;
            const double sa = std::sin(a), ca = std::cos(a);
            FCanvas->MoveTo(px + static_cast<int>(std::nearbyint(1.1 * f * sa)),
                            py - static_cast<int>(std::nearbyint(1.1 * f * ca)));
            FCanvas->LineTo(px + static_cast<int>(std::nearbyint(5 * f * sa)),
                            py - static_cast<int>(std::nearbyint(5 * f * ca)));
            // Later drawing expects thin lines; the handler below does the same when the drawing
            // fails midway.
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

// An unchanged value returns early, which spares a repaint and a notice to the controls.
void TMapWindow::SetMapType(TMapType t) {
    if (t == MapType) return;
    MapType = t;
    Notify(mcControls);
    Repaint();
}

void TMapWindow::SetDifficulty(TDifficulty d) {
    if (d == Difficulty) return;
    Difficulty = d;
    Notify(mcControls);
    Repaint();
}

} // namespace dw
