// The image canvas: pixels as the map expects them, exclusive-or that restores exactly,
// clipping that changes nothing, and the BMP holding the very pixels.
#include "base/errors.h"
#include "qt_app.h"
#include "qt_canvas.h"
#include "support/temp_dir.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

using namespace dw;

namespace {

QRgb At(const TQtCanvas& c, int x, int y) { return c.Image().pixel(x, y) & 0xFFFFFF; }

int Count(const TQtCanvas& c, QRgb rgb) {
    int n = 0;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) n += At(c, x, y) == rgb;
    return n;
}

class QtCanvas : public ::testing::Test {
protected:
    void SetUp() override {
        test::QtApp();
        C.Resize(64, 48);
    }
    TQtCanvas C;
};

} // namespace

TEST_F(QtCanvas, LinesLeaveOutTheirEndPoint) {
    C.SetPenColor(clRed);
    C.MoveTo(2, 3);
    C.LineTo(6, 3);
    for (int x = 2; x < 6; ++x) EXPECT_EQ(At(C, x, 3), 0xFF0000u) << x;
    EXPECT_EQ(At(C, 6, 3), 0u);
    EXPECT_EQ(Count(C, 0xFF0000), 4);

    // A closed outline drawn by exclusive-or sets every corner once.
    C.Clear(clBlack);
    C.SetPenMode(TPenMode::Xor);
    C.SetPenColor(clLime);
    C.MoveTo(10, 10);
    for (auto [x, y] : {std::pair{20, 10}, {20, 20}, {10, 20}, {10, 10}}) C.LineTo(x, y);
    EXPECT_EQ(Count(C, 0x00FF00), 40);
    for (auto [x, y] : {std::pair{10, 10}, {20, 10}, {20, 20}, {10, 20}}) EXPECT_EQ(At(C, x, y), 0x00FF00u);
}

TEST_F(QtCanvas, ExclusiveOrTwiceRestoresThePicture) {
    C.SetPenColor(clGreen);
    for (int i = 0; i < 48; i += 3) {
        C.MoveTo(0, i);
        C.LineTo(63, 47 - i);
    }
    C.SetPixel(5, 5, clMagenta);
    const QImage before = C.Image().copy();

    auto scene = [&] {
        C.SetPenMode(TPenMode::Xor);
        C.SetPenColor(clWhite);
        C.MoveTo(-10, 4);
        C.LineTo(70, 30);
        C.SetBrushColor(clGray);
        C.SetBrushStyle(TBrushStyle::Solid);
        C.Ellipse(10, 10, 16, 16);
        C.Rectangle(30, 5, 36, 11);
        C.SetPenColor(clRed);
        C.SetBrushStyle(TBrushStyle::Clear);
        C.SetPenWidth(2);
        C.Ellipse(40, 20, 51, 31);
        C.MoveTo(45, 25);
        C.LineTo(60, 40);
        C.SetPenWidth(1);
        C.DrawFocusRect({3, 30, 25, 45});
        C.SetPenMode(TPenMode::Copy);
    };
    scene();
    EXPECT_NE(C.Image(), before);
    scene();
    EXPECT_EQ(C.Image(), before);
}

TEST_F(QtCanvas, ClippedLinesSetThePixelsOfTheWholeLine) {
    // The same lines on a canvas large enough to hold them whole, and on a small one that
    // clips them: the small one must show exactly the matching part of the large one.
    constexpr int Off = 600;
    TQtCanvas big;
    big.Resize(1400, 1400);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coord(-Off, Off + 199);
    for (int n = 0; n < 400; ++n) {
        int x0 = coord(rng), y0 = coord(rng), x1 = coord(rng), y1 = coord(rng);
        if (n % 5 == 0) y1 = y0; // some level, some upright
        if (n % 7 == 0) x1 = x0;
        C.Clear(clBlack);
        big.Clear(clBlack);
        for (TQtCanvas* c : {&C, &big}) {
            const int o = c == &big ? Off : 0;
            c->SetPenColor(clWhite);
            c->MoveTo(x0 + o, y0 + o);
            c->LineTo(x1 + o, y1 + o);
        }
        EXPECT_EQ(C.Image(), big.Image().copy(Off, Off, 64, 48)) << x0 << "," << y0 << " " << x1 << "," << y1;
    }

    // Far beyond any image, without overflow: a level line across the whole row.
    C.Clear(clBlack);
    C.MoveTo(-2000000000, 7);
    C.LineTo(2000000000, 7);
    EXPECT_EQ(Count(C, 0xFFFFFF), 64);
}

TEST_F(QtCanvas, LinesSetTheRoundedPixelsOfTheMajorAxis) {
    // Along the longer axis the i-th pixel sits round(i * minor / major) off (halves away
    // from the start point) on the other, in every direction.
    C.Resize(80, 80);
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> coord(0, 79);
    for (int n = 0; n < 300; ++n) {
        const int x0 = coord(rng), y0 = coord(rng), x1 = coord(rng), y1 = n % 9 == 0 ? y0 : coord(rng);
        C.Clear(clBlack);
        C.SetPenColor(clYellow);
        C.MoveTo(x0, y0);
        C.LineTo(x1, y1);
        const bool xMajor = std::abs(x1 - x0) >= std::abs(y1 - y0);
        const int na = xMajor ? std::abs(x1 - x0) : std::abs(y1 - y0),
                  nb = xMajor ? std::abs(y1 - y0) : std::abs(x1 - x0);
        const int sa = (xMajor ? x1 - x0 : y1 - y0) < 0 ? -1 : 1, sb = (xMajor ? y1 - y0 : x1 - x0) < 0 ? -1 : 1;
        for (int i = 0; i < na; ++i) {
            const int a = (xMajor ? x0 : y0) + sa * i, b = (xMajor ? y0 : x0) + sb * ((2 * i * nb + na) / (2 * na));
            const int x = xMajor ? a : b, y = xMajor ? b : a;
            EXPECT_EQ(At(C, x, y), 0xFFFF00u) << x0 << "," << y0 << " " << x1 << "," << y1 << " step " << i;
        }
        EXPECT_EQ(Count(C, 0xFFFF00), na) << x0 << "," << y0 << " " << x1 << "," << y1;
    }
}

// A clear is carried out lazily, row by row: whatever was drawn before it, by any kind of
// drawing, is gone after it, and what is drawn after it shows as on a new canvas.
TEST_F(QtCanvas, DrawingAfterAClearShowsNothingOfBefore) {
    using Draw = void (*)(TCanvas&);
    const std::pair<const char*, Draw> kinds[] = {
        {"line",
         [](TCanvas& c) {
             c.MoveTo(3, 40);
             c.LineTo(60, 2);
         }},
        {"wide line",
         [](TCanvas& c) {
             c.SetPenWidth(3);
             c.MoveTo(5, 5);
             c.LineTo(50, 30);
             c.SetPenWidth(1);
         }},
        {"ellipse", [](TCanvas& c) { c.Ellipse(10, 10, 19, 17); }},
        {"large ellipse", [](TCanvas& c) { c.Ellipse(-200, -150, 230, 170); }},
        {"rectangle", [](TCanvas& c) { c.Rectangle(30, 20, 41, 29); }},
        {"pixel", [](TCanvas& c) { c.SetPixel(63, 47, clAqua); }},
        {"grid",
         [](TCanvas& c) {
             const int xs[] = {3, 20}, ys[] = {0, 9, 47};
             c.SetPixelGrid(xs, 2, ys, 3, clAqua);
         }},
        {"focus",
         [](TCanvas& c) {
             c.DrawFocusRect({2, 3, 30, 40});
         }},
        {"fill",
         [](TCanvas& c) {
             c.FillPolygons({{{4, 4}, {40, 8}, {12, 44}}});
         }},
    };
    for (auto [name, draw] : kinds)
        for (TColor back : {clBlack, clGray}) {
            TQtCanvas fresh;
            fresh.Resize(64, 48);
            fresh.Clear(back);
            fresh.SetPenColor(clRed);
            fresh.SetBrushColor(clLime);
            draw(fresh);

            C.Clear(clBlack);
            C.SetPenColor(clWhite);
            C.SetBrushColor(clPurple);
            for (auto [other, d] : kinds) d(C); // everything, where the next frame may not draw
            C.Clear(back);
            C.SetPenColor(clRed);
            C.SetBrushColor(clLime);
            draw(C);
            EXPECT_EQ(C.Image(), fresh.Image()) << name << " on " << int(back.R);

            // And the next clear takes away what this one drew.
            C.Clear(back);
            EXPECT_EQ(Count(C, (back.R << 16) | (back.G << 8) | back.B), 64 * 48) << name;
        }
}

// Lines are kept and drawn together: the picture must be the one drawing them one at a time
// gives, also where lines cross, overlap and invert each other.
TEST_F(QtCanvas, LinesDrawnTogetherSetThePixelsOfLinesDrawnOneByOne) {
    TQtCanvas together, single;
    for (TQtCanvas* c : {&together, &single}) c->Resize(300, 200);
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> coord(-40, 340), len(-12, 12), pen(0, 3);
    const TColor pens[] = {clRed, clLime, clWhite, clAqua};
    for (TQtCanvas* c : {&together, &single}) c->Clear(clGray);
    for (int n = 0; n < 30000; ++n) {
        const int x = coord(rng), y = coord(rng) * 2 / 3;
        const bool longLine = n % 50 == 0;
        const int x1 = longLine ? coord(rng) : x + len(rng), y1 = longLine ? coord(rng) : y + len(rng);
        const TColor colour = pens[pen(rng)];
        const TPenMode mode = n % 3 == 0 ? TPenMode::Xor : TPenMode::Copy;
        for (TQtCanvas* c : {&together, &single}) {
            c->SetPenMode(mode);
            c->SetPenColor(colour);
            c->MoveTo(x, y);
            c->LineTo(x1, y1);
        }
        (void)single.Image(); // draws its one line now
    }
    EXPECT_EQ(together.Image(), single.Image());
}

TEST_F(QtCanvas, GridPointsAreThePixelsOneByOne) {
    TQtCanvas single;
    single.Resize(64, 48);
    const int xs[] = {-1, 0, 17, 17, 63, 64, -5000}, ys[] = {-3, 0, 5, 5, 47, 48, 1000};
    C.SetPenColor(clRed); // the pen plays no part
    C.SetPixelGrid(xs, 7, ys, 7, clMagenta);
    for (int x : xs)
        for (int y : ys) single.SetPixel(x, y, clMagenta);
    EXPECT_EQ(C.Image(), single.Image());
    EXPECT_EQ(Count(C, 0xFF00FF), 3 * 3); // three columns and three rows inside
}

TEST_F(QtCanvas, MarksStayInTheirBox) {
    C.SetPenColor(clGreen);
    C.SetBrushColor(clGray);
    C.Ellipse(10, 10, 16, 16); // radius 3
    int inside = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool set = At(C, x, y) != 0;
            if (set) {
                EXPECT_TRUE(x >= 10 && x < 16 && y >= 10 && y < 16) << x << "," << y;
            }
            inside += set;
            // Symmetric about the box's centre.
            if (x >= 10 && x < 16 && y >= 10 && y < 16) {
                EXPECT_EQ(set, At(C, 25 - x, 25 - y) != 0);
            }
        }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(At(C, 12, 12), 0x808080u); // filled with the brush
    EXPECT_EQ(At(C, 10, 12), 0x008000u); // outlined with the pen

    C.Clear(clBlack);
    C.Ellipse(20, 20, 20, 20); // radius 0: nothing
    C.Rectangle(30, 30, 30, 34);
    EXPECT_EQ(Count(C, 0), 64 * 48);
}

TEST_F(QtCanvas, SavedBmpHoldsTheScreenPixels) {
    C.SetPenColor(clPurple);
    C.MoveTo(0, 0);
    C.LineTo(40, 30);
    C.SetPixel(63, 47, clAqua);
    test::TempDir dir;
    const std::string path = dir.Path("map.bmp");
    C.SaveBMP(path);
    QImage back(QString::fromStdString(path));
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.format() == QImage::Format_RGB32 ? back : back.convertToFormat(QImage::Format_RGB32), C.Image());
    EXPECT_THROW(C.SaveBMP(dir.Path("missing/map.bmp")), EInOutError);
}
