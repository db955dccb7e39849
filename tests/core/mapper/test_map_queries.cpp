// Clicks go through the level index of the map window: after an edit they select what the
// full scans give on the edited level, never what the level was before.
#include "map_fixture.h"

#include "model/geometry.h"

using namespace dw;
using dwtest::MapTest;

namespace {

class MapQueries : public MapTest {
protected:
    // Nine adjoining squares of side 16 from (-24, -24), sector r * 3 + c, on layer 1, and a
    // square on layer 2 over the middle one.
    void SetUp() override {
        MapTest::SetUp();
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) dwtest::AddSquare(W.Doc().EditedLevel(), -24 + 16 * c, -24 + 16 * r, 16);
        dwtest::AddSquare(W.Doc().EditedLevel(), -8, -8, 16, 2);
        Load();
        Paint();
    }

    void Click(double x, double z, TShiftState keys = 0) {
        W.MouseDown(TMouseButton::Left, keys | ssLeft, SX(x), SY(z));
        W.MouseUp(TMouseButton::Left, keys, SX(x), SY(z));
    }

    // A click in each mode at each point selects what the scans give at the clicked map point;
    // Alt clicks step as the scans step.
    void ExpectClicksMatchTheScans(const char* after) {
        const double points[][2] = {{-20, -20}, {0, 0}, {3, 5}, {30, 2}, {-8, 10}, {17, -17}, {8, 8}, {60, 60}};
        for (auto [px, pz] : points) {
            const double x = W.View().ScreenToMapX(SX(px)), z = W.View().ScreenToMapZ(SY(pz));
            SCOPED_TRACE(std::string(after) + " at " + std::to_string(x) + "," + std::to_string(z));
            const int layer = W.View().CurrentLayer();

            W.SetSectorMode();
            int sc = -1; // a plain click skips no sector
            if (!GetSectorAt(W.Doc().EditedLevel(), layer, sc, x, z)) sc = W.Doc().CurSC();
            Click(px, pz);
            EXPECT_EQ(W.Doc().CurSC(), sc);
            GetSectorAt(W.Doc().EditedLevel(), layer, sc, x, z); // an Alt click skips the current one
            Click(px, pz, ssAlt);
            EXPECT_EQ(W.Doc().CurSC(), sc);

            W.SetWallMode();
            sc = W.Doc().CurSC();
            int wl = W.Doc().CurWL();
            GetNearestWall(Ctx.Log, W.Doc().EditedLevel(), layer, x, z, sc, wl);
            Click(px, pz);
            EXPECT_EQ(W.Doc().CurSC(), sc);
            EXPECT_EQ(W.Doc().CurWL(), wl);

            W.SetVertexMode();
            sc = W.Doc().CurSC();
            int vx = W.Doc().CurVX();
            GetNearestVertex(W.Doc().EditedLevel(), layer, x, z, sc, vx);
            Click(px, pz);
            EXPECT_EQ(W.Doc().CurSC(), sc);
            EXPECT_EQ(W.Doc().CurVX(), vx);
            GetNextNearestVertex(W.Doc().EditedLevel(), layer, sc, vx, x, z);
            Click(px, pz, ssAlt);
            EXPECT_EQ(W.Doc().CurSC(), sc);
            EXPECT_EQ(W.Doc().CurVX(), vx);
        }
    }
};

} // namespace

TEST_F(MapQueries, ClicksAfterEditsSelectWhatTheEditedLevelHolds) {
    ExpectClicksMatchTheScans("loaded");
    // A command moves the middle sector away.
    W.SetSectorMode();
    W.Doc().SetCurSC(4);
    W.MoveSelection(40, 16);
    W.PaintIfNeeded();
    W.PrepareQueries(); // as the form does once the picture is shown
    ExpectClicksMatchTheScans("moved");
    // A drag moves it again, repainting only the view between its steps.
    W.SetSectorMode();
    W.Doc().SetCurSC(4);
    W.MouseDown(TMouseButton::Left, ssCtrl | ssLeft, SX(50), SY(20));
    W.MouseMove(ssCtrl | ssLeft, SX(30), SY(10));
    W.PaintIfNeeded();
    W.PrepareQueries(); // between the steps of a drag it readies nothing
    W.MouseMove(ssCtrl | ssLeft, SX(10), SY(-20));
    W.MouseUp(TMouseButton::Left, ssCtrl, SX(10), SY(-20));
    ASSERT_EQ(W.Doc().Level().Sectors[4].Vertices[0].X, -8 + 40 - 40);
    ExpectClicksMatchTheScans("dragged");
    // The first sector goes: every later index shifts down.
    W.SetSectorMode();
    W.Doc().SetCurSC(0);
    W.DeleteSectors();
    ASSERT_EQ(W.Doc().Level().Sectors.Count(), 9);
    W.PaintIfNeeded();
    W.PrepareQueries();
    ExpectClicksMatchTheScans("deleted");
    W.View().SetLayer(2);
    ExpectClicksMatchTheScans("on layer 2");
}
