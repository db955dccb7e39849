// Painting through a recording canvas: order, colours, marks, layers, errors.
#include "map_fixture.h"

#include "base/log.h"

#include <map>

using namespace dw;
using dwtest::Drawn;
using dwtest::MapTest;

namespace {

// Checks what the map window paints by recording its canvas calls and comparing their order,
// colours and pixel positions. MapPaint loads a small level on two layers; a test then changes the
// document or the view, calls Paint, and reads the frame from Canvas.Calls or one kind of call
// through Canvas.Of. Runs shortens a frame to "op colour" strings with the help of Name, so that
// drawing order can be compared without counting strokes. Tests that paint by other calls than
// Paint clear the recording themselves, because otherwise new calls are added behind the old ones.
std::string Name(TColor c) {
    static const std::map<std::tuple<int, int, int>, std::string> names = {
        {{0, 0, 0}, "black"},      {{128, 128, 128}, "gray"},  {{0, 255, 0}, "lime"}, {{0, 128, 0}, "green"},
        {{128, 0, 128}, "purple"}, {{255, 255, 255}, "white"}, {{255, 0, 0}, "red"},  {{255, 0, 255}, "magenta"},
        {{255, 255, 0}, "yellow"}, {{0, 255, 255}, "aqua"}};
    auto it = names.find({c.R, c.G, c.B});
    // A colour outside the table reads as "other", so an unexpected one shows up as a mismatch in
    // the compared runs.
    return it != names.end() ? it->second : "other";
}

// The drawing as runs of "op colour", consecutive equal entries merged.
std::vector<std::string> Runs(const std::vector<Drawn>& calls) {
    std::vector<std::string> r;
    for (const Drawn& d : calls) {
        // Fills and the clear are named by their brush colour, the other operations by their pen.
        std::string s = d.Op + " " + Name(d.Op == "fill" || d.Op == "clear" ? d.Brush : d.Pen);
        if (d.Mode == TPenMode::Xor) s += " xor";
        // Only neighbours merge, so a colour that comes back later starts a new run: lime, lime,
        // green, lime gives three entries.
        if (r.empty() || r.back() != s) r.push_back(s);
    }
    return r;
}

using V = std::vector<std::string>;

} // namespace

// The view is 200 pixels wide and high and centred on the map's origin, so at zoom 1 a map point
// (x, z) falls on pixel (100 + x, 100 - z). The three squares lie apart from each other inside it,
// which lets a test tell a sector by the position of its lines.
class MapPaint : public MapTest {
protected:
    // Layer 1: sector 0 (one wall adjoined), sector 1 (secret); layer 2: sector 2.
    // Objects: in sector 0, in sector 2 (another layer), without a sector.
    void SetUp() override {
        MapTest::SetUp();
        dwtest::AddSquare(W.Doc().EditedLevel(), -40, -40, 30);
        dwtest::AddSquare(W.Doc().EditedLevel(), 10, 10, 30);
        dwtest::AddSquare(W.Doc().EditedLevel(), -40, 10, 30, 2);
        W.Doc().EditedLevel().Sectors[0].Walls[2].Adjoin = 1;
        W.Doc().EditedLevel().Sectors[1].Flags = SF_SECRET;
        dwtest::AddObject(W.Doc().EditedLevel(), -20, -20, 0);
        dwtest::AddObject(W.Doc().EditedLevel(), -20, 20, 2);
        dwtest::AddObject(W.Doc().EditedLevel(), 50, -50, -1);
        Load();
    }
};

TEST_F(MapPaint, OrderAndColoursPerMode) {
    W.View().ToggleGrid();
    W.View().SetGrid(64);
    W.Doc().SCMultiSel().AddSector(1);
    Paint();
    // The frame goes from back to front: grid, the other layer's walls, object marks, the current
    // layer, the multiselection, and the current sector last. Sector 0 gives lime, green, lime
    // because its wall 2 is adjoined. The walls of the secret sector 1 are drawn lime like the
    // rest and then purple on top, so they merge into the second lime run first.
    EXPECT_EQ(Runs(Canvas.Calls),
              (V{"clear black", "pixel magenta", "line gray", "ellipse gray", "line lime", "line green", "line lime",
                 "line purple", "line white", "line red", "ellipse red"}));

    W.Doc().SetMode(TMapMode::Wall);
    W.Doc().WLMultiSel().AddWall(1, 0);
    Paint();
    // The current wall ends with a line instead of an ellipse, because its tick is drawn last.
    EXPECT_EQ(Runs(Canvas.Calls),
              (V{"clear black", "pixel magenta", "line gray", "ellipse gray", "line lime", "line green", "line lime",
                 "line purple", "line white", "ellipse red", "line red"}));

    W.Doc().SetMode(TMapMode::Vertex);
    W.Doc().VXMultiSel().AddVertex(1, 0);
    Paint();
    // In vertex mode no wall is lime, green or purple; they all stay gray, and the vertices carry
    // the colour.
    EXPECT_EQ(Runs(Canvas.Calls), (V{"clear black", "pixel magenta", "line gray", "ellipse gray", "ellipse green",
                                     "ellipse white", "ellipse red"}));

    W.Doc().SetMode(TMapMode::Object);
    W.Doc().OBMultiSel().AddObject(2);
    Paint();
    // In object mode the objects are rectangles drawn over the walls, not ellipses under them, and
    // the purple run for the secret sector is left out.
    EXPECT_EQ(Runs(Canvas.Calls), (V{"clear black", "pixel magenta", "line gray", "line lime", "line green",
                                     "line lime", "rect gray", "rect white", "ellipse red", "line red"}));
}

TEST_F(MapPaint, EndsWithGrayPenAndBrushInCopyMode) {
    W.Doc().SetMode(TMapMode::Object);
    Paint();
    // The ring is drawn with a clear brush and a 2-pixel pen; the marks after it find the reset.
    auto e = Canvas.Of("ellipse");
    // Objects are rectangles in this mode, so the only ellipse is the ring around the current one.
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].BrushStyle, TBrushStyle::Clear);
    EXPECT_EQ(e[0].PenWidth, 2);
    W.Doc().SetMode(TMapMode::Vertex);
    Canvas.Calls.clear();
    W.PaintNow();
    for (const Drawn& d : Canvas.Of("ellipse")) {
        // The current vertex's red disc has its own look and is not held to the reset values.
        if (Name(d.Pen) == "red") continue;
        EXPECT_EQ(Name(d.Brush), "gray");
        EXPECT_EQ(d.BrushStyle, TBrushStyle::Solid);
        EXPECT_EQ(d.PenWidth, 1);
    }
}

TEST_F(MapPaint, MarkRadiiFollowTheZoom) {
    W.Doc().SetMode(TMapMode::Vertex);
    W.Doc().SetCurSC(0);
    W.Doc().SetCurVX(2); // (-10, -10), on screen at every zoom below
    // Both radii are in pixels. They shrink as the map is zoomed out, down to 0 and 1 at zoom
    // 0.125, but zooming in to 4 leaves them at the 3 and 5 of zoom 1.
    struct {
        double zoom;
        int mark, disc;
    } cases[] = {{1, 3, 5}, {0.5, 2, 3}, {0.25, 1, 2}, {0.125, 0, 1}, {4, 3, 5}};
    for (auto c : cases) {
        W.View().SetZoom(c.zoom);
        Paint();
        for (const Drawn& d : Canvas.Of("ellipse")) {
            int r = Name(d.Pen) == "red" ? c.disc : c.mark;
            EXPECT_EQ(d.C - d.A, 2 * r) << c.zoom << " " << Name(d.Pen);
            EXPECT_EQ(d.D - d.B, 2 * r) << c.zoom;
        }
        // The current vertex's disc is centred on it.
        auto disc = Canvas.Of("ellipse").back();
        EXPECT_EQ(Name(disc.Pen), "red");
        EXPECT_EQ(disc.A + c.disc, SX(-10));
        EXPECT_EQ(disc.B + c.disc, SY(-10));
    }
}

TEST_F(MapPaint, ObjectRingAndOrientationLine) {
    W.Doc().SetMode(TMapMode::Object);
    W.Doc().SetCurOB(0); // at (-20, -20): pixel (80, 120)
    W.Doc().EditedLevel().Objects[0].Yaw = 90;
    Paint();
    auto e = Canvas.Of("ellipse");
    ASSERT_EQ(e.size(), 1u);
    // The box reaches 5 pixels left of the centre at 80 and 6 right of it, so it is 11 wide; the
    // marks and discs of vertex mode span exactly twice their radius.
    EXPECT_EQ(e[0].A, 75);
    EXPECT_EQ(e[0].C, 86);
    auto lines = Canvas.Of("line");
    const Drawn& l = lines.back();
    // Yaw 90 points east: from 1.1 to 5 ring radii right of the object (6.283 falls just
    // short of two pi, so 5.5 pixels round down).
    EXPECT_EQ(l.A, 80 + 5);
    EXPECT_EQ(l.B, 120);
    EXPECT_EQ(l.C, 80 + 25);
    EXPECT_EQ(l.D, 120);
    EXPECT_EQ(l.PenWidth, 2);
}

TEST_F(MapPaint, CurrentElementAlsoMultiselectedIsMagenta) {
    // Sector 0 is current from the start, so listing it makes it both current and multiselected.
    W.Doc().SCMultiSel().AddSector(0);
    Paint();
    V runs = Runs(Canvas.Calls);
    EXPECT_EQ(runs.back(), "ellipse magenta");
    EXPECT_EQ(runs[runs.size() - 2], "line magenta");

    W.Doc().SetMode(TMapMode::Object);
    W.Doc().OBMultiSel().AddObject(0);
    Paint();
    EXPECT_EQ(Name(Canvas.Of("ellipse").back().Pen), "magenta");
}

TEST_F(MapPaint, ObjectsWithoutAValidSectorShowOnEveryLayer) {
    W.Doc().EditedLevel().Objects[1].Sector = 99; // stale index
    // Gives the centre x of each gray mark of one kind, in drawing order. At zoom 1 a mark's
    // radius is 3, so the object at pixel 80 has its left edge at 77 and 3 is added back.
    auto marks = [&](const char* op) {
        std::vector<int> xs;
        for (const Drawn& d : Canvas.Of(op))
            if (Name(d.Pen) == "gray") xs.push_back(d.A + 3);
        return xs;
    };
    Paint();
    EXPECT_EQ(marks("ellipse"), (std::vector<int>{SX(-20), SX(-20), SX(50)}));
    W.View().SetLayer(2);
    Paint();
    // Object 0 drops out because its sector is on layer 1; the stale index and the -1 belong to no
    // layer and stay visible.
    EXPECT_EQ(marks("ellipse"), (std::vector<int>{SX(-20), SX(50)}));
    W.Doc().EditedLevel().Objects[1].Sector = 2;
    W.Doc().SetMode(TMapMode::Object);
    Paint();
    EXPECT_EQ(marks("rect"), (std::vector<int>{SX(-20), SX(50)}));

    // Without object shadow the other modes show no objects at all.
    W.Doc().SetMode(TMapMode::Sector);
    W.View().ToggleObjectShadow();
    Paint();
    EXPECT_TRUE(marks("ellipse").empty());
}

TEST_F(MapPaint, UncheckedShadowLayerIsHiddenUnlessCurrent) {
    dwtest::AddSquare(W.Doc().EditedLevel(), 60, 60, 10, -1);
    dwtest::AddSquare(W.Doc().EditedLevel(), 60, -80, 10, 12);
    // The new sectors lie on layers -1 and 12, outside the range 1 to 2 that SetUp builds, so the
    // limits are computed again before painting.
    W.Doc().EditedLevel().ComputeLimits();
    auto grayLines = [&] {
        int n = 0;
        for (const Drawn& d : Canvas.Of("line")) n += Name(d.Pen) == "gray";
        return n;
    };
    Paint();
    // Three squares of four walls each; unchecking layer -1 below takes four of them away.
    EXPECT_EQ(grayLines(), 12); // layers 2, -1 and 12
    W.View().ToggleShadowLayer(-1);
    Paint();
    EXPECT_EQ(grayLines(), 8);
    // Layer -1 is still unchecked here, yet as the current layer it must draw its four walls in
    // lime.
    W.View().SetLayer(-1);
    Paint();
    int lime = 0;
    for (const Drawn& d : Canvas.Of("line")) lime += Name(d.Pen) == "lime";
    EXPECT_EQ(lime, 4);
    W.View().ToggleShadow();
    W.View().SetLayer(1);
    Paint();
    EXPECT_EQ(grayLines(), 0);
}

TEST_F(MapPaint, FeedbackInExclusiveOrEndsInCopyMode) {
    W.Doc().SCMultiSel().AddSector(1);
    Canvas.Calls.clear();
    W.Painter().PaintMultiSelection(true);
    W.Painter().PaintSelection(true);
    // Called on their own, the two passes draw just the feedback, without a clear or any walls
    // beneath it.
    EXPECT_EQ(Runs(Canvas.Calls), (V{"line white xor", "line red xor", "ellipse red xor"}));
    Canvas.Calls.clear();
    W.Painter().PaintSelection(false);
    // The pen mode stays set on the canvas between calls, so an exclusive-or left behind by the
    // passes above would show in the first stroke here.
    EXPECT_EQ(Canvas.Calls.front().Mode, TPenMode::Copy);
}

TEST_F(MapPaint, WallTickPointsInsideItsSector) {
    W.Doc().SetMode(TMapMode::Wall);
    W.Doc().SetCurSC(0);
    W.Doc().SetCurWL(0); // (-40, -40) to (-40, -10): inside lies east
    Paint();
    const Drawn tick = Canvas.Of("line").back(); // a copy: Of answers a vector of its own
    EXPECT_EQ(tick.A, SX(-40));
    EXPECT_EQ(tick.B, SY(-25));
    // The tick starts at the wall's middle, z = (-40 - 10) / 2 = -25, and runs 7.5 units to the
    // east, a quarter of the wall's length of 30.
    EXPECT_EQ(tick.C, SX(-40 + 7.5));
    EXPECT_EQ(tick.D, SY(-25));
}

TEST_F(MapPaint, ErrorsBecomeWarningsAndPaintingGoesOn) {
    // A square has vertices 0 to 3, so index 7 cannot be resolved when this wall is drawn.
    W.Doc().EditedLevel().Sectors[0].Walls[1].V2 = 7;
    // The current sector moves off the broken one; otherwise painting the selection would run into
    // the bad index too, and the log is expected to hold one line.
    W.Doc().SetCurSC(1);
    Ctx.Log.Clear();
    Paint();
    ASSERT_EQ(Ctx.Log.Lines().size(), 1u);
    EXPECT_EQ(Ctx.Log.Lines().front(), "Warning: Vertex index is out of bounds: 7");
    // The sector of the current layer after the broken one, and the selection, still drawn.
    V runs = Runs(Canvas.Calls);
    EXPECT_NE(std::find(runs.begin(), runs.end(), "line purple"), runs.end());
    EXPECT_EQ(Canvas.Calls.back().Op, "ellipse");
}

TEST_F(MapPaint, GridPointsReachOneStepBeyondEachEdge) {
    W.View().ToggleGrid();
    // The first multiples of 64 past the edges at -100 and 100 are -128 and 128, and one step
    // further lies 192. That makes 3 + 1 + 3 = 7 values on each axis and 49 points.
    W.View().SetGrid(64);
    Paint();
    auto px = Canvas.Of("pixel");
    // Map -100..100 is on screen: x and z from -192 to 192, seven each.
    ASSERT_EQ(px.size(), 49u);
    EXPECT_EQ(px.front().A, SX(-192));
    EXPECT_EQ(px.front().B, SY(-192));
    EXPECT_EQ(px.back().A, SX(192));
    EXPECT_EQ(px.back().B, SY(192));
}

TEST_F(MapPaint, FineGridFarOutSetsEachPixelOnce) {
    W.View().ToggleGrid();
    W.View().SetGrid(0.25);
    // At this zoom a grid step is 0.25 * 0.05 = 0.0125 pixels, so 80 grid points share one pixel
    // along each axis. Drawing them one by one would take some 16000 steps per axis for the 4000
    // map units in view.
    W.View().SetZoom(0.05);
    Paint();
    auto px = Canvas.Of("pixel");
    // The upper bound leaves room for one pixel beyond each edge of the 200-pixel view; the lower
    // one demands that no pixel inside it is skipped.
    EXPECT_LE(px.size(), 202u * 202u);
    EXPECT_GE(px.size(), 200u * 200u);
}

TEST_F(MapPaint, InterruptedPaintStillDrawsTheSelection) {
    W.Painter().SetInterruptible(true);
    // Pending stands for input that is waiting, which makes an interruptible paint give up its
    // walls, objects and marks.
    Form.Pending = true;
    W.Doc().SCMultiSel().AddSector(2);
    Paint();
    // Sector 2 is on another layer and its white outline still appears, so the multiselection is
    // painted whatever the current layer.
    EXPECT_EQ(Runs(Canvas.Calls), (V{"clear black", "line white", "line red", "ellipse red"}));
    // Pending is still set, so a full frame now shows that it is ignored when the painter is not
    // interruptible.
    W.Painter().SetInterruptible(false);
    Paint();
    EXPECT_GT(Canvas.Of("line").size(), 12u);
}

TEST_F(MapPaint, MapTypesFillSectorsByTheirRule) {
    W.Doc().EditedLevel().Sectors[0].Ambient = 10; // (6 * 10 + 32) = 92
    W.Doc().EditedLevel().Sectors[1].Ambient = 40; // 272 mod 256 = 16
    W.View().SetMapType(TMapType::Lights);
    Paint();
    auto fills = Canvas.Of("fill");
    // Sector 2 is on layer 2 and gets no fill; only sectors of the current layer do.
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].Brush, (TColor{92, 92, 92}));
    EXPECT_EQ(fills[1].Brush, (TColor{16, 16, 16}));
    // Call 0 is the clear, so the first fill follows it directly.
    EXPECT_EQ(Canvas.Calls[1].Op, "fill"); // under everything else

    // The number shifted up to bit 18 chooses the colour: 2 gives yellow and 3 gives red.
    W.Doc().EditedLevel().Sectors[0].Flags = 2u << 18;
    W.Doc().EditedLevel().Sectors[1].Flags = 3u << 18;
    W.View().SetMapType(TMapType::Damage);
    Paint();
    fills = Canvas.Of("fill");
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(Name(fills[0].Brush), "yellow");
    EXPECT_EQ(Name(fills[1].Brush), "red");

    // The two values differ only in bit 0x80: the sector that has it is filled aqua, the other
    // gray.
    W.Doc().EditedLevel().Sectors[0].Flags = 0x81;
    W.Doc().EditedLevel().Sectors[1].Flags = 0x01;
    W.View().SetMapType(TMapType::SkiesPits);
    Paint();
    fills = Canvas.Of("fill");
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(Name(fills[0].Brush), "aqua");
    EXPECT_EQ(Name(fills[1].Brush), "gray");

    W.Doc().SetMode(TMapMode::Vertex);
    Paint();
    EXPECT_TRUE(Canvas.Of("fill").empty());
}

TEST_F(MapPaint, SectorWithAHoleFillsAsTwoRings) {
    // An outer square and an inner one wound the other way, walls in any order.
    auto& s = W.Doc().EditedLevel().Sectors[0];
    const double inner[4][2] = {{-30, -30}, {-20, -30}, {-20, -20}, {-30, -20}};
    for (auto& p : inner) {
        auto v = W.Doc().EditedLevel().NewVertex();
        v->X = p[0];
        v->Z = p[1];
        s.Vertices.Add(std::move(v));
    }
    for (int i = 0; i < 4; ++i) {
        auto w = W.Doc().EditedLevel().NewWall();
        // The outer square holds vertices 0 to 3, so the inner ring uses 4 to 7; the modulo closes
        // it with a last wall from 7 back to 4.
        w->V1 = 4 + i;
        w->V2 = 4 + (i + 1) % 4;
        // Inserting at the front leaves the inner walls in reverse order ahead of the outer ones,
        // so the rings can only be found by following the vertex indices, not the order of the
        // list.
        s.Walls.Insert(0, std::move(w));
    }
    s.Ambient = 1;
    W.View().SetMapType(TMapType::Lights);
    Paint();
    // For a fill the recording holds the number of rings in A.
    EXPECT_EQ(Canvas.Of("fill")[0].A, 2);
}

TEST_F(MapPaint, DifficultyFilterUsesFlags2Bits) {
    W.Doc().EditedLevel().Objects[0].Flags2 = OF2_EASY;
    W.Doc().EditedLevel().Objects[2].Flags2 = OF2_HARD;
    // Only gray rectangles count, which leaves out the red ring of the current object. Object 1
    // never shows here, being in a sector of layer 2, so All gives two: objects 0 and 2.
    auto count = [&] {
        int n = 0;
        for (const Drawn& d : Canvas.Of("rect")) n += Name(d.Pen) == "gray";
        return n;
    };
    W.Doc().SetMode(TMapMode::Object);
    W.View().SetDifficulty(TDifficulty::Easy);
    Paint();
    EXPECT_EQ(count(), 1);
    W.View().SetDifficulty(TDifficulty::Med);
    Paint();
    EXPECT_EQ(count(), 0);
    W.View().SetDifficulty(TDifficulty::Hard);
    Paint();
    EXPECT_EQ(count(), 1);
    W.View().SetDifficulty(TDifficulty::All);
    Paint();
    EXPECT_EQ(count(), 2);
}

TEST_F(MapPaint, NothingIsDrawnWithoutALevel) {
    W.Doc().SetLoaded(false);
    Paint();
    EXPECT_EQ(Runs(Canvas.Calls), (V{"clear black"}));
}

TEST_F(MapPaint, SaveMapAsBmpPaintsThenSaves) {
    W.SaveMapBitmap(); // cancelled
    EXPECT_TRUE(Canvas.Of("save").empty());
    ASSERT_EQ(Prompts.FileDialogs.size(), 1u);
    EXPECT_EQ(Prompts.FileDialogs[0].Title, "Save Map As BMP");
    EXPECT_EQ(Prompts.FileDialogs[0].Filter, "Windows BMP (*.BMP)|*.BMP");
    EXPECT_TRUE(Prompts.FileDialogs[0].OverwritePrompt);

    Prompts.SaveFiles.emplace_back("map.bmp");
    Canvas.Calls.clear();
    W.SaveMapBitmap();
    // Checked first because front and back on an empty recording would be undefined.
    ASSERT_FALSE(Canvas.Calls.empty());
    EXPECT_EQ(Canvas.Calls.front().Op, "clear");
    EXPECT_EQ(Canvas.Calls.back().Op, "save");
    EXPECT_EQ(Canvas.Calls.back().Text, "map.bmp");
}

TEST_F(MapPaint, MovedAndChangedGeometryIsPaintedWhereItIsNow) {
    // Counts lime lines that start and end in pixel column x, which are the vertical walls
    // standing there. Sector 1 is secret, but its walls are drawn lime before the purple, so they
    // are found as well.
    auto limeAt = [&](int x) {
        int n = 0;
        for (const Drawn& d : Canvas.Of("line")) n += Name(d.Pen) == "lime" && d.A == x && d.C == x;
        return n;
    };
    Paint();
    ASSERT_EQ(limeAt(SX(10)), 1); // sector 1's west wall
    // A drag of the multiselection: the next paint shows it moved.
    W.Doc().SCMultiSel().AddSector(1);
    W.MouseDown(TMouseButton::Left, ssCtrl | ssLeft, SX(0), SY(0));
    W.MouseMove(ssCtrl | ssLeft, SX(5), SY(0));
    Canvas.Calls.clear();
    // The drag asks for the repaint itself; the direct change to the vertices further down needs
    // the call to Repaint.
    W.PaintIfNeeded();
    EXPECT_EQ(limeAt(SX(10)), 0);
    EXPECT_EQ(limeAt(SX(15)), 1);
    W.MouseUp(TMouseButton::Left, ssCtrl, SX(5), SY(0));

    // Any other change to the level is painted after a repaint is asked for.
    W.Doc().EditedLevel().Sectors[1].Vertices[0].X = 12;
    // Vertices 0 and 1 are the two ends of the west wall, so both must move for it to stay
    // vertical and be counted.
    W.Doc().EditedLevel().Sectors[1].Vertices[1].X = 12;
    W.Repaint();
    Canvas.Calls.clear();
    W.PaintIfNeeded();
    EXPECT_EQ(limeAt(SX(12)), 1);
}

TEST_F(MapPaint, SectorsWhollyOffTheViewDrawNothing) {
    dwtest::AddSquare(W.Doc().EditedLevel(), 500, 500, 10);
    dwtest::AddSquare(W.Doc().EditedLevel(), 90, 90, 30); // straddles the corner
    auto s = W.Doc().EditedLevel().NewSector();           // off the view and broken
    auto v = W.Doc().EditedLevel().NewVertex();
    v->X = 900;
    s->Vertices.Add(std::move(v));
    auto w = W.Doc().EditedLevel().NewWall();
    // The sector has a single vertex, so index 3 does not exist.
    w->V2 = 3;
    s->Walls.Add(std::move(w));
    W.Doc().EditedLevel().Sectors.Add(std::move(s));
    Ctx.Log.Clear();
    Paint();
    int far = 0, corner = 0;
    for (const Drawn& d : Canvas.Of("line")) {
        far += d.A >= SX(500) || d.C >= SX(500);
        // Whole sectors are left out, not single walls: the square from 90 to 120 reaches into the
        // view, so its east wall at 120 is drawn although it lies outside. North, east and south
        // wall touch x = 120, which makes three; the west wall at 90 does not.
        corner += d.A == SX(120) || d.C == SX(120);
    }
    EXPECT_EQ(far, 0);
    EXPECT_EQ(corner, 3);
    EXPECT_EQ(Ctx.Log.Lines().size(), 1u); // the broken one still reports
}
