// The selection painted over the map: the multiselection of the mode in white, the current
// element in red (magenta when it is listed too), and both by inversion as a drag's feedback.
#include "mapper/map_document.h"
#include "mapper/map_painter.h"
#include "mapper/map_ports.h"
#include "mapper/map_view.h"

#include "base/log.h"

#include <cmath>
#include <exception>

namespace dw {

// The feedback of a drag drawn by inversion; drawn twice it is gone. The brush is set
// first so that drawing and erasing fill the marks alike. Erasing draws again exactly what
// was drawn last (the level has not moved in between), played back from the tape.
void TMapPainter::DrawFeedback(bool erase) {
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
            FLog.LogMessage(MsgWarning, e.what());
        }
        FCanvas = canvas;
    }
    PaintReset();
    FPorts.Notify(TMapChange::Drawn);
}

void TMapPainter::PaintMultiSelection(bool xorMode) {
    FCanvas->SetPenColor(clWhite);
    FCanvas->SetPenMode(xorMode ? TPenMode::Xor : TPenMode::Copy);
    const int r = FView.MarkRadius(6, 3);
    try {
        switch (FDoc.Mode()) {
        case TMapMode::Sector:
            for (int i = 0; i < FDoc.SCMultiSel().Count(); ++i) {
                const int sc = FDoc.SCMultiSel().GetSector(i);
                const TSector& s = FDoc.Level().Sectors[sc];
                // A large multiselection drawn from the cache while it holds the level as it is.
                if (FCache.Fresh(FDoc.Level()))
                    DrawSectorWalls(sc);
                else
                    DrawLevelSectorWalls(s);
            }
            break;
        case TMapMode::Wall:
            for (int i = 0; i < FDoc.WLMultiSel().Count(); ++i) {
                const TSector& s = FDoc.Level().Sectors[FDoc.WLMultiSel().GetSector(i)];
                const TWall& w = s.Walls[FDoc.WLMultiSel().GetWall(i)];
                DrawWall(s, w);
                DrawWallTick(s, w);
            }
            break;
        case TMapMode::Vertex:
            for (int i = 0; i < FDoc.VXMultiSel().Count(); ++i) {
                const TVertex& v =
                    FDoc.Level().Sectors[FDoc.VXMultiSel().GetSector(i)].Vertices[FDoc.VXMultiSel().GetVertex(i)];
                DrawCircle(v.X, v.Z, r);
            }
            break;
        case TMapMode::Object:
            for (int i = 0; i < FDoc.OBMultiSel().Count(); ++i) {
                const TOB& o = FDoc.Level().Objects[FDoc.OBMultiSel().GetObject(i)];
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

void TMapPainter::PaintSelection(bool xorMode) {
    FCanvas->SetPenMode(xorMode ? TPenMode::Xor : TPenMode::Copy);
    if (!FDoc.HasCurrent()) return; // nothing to mark on an empty level or a bare sector
    const int r = FView.MarkRadius(13, 5);
    try {
        switch (FDoc.Mode()) {
        case TMapMode::Sector: {
            const TColor c = FDoc.SCMultiSel().FindSector(FDoc.CurSC()) >= 0 ? clMagenta : clRed;
            const TSector& s = FDoc.Level().Sectors[FDoc.CurSC()];
            FCanvas->SetPenColor(c);
            DrawLevelSectorWalls(s);
            if (!s.Walls.Empty()) {
                const TVertex& v = s.Vertices[s.Walls[0].V1];
                DrawDisc(v.X, v.Z, r, c);
            }
            break;
        }
        case TMapMode::Wall: {
            const TColor c = FDoc.WLMultiSel().FindWall(FDoc.CurSC(), FDoc.CurWL()) >= 0 ? clMagenta : clRed;
            const TSector& s = FDoc.Level().Sectors[FDoc.CurSC()];
            const TWall& w = s.Walls[FDoc.CurWL()];
            const TVertex& v = s.Vertices[w.V1];
            DrawDisc(v.X, v.Z, r, c);
            FCanvas->SetPenColor(c);
            DrawWall(s, w);
            DrawWallTick(s, w);
            break;
        }
        case TMapMode::Vertex: {
            const TColor c = FDoc.VXMultiSel().FindVertex(FDoc.CurSC(), FDoc.CurVX()) >= 0 ? clMagenta : clRed;
            const TVertex& v = FDoc.Level().Sectors[FDoc.CurSC()].Vertices[FDoc.CurVX()];
            DrawDisc(v.X, v.Z, r, c);
            break;
        }
        case TMapMode::Object: {
            const TColor c = FDoc.OBMultiSel().FindObject(FDoc.CurOB()) >= 0 ? clMagenta : clRed;
            const TOB& o = FDoc.Level().Objects[FDoc.CurOB()];
            if (!FView.IsOnScreen(o.X, o.Z)) break;
            const int px = FView.MapToScreenX(o.X), py = FView.MapToScreenY(o.Z);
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

} // namespace dw
