#include "qt_canvas.h"

#include "base/errors.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstdint>

namespace dw {

namespace {

using i64 = long long;
using i128 = __int128;

// Divisions rounding towards minus and plus infinity (b > 0).
i64 FloorDiv(i128 a, i128 b) {
    i128 q = a / b;
    if (a % b != 0 && a < 0) --q;
    return static_cast<i64>(q);
}
i64 CeilDiv(i128 a, i128 b) {
    i128 q = a / b;
    if (a % b != 0 && a > 0) ++q;
    return static_cast<i64>(q);
}

// Narrows [lo, hi] to the steps i whose pixel (a0 + sa i, b0 + sb round(i nb / na)) lies in
// [0, A) x [0, B); false when none does. 128-bit products: coordinates may be far outside.
bool ClipSpan(i64 a0, i64 b0, i64 na, i64 nb, i64 sa, i64 sb, i64 A, i64 B, i64& lo, i64& hi) {
    if (sa > 0) {
        lo = std::max(lo, -a0);
        hi = std::min(hi, A - 1 - a0);
    } else {
        lo = std::max(lo, a0 - (A - 1));
        hi = std::min(hi, a0);
    }
    if (lo > hi) return false;
    const i64 qlo = sb > 0 ? -b0 : b0 - (B - 1);
    const i64 qhi = sb > 0 ? B - 1 - b0 : b0;
    if (nb == 0) return qlo <= 0 && qhi >= 0;
    lo = std::max(lo, CeilDiv(i128(2) * na * qlo - na, i128(2) * nb));
    hi = std::min(hi, FloorDiv(i128(2) * na * (qhi + 1) - na - 1, i128(2) * nb));
    return lo <= hi;
}

std::uint32_t Rgb(TColor c) { return (std::uint32_t(c.R) << 16) | (std::uint32_t(c.G) << 8) | c.B; }
QColor QColorOf(TColor c) { return QColor(c.R, c.G, c.B); }

// Boxes larger than this are left to QPainter; the map's marks are a few pixels wide.
constexpr int MaxPixelShape = 256;

struct TRasterView {
    std::uint32_t* Bits;
    i64 W, H, Stride;
};

// The pixels of a Bresenham line without its end point, computed only over the part that
// lies in the view, so a line thousands of pixels long costs what its visible part costs.
// Along the major axis the i-th pixel is offset round(i * minor / major) on the minor axis.
// A large level at a far zoom is hundreds of thousands of lines a few pixels long: the axis
// choice and the minor steps are taken by arithmetic rather than branches, which the
// processor could not predict from one line to the next.
void RasterLine(const TRasterView& view, i64 x0, i64 y0, i64 x1, i64 y1, std::uint32_t rgb, bool xorMode) {
    const i64 W = view.W, H = view.H;
    const i64 dx = x1 - x0, dy = y1 - y0;
    if ((dx | dy) == 0) return;
    const i64 minX = std::min(x0, x1), maxX = std::max(x0, x1), minY = std::min(y0, y1), maxY = std::max(y0, y1);
    if (maxX < 0 || minX >= W || maxY < 0 || minY >= H) return;
    const i64 adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const i64 xm = -static_cast<i64>(adx >= ady); // all ones when x is the major axis
    auto pick = [xm](i64 ifX, i64 ifY) { return (ifX & xm) | (ifY & ~xm); };
    const i64 a0 = pick(x0, y0), b0 = pick(y0, x0);
    const i64 na = pick(adx, ady), nb = pick(ady, adx);
    const i64 sa = pick(dx, dy) < 0 ? -1 : 1, sb = pick(dy, dx) < 0 ? -1 : 1;
    const i64 stride = view.Stride;

    i64 lo = 0, hi = na - 1;
    const bool inside = minX >= 0 && maxX < W && minY >= 0 && maxY < H;
    if (!inside && !ClipSpan(a0, b0, na, nb, sa, sb, pick(W, H), pick(H, W), lo, hi)) return;

    const i64 den = 2 * na, twoNb = 2 * nb;
    i64 q = 0, rem = na;
    if (lo > 0) {
        const i128 num = i128(2) * lo * nb + na;
        q = FloorDiv(num, den);
        rem = static_cast<i64>(num - i128(q) * den);
    }
    // One pixel along the major axis, and the extra step when the minor offset grows.
    const i64 stepA = pick(sa, sa * stride), stepB = pick(sb * stride, sb);
    const i64 a = a0 + sa * lo, b = b0 + sb * q;
    i64 at = pick(b * stride + a, a * stride + b);
    std::uint32_t* const bits = view.Bits;
    auto walk = [&](auto put) {
        for (i64 i = lo; i <= hi; ++i) {
            put(bits + at);
            rem += twoNb;
            const i64 m = -static_cast<i64>(rem >= den);
            rem -= den & m;
            at += stepA + (stepB & m);
        }
    };
    if (xorMode)
        walk([rgb](std::uint32_t* px) { *px ^= rgb; });
    else
        walk([v = 0xFF000000u | rgb](std::uint32_t* px) { *px = v; });
}

} // namespace

TQtCanvas::TQtCanvas() { Resize(1, 1); }
TQtCanvas::~TQtCanvas() = default;

void TQtCanvas::Resize(int width, int height) {
    FSegments.clear();
    FClearDue = false;
    FImage = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    FImage.fill(Qt::black);
    TakeBits();
}

void TQtCanvas::TakeBits() {
    FBits = reinterpret_cast<std::uint32_t*>(FImage.bits());
    FW = FImage.width();
    FH = FImage.height();
    FStride = static_cast<int>(FImage.bytesPerLine() / 4);
}

const QImage& TQtCanvas::Image() const {
    Flush();
    return FImage;
}

// The due clear, then every kept line in order. Drawn together, the lines of a paint pass
// through one tight loop instead of a call each through the canvas port.
void TQtCanvas::Flush() const {
    if (FSegments.empty() && !FClearDue) return;
    if (FClearDue)
        for (int y = 0; y < FH; ++y) std::fill_n(FBits + static_cast<std::ptrdiff_t>(y) * FStride, FW, FClearValue);
    const TRasterView view{FBits, FW, FH, FStride};
    for (const TSegment& g : FSegments) RasterLine(view, g.X0, g.Y0, g.X1, g.Y1, g.Rgb, g.Xor);
    FSegments.clear();
    FClearDue = false;
}

void TQtCanvas::Plot(int x, int y, TColor c) {
    if (x < 0 || y < 0 || x >= FW || y >= FH) return;
    std::uint32_t* p = FBits + static_cast<std::ptrdiff_t>(y) * FStride + x;
    if (FMode == TPenMode::Xor)
        *p ^= Rgb(c);
    else
        *p = 0xFF000000u | Rgb(c);
}

void TQtCanvas::SetPixel(int x, int y, TColor c) {
    if (x < 0 || y < 0 || x >= FW || y >= FH) return;
    Flush();
    FBits[static_cast<std::ptrdiff_t>(y) * FStride + x] = 0xFF000000u | Rgb(c);
}

// Row by row: down a column every pixel would be on another cache line.
void TQtCanvas::SetPixelGrid(const int* xs, int nx, const int* ys, int ny, TColor c) {
    Flush();
    const std::uint32_t v = 0xFF000000u | Rgb(c);
    for (int j = 0; j < ny; ++j) {
        if (ys[j] < 0 || ys[j] >= FH) continue;
        std::uint32_t* row = FBits + static_cast<std::ptrdiff_t>(ys[j]) * FStride;
        for (int i = 0; i < nx; ++i)
            if (xs[i] >= 0 && xs[i] < FW) row[xs[i]] = v;
    }
}

void TQtCanvas::MoveTo(int x, int y) {
    FX = x;
    FY = y;
}

// Thin lines are kept and drawn together when something else is drawn or the picture is
// read: a paint of a large level is mostly thin lines.
void TQtCanvas::LineTo(int x, int y) {
    if (FPenWidth <= 1) {
        const bool off = std::max(FX, x) < 0 || std::min(FX, x) >= FW || std::max(FY, y) < 0 || std::min(FY, y) >= FH;
        if (!off && (FX != x || FY != y)) FSegments.push_back({FX, FY, x, y, Rgb(FPen), FMode == TPenMode::Xor});
    } else {
        Flush();
        WideLine(FX, FY, x, y);
    }
    FX = x;
    FY = y;
}

void TQtCanvas::BeginPainter(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, false);
    if (FMode == TPenMode::Xor) p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
}

void TQtCanvas::WideLine(int x0, int y0, int x1, int y1) {
    if (x0 == x1 && y0 == y1) return;
    QPainter p(&FImage);
    BeginPainter(p);
    p.setPen(QPen(QColorOf(FPen), FPenWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawLine(x0, y0, x1, y1);
    p.end();
    TakeBits();
}

// Pixels whose centres fall inside the ellipse inscribed in the box; those within the pen's
// width of the outside are the outline, the rest take the brush. Each pixel is set once.
void TQtCanvas::Ellipse(int left, int top, int right, int bottom) {
    const int w = right - left, h = bottom - top;
    if (w <= 0 || h <= 0) return;
    Flush();
    if (w > MaxPixelShape || h > MaxPixelShape) {
        QPainter p(&FImage);
        BeginPainter(p);
        p.setPen(QPen(QColorOf(FPen), FPenWidth));
        p.setBrush(FBrushStyle == TBrushStyle::Solid ? QBrush(QColorOf(FBrush)) : QBrush());
        p.drawEllipse(QRect(left, top, w - 1, h - 1));
        p.end();
        TakeBits();
        return;
    }
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0, rx = w / 2.0, ry = h / 2.0;
    auto inside = [&](int x, int y) {
        const double px = (x + 0.5 - cx) / rx, py = (y + 0.5 - cy) / ry;
        return px * px + py * py <= 1.0;
    };
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            if (!inside(x, y)) continue;
            bool edge = false;
            for (int k = 1; k <= FPenWidth && !edge; ++k)
                edge = !inside(x - k, y) || !inside(x + k, y) || !inside(x, y - k) || !inside(x, y + k);
            if (edge)
                Plot(x, y, FPen);
            else if (FBrushStyle == TBrushStyle::Solid)
                Plot(x, y, FBrush);
        }
}

void TQtCanvas::Rectangle(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) return;
    Flush();
    const int y0 = std::max(top, 0), y1 = std::min(bottom, FH);
    const int x0 = std::max(left, 0), x1 = std::min(right, FW);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const bool edge =
                x < left + FPenWidth || x >= right - FPenWidth || y < top + FPenWidth || y >= bottom - FPenWidth;
            if (edge)
                Plot(x, y, FPen);
            else if (FBrushStyle == TBrushStyle::Solid)
                Plot(x, y, FBrush);
        }
}

// Every other pixel of the border, inverted; each border pixel is visited once.
void TQtCanvas::DrawFocusRect(const TRect& r) {
    if (r.IsEmpty()) return;
    Flush();
    const TPenMode mode = FMode;
    FMode = TPenMode::Xor;
    auto dot = [&](int x, int y) {
        if (((x + y) & 1) == 0) Plot(x, y, TColor{255, 255, 255});
    };
    const int l = r.Left, t = r.Top, rr = r.Right - 1, b = r.Bottom - 1;
    for (int x = std::max(l, -1); x <= std::min(rr, FW); ++x) {
        dot(x, t);
        if (b > t) dot(x, b);
    }
    for (int y = std::max(t + 1, -1); y <= std::min(b - 1, FH); ++y) {
        dot(l, y);
        if (rr > l) dot(rr, y);
    }
    FMode = mode;
}

// The lines kept so far would be covered: they are dropped, and the clear is done with the
// next lines, band by band, while each band is at hand.
void TQtCanvas::Clear(TColor c) {
    FSegments.clear();
    FClearDue = true;
    FClearValue = 0xFF000000u | Rgb(c);
}

void TQtCanvas::FillPolygons(const std::vector<std::vector<TPoint>>& rings) {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const auto& ring : rings) {
        if (ring.size() < 3) continue;
        QPolygonF poly;
        poly.reserve(static_cast<qsizetype>(ring.size()));
        for (const TPoint& p : ring) poly << QPointF(p.X + 0.5, p.Y + 0.5);
        path.addPolygon(poly);
        path.closeSubpath();
    }
    Flush();
    QPainter p(&FImage);
    BeginPainter(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColorOf(FBrush));
    p.drawPath(path);
    p.end();
    TakeBits();
}

void TQtCanvas::SaveBMP(const std::string& path) {
    Flush();
    if (!FImage.save(QString::fromStdString(path), "BMP")) throw EInOutError(path + ": cannot be written");
}

} // namespace dw
