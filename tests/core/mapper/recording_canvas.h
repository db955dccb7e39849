/*
 * Turns drawing calls into a list that a test can examine. The setters change only the state held
 * in the private fields; each drawing call appends one entry to Calls through Add, which copies
 * that state in, so a later change of pen or brush leaves earlier entries as they were. Of picks
 * out the entries of one kind in the order they were drawn.
 */
#pragma once
// A canvas that records what is drawn, with the pen and brush in force at each call.
#include "mapper/canvas.h"

#include <string>
#include <vector>

namespace dwtest {

struct Drawn {
    std::string Op; // line, ellipse, rect, pixel, focus, fill, clear, save
    int A = 0, B = 0, C = 0, D = 0;
    dw::TColor Pen, Brush;
    int PenWidth = 1;
    dw::TPenMode Mode = dw::TPenMode::Copy;
    dw::TBrushStyle BrushStyle = dw::TBrushStyle::Solid;
    std::string Text; // the file of a save
};

class RecordingCanvas : public dw::TCanvas {
public:
    int W = 200, H = 200;
    std::vector<Drawn> Calls;

    int Width() const override { return W; }
    int Height() const override { return H; }
    void SetPenColor(dw::TColor c) override { FPen = c; }
    void SetPenWidth(int w) override { FWidth = w; }
    void SetPenMode(dw::TPenMode m) override { FMode = m; }
    void SetBrushColor(dw::TColor c) override { FBrush = c; }
    void SetBrushStyle(dw::TBrushStyle s) override { FStyle = s; }
    void MoveTo(int x, int y) override { FX = x, FY = y; }
    void LineTo(int x, int y) override {
        // The end point becomes the next start, so MoveTo(0, 0), LineTo(5, 0), LineTo(5, 5)
        // records 0,0,5,0 and then 5,0,5,5.
        Add("line", FX, FY, x, y);
        FX = x, FY = y;
    }
    void Ellipse(int l, int t, int r, int b) override { Add("ellipse", l, t, r, b); }
    void Rectangle(int l, int t, int r, int b) override { Add("rect", l, t, r, b); }
    void SetPixel(int x, int y, dw::TColor c) override {
        Add("pixel", x, y, 0, 0);
        // The entry takes the pixel's own colour, while FPen keeps the pen for later calls.
        Calls.back().Pen = c;
    }
    void DrawFocusRect(const dw::TRect& r) override { Add("focus", r.Left, r.Top, r.Right, r.Bottom); }
    void Clear(dw::TColor c) override {
        Add("clear", 0, 0, 0, 0);
        Calls.back().Brush = c;
    }
    void FillPolygons(const std::vector<std::vector<dw::TPoint>>& rings) override {
        Add("fill", static_cast<int>(rings.size()), 0, 0, 0);
    }
    void SaveBMP(const std::string& path) override {
        Add("save", 0, 0, 0, 0);
        Calls.back().Text = path;
    }

    std::vector<Drawn> Of(const std::string& op) const {
        std::vector<Drawn> r;
        for (const Drawn& d : Calls)
            if (d.Op == op) r.push_back(d);
        return r;
    }

private:
    void Add(const char* op, int a, int b, int c, int d) {
        // The values follow the order of Drawn's fields; moving a field there means moving its
        // value here too.
        Calls.push_back({op, a, b, c, d, FPen, FBrush, FWidth, FMode, FStyle, {}});
    }

    dw::TColor FPen, FBrush;
    int FWidth = 1;
    dw::TPenMode FMode = dw::TPenMode::Copy;
    dw::TBrushStyle FStyle = dw::TBrushStyle::Solid;
    int FX = 0, FY = 0;
};

} // namespace dwtest
