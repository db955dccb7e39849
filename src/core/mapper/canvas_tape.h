#pragma once
// A canvas that passes every call on to another and keeps them, so the same drawing can be
// played again: feedback drawn by exclusive-or is erased by replaying it, without reading the
// level a second time.
#include "mapper/canvas.h"

#include <vector>

namespace dw {

class TCanvasTape : public TCanvas {
public:
    // Calls go to the canvas given last.
    void Retarget(TCanvas& target) { FTarget = &target; }
    void Forget() {
        FOps.clear();
        FRings.clear();
    }
    bool Empty() const { return FOps.empty(); }
    // Draws everything kept onto the canvas, in the order it was drawn.
    void Replay(TCanvas& c) const;

    int Width() const override { return FTarget ? FTarget->Width() : 0; }
    int Height() const override { return FTarget ? FTarget->Height() : 0; }
    void SetPenColor(TColor c) override;
    void SetPenWidth(int w) override;
    void SetPenMode(TPenMode m) override;
    void SetBrushColor(TColor c) override;
    void SetBrushStyle(TBrushStyle s) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void SetPixel(int x, int y, TColor c) override;
    void DrawFocusRect(const TRect& r) override;
    void Clear(TColor c) override;
    void FillPolygons(const std::vector<std::vector<TPoint>>& rings) override;
    void SaveBMP(const std::string& path) override { FTarget->SaveBMP(path); }

private:
    enum class Op {
        PenColor,
        PenWidth,
        PenMode,
        BrushColor,
        BrushStyle,
        Move,
        Line,
        Ellipse,
        Rectangle,
        Pixel,
        Focus,
        Clear,
        Fill
    };
    struct Entry {
        Op Kind;
        int A = 0, B = 0, C = 0, D = 0;
        TColor Colour;
        std::size_t Rings = 0; // index into FRings for a fill
    };
    void Keep(Op k, int a = 0, int b = 0, int c = 0, int d = 0, TColor col = {}) {
        FOps.push_back({k, a, b, c, d, col, 0});
    }

    TCanvas* FTarget = nullptr;
    std::vector<Entry> FOps;
    std::vector<std::vector<std::vector<TPoint>>> FRings;
};

} // namespace dw
