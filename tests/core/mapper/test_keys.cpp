// The key table: keys act on release, with exactly one modifier or none, in the modes their
// rows give, and every release is consumed.
#include "mapper/map_keys.h"
#include "test_commands_fixture.h"

using namespace dw;
using namespace dwtest;

namespace {

class Keys : public CommandTest {
protected:
    // Sectors 0 and 1 adjoined on layer 1, sector 2 apart; two objects in sector 0.
    void SetUp() override {
        CommandTest::SetUp();
        AddRow(2);
        AddSquare(W.Doc().EditedLevel(), 0, 200, 64);
        AddObject(W.Doc().EditedLevel(), 8, 8, 0);
        AddObject(W.Doc().EditedLevel(), 16, 8, 0);
        Load();
    }
    void Key(int key, TShiftState shift = 0) { EXPECT_TRUE(W.KeyReleased(key, shift)); }
};

} // namespace

TEST_F(Keys, NothingBeforeALevelIsLoadedYetEveryKeyIsConsumed) {
    W.Doc().SetLoaded(false);
    for (int key : {int('W'), int(kDelete), int(kLeft), int('S')}) Key(key);
    Key('G', ssAlt);
    EXPECT_EQ(W.Doc().Mode(), TMapMode::Sector);
    EXPECT_EQ(W.Doc().Level().Sectors.Count(), 3);
    EXPECT_EQ(W.View().MapCenterX(), 0);
    EXPECT_FALSE(W.View().GridOn());
    EXPECT_TRUE(W.KeyReleased('Z', 0)); // a key of no row
}

TEST_F(Keys, TwoModifiersDoNothing) {
    W.SetWallMode();
    const bool interruptible = W.Painter().Interruptible();
    Key('F', ssCtrl | ssShift);
    Key('A', ssAlt | ssCtrl);
    Key('G', ssAlt | ssShift);
    Key(kLeft, ssCtrl | ssShift | ssAlt);
    EXPECT_EQ(W.Painter().Interruptible(), interruptible);
    EXPECT_TRUE(Find.Calls.empty());
    EXPECT_EQ(Wl(0, 2).Adjoin, 1);
    EXPECT_EQ(W.View().GridSize(), 8);
    EXPECT_EQ(W.View().MapCenterX(), 0);

    Key('F', ssShift); // one modifier acts
    EXPECT_NE(W.Painter().Interruptible(), interruptible);
}

TEST_F(Keys, RowsActOnlyInTheirModes) {
    PointAt(300, 300);
    W.SetObjectMode();
    Key('K');
    Key('E');
    Key('A');
    EXPECT_EQ(W.Doc().Level().Sectors.Count(), 3);

    W.SetSectorMode();
    Key('A'); // adjoining is for walls
    Key('P', ssShift);
    EXPECT_EQ(W.PanelText(), "");
    Key('K');
    EXPECT_EQ(W.Doc().Level().Sectors.Count(), 4);
    EXPECT_EQ(W.Doc().CurSC(), 3);

    W.SetWallMode();
    W.Doc().SetCurSC(0);
    W.Doc().SetCurWL(2);
    Key('A', ssAlt);
    EXPECT_EQ(Wl(0, 2).Adjoin, -1);
    EXPECT_EQ(W.PanelText(), "1 ADJOIN(S) Removed");
    Key('A');
    EXPECT_EQ(Wl(0, 2).Adjoin, 1);
    EXPECT_EQ(W.PanelText(), "1 ADJOIN(S) MADE");

    W.SetObjectMode();
    Key('P', ssShift);
    EXPECT_EQ(W.PanelText(), "1 OBJECT(S) PUT ON FLOOR");
}

TEST_F(Keys, ArrowsScrollBySmallAndLargeStepsOfTheZoom) {
    const struct {
        double Zoom;
        int Small, Large;
    } cases[] = {{1.0, 26, 101}, {4.0, 7, 26}};
    for (const auto& c : cases) {
        W.View().SetZoom(c.Zoom);
        W.View().SetMapCenterX(0);
        W.View().SetMapCenterZ(0);
        Key(kRight);
        EXPECT_EQ(W.View().MapCenterX(), c.Small);
        Key(kUp);
        EXPECT_EQ(W.View().MapCenterZ(), c.Small);
        Key(kLeft, ssCtrl);
        EXPECT_EQ(W.View().MapCenterX(), c.Small - c.Large);
        Key(kDown, ssCtrl);
        EXPECT_EQ(W.View().MapCenterZ(), c.Small - c.Large);
        Key(kLeft, ssShift); // no row
        EXPECT_EQ(W.View().MapCenterX(), c.Small - c.Large);
    }
}

TEST_F(Keys, LettersSwitchModes) {
    const struct {
        int Key;
        TMapMode Mode;
    } cases[] = {{'W', TMapMode::Wall},   {'S', TMapMode::Sector}, {'V', TMapMode::Vertex},
                 {'O', TMapMode::Object}, {'L', TMapMode::Wall},   {'T', TMapMode::Object}};
    for (const auto& c : cases) {
        Key(c.Key);
        EXPECT_EQ(W.Doc().Mode(), c.Mode) << char(c.Key);
    }
    Key('S', ssShift); // no row
    EXPECT_EQ(W.Doc().Mode(), TMapMode::Object);
}

TEST_F(Keys, InsertAndDeleteWorkOnTheElementsOfTheMode) {
    PointAt(500, 500);
    Key(kInsert);
    ASSERT_EQ(W.Doc().Level().Sectors.Count(), 4);
    EXPECT_EQ(Vx(3, 0).X, 500);
    Key(kDelete);
    EXPECT_EQ(W.Doc().Level().Sectors.Count(), 3);

    W.SetWallMode();
    W.Doc().SetCurSC(2);
    W.Doc().SetCurWL(1);
    Key(kInsert);
    EXPECT_EQ(W.Doc().Level().Sectors[2].Walls.Count(), 5);
    Key(kDelete);
    EXPECT_EQ(W.Doc().Level().Sectors[2].Walls.Count(), 4);

    W.SetObjectMode();
    Key(kInsert);
    EXPECT_EQ(W.Doc().Level().Objects.Count(), 3);
    EXPECT_EQ(W.Doc().Level().Objects[2].X, 500);
    Key(kDelete);
    EXPECT_EQ(W.Doc().Level().Objects.Count(), 2);
}

TEST_F(Keys, SpaceAndBackspaceBuildAndClearTheMultiselection) {
    W.Doc().SetCurSC(1);
    Key(kSpace);
    EXPECT_EQ(W.Doc().SCMultiSel().Count(), 1);
    EXPECT_EQ(Editor.Loads.back(), "SC 1");
    Key(kSpace);
    EXPECT_EQ(W.Doc().SCMultiSel().Count(), 0);
    Key(kSpace);
    W.Doc().OBMultiSel().AddObject(1);
    Key(kBackspace);
    EXPECT_TRUE(W.Doc().SCMultiSel().Empty());
    EXPECT_TRUE(W.Doc().OBMultiSel().Empty());
}

TEST_F(Keys, ViewKeys) {
    Key('G', ssAlt);
    EXPECT_TRUE(W.View().GridOn());
    Key('G');
    EXPECT_EQ(W.View().GridSize(), 4);
    Key('G', ssShift);
    Key('G', ssShift);
    EXPECT_EQ(W.View().GridSize(), 16);
    Key('S', ssAlt);
    EXPECT_FALSE(W.View().Shadow());
    Key('O', ssAlt);
    EXPECT_FALSE(W.View().ObjectShadow());
    Key('D', ssCtrl);
    EXPECT_TRUE(W.Mouse().XorDrag());

    Key(kNumpadAdd);
    EXPECT_NEAR(W.View().Zoom(), 1.41421356, 1e-6);
    Key(kNumpadMultiply);
    EXPECT_EQ(W.View().Zoom(), 1.0);
    Key(kNumpadSubtract);
    EXPECT_NEAR(W.View().Zoom(), 0.70710678, 1e-6);
    Key('+'); // the main keyboard's plus is not the keypad's
    EXPECT_NEAR(W.View().Zoom(), 0.70710678, 1e-6);

    W.View().ZoomNone();
    PointAt(40, -60);
    Key('C');
    EXPECT_EQ(W.View().MapCenterX(), 40);
    EXPECT_EQ(W.View().MapCenterZ(), -60);
    W.Doc().SetCurSC(2);
    Key('X', ssShift);
    EXPECT_EQ(W.View().MapCenterX(), 0);
    EXPECT_EQ(W.View().MapCenterZ(), 200);
    EXPECT_DOUBLE_EQ(W.View().Zoom(), 4.0); // four steps of sqrt(2)
    Key(kNumpadDivide);
    EXPECT_EQ(W.View().MapCenterZ(), 132); // the level's middle

    Key(kNumpad2);
    EXPECT_EQ(W.View().Difficulty(), TDifficulty::Med);
    Key(kNumpad0);
    EXPECT_EQ(W.View().Difficulty(), TDifficulty::All);
}

TEST_F(Keys, StepsJumpsAndFinds) {
    W.SetObjectMode();
    W.Doc().SetCurOB(1);
    Key('N');
    EXPECT_EQ(W.Doc().CurOB(), 0);
    Key('P');
    EXPECT_EQ(W.Doc().CurOB(), 1);
    Ask.Inputs.emplace_back("0");
    Key('J');
    EXPECT_EQ(W.Doc().CurOB(), 0);

    Key('Q');
    Key('F', ssCtrl);
    Key('G', ssCtrl);
    EXPECT_EQ(Find.Calls, (std::vector<std::string>{"show 3", "show 3", "next OB 0"}));
    Key(kF1);
    EXPECT_EQ(Shell.Help, 1);
    Key('C', ssAlt);
    EXPECT_EQ(Shell.Statistics, std::vector<const TLevel*>{&W.Doc().Level()});

    // With the main menu's shortcuts in place, their releases leave the work to the menu.
    W.SetMenuShortcutsActive(true);
    Key('F', ssCtrl);
    Key('G', ssCtrl);
    Key(kF1);
    EXPECT_EQ(Find.Calls.size(), 3u);
    EXPECT_EQ(Shell.Help, 1);
    Key('Q');
    EXPECT_EQ(Find.Calls.size(), 4u);
}

TEST_F(Keys, FollowingAdjoinsAndLayers) {
    W.Doc().EditedLevel().Sectors[0].VAdjoin = 2;
    Key('F');
    EXPECT_EQ(W.Doc().CurSC(), 2);
    W.SetWallMode();
    W.Doc().SetCurSC(1);
    W.Doc().SetCurWL(0);
    Key('F');
    EXPECT_EQ(W.Doc().CurSC(), 0);
    EXPECT_EQ(W.Doc().CurWL(), 2);
    Key('F', ssAlt); // no second adjoin
    EXPECT_EQ(W.Doc().CurSC(), 0);

    Key(kPageUp); // every sector is on layer 1
    EXPECT_EQ(W.View().CurrentLayer(), 1);
}
