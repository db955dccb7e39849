// The mouse: clicks, multiselection, dragging with and without snapping, the rubber band,
// the measuring line, and carrying the multiselection across modes.
#include "map_fixture.h"

#include <cmath>

using namespace dw;
using dwtest::MapTest;

class MapMouse : public MapTest {
protected:
    // Sector 0: square (0,0)-(16,16); sector 1: square (40,0)-(56,16); both on layer 1.
    // Object 0 at (8, 8) in sector 0, object 1 at (48, 8) in sector 1.
    void SetUp() override {
        MapTest::SetUp();
        dwtest::AddSquare(W.Doc().EditedLevel(), 0, 0, 16);
        dwtest::AddSquare(W.Doc().EditedLevel(), 40, 0, 16);
        dwtest::AddObject(W.Doc().EditedLevel(), 8, 8, 0);
        dwtest::AddObject(W.Doc().EditedLevel(), 48, 8, 1);
        Load();
    }

    // Press and release at a map point with the keys held.
    void Click(double x, double z, TShiftState keys = 0, TMouseButton b = TMouseButton::Left) {
        TShiftState button = b == TMouseButton::Left ? ssLeft : b == TMouseButton::Right ? ssRight : ssMiddle;
        W.MouseDown(b, keys | button, SX(x), SY(z));
        W.MouseUp(b, keys, SX(x), SY(z));
    }
    void Press(double x, double z, TShiftState keys) { W.MouseDown(TMouseButton::Left, keys | ssLeft, SX(x), SY(z)); }
    void MoveTo(double x, double z, TShiftState held) { W.MouseMove(held, SX(x), SY(z)); }
    void Release(double x, double z, TShiftState keys) { W.MouseUp(TMouseButton::Left, keys, SX(x), SY(z)); }

    const TVertex& Vx(int sc, int vx) { return W.Doc().EditedLevel().Sectors[sc].Vertices[vx]; }
};

TEST_F(MapMouse, ClickSelectsTheCurrentElementOfEachMode) {
    Click(48, 8);
    EXPECT_EQ(W.Doc().CurSC(), 1);
    EXPECT_EQ(Editor.Loads.back(), "SC 1");
    Click(-50, -50); // empty map: the current sector stays
    EXPECT_EQ(W.Doc().CurSC(), 1);

    W.Doc().SetMode(TMapMode::Wall);
    Click(41, 4);
    EXPECT_EQ(W.Doc().CurSC(), 1);
    EXPECT_EQ(W.Doc().CurWL(), 0);
    EXPECT_EQ(Editor.Loads.back(), "WL 1,0");

    W.Doc().SetMode(TMapMode::Vertex);
    Click(15, 17);
    EXPECT_EQ(W.Doc().CurSC(), 0);
    EXPECT_EQ(W.Doc().CurVX(), 2);

    W.Doc().SetMode(TMapMode::Object);
    Click(47, 9);
    EXPECT_EQ(W.Doc().CurOB(), 1);
    EXPECT_EQ(Editor.Loads.back(), "OB 1");
    EXPECT_FALSE(W.Doc().Modified());
}

TEST_F(MapMouse, OtherButtonsAndKeysNeverSelect) {
    Click(48, 8, 0, TMouseButton::Right);
    EXPECT_EQ(W.Doc().CurSC(), 0);
    EXPECT_FALSE(W.Mouse().IsDown());
    Click(48, 8, 0, TMouseButton::Middle);
    Click(48, 8, ssCtrl);
    Click(48, 8, ssShift | ssAlt);
    EXPECT_EQ(W.Doc().CurSC(), 0);
    EXPECT_TRUE(Editor.Loads.empty());
    // A release without a press on the map does nothing.
    Release(48, 8, 0);
    EXPECT_EQ(W.Doc().CurSC(), 0);
}

TEST_F(MapMouse, ShiftClickAppliesTheMultiselectionRule) {
    struct {
        char mode;
        bool before, after;
    } cases[] = {{'T', false, true}, {'T', true, false},  {'+', false, true},
                 {'+', true, true},  {'-', false, false}, {'-', true, false}};
    for (auto c : cases) {
        W.Doc().SCMultiSel().Clear();
        W.Doc().SetCurSC(0);
        if (c.before) W.Doc().SCMultiSel().AddSector(1);
        W.SetMultiSelectionRule(static_cast<TMultiSelectRule>(c.mode)); // the rule by what its panel shows
        Click(48, 8, ssShift);
        EXPECT_EQ(W.Doc().CurSC(), 1) << c.mode; // current whatever the rule
        EXPECT_EQ(W.Doc().SCMultiSel().FindSector(1) >= 0, c.after) << c.mode << c.before;
        EXPECT_EQ(W.Doc().SCMultiSel().Count(), c.after ? 1 : 0);
        EXPECT_EQ(W.PanelMultiText(), c.after ? "1" : "0");
    }
}

TEST_F(MapMouse, MultiselectionModeControls) {
    EXPECT_EQ(W.PanelMultiModeText(), "T");
    W.CycleMultiSelection();
    EXPECT_EQ(W.PanelMultiModeText(), "+");
    W.CycleMultiSelection();
    EXPECT_EQ(W.PanelMultiModeText(), "-");
    W.CycleMultiSelection();
    EXPECT_EQ(W.PanelMultiModeText(), "T");

    W.Doc().SCMultiSel().AddSector(1);
    W.Doc().WLMultiSel().AddWall(0, 1);
    W.Doc().OBMultiSel().AddObject(0);
    W.ClearMultiSelectionOfLevel();
    EXPECT_TRUE(W.Doc().SCMultiSel().Empty());
    EXPECT_TRUE(W.Doc().WLMultiSel().Empty());
    EXPECT_TRUE(W.Doc().OBMultiSel().Empty());
    EXPECT_EQ(W.PanelMultiText(), "0");
    EXPECT_EQ(Editor.Loads.back(), "SC 0");
}

TEST_F(MapMouse, GridDragJumpsOntoTheGridThenMovesInGridSteps) {
    W.Doc().EditedLevel().Sectors.Clear();
    dwtest::AddSquare(W.Doc().EditedLevel(), 3, 3, 16);
    W.View().ToggleGrid();
    Press(10, 10, ssCtrl);
    // The pointer keeps 7 units from vertex 0's first place; the sector lands on the grid.
    struct {
        double pointer, vertex;
    } steps[] = {{9, 0}, {13, 8}, {17, 8}, {21, 16}, {6, 0}};
    for (auto s : steps) {
        MoveTo(s.pointer, s.pointer, ssCtrl | ssLeft);
        EXPECT_EQ(Vx(0, 0).X, s.vertex) << s.pointer;
        EXPECT_EQ(Vx(0, 0).Z, s.vertex) << s.pointer;
        EXPECT_EQ(Vx(0, 2).X, s.vertex + 16);
    }
    int loads = static_cast<int>(Editor.Loads.size());
    Release(6, 6, ssCtrl);
    EXPECT_TRUE(W.Doc().Modified());
    EXPECT_FALSE(W.Mouse().Dragged());
    EXPECT_EQ(static_cast<int>(Editor.Loads.size()), loads + 1); // refreshed, not clicked
}

TEST_F(MapMouse, DragMovesTheCurrentElementWithTheMultiselection) {
    Press(8, 8, ssCtrl);
    MoveTo(10, 5, ssCtrl | ssLeft);
    EXPECT_EQ(Vx(0, 0).X, 2);
    EXPECT_EQ(Vx(0, 0).Z, -3);
    EXPECT_EQ(Vx(1, 0).X, 40); // not selected
    MoveTo(11, 5, ssCtrl | ssLeft);
    EXPECT_EQ(Vx(0, 0).X, 3);
    Release(11, 5, ssCtrl);

    W.Doc().SCMultiSel().AddSector(1);
    const std::string before = W.Doc().SCMultiSel().Strings(0);
    Press(0, 0, ssCtrl);
    MoveTo(-4, 2, ssCtrl | ssLeft);
    EXPECT_EQ(Vx(0, 0).X, -1);
    EXPECT_EQ(Vx(1, 0).X, 36);
    EXPECT_EQ(Vx(1, 0).Z, 2);
    Release(-4, 2, ssCtrl);
    ASSERT_EQ(W.Doc().SCMultiSel().Count(), 1);
    EXPECT_EQ(W.Doc().SCMultiSel().Strings(0), before);

    // Objects: the multiselection and the current one, which is not in it.
    W.Doc().SetMode(TMapMode::Object);
    W.Doc().OBMultiSel().AddObject(1);
    Press(8, 8, ssCtrl);
    MoveTo(9, 8, ssCtrl | ssLeft);
    EXPECT_EQ(W.Doc().Level().Objects[0].X, 9);
    EXPECT_EQ(W.Doc().Level().Objects[1].X, 49);
}

TEST_F(MapMouse, SnapDragPutsTheVertexOnTheNearestOne) {
    W.Doc().SetMode(TMapMode::Vertex);
    W.Doc().SetCurSC(0);
    W.Doc().SetCurVX(0);
    Press(0, 0, ssCtrl | ssShift);
    MoveTo(1, 1, ssCtrl | ssShift | ssLeft); // nearest is the vertex itself
    EXPECT_EQ(Vx(0, 0).X, 0);
    EXPECT_FALSE(W.Doc().Modified());
    MoveTo(39, 1, ssCtrl | ssShift | ssLeft);
    EXPECT_EQ(Vx(0, 0).X, 40);
    EXPECT_EQ(Vx(0, 0).Z, 0);
    EXPECT_EQ(Vx(0, 1).X, 0); // the other corners stay
    Release(39, 1, ssCtrl | ssShift);

    // Object mode snaps onto another object, never onto itself.
    W.Doc().SetMode(TMapMode::Object);
    W.Doc().SetCurOB(0);
    Press(8, 8, ssCtrl | ssShift);
    MoveTo(9, 9, ssCtrl | ssShift | ssLeft);
    EXPECT_EQ(W.Doc().Level().Objects[0].X, 8);
    MoveTo(45, 9, ssCtrl | ssShift | ssLeft);
    EXPECT_EQ(W.Doc().Level().Objects[0].X, 48);
    EXPECT_EQ(W.Doc().Level().Objects[0].Z, 8);
}

TEST_F(MapMouse, OnlyTheExactModifierSetsAct) {
    TShiftState sets[] = {ssCtrl | ssAlt | ssShift | ssLeft, ssCtrl | ssLeft | ssRight, ssCtrl, ssShift | ssLeft,
                          ssAlt | ssShift | ssLeft};
    for (TShiftState s : sets) {
        Press(8, 8, s & ssKeys);
        MoveTo(12, 12, s);
        EXPECT_EQ(Vx(0, 0).X, 0);
        EXPECT_FALSE(W.Mouse().RubberBandShown());
        EXPECT_FALSE(W.Mouse().MeasureShown());
        W.MouseUp(TMouseButton::Left, ssCtrl, SX(12), SY(12));
    }
}

TEST_F(MapMouse, DraggedObjectsTakeTheSectorTheyLandIn) {
    W.Doc().SetMode(TMapMode::Object);
    Press(8, 8, ssCtrl);
    MoveTo(48, 4, ssCtrl | ssLeft);
    Release(48, 4, ssCtrl);
    EXPECT_EQ(W.Doc().Level().Objects[0].Sector, 1);
    EXPECT_EQ(W.PanelText(), "1 OBJECT(S) LAYERED");

    // The current object listed in the multiselection as well is counted once.
    W.Doc().OBMultiSel().AddObject(W.Doc().CurOB());
    W.LayerSelectedObjects();
    EXPECT_EQ(W.PanelText(), "1 OBJECT(S) LAYERED");
}

TEST_F(MapMouse, RubberBandTakesWallsWithBothEndsInside) {
    W.Doc().SetMode(TMapMode::Wall);
    Press(-2, -2, ssAlt);
    MoveTo(5, 10, ssAlt | ssLeft);
    MoveTo(5, 20, ssAlt | ssLeft); // holds (0,0) and (0,16) but no other corner
    Release(5, 20, ssAlt);
    ASSERT_EQ(W.Doc().WLMultiSel().Count(), 1);
    EXPECT_EQ(W.Doc().WLMultiSel().FindWall(0, 0), 0);
    EXPECT_FALSE(W.Mouse().RubberBandShown());
    EXPECT_EQ(W.PanelMultiText(), "1");

    // Each rectangle is erased by drawing it again.
    auto f = Canvas.Of("focus");
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f[0].A, f[1].A);
    EXPECT_EQ(f[0].D, f[1].D);
    EXPECT_EQ(f[2].D, f[3].D);
    EXPECT_EQ(f[2].A, SX(-2));
    EXPECT_EQ(f[2].B, SY(20));
    EXPECT_EQ(f[2].C, SX(5));
    EXPECT_EQ(f[2].D, SY(-2));

    // Sector mode with the same band: no sector lies wholly inside.
    W.Doc().SetMode(TMapMode::Sector);
    Press(-2, -2, ssAlt);
    MoveTo(5, 20, ssAlt | ssLeft);
    Release(5, 20, ssAlt);
    EXPECT_TRUE(W.Doc().SCMultiSel().Empty());
    auto band = [&] {
        Press(-2, -2, ssAlt);
        MoveTo(20, 20, ssAlt | ssLeft);
        Release(20, 20, ssAlt);
    };
    band();
    EXPECT_EQ(W.Doc().SCMultiSel().FindSector(0), 0);
    // The rule applies to the band: Add keeps what is listed, Toggle (the default) takes it off.
    W.SetMultiSelectionRule(TMultiSelectRule::Add);
    band();
    EXPECT_EQ(W.Doc().SCMultiSel().Count(), 1);
    W.SetMultiSelectionRule(TMultiSelectRule::Toggle);
    band();
    EXPECT_TRUE(W.Doc().SCMultiSel().Empty());
}

TEST_F(MapMouse, RubberBandSkipsOtherLayersWithoutShadow) {
    dwtest::AddSquare(W.Doc().EditedLevel(), 0, 0, 4, 2);
    W.Doc().SetMode(TMapMode::Vertex);
    Press(-1, -1, ssAlt);
    MoveTo(5, 5, ssAlt | ssLeft);
    Release(5, 5, ssAlt);
    EXPECT_EQ(W.Doc().VXMultiSel().Count(), 5); // (0,0) of sector 0 and four corners of sector 2
    W.ClearMultiSelection();
    W.View().ToggleShadow();
    Press(-1, -1, ssAlt);
    MoveTo(5, 5, ssAlt | ssLeft);
    Release(5, 5, ssAlt);
    EXPECT_EQ(W.Doc().VXMultiSel().Count(), 1);
}

TEST_F(MapMouse, MeasuringLineShowsDistanceAndAngles) {
    struct {
        double x, z;
        const char* text;
    } cases[] = {{1, 1, "Distance =  1.414   Angle = 45.00   DFAngle = 45.00"},
                 {-1, 0, "Distance =  1.000   Angle = 180.00   DFAngle = 270.00"},
                 {0, -1, "Distance =  1.000   Angle = 270.00   DFAngle = 180.00"},
                 {0, 3, "Distance =  3.000   Angle = 90.00   DFAngle =  0.00"},
                 {2, 0, "Distance =  2.000   Angle =  0.00   DFAngle = 90.00"},
                 {1, -1, "Distance =  1.414   Angle = 315.00   DFAngle = 135.00"},
                 {-1, -1, "Distance =  1.414   Angle = 225.00   DFAngle = 225.00"},
                 {-1, 1, "Distance =  1.414   Angle = 135.00   DFAngle = 315.00"}};
    W.PaintNow();
    for (auto c : cases) {
        Canvas.Calls.clear();
        Press(0, 0, ssAlt | ssCtrl);
        MoveTo(c.x, c.z, ssAlt | ssCtrl | ssLeft);
        EXPECT_EQ(W.PanelText(), c.text);
        Release(c.x, c.z, ssAlt | ssCtrl);
        EXPECT_EQ(W.PanelText(), "");
        EXPECT_FALSE(W.Mouse().MeasureShown());
        // Drawn and erased by exclusive-or.
        auto lines = Canvas.Of("line");
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].Mode, TPenMode::Xor);
        EXPECT_EQ(lines[1].Mode, TPenMode::Xor);
        EXPECT_EQ(lines[1].C, lines[0].C);
    }
    EXPECT_EQ(W.Doc().CurSC(), 0);
}

TEST_F(MapMouse, AltClickStepsThroughOverlappingSectors) {
    dwtest::AddSquare(W.Doc().EditedLevel(), 0, 0, 16); // sector 2 on top of sector 0
    Click(8, 8, ssAlt);
    EXPECT_EQ(W.Doc().CurSC(), 2);
    Click(8, 8, ssAlt);
    EXPECT_EQ(W.Doc().CurSC(), 0);

    // Coincident corners of neighbouring sectors.
    W.Doc().EditedLevel().Sectors.Delete(2);
    dwtest::AddSquare(W.Doc().EditedLevel(), 16, 0, 8); // its vertex 0 is sector 0's vertex 3
    W.Doc().SetMode(TMapMode::Vertex);
    W.Doc().SetCurSC(0);
    W.Doc().SetCurVX(3);
    Click(16, 0, ssAlt);
    EXPECT_EQ(W.Doc().CurSC(), 2);
    EXPECT_EQ(W.Doc().CurVX(), 0);
    EXPECT_EQ(Editor.Loads.back(), "VX 2,0");
    Click(16, 0, ssAlt);
    EXPECT_EQ(W.Doc().CurSC(), 0);
    EXPECT_EQ(W.Doc().CurVX(), 3);
}

TEST_F(MapMouse, ExclusiveOrDragDrawsAndErasesFeedback) {
    W.Mouse().SetXorDrag(true);
    W.PaintNow();
    Canvas.Calls.clear();
    Press(8, 8, ssCtrl);
    MoveTo(9, 8, ssCtrl | ssLeft);
    const std::size_t once = Canvas.Calls.size();
    ASSERT_GT(once, 0u);
    for (const auto& d : Canvas.Calls) EXPECT_EQ(d.Mode, TPenMode::Xor) << d.Op;
    EXPECT_FALSE(W.Painter().NeedsPaint());
    MoveTo(10, 8, ssCtrl | ssLeft);
    EXPECT_EQ(Canvas.Calls.size(), 3 * once); // the old feedback erased, the new drawn
    EXPECT_TRUE(Canvas.Of("clear").empty());
    // The erase repeats exactly what the previous step drew.
    for (std::size_t i = 0; i < once; ++i) {
        EXPECT_EQ(Canvas.Calls[i].A, Canvas.Calls[once + i].A);
        EXPECT_EQ(Canvas.Calls[i].Brush, Canvas.Calls[once + i].Brush);
    }
    Release(10, 8, ssCtrl);
    EXPECT_TRUE(W.Painter().NeedsPaint());
}

TEST_F(MapMouse, ModeSwitchCarriesTheMultiselection) {
    W.Doc().SCMultiSel().AddSector(1);
    W.SetWallMode();
    EXPECT_EQ(W.Doc().WLMultiSel().Count(), 4);
    EXPECT_EQ(W.Doc().WLMultiSel().FindWall(1, 3), 3);
    EXPECT_EQ(W.Doc().VXMultiSel().Count(), 4);
    EXPECT_EQ(W.Doc().SCMultiSel().Count(), 1); // the list left stays

    W.Doc().WLMultiSel().Clear();
    W.Doc().WLMultiSel().AddWall(0, 0);
    W.Doc().WLMultiSel().AddWall(0, 1);
    W.SetVertexMode();
    EXPECT_EQ(W.Doc().SCMultiSel().Count(), 1);
    EXPECT_EQ(W.Doc().SCMultiSel().GetSector(0), 0);
    ASSERT_EQ(W.Doc().VXMultiSel().Count(), 3); // the shared corner once
    EXPECT_EQ(W.Doc().VXMultiSel().FindVertex(0, 2), 2);

    W.Doc().VXMultiSel().Clear();
    W.Doc().VXMultiSel().AddVertex(1, 0);
    W.Doc().VXMultiSel().AddVertex(1, 2);
    W.SetObjectMode();
    EXPECT_EQ(W.Doc().SCMultiSel().Count(), 1);
    EXPECT_EQ(W.Doc().SCMultiSel().GetSector(0), 1);
    ASSERT_EQ(W.Doc().WLMultiSel().Count(), 2);
    EXPECT_EQ(W.Doc().WLMultiSel().GetWall(1), 2);

    W.SetSectorMode(); // leaving object mode converts nothing
    EXPECT_EQ(W.Doc().WLMultiSel().Count(), 2);
    EXPECT_EQ(W.Doc().Mode(), TMapMode::Sector);
}

TEST_F(MapMouse, MovesShowTheMapPointAndNeedALevel) {
    W.MouseMove(0, SX(12.5), SY(-3));
    EXPECT_EQ(W.Mouse().PanelXText(), "12.00"); // pixels are whole map units at zoom 1
    EXPECT_EQ(W.Mouse().PanelZText(), "-3.00");
    W.Doc().SetLoaded(false);
    W.MouseMove(0, SX(40), SY(40));
    EXPECT_EQ(W.Mouse().PanelXText(), "12.00");
    Press(48, 8, 0);
    Release(48, 8, 0);
    EXPECT_EQ(W.Doc().CurSC(), 0);
    EXPECT_FALSE(W.Mouse().IsDown());
}

TEST_F(MapMouse, APlainDragDrawsTheRubberBandAndAShakyClickStaysAClick) {
    Press(-2, -2, 0);
    MoveTo(-1, -1, ssLeft); // under the threshold: still a click
    EXPECT_FALSE(W.Mouse().RubberBandShown());
    MoveTo(20, 20, ssLeft);
    EXPECT_TRUE(W.Mouse().RubberBandShown());
    Release(20, 20, 0);
    EXPECT_FALSE(W.Mouse().RubberBandShown());
    EXPECT_EQ(W.Doc().SCMultiSel().Count(), 1);
    EXPECT_EQ(W.Doc().SCMultiSel().FindSector(0), 0);

    // A press that hardly moves selects as a click does.
    W.MouseDown(TMouseButton::Left, ssLeft, SX(48), SY(8));
    W.MouseMove(ssLeft, SX(48) + 2, SY(8) + 1);
    W.MouseUp(TMouseButton::Left, 0, SX(48) + 2, SY(8) + 1);
    EXPECT_EQ(W.Doc().CurSC(), 1);
    EXPECT_FALSE(W.Doc().Modified());
}

TEST_F(MapMouse, TheMiddleButtonPansTheMap) {
    W.View().SetZoom(2);
    W.MouseDown(TMouseButton::Middle, ssMiddle, 100, 100);
    // Moved 3 pixels at a time: whole units are reached from the press, not added up per step.
    for (int step = 1; step <= 10; ++step) W.MouseMove(ssMiddle, 100 + 3 * step, 100 - 3 * step);
    EXPECT_EQ(W.View().MapCenterX(), -15); // the map follows the pointer: 30 pixels right at zoom 2
    EXPECT_EQ(W.View().MapCenterZ(), -15); // and 30 up
    W.MouseUp(TMouseButton::Middle, 0, 130, 70);
    W.MouseMove(0, 200, 200); // released: no more panning
    EXPECT_EQ(W.View().MapCenterX(), -15);
    EXPECT_FALSE(W.Doc().Modified());
    EXPECT_TRUE(W.Doc().SCMultiSel().Empty());
}

TEST_F(MapMouse, TheWheelZoomsAboutThePointer) {
    const int x = SX(48), y = SY(8);
    W.MouseWheel(120, x, y);
    EXPECT_NEAR(W.View().Zoom(), std::sqrt(2.0), 1e-9);
    // The map point under the pointer stays there, within the view's whole-unit centre.
    EXPECT_NEAR(W.View().ScreenToMapX(x), 48, 0.5);
    EXPECT_NEAR(W.View().ScreenToMapZ(y), 8, 0.5);
    W.MouseWheel(120, x, y);
    W.MouseWheel(120, x, y);
    EXPECT_NEAR(W.View().ScreenToMapX(x), 48, 0.5);
    EXPECT_NEAR(W.View().ScreenToMapZ(y), 8, 0.5);

    // A touchpad's small steps make a notch together; turning back zooms out.
    const double zoom = W.View().Zoom();
    W.MouseWheel(-60, x, y);
    EXPECT_EQ(W.View().Zoom(), zoom);
    W.MouseWheel(-60, x, y);
    EXPECT_NEAR(W.View().Zoom(), zoom / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(W.View().ScreenToMapX(x), 48, 0.5);

    W.Doc().SetLoaded(false);
    W.MouseWheel(120, x, y);
    EXPECT_NEAR(W.View().Zoom(), zoom / std::sqrt(2.0), 1e-9);
}
