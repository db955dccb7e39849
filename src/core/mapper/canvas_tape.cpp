/*
 * Records drawing calls while they take effect: each one is appended to FOps and then passed to
 * FTarget, and Replay later sends the list to a canvas in the same order. Colours and coordinates
 * sit in the entry itself, while polygon rings lie in FRings and are found by index. Retarget has
 * to come before the first drawing call, as these use FTarget without a check. The tape grows
 * until Forget empties both lists together.
 */
#include "mapper/canvas_tape.h"

namespace dw {

void TCanvasTape::SetPenColor(TColor c) { Keep(Op::PenColor, 0, 0, 0, 0, c), FTarget->SetPenColor(c); }
void TCanvasTape::SetPenWidth(int w) { Keep(Op::PenWidth, w), FTarget->SetPenWidth(w); }
void TCanvasTape::SetPenMode(TPenMode m) { Keep(Op::PenMode, static_cast<int>(m)), FTarget->SetPenMode(m); }
void TCanvasTape::SetBrushColor(TColor c) { Keep(Op::BrushColor, 0, 0, 0, 0, c), FTarget->SetBrushColor(c); }
void TCanvasTape::SetBrushStyle(TBrushStyle s) { Keep(Op::BrushStyle, static_cast<int>(s)), FTarget->SetBrushStyle(s); }
void TCanvasTape::MoveTo(int x, int y) { Keep(Op::Move, x, y), FTarget->MoveTo(x, y); }
void TCanvasTape::LineTo(int x, int y) { Keep(Op::Line, x, y), FTarget->LineTo(x, y); }
void TCanvasTape::Ellipse(int l, int t, int r, int b) { Keep(Op::Ellipse, l, t, r, b), FTarget->Ellipse(l, t, r, b); }
void TCanvasTape::Rectangle(int l, int t, int r, int b) {
    Keep(Op::Rectangle, l, t, r, b), FTarget->Rectangle(l, t, r, b);
}
void TCanvasTape::SetPixel(int x, int y, TColor c) { Keep(Op::Pixel, x, y, 0, 0, c), FTarget->SetPixel(x, y, c); }
void TCanvasTape::DrawFocusRect(const TRect& r) {
    Keep(Op::Focus, r.Left, r.Top, r.Right, r.Bottom);
    FTarget->DrawFocusRect(r);
}
void TCanvasTape::Clear(TColor c) { Keep(Op::Clear, 0, 0, 0, 0, c), FTarget->Clear(c); }
void TCanvasTape::FillPolygons(const std::vector<std::vector<TPoint>>& rings) {
    FRings.push_back(rings);
    // The index is that of the rings just added, so a second fill gets 1. The rings are a copy,
    // and the caller may change its own afterwards.
    FOps.push_back({Op::Fill, 0, 0, 0, 0, {}, FRings.size() - 1});
    FTarget->FillPolygons(rings);
}

// Pen and brush start as c has them, since only kept calls are repeated. c must not be this tape:
// it would add to FOps while the loop walks it.
void TCanvasTape::Replay(TCanvas& c) const {
    for (const Entry& e : FOps) {
        switch (e.Kind) {
        case Op::PenColor: c.SetPenColor(e.Colour); break;
        case Op::PenWidth: c.SetPenWidth(e.A); break;
        case Op::PenMode: c.SetPenMode(static_cast<TPenMode>(e.A)); break;
        case Op::BrushColor: c.SetBrushColor(e.Colour); break;
        case Op::BrushStyle: c.SetBrushStyle(static_cast<TBrushStyle>(e.A)); break;
        case Op::Move: c.MoveTo(e.A, e.B); break;
        case Op::Line: c.LineTo(e.A, e.B); break;
        case Op::Ellipse: c.Ellipse(e.A, e.B, e.C, e.D); break;
        case Op::Rectangle: c.Rectangle(e.A, e.B, e.C, e.D); break;
        case Op::Pixel: c.SetPixel(e.A, e.B, e.Colour); break;
        case Op::Focus: c.DrawFocusRect({e.A, e.B, e.C, e.D}); break;
        case Op::Clear: c.Clear(e.Colour); break;
        case Op::Fill: c.FillPolygons(FRings[e.Rings]); break;
        }
    }
}

} // namespace dw
