// The mouse on the map: clicks select, Ctrl drags, Alt (or a plain drag) draws a rubber band,
// Alt+Ctrl measures, the middle button pans and the wheel zooms about the pointer. What happens
// is decided by the exact set of keys and buttons held.
#include "mapper/map_mouse.h"

#include "mapper/map_commands.h"
#include "mapper/map_window.h"

#include "base/format.h"
#include "base/log.h"
#include "model/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <numbers>

namespace dw {

namespace {

// A plain press moves this far before it is a rubber band rather than a shaky click.
constexpr int BandAfterPixels = 4;
constexpr int WheelNotch = 120;

} // namespace

void TMapMouse::MouseDown(TMouseButton b, TShiftState, int x, int y) {
    FDrag.End(); // a release that never came
    FDownX = x;
    FDownY = y;
    FFirstMove = true;
    FDown = true;
    FPanning = b == TMouseButton::Middle;
    FPanCenterX = W.View().MapCenterX();
    FPanCenterZ = W.View().MapCenterZ();
}

void TMapMouse::Wheel(int delta, int x, int y) {
    if (!W.Doc().Loaded()) return;
    FWheelRest += delta;
    TMapView& v = W.View();
    while (FWheelRest >= WheelNotch || FWheelRest <= -WheelNotch) {
        const bool in = FWheelRest > 0;
        FWheelRest += in ? -WheelNotch : WheelNotch;
        const double mx = v.ScreenToMapX(x), mz = v.ScreenToMapZ(y);
        const double zoom = v.Zoom();
        if (in)
            v.ZoomIn();
        else
            v.ZoomOut();
        if (v.Zoom() == zoom) continue; // at the end of the range
        v.CenterOn(mx - (x - v.ScreenCenterX()) / v.Zoom(), mz - (v.ScreenCenterY() - y) / v.Zoom());
    }
}

// From the centre at the press, so whole map units of rounding never add up along the way.
void TMapMouse::PanStep(int x, int y) {
    TMapView& v = W.View();
    const int cx = RoundToInt(FPanCenterX - (x - FDownX) / v.Zoom());
    const int cz = RoundToInt(FPanCenterZ + (y - FDownY) / v.Zoom());
    if (cx != v.MapCenterX() || cz != v.MapCenterZ()) v.CenterOn(cx, cz);
}

void TMapMouse::MouseMove(TShiftState s, int x, int y) {
    if (!W.Doc().Loaded()) return;
    FPanelXText = Format("%5.2f", W.View().ScreenToMapX(x));
    FPanelZText = Format("%5.2f", W.View().ScreenToMapZ(y));
    W.ControlsChanged();
    // Moves only count after a press on the map.
    if (!FDown) return;
    const TShiftState held = s & (ssKeys | ssButtons);
    if (held == (ssCtrl | ssLeft))
        DragStep(ssCtrl, x, y);
    else if (held == (ssCtrl | ssShift | ssLeft))
        DragStep(ssCtrl | ssShift, x, y);
    else if (held == (ssAlt | ssLeft))
        RubberBandStep(x, y);
    // Window managers often take Alt+drag for themselves, so a plain drag draws the band too.
    else if (held == ssLeft &&
             (FRubberBandShown || std::abs(x - FDownX) >= BandAfterPixels || std::abs(y - FDownY) >= BandAfterPixels))
        RubberBandStep(x, y);
    else if (held == ssMiddle && FPanning)
        PanStep(x, y);
    else if (held == (ssAlt | ssCtrl | ssLeft))
        MeasureStep(x, y);
}

void TMapMouse::DragStep(TShiftState keys, int x, int y) {
    if (!FDrag.IsOpen() && !CurrentElementOrSay(W)) return; // nothing to drag
    // A paint still due would wipe the feedback; do it first, so the erase below is decided on
    // the picture as it will stand.
    if (FXorDrag) W.PaintIfNeeded();
    FDragged = true;
    if (!FDrag.IsOpen()) {
        FDragCaption = SelectionCaption(W, "Drag");
        FDrag.Open(W.Doc(), FDragCaption);
    }
    try {
        Drag(keys, x, y);
    } catch (...) {
        AbortDrag();
        throw;
    }
}

void TMapMouse::Drag(TShiftState keys, int x, int y) {
    const auto [rx, rz] = W.ReferencePoint();
    const double px = W.View().ScreenToMapX(x), pz = W.View().ScreenToMapZ(y);
    const double dx = W.View().ScreenToMapX(FDownX), dz = W.View().ScreenToMapZ(FDownY);
    bool target = true;
    double tx = 0, tz = 0;
    if (keys & ssShift) {
        if (W.Doc().Mode() == TMapMode::Object) {
            int ob = -1;
            if (!GetNearestObject(W.Doc().Level(), W.View().CurrentLayer(), px, pz, ob) || ob == W.Doc().CurOB())
                return;
            tx = W.Doc().Level().Objects[ob].X;
            tz = W.Doc().Level().Objects[ob].Z;
        } else {
            int sc = -1, vx = -1;
            // Every step moves the level, so the index would be built anew for each: that
            // costs as much as this scan on large levels and several times more on small ones.
            if (!GetNearestVertex(W.Doc().Level(), W.View().CurrentLayer(), px, pz, sc, vx)) return;
            const TVertex& v = W.Doc().Level().Sectors[sc].Vertices[vx];
            tx = v.X;
            tz = v.Z;
        }
    } else if (W.View().GridOn()) {
        tx = rx + px - dx;
        tz = rz + pz - dz;
        W.View().SnapToGrid(tx, tz);
    } else {
        target = false;
    }

    if (FXorDrag) {
        if (FFirstMove)
            FFirstMove = false;
        else
            W.Painter().DrawFeedback(true);
    }
    const double mx = target ? tx - rx : px - dx;
    const double mz = target ? tz - rz : pz - dz;
    // A step that lands where the element already is changes nothing.
    if (mx != 0 || mz != 0) MoveSelectionNoRepaint(W, mx, mz);

    // The press point follows the pointer's true position while the placement snaps.
    if (target) {
        FDownX = x + (W.View().MapToScreenX(tx) - W.View().MapToScreenX(rx + px - dx));
        FDownY = y + (W.View().MapToScreenY(tz) - W.View().MapToScreenY(rz + pz - dz));
    } else {
        FDownX = x;
        FDownY = y;
    }
    if (FXorDrag)
        W.Painter().DrawFeedback(false);
    else
        W.RepaintView();
}

void TMapMouse::RubberBandStep(int x, int y) {
    TCanvas* c = W.Painter().Canvas();
    if (!c) return;
    W.PaintIfNeeded();
    c->SetBrushColor(clWhite);
    c->SetBrushStyle(TBrushStyle::Solid);
    if (FRubberBandShown) c->DrawFocusRect(FRubberBand);
    FLastX = x;
    FLastY = y;
    FRubberBand = {std::min(FDownX, x), std::min(FDownY, y), std::max(FDownX, x), std::max(FDownY, y)};
    c->DrawFocusRect(FRubberBand);
    FRubberBandShown = true;
    W.Ports().Notify(TMapChange::Drawn);
}

void TMapMouse::MeasureStep(int x, int y) {
    TCanvas* c = W.Painter().Canvas();
    if (!c) return;
    W.PaintIfNeeded();
    c->SetBrushColor(clWhite);
    c->SetBrushStyle(TBrushStyle::Solid);
    c->SetPenColor(clWhite);
    c->SetPenMode(TPenMode::Xor);
    if (FMeasureShown) {
        c->MoveTo(FDownX, FDownY);
        c->LineTo(FLastX, FLastY);
    }
    FLastX = x;
    FLastY = y;
    c->MoveTo(FDownX, FDownY);
    c->LineTo(x, y);
    FMeasureShown = true;

    const double xd = W.View().ScreenToMapX(FDownX), zd = W.View().ScreenToMapZ(FDownY);
    const double xc = W.View().ScreenToMapX(x), zc = W.View().ScreenToMapZ(y);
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
    W.SetPanelText(Format("Distance = %6.3f   Angle = %5.2f   DFAngle = %5.2f", distance, angle, mapAngle));
    W.Ports().Notify(TMapChange::Drawn | TMapChange::Controls);
}

void TMapMouse::MouseUp(TMouseButton b, TShiftState s, int x, int y) {
    if (!FDown) return;
    FDown = false;
    if (!W.Doc().Loaded() || b != TMouseButton::Left) return;
    if (FRubberBandShown) {
        if (TCanvas* c = W.Painter().Canvas()) {
            W.PaintIfNeeded();
            c->DrawFocusRect(FRubberBand);
            W.Ports().Notify(TMapChange::Drawn);
        }
        FRubberBandShown = false;
        W.SelectInRectangle(FRubberBand);
        W.RefreshEditor();
    } else if (FMeasureShown) {
        if (TCanvas* c = W.Painter().Canvas()) {
            W.PaintIfNeeded();
            DrawMeasureLine(*c);
            W.Ports().Notify(TMapChange::Drawn);
        }
        W.SetPanelText({});
        FMeasureShown = false;
        W.ControlsChanged();
    } else if (FDragged) {
        FDragged = false;
        EndDrag();
    } else {
        SelectAt(s & ssKeys, x, y);
    }
}

// Moved objects take the sector they landed in, in the same step. The commit paints the
// level afresh, unless the drag's steps wrote it into the paint cache already.
void TMapMouse::EndDrag() {
    try {
        if (W.Doc().Mode() == TMapMode::Object) W.LayerSelectedObjects();
    } catch (...) {
        AbortDrag();
        throw;
    }
    const int before = W.Doc().CommittedEdits();
    W.FEditInPaintCache = !FXorDrag;
    FDrag.End();
    if (W.Doc().CommittedEdits() != before) return;
    W.FEditInPaintCache = false;
    if (FXorDrag) W.Repaint();
    W.RefreshEditor();
}

void TMapMouse::FinishDrag() {
    if (!FDragged) return;
    FDown = false;
    FDragged = false;
    EndDrag();
}

void TMapMouse::AbortDrag() { FDrag.Cancel(); }

void TMapMouse::SelectAt(TShiftState keys, int x, int y) {
    TMapDocument& d = W.Doc();
    TMapPaintCache& q = W.Painter().Cache();
    const TLevel& l = d.Level();
    const int layer = W.View().CurrentLayer();
    const double mx = W.View().ScreenToMapX(x), mz = W.View().ScreenToMapZ(y);
    if (keys == 0 || keys == ssShift) {
        bool found = false;
        switch (d.Mode()) {
        case TMapMode::Sector:
            if (auto sc = q.SectorAt(l, layer, -1, mx, mz)) {
                d.SetCurSC(*sc);
                found = true;
            }
            break;
        case TMapMode::Wall:
            if (auto w = q.NearestWall(l, layer, mx, mz)) {
                d.SetCurSC(w->Sector);
                d.SetCurWL(w->Wall);
                found = true;
            }
            break;
        case TMapMode::Vertex:
            if (auto v = q.NearestVertex(l, layer, mx, mz)) {
                d.SetCurSC(v->Sector);
                d.SetCurVX(v->Vertex);
                found = true;
            }
            break;
        case TMapMode::Object: {
            int ob = -1;
            found = GetNearestObject(l, layer, mx, mz, ob);
            if (found) d.SetCurOB(ob);
            break;
        }
        }
        if (!found) return;
        if (keys == ssShift) W.MultiSelectCurrent();
        W.RefreshEditor();
        W.RepaintView();
    } else if (keys == ssAlt) {
        // Steps through sectors overlapping at the point and through coincident vertices.
        if (d.Mode() == TMapMode::Sector) {
            if (auto sc = q.SectorAt(l, layer, d.CurSC(), mx, mz)) W.SelectSector(*sc);
        } else if (d.Mode() == TMapMode::Vertex) {
            if (auto v = q.NextNearestVertex(l, layer, {d.CurSC(), d.CurVX()}, mx, mz))
                W.SelectVertex(v->Sector, v->Vertex);
        }
    }
}

// Feedback drawn by inversion must survive a repaint, or erasing it would draw it instead.
void TMapMouse::DrawOverlay(TCanvas& c) {
    if (FRubberBandShown) c.DrawFocusRect(FRubberBand);
    if (FMeasureShown) DrawMeasureLine(c);
}

// The selection is now drawn plainly where it stands; the next drag step must not erase it.
void TMapMouse::Repainted() {
    if (FDragged && FXorDrag) FFirstMove = true;
}

void TMapMouse::DrawMeasureLine(TCanvas& c) const {
    c.SetPenColor(clWhite);
    c.SetPenMode(TPenMode::Xor);
    c.MoveTo(FDownX, FDownY);
    c.LineTo(FLastX, FLastY);
    c.SetPenMode(TPenMode::Copy);
}

} // namespace dw
