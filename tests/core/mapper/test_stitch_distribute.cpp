// Stitching the textures of multiselected walls and distributing altitudes and light over
// multiselected sectors: the results on two wall chains and five sectors, the order that
// decides them, the refusals, one step each, and the keys that run them.
#include "mapper/map_keys.h"
#include "test_commands_fixture.h"

#include <cmath>

using namespace dw;
using namespace dwtest;

namespace {

// Chain A: one sector whose walls 1, 2 and 3 run along z = 0 with lengths 10, 20 and 30.
// Chain B: three adjoined squares with floors 0, 8 and 16; their north walls (1) in a row.
// Then two more squares, for five sectors to distribute over.
class Stitching : public CommandTest {
protected:
    // A is the first sector and B the first of the row. B to B + 2 are the adjoined squares, B + 3
    // and B + 4 the two separate ones. B is fixed at 1, so the row has to be added directly after
    // chain A.
    int A = 0, B = 1;
    void SetUp() override {
        CommandTest::SetUp();
        TLevel& l = W.Doc().EditedLevel();
        // A wall has the index of the vertex it starts from. Wall 0 is the side from (0,-10) to
        // (0,0), then wall 1 runs to x = 10, wall 2 to x = 30 and wall 3 to x = 60.
        A = AddSector(l, {{0, -10}, {0, 0}, {10, 0}, {30, 0}, {60, 0}, {60, -10}});
        AddRow(3, 100);
        for (int i = 0; i < 3; ++i) l.Sectors[B + i].FloorY = 8 * i;
        AddSquare(l, 0, 100, 64);
        AddSquare(l, 100, 100, 64);
        Load();
    }
    // Hands out the wall itself, past the edit history. The tests can set starting values this way
    // without adding a step that would upset their counts.
    TWall& Wall(int sc, int wl) { return W.Doc().EditedLevel().Sectors[sc].Walls[wl]; }
    TSector& Sector(int sc) { return W.Doc().EditedLevel().Sectors[sc]; }
    // Adds the walls in the order given, which is the order a stitch follows from one wall to the
    // next.
    void SelectWalls(std::initializer_list<std::pair<int, int>> walls) {
        W.SetWallMode();
        for (auto [sc, wl] : walls) W.Doc().WLMultiSel().AddWall(sc, wl);
    }
    // The order matters here too: the first and last sector give the end values and those between
    // are set in turn.
    void SelectSectors(std::initializer_list<int> sectors) {
        W.SetSectorMode();
        for (int sc : sectors) W.Doc().SCMultiSel().AddSector(sc);
    }
};

} // namespace

TEST_F(Stitching, FromStartAndToEndGiveTheSameOffsetsAlongTheChain) {
    // The offset of a wall is that of the wall before it plus that wall's length: 5 + 10 = 15 for
    // wall 2, then 15 + 20 = 35 for wall 3.
    Wall(A, 1).Mid.OffsetX = 5;
    SelectWalls({{A, 1}, {A, 2}, {A, 3}});
    W.StitchWalls(TStitchKind::FromStart, {.Mid = true});
    EXPECT_DOUBLE_EQ(Wall(A, 2).Mid.OffsetX, 15);
    EXPECT_DOUBLE_EQ(Wall(A, 3).Mid.OffsetX, 35);
    EXPECT_DOUBLE_EQ(Wall(A, 1).Mid.OffsetX, 5);

    // Wall 3 keeps its 35 as the fixed end. Going backwards, the length of the wall being set is
    // taken off: 35 - 20 = 15 for wall 2 and 15 - 10 = 5 for wall 1.
    Wall(A, 1).Mid.OffsetX = 0;
    Wall(A, 2).Mid.OffsetX = 0;
    W.StitchWalls(TStitchKind::ToEnd, {.Mid = true});
    EXPECT_DOUBLE_EQ(Wall(A, 2).Mid.OffsetX, 15);
    EXPECT_DOUBLE_EQ(Wall(A, 1).Mid.OffsetX, 5);
    EXPECT_DOUBLE_EQ(Wall(A, 3).Mid.OffsetX, 35);
    EXPECT_TRUE(Ask.Asked.empty());
}

TEST_F(Stitching, EachChosenTextureRunsOnFromItsOwnOffsetAndTheOthersStay) {
    // Wall 1 is 10 long, so the top goes from 1 to 11 and the bottom from 2 to 12 on wall 2. The
    // middle texture is not chosen and keeps its 7, and a horizontal pass leaves the vertical
    // offset of 3 alone.
    Wall(A, 1).Top.OffsetX = 1;
    Wall(A, 1).Bot.OffsetX = 2;
    Wall(A, 2).Mid.OffsetX = 7;
    Wall(A, 2).Bot.OffsetY = 3;
    SelectWalls({{A, 1}, {A, 2}});
    W.StitchWalls(TStitchKind::FromStart, {.Top = true, .Bot = true});
    EXPECT_DOUBLE_EQ(Wall(A, 2).Top.OffsetX, 11);
    EXPECT_DOUBLE_EQ(Wall(A, 2).Bot.OffsetX, 12);
    EXPECT_DOUBLE_EQ(Wall(A, 2).Mid.OffsetX, 7);
    EXPECT_DOUBLE_EQ(Wall(A, 2).Bot.OffsetY, 3);
}

// The multiselection's order is the chain's, whatever the walls' indices; the current wall
// takes no part.
TEST_F(Stitching, TheOrderOfSelectingIsTheOrderOfTheChain) {
    W.Doc().SetCurSC(A);
    W.Doc().SetCurWL(1);
    SelectWalls({{A, 3}, {A, 2}});
    W.StitchWalls(TStitchKind::FromStart, {.Mid = true});
    EXPECT_DOUBLE_EQ(Wall(A, 2).Mid.OffsetX, 30); // after the 30 long wall 3
    // Wall 3 was selected first, so it is the start of the chain and keeps its own offset.
    EXPECT_DOUBLE_EQ(Wall(A, 3).Mid.OffsetX, 0);
    EXPECT_DOUBLE_EQ(Wall(A, 1).Mid.OffsetX, 0);
}

// Unrounded: a wall of length sqrt(2) hands its length on as it is.
TEST_F(Stitching, OffsetsAreStoredUnrounded) {
    // Wall 0 goes one across and one up, which makes the length sqrt(2). The comparison below
    // allows a few units in the last place, so rounding to any number of decimals would show.
    const int d = AddSector(W.Doc().EditedLevel(), {{0, 300}, {1, 301}, {2, 300}});
    SelectWalls({{d, 0}, {d, 1}});
    W.StitchWalls(TStitchKind::FromStart, {.Mid = true});
    EXPECT_DOUBLE_EQ(Wall(d, 1).Mid.OffsetX, std::sqrt(2.0));
}

TEST_F(Stitching, VerticalFollowsTheFloorsOfTheWallsSectors) {
    // A vertical pass adds the difference of the floors, in the order of selection. From floor 0
    // to 16 the middle goes from 3 to 19, then from 16 down to 8 it goes to 11. The top goes from
    // -1 to 15 in the same way, and the untouched bottom from 0 over 16 to 8.
    Wall(B, 1).Mid.OffsetY = 3;
    Wall(B, 1).Top.OffsetY = -1;
    SelectWalls({{B, 1}, {B + 2, 1}, {B + 1, 1}});
    W.StitchWalls(TStitchKind::Vertical, TStitchTextures::All());
    EXPECT_DOUBLE_EQ(Wall(B + 2, 1).Mid.OffsetY, 19);
    EXPECT_DOUBLE_EQ(Wall(B + 1, 1).Mid.OffsetY, 11);
    EXPECT_DOUBLE_EQ(Wall(B + 2, 1).Top.OffsetY, 15);
    EXPECT_DOUBLE_EQ(Wall(B + 1, 1).Bot.OffsetY, 8);
    EXPECT_DOUBLE_EQ(Wall(B + 1, 1).Mid.OffsetX, 0);
}

TEST_F(Stitching, AStitchWithTwoPassesIsOneStepAndUndoesWhole) {
    Wall(B, 1).Mid.OffsetX = 4;
    Wall(B, 1).Mid.OffsetY = 2;
    SelectWalls({{B, 1}, {B + 1, 1}});
    const int steps = W.Doc().History().Count();
    // The squares are 64 wide and their floors 8 apart, so the first pass gives 4 + 64 = 68 across
    // and the second 2 + 8 = 10 up.
    const TStitch passes[] = {{TStitchKind::FromStart, {.Mid = true}}, {TStitchKind::Vertical, {.Mid = true}}};
    W.StitchWalls(passes);
    EXPECT_DOUBLE_EQ(Wall(B + 1, 1).Mid.OffsetX, 68);
    EXPECT_DOUBLE_EQ(Wall(B + 1, 1).Mid.OffsetY, 10);
    EXPECT_TRUE(W.Doc().Modified());
    ASSERT_EQ(W.Doc().History().Count(), steps + 1);
    // Steps are counted from zero, so the earlier count is the index of the new one.
    EXPECT_EQ(W.Doc().History().Caption(steps), "Stitch 2 walls");
    EXPECT_EQ(Editor.Loads.back(), "WL 0,0"); // the wall editor shows the current wall again

    // A single undo has to take back both passes, and with them the modified state.
    W.Undo();
    EXPECT_DOUBLE_EQ(Wall(B + 1, 1).Mid.OffsetX, 0);
    EXPECT_DOUBLE_EQ(Wall(B + 1, 1).Mid.OffsetY, 0);
    EXPECT_FALSE(W.Doc().Modified());
}

TEST_F(Stitching, WrongModeOrTooFewWallsIsToldOnceAndChangesNothing) {
    const std::string says = "You must be in Wall mode and have at least 2 walls selected";
    const TStitch passes[] = {{TStitchKind::FromStart, TStitchTextures::All()},
                              {TStitchKind::Vertical, TStitchTextures::All()}};
    W.Doc().WLMultiSel().AddWall(A, 1);
    W.Doc().WLMultiSel().AddWall(A, 2);
    W.StitchWalls(passes); // in sector mode
    // Called without walls just to switch to wall mode. The selection is then cleared explicitly,
    // so that exactly one wall is left when the next call is refused.
    SelectWalls({});
    W.Doc().WLMultiSel().Clear();
    W.Doc().WLMultiSel().AddWall(A, 1);
    W.StitchWalls(passes); // one wall
    // Two calls with two passes each make two boxes: the refusal comes once per call, not once per
    // pass.
    ASSERT_EQ(Ask.Asked.size(), 2u);
    for (const auto& box : Ask.Asked) {
        EXPECT_EQ(box.Text, says);
        EXPECT_EQ(box.Buttons, MsgButtons::OK);
    }
    EXPECT_EQ(W.Doc().History().Count(), 0);
}

// ---- Distributing ----

TEST_F(Stitching, DistributingSetsTheInnerSectorsInSelectionOrder) {
    const int e = B + 4;
    Sector(A).FloorY = 0;
    Sector(e).FloorY = 40;
    Sector(A).CeilingY = 100;
    Sector(e).CeilingY = 60;
    const double ceiling = Sector(B).CeilingY;
    // In order these are sectors 0, 4, 1, 2 and 5. The floors run from 0 to 40 over four gaps, so
    // 10, 20 and 30 go to sectors 4, 1 and 2, whatever their indices.
    SelectSectors({A, B + 3, B, e - 3, e});
    W.DistributeSectors({.Floors = true});
    EXPECT_DOUBLE_EQ(Sector(B + 3).FloorY, 10);
    EXPECT_DOUBLE_EQ(Sector(B).FloorY, 20);
    EXPECT_DOUBLE_EQ(Sector(B + 1).FloorY, 30);
    EXPECT_DOUBLE_EQ(Sector(B).CeilingY, ceiling);
    EXPECT_DOUBLE_EQ(Sector(A).FloorY, 0);
    EXPECT_DOUBLE_EQ(Sector(e).FloorY, 40);

    // The ceilings fall from 100 to 60, so the step is -10: 90, 80, 70. The floors set before must
    // stay, and this call makes a second step in the history.
    W.DistributeSectors({.Ceilings = true});
    EXPECT_DOUBLE_EQ(Sector(B + 3).CeilingY, 90);
    EXPECT_DOUBLE_EQ(Sector(B + 1).CeilingY, 70);
    EXPECT_DOUBLE_EQ(Sector(B + 1).FloorY, 30);
    EXPECT_EQ(W.Doc().History().Count(), 2);
    EXPECT_EQ(W.Doc().History().Caption(0), "Distribute over 5 sectors");
}

// Altitudes to two decimals, light to whole levels, halves to even both ways.
TEST_F(Stitching, DistributedValuesAreRoundedHalvesToEven) {
    Sector(A).FloorY = 0;
    Sector(B + 2).FloorY = 10;
    Sector(A).Ambient = 0;
    Sector(B + 2).Ambient = 10;
    // Four sectors leave three gaps, so the step is 10 / 3. The floors become 3.33 and 6.67, the
    // light 3 and 7.
    SelectSectors({A, B, B + 1, B + 2});
    W.DistributeSectors({.Floors = true, .Ambient = true});
    EXPECT_DOUBLE_EQ(Sector(B).FloorY, 3.33);
    EXPECT_DOUBLE_EQ(Sector(B + 1).FloorY, 6.67);
    EXPECT_EQ(Sector(B).Ambient, 3);
    EXPECT_EQ(Sector(B + 1).Ambient, 7);

    // B + 2 was the end and becomes an inner sector now that B + 3 follows it, so its 10 is
    // replaced by 3.75 rounded to 4. The middle value 2.5 goes to the even 2, where rounding up
    // would give 3.
    Sector(B + 3).Ambient = 5; // 1.25, 2.5, 3.75 over five
    W.Doc().SCMultiSel().AddSector(B + 3);
    W.DistributeSectors({.Ambient = true});
    EXPECT_EQ(Sector(B).Ambient, 1);
    EXPECT_EQ(Sector(B + 1).Ambient, 2);
    EXPECT_EQ(Sector(B + 2).Ambient, 4);
    EXPECT_EQ(Sector(B + 3).Ambient, 5);

    // From 255 down to 5 over four gaps the step is -62.5. The first inner value is 192.5, which
    // goes to the even 192; the second is exactly 130.
    Sector(A).Ambient = 255; // falling, up to the top of the byte
    W.DistributeSectors({.Ambient = true});
    EXPECT_EQ(Sector(B).Ambient, 192);
    EXPECT_EQ(Sector(B + 1).Ambient, 130);
}

TEST_F(Stitching, DistributingNeedsSectorModeAndThreeSectors) {
    const std::string says = "You must be in Sectors mode and have multiselection of at least 3 sectors";
    SelectSectors({A, B});
    W.DistributeSectors({.Floors = true});
    // With the third sector added the number would do, so the second refusal is owed to the mode
    // alone.
    W.Doc().SCMultiSel().AddSector(B + 1);
    W.SetWallMode();
    W.DistributeSectors({.Floors = true});
    ASSERT_EQ(Ask.Asked.size(), 2u);
    EXPECT_EQ(Ask.Asked[0].Text, says);
    EXPECT_EQ(Ask.Asked[1].Text, says);
    EXPECT_EQ(W.Doc().History().Count(), 0);
}

// ---- Keys ----

namespace {

// A key with its modifiers, the textures it should move and the pass it should run.
struct StitchKeyCase {
    int Key;
    TShiftState Shift;
    bool Mid, Top, Bot;
    TStitchKind Kind;
};

} // namespace

// Each stitch key on two walls of chain B whose textures all start at 1 across and 1 up: the
// textures it moves show the pass it ran.
TEST_F(Stitching, EachStitchKeyRunsItsPassOnItsTextures) {
    using K = TStitchKind;
    // The modifier picks the textures: none for the middle, Shift for all three, Ctrl for the
    // bottom, Alt for the top. The key picks the pass: F5 from the start, F6 to the end, F7
    // vertical.
    const StitchKeyCase cases[] = {
        {kF5, 0, true, false, false, K::FromStart},      {kF5, ssShift, true, true, true, K::FromStart},
        {kF5, ssCtrl, false, false, true, K::FromStart}, {kF5, ssAlt, false, true, false, K::FromStart},
        {kF6, 0, true, false, false, K::ToEnd},          {kF6, ssShift, true, true, true, K::ToEnd},
        {kF6, ssCtrl, false, false, true, K::ToEnd},     {kF6, ssAlt, false, true, false, K::ToEnd},
        {kF7, 0, true, false, false, K::Vertical},       {kF7, ssShift, true, true, true, K::Vertical},
        {kF7, ssCtrl, false, false, true, K::Vertical},  {kF7, ssAlt, false, true, false, K::Vertical},
    };
    SelectWalls({{B, 1}, {B + 1, 1}});
    for (const StitchKeyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.Key << " shift " << c.Shift);
        // Both walls are reset for each case, since the case before has moved some of the offsets.
        // The selection itself is made once and serves the whole loop.
        for (TWall* wall : {&Wall(B, 1), &Wall(B + 1, 1)})
            for (TTexture* t : {&wall->Mid, &wall->Top, &wall->Bot}) *t = {"DEFAULT.PCX", 1, 1};
        EXPECT_TRUE(W.KeyReleased(c.Key, c.Shift));
        const TWall &first = Wall(B, 1), &second = Wall(B + 1, 1);
        // These three arrays share the order middle, top, bottom, so one index means the same
        // texture in each.
        const bool chosen[] = {c.Mid, c.Top, c.Bot};
        const TTexture* firsts[] = {&first.Mid, &first.Top, &first.Bot};
        const TTexture* seconds[] = {&second.Mid, &second.Top, &second.Bot};
        for (int i = 0; i < 3; ++i) {
            // A stitch to the end keeps the last wall and moves the first; the other two passes
            // keep the first and move the second.
            const TTexture& moved = c.Kind == K::ToEnd ? *firsts[i] : *seconds[i];
            // All offsets start at 1 and the walls are 64 long: 1 + 64 = 65 from the start, 1 - 64
            // = -63 to the end. The floors are 8 apart, so a vertical pass gives 1 + 8 = 9. A
            // texture that was not chosen must still show 1 both ways.
            const double x = !chosen[i] || c.Kind == K::Vertical ? 1 : c.Kind == K::FromStart ? 65 : -63;
            const double y = chosen[i] && c.Kind == K::Vertical ? 9 : 1;
            EXPECT_DOUBLE_EQ(moved.OffsetX, x) << "texture " << i;
            EXPECT_DOUBLE_EQ(moved.OffsetY, y) << "texture " << i;
        }
    }
    EXPECT_TRUE(Ask.Asked.empty());
}

TEST_F(Stitching, F4StitchesAcrossAndUpAllTexturesAsOneStep) {
    // Different textures carry the two offsets, so both passes and the choice of all textures are
    // tested at once: 2 + 64 = 66 across for the top, 1 + 8 = 9 up for the bottom.
    Wall(B, 1).Top.OffsetX = 2;
    Wall(B, 1).Bot.OffsetY = 1;
    SelectWalls({{B, 1}, {B + 1, 1}});
    W.KeyReleased(kF4, 0);
    EXPECT_DOUBLE_EQ(Wall(B + 1, 1).Top.OffsetX, 66);
    EXPECT_DOUBLE_EQ(Wall(B + 1, 1).Bot.OffsetY, 9);
    EXPECT_EQ(W.Doc().History().Count(), 1);

    W.SetSectorMode();
    W.KeyReleased(kF4, 0);
    EXPECT_EQ(Ask.Asked.size(), 1u); // refused once, not once per pass
}

TEST_F(Stitching, EachDistributeKeySetsItsValues) {
    struct Case {
        TShiftState Shift;
        bool Floor, Ceiling, Ambient;
    } cases[] = {{0, true, true, false},
                 {ssShift, false, false, true},
                 {ssCtrl, false, true, false},
                 {ssAlt, true, false, false}};
    // With three sectors B is the only inner one and gets the mean of the ends: 5 for the floor,
    // 10 for the ceiling and 15 for the light.
    SelectSectors({A, B, B + 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Shift);
        Sector(A).FloorY = 0;
        Sector(A).CeilingY = 0;
        Sector(A).Ambient = 0;
        Sector(B + 1).FloorY = 10;
        Sector(B + 1).CeilingY = 20;
        Sector(B + 1).Ambient = 30;
        // These values match none of the results, so one that a key should leave alone can be told
        // from one it has set.
        Sector(B).FloorY = Sector(B).CeilingY = -1;
        Sector(B).Ambient = 1;
        W.KeyReleased(kF8, c.Shift);
        EXPECT_DOUBLE_EQ(Sector(B).FloorY, c.Floor ? 5 : -1);
        EXPECT_DOUBLE_EQ(Sector(B).CeilingY, c.Ceiling ? 10 : -1);
        EXPECT_EQ(Sector(B).Ambient, c.Ambient ? 15 : 1);
    }
}

TEST_F(Stitching, ToolsKeysOpenTheirPages) {
    using P = TToolsPage;
    const struct {
        int Key;
        TShiftState Shift;
        P Page;
    } cases[] = {
        {'D', 0, P::Deform}, {'D', ssAlt, P::Offset}, {kF9, 0, P::Last}, {'T', ssCtrl, P::Last}, {'W', ssAlt, P::Last}};
    for (TMapMode mode : {TMapMode::Sector, TMapMode::Object}) {
        W.SetMapMode(mode);
        // Emptied for each mode, so that the list below belongs to one round of keys.
        Shell.Tools.clear();
        for (const auto& c : cases) W.KeyReleased(c.Key, c.Shift);
        // Alt and Shift together with D must open nothing: the list still holds the five pages of
        // the five cases.
        W.KeyReleased('D', ssAlt | ssShift);
        EXPECT_EQ(Shell.Tools, (std::vector<P>{P::Deform, P::Offset, P::Last, P::Last, P::Last}));
    }
    EXPECT_EQ(W.Doc().Mode(), TMapMode::Object); // Alt+W opens the tools, it is no wall key
}
