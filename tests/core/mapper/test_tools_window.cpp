// The tools window's logic: its pages, the check box groups, the typed values it refuses, what
// each button runs on the map window, and when the window closes.
#include "mapper/map_tools.h"
#include "test_commands_fixture.h"

#include <functional>

using namespace dw;
using namespace dwtest;

namespace {

class RecordingToolsForm : public TToolsFormPort {
public:
    int Shown = 0, Closed = 0, Refreshed = 0, Checks = 0;
    std::vector<bool> OnTop;
    void ShowWindow() override { ++Shown; }
    void CloseWindow() override { ++Closed; }
    void ValuesChanged() override { ++Refreshed; }
    void SetStayOnTop(bool on) override { OnTop.push_back(on); }
    void RunChecks() override { ++Checks; }
};

// Two adjoined squares 64 wide from the origin and a third apart; an object in the first.
class ToolsWindow : public CommandTest {
protected:
    RecordingToolsForm Form;
    // Declared after Form on purpose: members are destroyed in reverse order, so the form the
    // window was given by pointer outlives it.
    std::unique_ptr<TToolsWindow> T;

    void SetUp() override {
        CommandTest::SetUp();
        AddRow(2);
        AddSquare(W.Doc().EditedLevel(), 0, 200, 64);
        AddObject(W.Doc().EditedLevel(), 8, 8, 0);
        Load();
        T = std::make_unique<TToolsWindow>(W, Prompts, Ctx.Settings);
        T->SetForm(&Form);
    }
    // A live reference to the window's own values, so assigning to a field stands for typing into
    // the page's edit box.
    TToolsValues& V() { return T->Values(); }
    // Looked up afresh on each call, so the tests can go on using it after Create has added
    // sectors to the list.
    TSector& Sector(int sc) { return W.Doc().EditedLevel().Sectors[sc]; }
    // Where a vertex of sector 2 is after pressing a button.
    void ExpectAfter(TToolsButton b, int vx, double x, double z) {
        T->Press(b);
        EXPECT_DOUBLE_EQ(Sector(2).Vertices[vx].X, x);
        EXPECT_DOUBLE_EQ(Sector(2).Vertices[vx].Z, z);
    }
};

} // namespace

TEST_F(ToolsWindow, ShowPageTurnsToAPageOrKeepsTheLastAndPolygonTakesTheViewCentre) {
    EXPECT_EQ(T->Page(), TToolsPage::General);
    T->ShowPage(TToolsPage::Stitch);
    EXPECT_EQ(T->Page(), TToolsPage::Stitch);
    // Last is a request, not a page: the window is shown again, hence the count of 2, but Page()
    // goes on answering Stitch.
    T->ShowPage(TToolsPage::Last);
    EXPECT_EQ(T->Page(), TToolsPage::Stitch);
    EXPECT_EQ(Form.Shown, 2);
    EXPECT_EQ(V().CenterX, "");

    W.View().SetMapCenterX(-120);
    W.View().SetMapCenterZ(37);
    T->PageChanged(TToolsPage::Polygon);
    EXPECT_EQ(V().CenterX, "-120");
    EXPECT_EQ(V().CenterZ, "37");
    V().CenterX = "5"; // typed: it stays while the page does
    // Leaving the polygon page must not read the view again, or the typed 5 would become -120.
    T->PageChanged(TToolsPage::Deform);
    EXPECT_EQ(V().CenterX, "5");
    W.View().SetMapCenterX(64);
    // Turning to the page through ShowPage takes the view centre just as PageChanged does, and
    // here it overwrites the typed 5.
    T->ShowPage(TToolsPage::Polygon);
    EXPECT_EQ(V().CenterX, "64");
}

// Unticking the last ticked box of a group ticks it again; other clicks turn the box over.
TEST_F(ToolsWindow, NoCheckBoxGroupIsEverAllOff) {
    using B = TToolsBox;
    const std::vector<std::vector<B>> groups = {{B::StitchHoriz, B::StitchVert},
                                                {B::HorizMid, B::HorizTop, B::HorizBot},
                                                {B::VertMid, B::VertTop, B::VertBot},
                                                {B::Altitudes, B::Ambient}};
    for (const auto& group : groups) {
        // The group's starting box is its only ticked one.
        int ticked = 0;
        for (B b : group) ticked += T->Box(b);
        ASSERT_EQ(ticked, 1);
        // Relies on the starting box being one of the first two in its group; the third box of a
        // group of three is never clicked.
        const B first = T->Box(group[0]) ? group[0] : group[1];
        const B other = first == group[0] ? group[1] : group[0];
        // With only this box on, the click would leave the group empty, so it must stay on. Next,
        // clicking the other gives both on, clicking the first again leaves the other alone, and
        // the last click is once more the refused kind.
        T->Click(first);
        EXPECT_TRUE(T->Box(first));
        T->Click(other);
        T->Click(first);
        EXPECT_TRUE(T->Box(other));
        EXPECT_FALSE(T->Box(first));
        T->Click(other);
        EXPECT_TRUE(T->Box(other));
    }
    // Four groups with four clicks each make 16. Even a click that ends with the box as it was
    // must refresh the form, because the control on screen may already have turned itself over.
    EXPECT_GE(Form.Refreshed, 16);
}

// Each typed value the window refuses: its message, captioned "Tools" with a warning; the
// level stays as it was, and the window stays open though it is not pinned.
TEST_F(ToolsWindow, RefusedTypedValuesAreToldAndKeepTheWindowOpen) {
    struct Case {
        // A pointer to member, so one loop can put the bad text into whichever field the case
        // names.
        std::string TToolsValues::*Field;
        const char* Typed;
        TToolsButton Button;
        const char* Says;
    };
    using Bn = TToolsButton;
    // The texts cover different ways to fail: not a number, a comma or space inside, a fraction
    // where a whole number is needed, a number too large for a double (1e999), and values just
    // outside a range, such as 2 and 1001 sides. A factor of 0 or below has its own message, while
    // a radius of 0 or below shares the one for unreadable text.
    const Case cases[] = {
        {&TToolsValues::Radius, "0", Bn::Create, "Wrong value for Radius"},
        {&TToolsValues::Radius, "-3", Bn::Create, "Wrong value for Radius"},
        {&TToolsValues::Radius, "big", Bn::Create, "Wrong value for Radius"},
        {&TToolsValues::CenterX, "1,5", Bn::Create, "Wrong value for Center X coordinate"},
        {&TToolsValues::CenterZ, "z", Bn::Create, "Wrong value for Center Z coordinate"},
        {&TToolsValues::Sides, "4.5", Bn::Create, "Wrong value for sides"},
        {&TToolsValues::Sides, "2", Bn::Create, "Sides must be from 3 to 1000"},
        {&TToolsValues::Sides, "1001", Bn::Create, "Sides must be from 3 to 1000"},
        {&TToolsValues::Angle, "ninety", Bn::Rotate, "Wrong value for Rotation Angle"},
        {&TToolsValues::Angle, "9 0", Bn::RotateReverse, "Wrong value for Rotation Angle"},
        {&TToolsValues::Factor, "x2", Bn::Scale, "Wrong value for Scaling Factor"},
        {&TToolsValues::Factor, "0", Bn::Scale, "Scaling Factor must be > 0"},
        {&TToolsValues::Factor, "-2", Bn::ScaleReverse, "Scaling Factor must be > 0"},
        {&TToolsValues::Factor, "1e999", Bn::Scale, "Wrong value for Scaling Factor"},
        {&TToolsValues::TranslateX, "left", Bn::Translate, "Wrong value for X Translation Offset"},
        {&TToolsValues::TranslateZ, "up", Bn::TranslateReverse, "Wrong value for Z Translation Offset"},
        {&TToolsValues::Offset, "high", Bn::Raise, "Wrong value for Altitude Offset"},
        {&TToolsValues::Offset, "--1", Bn::Lower, "Wrong value for Altitude Offset"},
    };
    // Unpinned, the window would close after an operation that went through, so Closed staying 0
    // shows that each press stopped at the check.
    T->SetPin(false);
    V().CenterX = V().CenterZ = "0";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Says);
        // Put back at the end of the round, so that a bad text from one case can't be the reason
        // the next one is refused.
        const TToolsValues before = V();
        V().*c.Field = c.Typed;
        Prompts.Asked.clear();
        T->Press(c.Button);
        ASSERT_EQ(Prompts.Asked.size(), 1u);
        EXPECT_EQ(Prompts.Asked[0].Text, c.Says);
        EXPECT_EQ(Prompts.Asked[0].Caption, "Tools");
        EXPECT_EQ(Prompts.Asked[0].Icon, MsgIcon::Warning);
        V() = before;
    }
    EXPECT_EQ(Form.Closed, 0);
    // No undo step may be left behind either, and the three sectors of SetUp are still the only
    // ones.
    EXPECT_EQ(W.Doc().History().Count(), 0);
    EXPECT_EQ(W.Doc().Level().Sectors.Count(), 3);
}

// Rotate turns by 360 minus the angle (clockwise on the map), Reverse by the angle; an angle
// of 0 is a whole turn. Scale's Reverse divides by the factor.
TEST_F(ToolsWindow, DeformRotatesAndScalesAboutTheCurrentElementAndReverseUndoesIt) {
    W.Doc().SetCurSC(2); // the square from (0, 200); its vertex 0 is the pivot
    V().Angle = "90";
    ExpectAfter(TToolsButton::Rotate, 1, 64, 200); // (0, 264) turned clockwise about (0, 200)
    // EXPECT_DOUBLE_EQ allows only a few units in the last place, which next to 0 is as good as
    // exact. The turn back must therefore leave no rounding residue in X.
    ExpectAfter(TToolsButton::RotateReverse, 1, 0, 264);
    V().Angle = "0";
    ExpectAfter(TToolsButton::Rotate, 1, 0, 264);
    ExpectAfter(TToolsButton::RotateReverse, 1, 0, 264);

    V().Factor = "2";
    // Vertex 2 lies (64, 64) from the pivot (0, 200); doubled, that is (128, 128), which puts it
    // at (128, 328).
    ExpectAfter(TToolsButton::Scale, 2, 128, 328);
    ExpectAfter(TToolsButton::ScaleReverse, 2, 64, 264);
    EXPECT_TRUE(Prompts.Asked.empty());
    EXPECT_DOUBLE_EQ(Sector(0).Vertices[2].X, 64); // nothing else moved
}

TEST_F(ToolsWindow, RotatingObjectsTurnsTheirOrientationWhenAsked) {
    W.SetObjectMode();
    TOB& o = W.Doc().EditedLevel().Objects[0];
    o.Yaw = 10;
    V().Angle = "30";
    V().RotateObjects = false;
    // With the box off the object may move about the pivot but keeps its heading of 10.
    T->Press(TToolsButton::RotateReverse);
    EXPECT_DOUBLE_EQ(o.Yaw, 10);
    V().RotateObjects = true;
    T->Press(TToolsButton::RotateReverse);
    // Reverse turns counter-clockwise on the map while a heading grows clockwise, so 10 - 30 =
    // -20, kept within a full turn as 340.
    EXPECT_DOUBLE_EQ(o.Yaw, 340);
    EXPECT_DOUBLE_EQ(o.X, 8); // the current object is the pivot
}

TEST_F(ToolsWindow, OffsetTranslatesAndRaisesTheChosenPartsBothWays) {
    W.SetSectorMode();
    W.Doc().SetCurSC(2);
    V().TranslateX = "10.5";
    V().TranslateZ = "-4";
    // Vertex 0 starts at (0, 200), and adding (10.5, -4) gives (10.5, 196). Fractions and negative
    // offsets are both accepted.
    ExpectAfter(TToolsButton::Translate, 0, 10.5, 196);
    ExpectAfter(TToolsButton::TranslateReverse, 0, 0, 200);

    const struct {
        TRaisedPart Part;
        double Floor, Ceiling;
    } cases[] = {{TRaisedPart::FloorAndCeiling, 3, 11}, {TRaisedPart::Floor, 3, 8}, {TRaisedPart::Ceiling, 0, 11}};
    // The floor starts at 0 and the ceiling at 8, so raising by 3 gives 3 and 11. Lower runs with
    // the same part chosen and brings both back, so each case begins from the same heights.
    V().Offset = "3";
    for (const auto& c : cases) {
        V().OffsetOf = c.Part;
        T->Press(TToolsButton::Raise);
        EXPECT_DOUBLE_EQ(Sector(2).FloorY, c.Floor);
        EXPECT_DOUBLE_EQ(Sector(2).CeilingY, c.Ceiling);
        T->Press(TToolsButton::Lower);
        EXPECT_DOUBLE_EQ(Sector(2).FloorY, 0);
        EXPECT_DOUBLE_EQ(Sector(2).CeilingY, 8);
    }
    W.SetWallMode();
    T->Press(TToolsButton::Raise);
    ASSERT_EQ(Prompts.Asked.size(), 1u);
    EXPECT_EQ(Prompts.Asked[0].Text, "Raising works in Sector or Object mode");
}

TEST_F(ToolsWindow, CreateMakesThePolygonOfThePageAsChosen) {
    V().Sides = "6";
    V().Radius = "10";
    V().CenterX = "300";
    V().CenterZ = "";
    V().PolygonAs = TPolygonKind::Sector;
    T->Press(TToolsButton::Create);
    ASSERT_EQ(W.Doc().Level().Sectors.Count(), 4);
    EXPECT_EQ(Sector(3).Vertices.Count(), 6);
    // The mean of a regular polygon's corners is its centre, which checks the position without
    // relying on where the first corner is placed.
    double x = 0, z = 0;
    for (const TVertex& v : Sector(3).Vertices) {
        x += v.X / 6;
        z += v.Z / 6;
    }
    EXPECT_NEAR(x, 300, 0.01);
    EXPECT_NEAR(z, 0, 0.01); // an empty centre reads as 0
    EXPECT_EQ(W.Doc().CurSC(), 3);

    // Create made the new sector current, so sector 2 has to be chosen again before a subsector
    // can be cut into it. (32, 232) is its middle, and a radius of 10 fits well inside.
    W.Doc().SetCurSC(2);
    V().CenterX = "32";
    V().CenterZ = "232";
    V().PolygonAs = TPolygonKind::Subsector;
    T->Press(TToolsButton::Create);
    // The four outer walls plus six around the gap. The new sector fills the gap and its walls
    // adjoin sector 2.
    EXPECT_EQ(Sector(2).Walls.Count(), 10); // the gap
    EXPECT_EQ(W.Doc().Level().Sectors.Count(), 5);
    EXPECT_EQ(Sector(4).Walls[0].Adjoin, 2);

    W.SetObjectMode();
    T->Press(TToolsButton::Create);
    ASSERT_EQ(Prompts.Asked.size(), 1u);
    EXPECT_EQ(Prompts.Asked[0].Text, "Polygons are made in Sector, Wall or Vertex mode");
    EXPECT_EQ(W.Doc().Level().Sectors.Count(), 5);
}

TEST_F(ToolsWindow, StitchAndDistributeRunWhatThePagesTick) {
    TLevel& l = W.Doc().EditedLevel();
    W.SetWallMode();
    W.Doc().WLMultiSel().AddWall(0, 1);
    W.Doc().WLMultiSel().AddWall(1, 1);
    l.Sectors[1].FloorY = 4;
    l.Sectors[0].Walls[1].Top.OffsetX = 1;
    // Top is ticked before Mid is unticked: the other way round, Mid would be the last box on in
    // its group and would tick itself again.
    T->Click(TToolsBox::HorizTop);
    T->Click(TToolsBox::HorizMid);
    T->Click(TToolsBox::StitchVert);
    T->Press(TToolsButton::Stitch);
    // The first wall's top offset of 1 plus its length of 64. Mid stays 0 across since its
    // horizontal box is off, but moves 4 vertically, the difference between the two floors.
    EXPECT_DOUBLE_EQ(l.Sectors[1].Walls[1].Top.OffsetX, 65);
    EXPECT_DOUBLE_EQ(l.Sectors[1].Walls[1].Mid.OffsetX, 0);
    EXPECT_DOUBLE_EQ(l.Sectors[1].Walls[1].Mid.OffsetY, 4);
    // The horizontal and vertical stitches of one press make a single undo step.
    EXPECT_EQ(W.Doc().History().Count(), 1);

    V().HorizKind = TStitchKind::ToEnd;
    T->Click(TToolsBox::StitchVert);
    l.Sectors[1].Walls[1].Top.OffsetX = 0;
    T->Press(TToolsButton::Stitch);
    // ToEnd works backwards: the last wall keeps its offset of 0 and the one before it gets 0 -
    // 64.
    EXPECT_DOUBLE_EQ(l.Sectors[0].Walls[1].Top.OffsetX, -64);

    // Distribute: the radio group picks the altitudes, Ambient Light adds the light.
    const struct {
        TAltitudes Of;
        bool Altitudes, Ambient;
        double Floor, Ceiling;
        int Light;
    } cases[] = {{TAltitudes::FloorsAndCeilings, true, false, 5, 14, 0},
                 {TAltitudes::Floors, true, true, 5, 0, 50},
                 {TAltitudes::Ceilings, true, false, 0, 14, 0},
                 {TAltitudes::Floors, false, true, 0, 0, 50}};
    W.SetSectorMode();
    W.Doc().SCMultiSel().Clear(); // not the sectors of the walls
    // The order of selection matters. Sector 2 comes between 0 and 1, so it gets the halfway
    // values: floor 5 from 0 and 10, ceiling 14 from 8 and 20, light 50 from 0 and 100.
    for (int sc : {0, 2, 1}) W.Doc().SCMultiSel().AddSector(sc);
    for (const auto& c : cases) {
        // Distribute writes into the level, so everything it reads or changes is set again for
        // each case.
        l.Sectors[0].FloorY = 0;
        l.Sectors[0].CeilingY = 8;
        l.Sectors[1].FloorY = 10;
        l.Sectors[1].CeilingY = 20;
        l.Sectors[1].Ambient = 100;
        l.Sectors[2].FloorY = l.Sectors[2].CeilingY = 0;
        l.Sectors[2].Ambient = 0;
        V().Altitudes = c.Altitudes;
        V().Ambient = c.Ambient;
        V().AltitudesOf = c.Of;
        T->Press(TToolsButton::Distribute);
        EXPECT_DOUBLE_EQ(l.Sectors[2].FloorY, c.Floor);
        EXPECT_DOUBLE_EQ(l.Sectors[2].CeilingY, c.Ceiling);
        EXPECT_EQ(l.Sectors[2].Ambient, c.Light);
    }
    EXPECT_TRUE(Prompts.Asked.empty());
}

TEST_F(ToolsWindow, UnpinnedTheWindowClosesAfterAnOperationAndAfterAStitchRefusedForItsMode) {
    T->Press(TToolsButton::LayerALL);
    EXPECT_EQ(Form.Closed, 0); // pinned at the start
    T->SetPin(false);
    T->Press(TToolsButton::LayerNON);
    EXPECT_EQ(Form.Closed, 1);
    // Unlike a refused typed value, a refusal by the map window still lets the tools window close.
    T->Press(TToolsButton::Stitch); // sector mode: the map window says why
    EXPECT_EQ(Form.Closed, 2);
    ASSERT_EQ(Prompts.Asked.size(), 1u);
    EXPECT_EQ(Prompts.Asked[0].Text, "You must be in Wall mode and have at least 2 walls selected");
    T->Press(TToolsButton::Integrity);
    EXPECT_EQ(Form.Checks, 1);
    EXPECT_EQ(Form.Closed, 3);
    // The bad radius is caught before anything runs, so the count stays at 3.
    V().Radius = "0";
    T->Press(TToolsButton::Create);
    EXPECT_EQ(Form.Closed, 3);
}

TEST_F(ToolsWindow, GeneralPagePlacesAndLayersObjects) {
    TLevel& l = W.Doc().EditedLevel();
    l.Objects[0].Sector = -1;
    l.Objects[0].Y = 3;
    T->Press(TToolsButton::PutOnFloor);
    ASSERT_EQ(Prompts.Asked.size(), 1u);
    EXPECT_EQ(Prompts.Asked[0].Text, "You must be in Objects mode");
    EXPECT_DOUBLE_EQ(l.Objects[0].Y, 3);

    // Layering works outside object mode, unlike the placing buttons, and moves the object from
    // sector -1 to sector 0.
    T->Press(TToolsButton::LayerNON);
    EXPECT_EQ(l.Objects[0].Sector, 0);
    EXPECT_EQ(W.PanelText(), "1 objects layered");
    W.SetObjectMode();
    T->Press(TToolsButton::PutToCeiling);
    EXPECT_DOUBLE_EQ(l.Objects[0].Y, 8);
    T->Press(TToolsButton::PutOnFloor);
    EXPECT_DOUBLE_EQ(l.Objects[0].Y, 0);
    EXPECT_EQ(W.PanelText(), "1 OBJECT(S) PUT ON FLOOR");
}

// Nothing to work on is said, never an index error: no level, or a mode with no current element.
TEST_F(ToolsWindow, NoLevelOrNoCurrentElementIsRefusedPlainly) {
    W.Doc().EditedLevel().Objects.Clear();
    W.SetObjectMode();
    for (TToolsButton b : {TToolsButton::Rotate, TToolsButton::Scale, TToolsButton::Translate, TToolsButton::Raise}) {
        Prompts.Asked.clear();
        EXPECT_NO_THROW(T->Press(b));
        ASSERT_EQ(Prompts.Asked.size(), 1u);
        EXPECT_EQ(Prompts.Asked[0].Text, "There is nothing to work on in this mode");
    }
    // With no level loaded this message comes instead of the one about the mode.
    W.Doc().SetLoaded(false);
    Prompts.Asked.clear();
    T->Press(TToolsButton::LayerALL);
    ASSERT_EQ(Prompts.Asked.size(), 1u);
    EXPECT_EQ(Prompts.Asked[0].Text, "Open a level first");
}

TEST_F(ToolsWindow, OnTopComesFromTheSettingsAndGoesBackWhenTheWindowCloses) {
    Ctx.Settings.ToolsOnTop = true;
    // A second window is needed because the one from SetUp was built before the setting changed.
    TToolsWindow t(W, Prompts, Ctx.Settings);
    t.SetForm(&Form);
    EXPECT_TRUE(t.OnTop());
    t.SetOnTop(false);
    // Exactly one entry: attaching the form reported nothing, and SetOnTop told it at once. The
    // setting itself is written only by FormClose.
    EXPECT_EQ(Form.OnTop, std::vector<bool>{false});
    EXPECT_TRUE(Ctx.Settings.ToolsOnTop);
    t.FormClose();
    EXPECT_FALSE(Ctx.Settings.ToolsOnTop);
}
