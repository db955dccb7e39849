// The mouse on the map: clicks select, Ctrl drags, Alt draws a rubber band, Alt+Ctrl measures.
// What happens is decided by the exact set of keys and buttons held.
#include "mapper/map_window.h"

#include "base/format.h"
#include "base/log.h"
#include "model/geometry.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

namespace dw {

void TMapWindow::MapMouseDown(TMouseButton, TShiftState, int x, int y) {
    DownX = x;
    DownY = y;
    FirstMove = true;
    MouseIsDown = true;
}

void TMapWindow::MapMouseMove(TShiftState s, int x, int y) {
    if (!LevelLoaded) return;
    PanelXText = Format("%5.2f", ScreenToMapX(x));
    PanelZText = Format("%5.2f", ScreenToMapZ(y));
    Notify(mcControls);
    // Moves only count after a press on the map.
    if (!MouseIsDown) return;
    const TShiftState held = s & (ssKeys | ssButtons);
    if (held == (ssCtrl | ssLeft))
        DragStep(ssCtrl, x, y);
    else if (held == (ssCtrl | ssShift | ssLeft))
        DragStep(ssCtrl | ssShift, x, y);
    else if (held == (ssAlt | ssLeft))
        RubberBandStep(x, y);
    else if (held == (ssAlt | ssCtrl | ssLeft))
        MeasureStep(x, y);
}

// The feedback of a drag drawn by inversion; drawn twice it is gone. The brush is set
// first so that drawing and erasing fill the marks alike. Erasing draws again exactly what
// was drawn last (the level has not moved in between), played back from the tape.
void TMapWindow::DrawFeedback(bool erase) {
    if (!FCanvas) return;
    PaintIfNeeded();
    PaintReset();
    if (erase) {
        FFeedback.Replay(*FCanvas);
    } else {
        FFeedback.Forget();
        FFeedback.Retarget(*FCanvas);
        TCanvas* canvas = FCanvas;
        FCanvas = &FFeedback;
        try {
            PaintMultiSelection(true);
            PaintSelection(true);
        } catch (const std::exception& e) {
            LogMessage(MsgWarning, e.what());
        }
        FCanvas = canvas;
    }
    PaintReset();
    Notify(mcDrawn);
}

void TMapWindow::DragStep(TShiftState keys, int x, int y) {
    // A paint still due would wipe the feedback; do it first, so the erase below is decided on
    // the picture as it will stand.
    if (XorDrag) PaintIfNeeded();
    Dragged = true;
    double rx = 0, rz = 0;
    ReferencePoint(rx, rz);
    const double px = ScreenToMapX(x), pz = ScreenToMapZ(y);
    const double dx = ScreenToMapX(DownX), dz = ScreenToMapZ(DownY);
    bool target = true;
    double tx = 0, tz = 0;
    if (keys & ssShift) {
        if (MapMode == MM_OB) {
            int ob = -1;
            if (!GetNearestObject(Level, CurrentLayer, px, pz, ob) || ob == CurOB) return;
            tx = Level.Objects[ob].X;
            tz = Level.Objects[ob].Z;
        } else {
            int sc = -1, vx = -1;
            // Every step moves the level, so the index would be built anew for each: that
            // costs as much as this scan on large levels and several times more on small ones.
            if (!GetNearestVertex(Level, CurrentLayer, px, pz, sc, vx)) return;
            const TVertex& v = Level.Sectors[sc].Vertices[vx];
            tx = v.X;
            tz = v.Z;
        }
    } else if (GridOn) {
        tx = rx + px - dx;
        tz = rz + pz - dz;
        SnapToGrid(tx, tz);
    } else {
        target = false;
    }

    if (XorDrag) {
        if (FirstMove)
            FirstMove = false;
        else
            DrawFeedback(true);
    }
    const double mx = target ? tx - rx : px - dx;
    const double mz = target ? tz - rz : pz - dz;
    // A step that lands where the element already is changes nothing.
    if (mx != 0 || mz != 0) MoveSelectionNoRepaint(mx, mz);

    // The press point follows the pointer's true position while the placement snaps.
    if (target) {
        DownX = x + (MapToScreenX(tx) - MapToScreenX(rx + px - dx));
        DownY = y + (MapToScreenY(tz) - MapToScreenY(rz + pz - dz));
    } else {
        DownX = x;
        DownY = y;
    }
    if (XorDrag)
        DrawFeedback(false);
    else
        RepaintView();
}

void TMapWindow::RubberBandStep(int x, int y) {
    if (!FCanvas) return;
    PaintIfNeeded();
    FCanvas->SetBrushColor(clWhite);
    FCanvas->SetBrushStyle(TBrushStyle::Solid);
    if (RubberBandShown) FCanvas->DrawFocusRect(RubberBand);
    LastX = x;
    LastY = y;
    RubberBand = {std::min(DownX, x), std::min(DownY, y), std::max(DownX, x), std::max(DownY, y)};
    FCanvas->DrawFocusRect(RubberBand);
    RubberBandShown = true;
    Notify(mcDrawn);
}

void TMapWindow::MeasureStep(int x, int y) {
    if (!FCanvas) return;
    PaintIfNeeded();
    FCanvas->SetBrushColor(clWhite);
    FCanvas->SetBrushStyle(TBrushStyle::Solid);
    FCanvas->SetPenColor(clWhite);
    FCanvas->SetPenMode(TPenMode::Xor);
    if (MeasureShown) {
        FCanvas->MoveTo(DownX, DownY);
        FCanvas->LineTo(LastX, LastY);
    }
    LastX = x;
    LastY = y;
    FCanvas->MoveTo(DownX, DownY);
    FCanvas->LineTo(x, y);
    MeasureShown = true;

    const double xd = ScreenToMapX(DownX), zd = ScreenToMapZ(DownY);
    const double xc = ScreenToMapX(x), zc = ScreenToMapZ(y);
    const double distance = std::sqrt((xd - xc) * (xd - xc) + (zd - zc) * (zd - zc));
    // The direction from the press point to the pointer, counter-clockwise from +X.
    double angle;
    if (xd == xc) {
        angle = zd >= zc ? 270 : 90;
    } else {
        angle = std::atan((zd - zc) / (xd - xc)) * 180 / std::numbers::pi;
        if (xd > xc) angle += 180;
        if (zd > zc && xd < xc) angle += 360;
    }
    // The heading clockwise from +Z: north 0, east 90.
    const double mapAngle = angle < 0 || angle > 90 ? 450 - angle : 90 - angle;
    PanelText = Format("Distance = %6.3f   Angle = %5.2f   DFAngle = %5.2f", distance, angle, mapAngle);
    Notify(mcDrawn | mcControls);
}

void TMapWindow::MapMouseUp(TMouseButton b, TShiftState s, int x, int y) {
    if (!MouseIsDown) return;
    MouseIsDown = false;
    if (!LevelLoaded || b != TMouseButton::Left) return;
    if (RubberBandShown) {
        if (FCanvas) {
            PaintIfNeeded();
            FCanvas->DrawFocusRect(RubberBand);
            Notify(mcDrawn);
        }
        RubberBandShown = false;
        SelectInRectangle(RubberBand);
        RefreshEditor();
    } else if (MeasureShown) {
        if (FCanvas) {
            PaintIfNeeded();
            FCanvas->SetPenColor(clWhite);
            FCanvas->SetPenMode(TPenMode::Xor);
            FCanvas->MoveTo(DownX, DownY);
            FCanvas->LineTo(LastX, LastY);
            FCanvas->SetPenMode(TPenMode::Copy);
            Notify(mcDrawn);
        }
        PanelText.clear();
        MeasureShown = false;
        Notify(mcControls);
    } else if (Dragged) {
        Dragged = false;
        if (XorDrag) Repaint();
        RefreshEditor();
        if (MapMode == MM_OB) LayerSelectedObjects();
    } else {
        Click(s & ssKeys, x, y);
    }
}

// ---- Queries under the pointer ----

void TMapWindow::EnsureQueryIndex() {
    EnsurePaintCache();
    if (!FIndexValid) {
        FIndex.Build(FCache);
        FIndexValid = true;
    }
}

void TMapWindow::PrepareQueries() {
    if (!LevelLoaded || MouseIsDown || !CacheFresh()) return;
    EnsureQueryIndex();
    switch (MapMode) {
    case MM_SC: FIndex.Prepare(FCache, TLevelIndex::qkSectorAt); break;
    case MM_WL: FIndex.Prepare(FCache, TLevelIndex::qkNearestWall); break;
    case MM_VX: FIndex.Prepare(FCache, TLevelIndex::qkNearestVertex); break;
    default: break;
    }
}

bool TMapWindow::QuerySectorAt(int& sc, double x, double z) {
    EnsureQueryIndex();
    return FIndex.SectorAt(Level, FCache, CurrentLayer, sc, x, z);
}

bool TMapWindow::QueryNearestWall(double x, double z, int& sc, int& wl) {
    EnsureQueryIndex();
    return FIndex.NearestWall(Level, FCache, CurrentLayer, x, z, sc, wl);
}

bool TMapWindow::QueryNearestVertex(double x, double z, int& sc, int& vx) {
    EnsureQueryIndex();
    return FIndex.NearestVertex(Level, FCache, CurrentLayer, x, z, sc, vx);
}

bool TMapWindow::QueryNextNearestVertex(int& sc, int& vx, double x, double z) {
    EnsureQueryIndex();
    return FIndex.NextNearestVertex(Level, FCache, CurrentLayer, sc, vx, x, z);
}

void TMapWindow::Click(TShiftState keys, int x, int y) {
    const double mx = ScreenToMapX(x), mz = ScreenToMapZ(y);
    if (keys == 0 || keys == ssShift) {
        bool found = false;
        int sc = -1, e = -1;
        switch (MapMode) {
        case MM_SC:
            found = QuerySectorAt(sc, mx, mz);
            if (found) CurSC = sc;
            break;
        case MM_WL:
            found = QueryNearestWall(mx, mz, sc, e);
            if (found) CurSC = sc, CurWL = e;
            break;
        case MM_VX:
            found = QueryNearestVertex(mx, mz, sc, e);
            if (found) CurSC = sc, CurVX = e;
            break;
        case MM_OB:
            found = GetNearestObject(Level, CurrentLayer, mx, mz, e);
            if (found) CurOB = e;
            break;
        }
        if (!found) return;
        if (keys == ssShift) MultiSelectCurrent();
        RefreshEditor();
        RepaintView();
    } else if (keys == ssAlt) {
        // Steps through sectors overlapping at the point and through coincident vertices.
        if (MapMode == MM_SC) {
            int sc = CurSC;
            if (QuerySectorAt(sc, mx, mz)) SelectSector(sc);
        } else if (MapMode == MM_VX) {
            int sc = CurSC, vx = CurVX;
            if (QueryNextNearestVertex(sc, vx, mx, mz)) SelectVertex(sc, vx);
        }
    }
}

} // namespace dw
