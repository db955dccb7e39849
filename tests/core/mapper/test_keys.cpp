// The key table: keys act on release, with exactly one modifier or none, in the modes their
// rows give, and every release is consumed.
#include "mapper/map_commands.h"
#include "mapper/map_keys.h"
#include "test_commands_fixture.h"

#include <functional>

using namespace dw;
using namespace dwtest;

namespace {

// Each test works on the same small map and drives it through Key, which plays a key release and
// fails the test if the window doesn't consume it. Results are then read back from the document,
// the view, or the recording Find and Shell ports. The switches that ask for confirmation are all
// off, so deletions need no answer.
class Keys : public CommandTest {
protected:
    // Sectors 0 and 1 adjoined on layer 1, sector 2 apart; two objects in sector 0.
    void SetUp() override {
        // The base fixture comes first, because it attaches the ports and clears the
        // confirmations.
        CommandTest::SetUp();
        // Sector 0 spans X from 0 to 64 and sector 1 from 64 to 128, so wall 2 of sector 0 meets
        // wall 0 of sector 1. Many tests rely on these two numbers.
        AddRow(2);
        AddSquare(W.Doc().EditedLevel(), 0, 200, 64);
        AddObject(W.Doc().EditedLevel(), 8, 8, 0);
        AddObject(W.Doc().EditedLevel(), 16, 8, 0);
        Load();
    }
    // A failed expectation here doesn't stop the test, so a key that isn't consumed is reported
    // along with whatever it did wrong.
    void Key(int key, TShiftState shift = 0) { EXPECT_TRUE(W.KeyReleased(key, shift)); }
};

} // namespace

TEST_F(Keys, NothingBeforeALevelIsLoadedYetEveryKeyIsConsumed) {
    // The three sectors stay in the document and only the loaded flag is cleared. Delete would
    // have a sector to take, Left a centre to move and Alt+G a grid to show, so unchanged values
    // mean the keys were held back.
    W.Doc().SetLoaded(false);
    for (int key : {int('W'), int(kDelete), int(kLeft), int('S')}) Key(key);
    Key('G', ssAlt);
    EXPECT_EQ(W.Doc().Mode(), TMapMode::Sector);
    EXPECT_EQ(W.Doc().Level().Sectors.Count(), 3);
    EXPECT_EQ(W.View().MapCenterX(), 0);
    EXPECT_FALSE(W.View().GridOn());
    EXPECT_TRUE(W.KeyReleased('Z', 0)); // a key of no row
}

// Each chord is built from modifiers that do something on their own: Ctrl+F opens the find window,
// Shift+F flips the painter's setting, Alt+A removes an adjoin, and Alt+G and Shift+G change the
// grid. The checks cover those effects, so falling back to one of the held modifiers would show
// up.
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
    // An empty spot, away from all three sectors, for the sector that K adds later on.
    PointAt(300, 300);
    W.SetObjectMode();
    Key('K');
    Key('E');
    Key('A');
    // K would have added a sector, as it does below in sector mode, so a count of 3 shows that
    // object mode ignored it.
    EXPECT_EQ(W.Doc().Level().Sectors.Count(), 3);

    W.SetSectorMode();
    Key('A'); // adjoining is for walls
    Key('P', ssShift);
    EXPECT_EQ(W.PanelText(), "");
    Key('K');
    EXPECT_EQ(W.Doc().Level().Sectors.Count(), 4);
    // The sector just made becomes the current one, which is why sector 0 has to be picked again
    // before the wall keys.
    EXPECT_EQ(W.Doc().CurSC(), 3);

    W.SetWallMode();
    W.Doc().SetCurSC(0);
    // Wall 2 is the one shared with sector 1. Alt+A clears its adjoin to -1, and plain A finds the
    // matching wall again and restores 1.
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
    // The steps fit 25 and 100 map units divided by the zoom, cut to a whole number, plus one. At
    // zoom 4 that is 6 + 1 = 7 and 25 + 1 = 26.
    const struct {
        double Zoom;
        int Small, Large;
    } cases[] = {{1.0, 26, 101}, {4.0, 7, 26}};
    for (const auto& c : cases) {
        W.View().SetZoom(c.Zoom);
        // Both centres go back to 0 for each zoom, since the expected values are sums from there:
        // at zoom 1, Right gives 26 and Ctrl+Left then gives 26 - 101 = -75.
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
    // The order matters: each key asks for a mode other than the one before it left, so a key that
    // did nothing would fail. L shares Wall with W, and T shares Object with O.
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
    // Object is what T left behind. Had Shift+S been taken for a plain S, the mode would now be
    // Sector.
    EXPECT_EQ(W.Doc().Mode(), TMapMode::Object);
}

TEST_F(Keys, InsertAndDeleteWorkOnTheElementsOfTheMode) {
    PointAt(500, 500);
    Key(kInsert);
    // This stops the test on failure, because the next line reads sector 3 and would index past
    // the end without it.
    ASSERT_EQ(W.Doc().Level().Sectors.Count(), 4);
    // The new sector is placed by its corner 0 at the pointer, not by its middle.
    EXPECT_EQ(Vx(3, 0).X, 500);
    Key(kDelete);
    EXPECT_EQ(W.Doc().Level().Sectors.Count(), 3);

    W.SetWallMode();
    W.Doc().SetCurSC(2);
    W.Doc().SetCurWL(1);
    Key(kInsert);
    // Inserting on a wall splits it, so the square goes from 4 walls to 5, and Delete brings it
    // back to 4.
    EXPECT_EQ(W.Doc().Level().Sectors[2].Walls.Count(), 5);
    Key(kDelete);
    EXPECT_EQ(W.Doc().Level().Sectors[2].Walls.Count(), 4);

    W.SetObjectMode();
    Key(kInsert);
    EXPECT_EQ(W.Doc().Level().Objects.Count(), 3);
    // Objects 0 and 1 come from the fixture, so the inserted one has index 2. Its X comes from the
    // pointer, which hasn't moved since the start of the test.
    EXPECT_EQ(W.Doc().Level().Objects[2].X, 500);
    Key(kDelete);
    EXPECT_EQ(W.Doc().Level().Objects.Count(), 2);
}

// Space is a toggle on the current element: the first press adds sector 1, the second takes it out
// and the third adds it again. Adding also loads the element into the editor.
TEST_F(Keys, SpaceAndBackspaceBuildAndClearTheMultiselection) {
    W.Doc().SetCurSC(1);
    Key(kSpace);
    EXPECT_EQ(W.Doc().SCMultiSel().Count(), 1);
    EXPECT_EQ(Editor.Loads.back(), "SC 1");
    Key(kSpace);
    EXPECT_EQ(W.Doc().SCMultiSel().Count(), 0);
    Key(kSpace);
    // An object is selected by hand while the mode is still Sector, to show that Backspace empties
    // the selections of the other modes as well.
    W.Doc().OBMultiSel().AddObject(1);
    Key(kBackspace);
    EXPECT_TRUE(W.Doc().SCMultiSel().Empty());
    EXPECT_TRUE(W.Doc().OBMultiSel().Empty());
}

TEST_F(Keys, ViewKeys) {
    Key('G', ssAlt);
    EXPECT_TRUE(W.View().GridOn());
    Key('G');
    // The grid starts at 8. G halves it to 4, and Shift+G doubles it twice, to 8 and then 16.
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
    // One zoom step is a factor of the square root of 2, up or down, and the keypad's multiply key
    // goes back to exactly 1.
    EXPECT_NEAR(W.View().Zoom(), 1.41421356, 1e-6);
    Key(kNumpadMultiply);
    EXPECT_EQ(W.View().Zoom(), 1.0);
    Key(kNumpadSubtract);
    EXPECT_NEAR(W.View().Zoom(), 0.70710678, 1e-6);
    Key('+'); // the main keyboard's plus is not the keypad's
    EXPECT_NEAR(W.View().Zoom(), 0.70710678, 1e-6);

    // The zoom is reset before PointAt, which turns map points into pixels using the view as it is
    // at that moment.
    W.View().ZoomNone();
    PointAt(40, -60);
    Key('C');
    EXPECT_EQ(W.View().MapCenterX(), 40);
    EXPECT_EQ(W.View().MapCenterZ(), -60);
    // Sector 2 covers 0 to 64 in X and 200 to 264 in Z. Shift+X centres on its corner at 0, 200
    // rather than on its middle at 32, 232.
    W.Doc().SetCurSC(2);
    Key('X', ssShift);
    EXPECT_EQ(W.View().MapCenterX(), 0);
    EXPECT_EQ(W.View().MapCenterZ(), 200);
    EXPECT_DOUBLE_EQ(W.View().Zoom(), 4.0); // four steps of sqrt(2)
    Key(kNumpadDivide);
    // The sectors reach from Z 0 to 264 in all, and half of that is 132.
    EXPECT_EQ(W.View().MapCenterZ(), 132); // the level's middle

    Key(kNumpad2);
    EXPECT_EQ(W.View().Difficulty(), TDifficulty::Med);
    Key(kNumpad0);
    EXPECT_EQ(W.View().Difficulty(), TDifficulty::All);
}

TEST_F(Keys, StepsJumpsAndFinds) {
    W.SetObjectMode();
    W.Doc().SetCurOB(1);
    // With two objects, N steps past the last one and wraps to 0, and P wraps back from 0 to 1.
    Key('N');
    EXPECT_EQ(W.Doc().CurOB(), 0);
    Key('P');
    EXPECT_EQ(W.Doc().CurOB(), 1);
    // J asks for a number through the prompts, so the answer must be queued before the key is
    // released.
    Ask.Inputs.emplace_back("0");
    Key('J');
    EXPECT_EQ(W.Doc().CurOB(), 0);

    Key('Q');
    Key('F', ssCtrl);
    Key('G', ssCtrl);
    // The 3 is the number of the object mode, and Ctrl+G searches on from the current object,
    // which J has just set to 0.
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
    // Plain Q opens the same find window but isn't among the shortcuts left to the menu, so it
    // still acts and adds the fourth call.
    Key('Q');
    EXPECT_EQ(Find.Calls.size(), 4u);
}

TEST_F(Keys, FollowingAdjoinsAndLayers) {
    // In sector mode F follows the vertical adjoin, which is set by hand because the fixture only
    // makes wall adjoins.
    W.Doc().EditedLevel().Sectors[0].VAdjoin = 2;
    Key('F');
    EXPECT_EQ(W.Doc().CurSC(), 2);
    W.SetWallMode();
    W.Doc().SetCurSC(1);
    W.Doc().SetCurWL(0);
    Key('F');
    // In wall mode F goes to the wall on the other side as well as to its sector: from wall 0 of
    // sector 1 to wall 2 of sector 0.
    EXPECT_EQ(W.Doc().CurSC(), 0);
    EXPECT_EQ(W.Doc().CurWL(), 2);
    Key('F', ssAlt); // no second adjoin
    EXPECT_EQ(W.Doc().CurSC(), 0);

    Key(kPageUp); // every sector is on layer 1
    EXPECT_EQ(W.View().CurrentLayer(), 1);
}

TEST_F(Keys, AKeyIsJudgedByTheModifiersHeldWhenItWentDown) {
    // Ctrl+V pastes through the menu as it goes down; letting go of Ctrl first must not make
    // its release a plain V as well.
    W.KeyPressed('V', ssCtrl);
    // The press was recorded with Ctrl, so the release is looked up as Ctrl+V, which has no row. A
    // plain V would have switched to vertex mode.
    Key('V');
    EXPECT_EQ(W.Doc().Mode(), TMapMode::Sector);

    // The other way round: Ctrl pressed after the key leaves it a plain key.
    W.KeyPressed('W', 0);
    Key('W', ssCtrl);
    EXPECT_EQ(W.Doc().Mode(), TMapMode::Wall);

    // Each press is judged once; a release whose press was not seen keeps its own modifiers.
    W.KeyPressed('G', ssAlt);
    // Judged as Alt+G, this turns the grid on and leaves its size at 8. That press is now used up,
    // so the next release counts as a plain G and halves the size to 4.
    Key('G');
    EXPECT_TRUE(W.View().GridOn());
    Key('G');
    EXPECT_EQ(W.View().GridSize(), 4);

    // Two modifiers at the press do nothing, however many are left at the release.
    W.KeyPressed('F', ssCtrl | ssShift);
    const bool interruptible = W.Painter().Interruptible();
    // Shift+F on its own would flip the setting, so an unchanged value shows that the two
    // modifiers at the press decided.
    Key('F', ssShift);
    EXPECT_EQ(W.Painter().Interruptible(), interruptible);

    // Presses whose releases went to another window are forgotten with the keyboard.
    W.KeyPressed('S', ssAlt);
    W.ForgetKeysDown();
    // The mode is still Wall from the W above, so the change to Sector proves this was taken as a
    // plain S. Alt+S would have turned the shadow off instead.
    Key('S');
    EXPECT_EQ(W.Doc().Mode(), TMapMode::Sector);
    EXPECT_TRUE(W.View().Shadow());
}

namespace {

// One bit for each mode, in the order of the modes array in the test below: bit m stands for
// modes[m]. Changing one order without the other would check rows against the wrong modes.
constexpr unsigned SC = 1, WL = 2, VX = 4, OB = 8, Any = SC | WL | VX | OB;

// A Shift of 0 means the key with no modifier held.
struct TTableRow {
    int Key;
    TShiftState Shift;
    unsigned Modes;
};

// Every combination of the keyboard table, with the modes it acts in.
const TTableRow KeyboardTable[] = {
    {kBackspace, 0, Any},
    {kTab, 0, Any},
    {kSpace, 0, Any},
    {kPageUp, 0, Any},
    {kPageDown, 0, Any},
    {kLeft, 0, Any},
    {kUp, 0, Any},
    {kRight, 0, Any},
    {kDown, 0, Any},
    {kInsert, 0, Any},
    {kDelete, 0, Any},
    {'A', 0, WL},
    {'C', 0, Any},
    {'D', 0, Any},
    {'E', 0, WL},
    {'F', 0, SC | WL},
    {'G', 0, Any},
    {'I', 0, Any},
    {'J', 0, Any},
    {'K', 0, SC | WL | VX},
    {'L', 0, Any},
    {'N', 0, Any},
    {'O', 0, Any},
    {'P', 0, Any},
    {'Q', 0, Any},
    {'S', 0, Any},
    {'T', 0, Any},
    {'V', 0, Any},
    {'W', 0, Any},
    {'X', 0, Any},
    {kNumpad0, 0, Any},
    {kNumpad1, 0, Any},
    {kNumpad2, 0, Any},
    {kNumpad3, 0, Any},
    {kNumpadMultiply, 0, Any},
    {kNumpadAdd, 0, Any},
    {kNumpadSubtract, 0, Any},
    {kNumpadDivide, 0, Any},
    {kF1, 0, Any},
    {kF2, 0, Any},
    {kF3, 0, Any},
    {kF4, 0, Any},
    {kF5, 0, Any},
    {kF6, 0, Any},
    {kF7, 0, Any},
    {kF8, 0, Any},
    {kF9, 0, Any},
    {kF10, 0, Any},
    {kInsert, ssShift, SC | OB},
    {'C', ssShift, Any},
    {'F', ssShift, Any},
    {'G', ssShift, Any},
    {'K', ssShift, SC | WL | VX},
    {'L', ssShift, OB},
    {'P', ssShift, OB},
    {'X', ssShift, Any},
    {kF5, ssShift, Any},
    {kF6, ssShift, Any},
    {kF7, ssShift, Any},
    {kF8, ssShift, Any},
    {kLeft, ssCtrl, Any},
    {kUp, ssCtrl, Any},
    {kRight, ssCtrl, Any},
    {kDown, ssCtrl, Any},
    {kInsert, ssCtrl, SC | OB},
    {'D', ssCtrl, Any},
    {'F', ssCtrl, Any},
    {'G', ssCtrl, Any},
    {'K', ssCtrl, SC | WL | VX},
    {'O', ssCtrl, Any},
    {'S', ssCtrl, Any},
    {'T', ssCtrl, Any},
    {kF5, ssCtrl, Any},
    {kF6, ssCtrl, Any},
    {kF7, ssCtrl, Any},
    {kF8, ssCtrl, Any},
    {'A', ssAlt, WL},
    {'C', ssAlt, Any},
    {'D', ssAlt, Any},
    {'F', ssAlt, WL},
    {'G', ssAlt, Any},
    {'O', ssAlt, Any},
    {'S', ssAlt, Any},
    {'W', ssAlt, Any},
    {kF5, ssAlt, Any},
    {kF6, ssAlt, Any},
    {kF7, ssAlt, Any},
    {kF8, ssAlt, Any},
};

} // namespace

TEST(KeyTable, EveryCombinationOfTheKeyboardTableHasAHandlerInItsModes) {
    // The count guards the list itself, so a row lost or added by accident is noticed.
    EXPECT_EQ(std::size(KeyboardTable), 88u);
    const TMapMode modes[] = {TMapMode::Sector, TMapMode::Wall, TMapMode::Vertex, TMapMode::Object};
    for (const TTableRow& r : KeyboardTable) {
        // For F without a modifier the mask is 1 + 2 = 3, so modes 0 and 1, Sector and Wall, are
        // checked. Only missing handlers are caught here; a handler in a mode outside the mask
        // goes unreported.
        for (int m = 0; m < 4; ++m)
            if (r.Modes & (1u << m))
                EXPECT_TRUE(HasKeyRow(r.Key, r.Shift, modes[m]))
                    << "key " << r.Key << " shift " << r.Shift << " mode " << m << " has no handler";
    }
}

namespace {

// What a broken or empty file leaves: no sectors or objects at all, or a current sector
// without vertices or walls beside a sound one.
class EmptyLevels : public Keys {
protected:
    // Only chooses which of the two levels is meant and passes its name on for failure messages.
    // The level itself is built by Reset, which the callback has to call before each command.
    void ForEachLevel(const std::function<void(const char*)>& run) {
        FBare = false;
        run("no sectors");
        FBare = true;
        run("a bare sector");
    }
    // Before each command the level is built again (commands add sectors), with the bare
    // sector current.
    void Reset() {
        TLevel& l = W.Doc().EditedLevel();
        l.Clear();
        if (FBare) {
            // The sound square goes in first, which makes it sector 0 and the bare sector number
            // 1, the index picked at the end.
            AddSquare(l, 0, 0, 64);
            auto bare = l.NewSector();
            bare->Vertices.Add(l.NewVertex()); // one corner read, then the file broke off
            // Ownership passes to the level here, so bare must not be used afterwards.
            l.Sectors.Add(std::move(bare));
            AddObject(l, 8, 8, 0);
        }
        // Selections and current indices may still refer to the level just cleared, so they go
        // before a new sector is chosen. On the level without sectors, the current sector is then
        // 0 although no sector has that number.
        W.Doc().ClearMultiSelections();
        W.Doc().ResetCurrent();
        W.Doc().SetCurSC(FBare ? 1 : 0);
    }

    // The test bodies are classes derived from this fixture and can't reach its private field.
    bool FBareLevel() const { return FBare; }

private:
    bool FBare = false;
};

} // namespace

TEST_F(EmptyLevels, NoKeyOfTheTableRaises) {
    // The pointer lies inside the square of sector 0, so on the bare level there is something
    // under it.
    PointAt(10, 10);
    ForEachLevel([&](const char* level) {
        for (TMapMode mode : {TMapMode::Sector, TMapMode::Wall, TMapMode::Vertex, TMapMode::Object}) {
            for (const TTableRow& r : KeyboardTable) {
                // Open and save reach files, which this level has none of.
                if ((r.Key == 'O' || r.Key == 'S') && r.Shift == ssCtrl) continue;
                if (r.Key == kF2 || r.Key == kF3) continue;
                // Both are set again for every row, since an earlier key may have switched the
                // mode or added elements.
                W.Doc().SetMode(mode);
                Reset();
                // Key also checks that the release was consumed. No form answers are queued, so a
                // key that asks the shell for values is answered with a cancel.
                EXPECT_NO_THROW(Key(r.Key, r.Shift))
                    << level << ": key " << r.Key << " shift " << r.Shift << " mode " << mode;
            }
            // A command on the current element says why it did nothing.
            if (!FBareLevel() || mode == TMapMode::Wall) {
                // The bare level has a corner and an object, and lacks only walls, so the message
                // is checked there in wall mode alone. Without sectors each mode has nothing to
                // rotate, and wall and vertex modes give the same message as sector mode.
                W.Doc().SetMode(mode);
                Reset();
                W.AskRotateSelection();
                EXPECT_EQ(W.PanelText(), FBareLevel()               ? "The current sector has no walls"
                                         : mode == TMapMode::Object ? "The level has no objects"
                                                                    : "The level has no sectors")
                    << level << ", mode " << mode;
            }
            // Nor does painting the selection where there is none.
            W.Doc().SetMode(mode);
            Reset();
            // Lines logged by earlier commands are dropped, so that whatever is found afterwards
            // comes from painting.
            Ctx.Log.Clear();
            W.Repaint();
            W.PaintNow();
            // The message after the check is built only on failure, when there is at least one
            // line, so front is never called on an empty log.
            EXPECT_TRUE(Ctx.Log.Lines().empty()) << level << ", mode " << mode << ": " << Ctx.Log.Lines().front();
        }
    });
}

TEST_F(EmptyLevels, NoCommandOfTheMenusOrThePopupRaises) {
    // The commands are called directly with ordinary arguments, so the poor level is the only
    // unusual thing about them. Failure messages give the index in this list, so count from 0 to
    // find the command.
    const std::function<void()> commands[] = {
        [&] { W.CopyInMode(); },
        [&] { W.PasteInMode(); },
        [&] { W.RotateSelection(true, 90); },
        [&] { W.ScaleSelection(2); },
        [&] { W.RaiseSelection(TRaisedPart::Floor, 8); },
        [&] { W.MoveSelection(8, 8); },
        [&] { W.CreatePolygon(TPolygonKind::Sector, 6, 32, 0, 0); },
        [&] { W.CreatePolygon(TPolygonKind::Gap, 6, 32, 0, 0); },
        [&] { W.CreatePolygon(TPolygonKind::Subsector, 6, 32, 0, 0); },
        [&] { W.PutObjectsOnCeiling(); },
        [&] { W.LayerAllObjects(true); },
        [&] { W.LayerSelectedObjects(); },
        [&] { W.CenterOnSelection(); },
        [&] { W.SelectNext(); },
        [&] { W.GoToSector(0); },
        [&] { W.GoToObject(0); },
        [&] { W.SetMapMode(TMapMode::Vertex); },
        [&] { // a drag
            W.MouseDown(TMouseButton::Left, ssCtrl | ssLeft, 100, 100);
            W.MouseMove(ssCtrl | ssLeft, 120, 120);
            // Each gesture ends with its release, so no drag is left open for the next command.
            // The left button is missing from the state here because it is already up.
            W.MouseUp(TMouseButton::Left, ssCtrl, 120, 120);
        },
        [&] { // a click and a rubber band
            // The click is finished before the band starts, so the second press begins a new
            // gesture.
            W.MouseDown(TMouseButton::Left, ssLeft, 100, 100);
            W.MouseUp(TMouseButton::Left, 0, 100, 100);
            W.MouseDown(TMouseButton::Left, ssLeft, 0, 0);
            W.MouseMove(ssLeft, 200, 200);
            W.MouseUp(TMouseButton::Left, 0, 200, 200);
        },
    };
    // With 19 commands, 4 modes and 2 levels this makes 152 runs, each on a freshly built level.
    ForEachLevel([&](const char* level) {
        for (TMapMode mode : {TMapMode::Sector, TMapMode::Wall, TMapMode::Vertex, TMapMode::Object}) {
            for (std::size_t i = 0; i < std::size(commands); ++i) {
                W.Doc().SetMode(mode);
                Reset();
                EXPECT_NO_THROW(commands[i]()) << level << ": command " << i << " mode " << mode;
            }
            for (TPopupItem item : {TPopupItem::Duplicate, TPopupItem::Split, TPopupItem::Extrude, TPopupItem::Adjoin,
                                    TPopupItem::UnAdjoin, TPopupItem::Delete}) {
                // Items such as Delete and Split change the level, so every item gets its own mode
                // and level too.
                W.Doc().SetMode(mode);
                Reset();
                EXPECT_NO_THROW(W.RunPopupItem(item)) << level << ": popup item " << int(item) << " mode " << mode;
            }
        }
    });
}
