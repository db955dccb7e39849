// Dragging sectors: the window moves them as TranslateSectors does, and the picture painted from
// its refreshed cache is the one a paint from scratch gives.
#include "map_fixture.h"

#include "model/adjoins.h"
#include "model/transform.h"

#include <sstream>

using namespace dw;
using dwtest::Drawn;
using dwtest::MapTest;

namespace {

// A row of squares 0..3 adjoined side by side, a square 4 stacked on square 1 on another layer
// (the walls of 0 and 2 it faces take second adjoins) and a loose square 5; a stale mark on square 5.
// With broken, square 2 has a wall naming a vertex it lacks.
void Build(TMessageLog& log, TLevel& l, bool broken = false) {
    for (int i = 0; i < 4; ++i) dwtest::AddSquare(l, 16.0 * i, 0, 16);
    dwtest::AddSquare(l, 16, 0, 16, 2);
    dwtest::AddSquare(l, 0, 40, 16);
    for (int sc = 0; sc < l.Sectors.Count(); ++sc)
        for (int wl = 0; wl < l.Sectors[sc].Walls.Count(); ++wl) MakeAdjoin(log, l, sc, wl);
    l.Sectors[5].Vertices[2].Mark = 7;
    if (broken) l.Sectors[2].Walls[1].V2 = 9;
}

std::string Positions(const TLevel& l) {
    std::ostringstream o;
    for (const TSector& s : l.Sectors) {
        for (const TVertex& v : s.Vertices) o << v.X << ',' << v.Z << ',' << v.Mark << ' ';
        o << '\n';
    }
    return o.str();
}

std::vector<std::string> Picture(const std::vector<Drawn>& calls) {
    std::vector<std::string> r;
    for (const Drawn& d : calls) {
        std::ostringstream o;
        o << d.Op << ' ' << d.A << ' ' << d.B << ' ' << d.C << ' ' << d.D << ' ' << int(d.Pen.R) << ' ' << int(d.Pen.G)
          << ' ' << int(d.Pen.B) << ' ' << int(d.Brush.R) << ' ' << int(d.Brush.G) << ' ' << int(d.Brush.B) << ' '
          << d.PenWidth << ' ' << int(d.Mode) << ' ' << int(d.BrushStyle);
        r.push_back(o.str());
    }
    return r;
}

} // namespace

class MapDrag : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        Build(Ctx.Log, W.Doc().EditedLevel());
        Load();
    }
    void Step(int x) { W.MouseMove(ssCtrl | ssLeft, x, SY(0)); }
};

TEST_F(MapDrag, FixtureHasBothKindsOfAdjoin) {
    // Squares 0 and 2 face both 1 and 4 across their shared walls.
    for (int sc : {0, 2}) {
        int second = 0;
        for (const TWall& w : W.Doc().EditedLevel().Sectors[sc].Walls) second += w.DAdjoin != -1;
        EXPECT_EQ(second, 1) << sc;
    }
}

// The selection and the current sector, which may be listed already or not.
TEST_F(MapDrag, MovesAndMarksAsTranslateSectors) {
    struct Case {
        std::vector<int> Selected;
        int Current;
    };
    for (const Case& c : {Case{{}, 1}, Case{{0, 2}, 3}, Case{{2, 0}, 0}, Case{{4}, 5}}) {
        W.Doc().EditedLevel().Clear();
        Build(Ctx.Log, W.Doc().EditedLevel());
        W.Doc().SCMultiSel().Clear();
        for (int sc : c.Selected) W.Doc().SCMultiSel().AddSector(sc);
        W.Doc().SetCurSC(c.Current);
        TLevel ref;
        Build(Ctx.Log, ref);
        TMultiSelection m = W.Doc().SCMultiSel();
        m.AddSector(c.Current);
        TranslateSectors(ref, m, 3, 0);

        W.PaintNow();
        W.MouseDown(TMouseButton::Left, ssCtrl | ssLeft, SX(0), SY(0));
        Step(SX(3));
        W.MouseUp(TMouseButton::Left, ssCtrl, SX(3), SY(0));
        EXPECT_EQ(Positions(W.Doc().Level()), Positions(ref)) << "current " << c.Current;
    }
}

TEST_F(MapDrag, BadVertexStopsTheMoveWithTheSameMarks) {
    W.Doc().EditedLevel().Clear();
    Build(Ctx.Log, W.Doc().EditedLevel(), true);
    TLevel ref;
    Build(Ctx.Log, ref, true);
    W.Doc().SCMultiSel().AddSector(0);
    W.Doc().SCMultiSel().AddSector(2);
    W.Doc().SetCurSC(3);
    TMultiSelection m = W.Doc().SCMultiSel();
    m.AddSector(3);
    EXPECT_THROW(TranslateSectors(ref, m, 3, 0), EListError);
    W.MouseDown(TMouseButton::Left, ssCtrl | ssLeft, SX(0), SY(0));
    EXPECT_THROW(Step(SX(3)), EListError);
    EXPECT_EQ(Positions(W.Doc().Level()), Positions(ref));
}

// Each step painted from the refreshed cache, and once two steps before a paint. Square 4 alone
// reaches square 1 only through the second adjoin of the wall it faces.
TEST_F(MapDrag, PaintAfterStepsEqualsAFreshPaint) {
    W.View().SetZoom(2);
    W.PaintNow();
    const std::vector<std::string> before = Picture(Canvas.Calls);
    W.MouseDown(TMouseButton::Left, ssCtrl | ssLeft, SX(0), SY(0));
    struct Case {
        std::vector<int> Selected;
        int Current;
        std::vector<int> Steps;
    };
    for (const Case& c : {Case{{0}, 4, {5}}, Case{{}, 4, {9}}, Case{{2}, 5, {14, 4}}}) {
        W.Doc().SCMultiSel().Clear();
        for (int sc : c.Selected) W.Doc().SCMultiSel().AddSector(sc);
        W.Doc().SetCurSC(c.Current);
        for (int x : c.Steps) Step(SX(x));
        Canvas.Calls.clear();
        W.PaintIfNeeded();
        const std::vector<std::string> stepped = Picture(Canvas.Calls);
        Paint();
        EXPECT_EQ(stepped, Picture(Canvas.Calls)) << "current " << c.Current;
        EXPECT_NE(stepped, before);
    }
    W.MouseUp(TMouseButton::Left, ssCtrl, SX(4), SY(0));
}

// Each step leaves only its own vertices marked, as TranslateSectors does on every step, also
// when the selection changes between steps and when an edit left a mark behind.
TEST_F(MapDrag, StepsLeaveTheMarksOfTranslateSectors) {
    TLevel ref;
    Build(Ctx.Log, ref);
    W.PaintNow();
    W.MouseDown(TMouseButton::Left, ssCtrl | ssLeft, SX(0), SY(0));
    struct Case {
        std::vector<int> Selected;
        int Current;
        int StrayMark; // a vertex of square 3 marked by an edit before the step, or -1
    };
    int x = 0;
    for (const Case& c : {Case{{0, 2}, 1, -1}, Case{{4}, 4, -1}, Case{{}, 3, -1}, Case{{5}, 0, -1}, Case{{1}, 1, 2}}) {
        if (c.StrayMark >= 0) {
            W.Doc().EditedLevel().Sectors[3].Vertices[c.StrayMark].Mark = 3;
            ref.Sectors[3].Vertices[c.StrayMark].Mark = 3;
            W.Repaint();
        }
        W.Doc().SCMultiSel().Clear();
        for (int sc : c.Selected) W.Doc().SCMultiSel().AddSector(sc);
        W.Doc().SetCurSC(c.Current);
        TMultiSelection m = W.Doc().SCMultiSel();
        m.AddSector(c.Current);
        TranslateSectors(ref, m, 2, 0);
        x += 2;
        Step(SX(x));
        W.PaintIfNeeded();
        EXPECT_EQ(Positions(W.Doc().Level()), Positions(ref)) << "current " << c.Current;
    }
    W.MouseUp(TMouseButton::Left, ssCtrl, SX(x), SY(0));
}
