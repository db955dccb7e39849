#pragma once
// The drawing surface the map paints on. The editor backs it with an image shown in the map
// widget; tests record the calls. Coordinates are surface pixels, y downwards.
#include <cstdint>
#include <string>
#include <vector>

namespace dw {

struct TColor {
    std::uint8_t R = 0, G = 0, B = 0;
    friend bool operator==(const TColor&, const TColor&) = default;
};

// The map's fixed colours.
constexpr TColor clBlack{0, 0, 0};
constexpr TColor clGray{128, 128, 128};
constexpr TColor clLime{0, 255, 0};
constexpr TColor clGreen{0, 128, 0};
constexpr TColor clPurple{128, 0, 128};
constexpr TColor clWhite{255, 255, 255};
constexpr TColor clRed{255, 0, 0};
constexpr TColor clMagenta{255, 0, 255};
constexpr TColor clYellow{255, 255, 0};
constexpr TColor clAqua{0, 255, 255};

// Exclusive-or drawing: drawing the same thing twice restores the picture.
enum class TPenMode { Copy, Xor };
enum class TBrushStyle { Solid, Clear };

struct TPoint {
    int X = 0, Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Left and top inclusive, right and bottom exclusive.
struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

class TCanvas {
public:
    virtual ~TCanvas() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // The pen is always solid.
    virtual void SetPenColor(TColor c) = 0;
    virtual void SetPenWidth(int w) = 0;
    virtual void SetPenMode(TPenMode m) = 0;
    virtual void SetBrushColor(TColor c) = 0;
    virtual void SetBrushStyle(TBrushStyle s) = 0;

    virtual void MoveTo(int x, int y) = 0;
    // Draws from the pen position to (x, y) without the end point, then moves the pen there,
    // so chained lines set each corner once (which matters in exclusive-or mode).
    virtual void LineTo(int x, int y) = 0;
    // The shape inside the box (right and bottom exclusive), outlined with the pen, filled
    // with the brush unless it is clear.
    virtual void Ellipse(int left, int top, int right, int bottom) = 0;
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    virtual void SetPixel(int x, int y, TColor c) = 0;
    // SetPixel at every (x, y) of the columns xs and the rows ys, column by column (grid
    // points: a surface may set them in any order, as they are all of one colour).
    virtual void SetPixelGrid(const int* xs, int nx, const int* ys, int ny, TColor c) {
        for (int i = 0; i < nx; ++i)
            for (int j = 0; j < ny; ++j) SetPixel(xs[i], ys[j], c);
    }
    // A dotted rectangle drawn by inversion: drawing it again erases it.
    virtual void DrawFocusRect(const TRect& r) = 0;

    // The whole surface in one colour.
    virtual void Clear(TColor c) = 0;
    // Fills the area enclosed by the rings (even-odd rule) with the brush colour; no outline.
    virtual void FillPolygons(const std::vector<std::vector<TPoint>>& rings) = 0;
    // Saves the pixels as a Windows BMP; raises an input/output error when it cannot.
    virtual void SaveBMP(const std::string& path) = 0;
};

} // namespace dw
