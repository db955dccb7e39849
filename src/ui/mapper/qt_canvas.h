#pragma once
// The map's canvas: an image the map widget shows as it is. Thin lines, marks, pixels and the
// focus rectangle are set pixel by pixel, so exclusive-or drawing restores exactly what it
// covered and a saved BMP holds the very pixels on screen. Wide pens and polygon fills go
// through QPainter.
#include "mapper/canvas.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <vector>

class QPainter;

namespace dw {

class TQtCanvas : public TCanvas {
public:
    TQtCanvas();
    ~TQtCanvas() override;

    // A new, black image of that size.
    void Resize(int width, int height);
    // The picture as drawn: lines still kept are drawn first.
    const QImage& Image() const;

    int Width() const override { return FW; }
    int Height() const override { return FH; }
    void SetPenColor(TColor c) override { FPen = c; }
    void SetPenWidth(int w) override { FPenWidth = w < 1 ? 1 : w; }
    void SetPenMode(TPenMode m) override { FMode = m; }
    void SetBrushColor(TColor c) override { FBrush = c; }
    void SetBrushStyle(TBrushStyle s) override { FBrushStyle = s; }
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void SetPixel(int x, int y, TColor c) override;
    void SetPixelGrid(const int* xs, int nx, const int* ys, int ny, TColor c) override;
    void DrawFocusRect(const TRect& r) override;
    void Clear(TColor c) override;
    void FillPolygons(const std::vector<std::vector<TPoint>>& rings) override;
    void SaveBMP(const std::string& path) override;

private:
    void Plot(int x, int y, TColor c);
    void WideLine(int x0, int y0, int x1, int y1);
    void BeginPainter(QPainter& p);
    void TakeBits();
    // Draws the due clear and the kept lines; everything but thin lines flushes them first.
    void Flush() const;

    struct TSegment {
        int X0, Y0, X1, Y1;
        std::uint32_t Rgb;
        bool Xor;
    };
    mutable std::vector<TSegment> FSegments;
    mutable bool FClearDue = false;
    std::uint32_t FClearValue = 0xFF000000u;

    QImage FImage;
    // The image's pixels, fetched once: the per-pixel paths must not call into QImage.
    std::uint32_t* FBits = nullptr;
    int FW = 0, FH = 0, FStride = 0;
    TColor FPen, FBrush{255, 255, 255};
    int FPenWidth = 1;
    TPenMode FMode = TPenMode::Copy;
    TBrushStyle FBrushStyle = TBrushStyle::Solid;
    int FX = 0, FY = 0;
};

} // namespace dw
