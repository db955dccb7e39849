// The map window's editing commands: what each works on, what it refuses and asks, what it
// says and what becomes current afterwards.
#include "test_commands_fixture.h"

#include "base/errors.h"
#include "base/progress.h"
#include "model/adjoins.h"

using namespace dw;
using namespace dwtest;

namespace {

class Commands : public CommandTest {};

// Walks the walls of all sectors and stops at the first bad one. A wall without an adjoin has to
// pass as valid, since the levels checked here keep plain outer walls; an empty level gives true.
bool AllAdjoinsValid(const TLevel& l) {
    for (int sc = 0; sc < l.Sectors.Count(); ++sc)
        for (int wl = 0; wl < l.Sectors[sc].Walls.Count(); ++wl)
            if (!IsWallAdjoinValid(l, sc, wl)) return false;
    return true;
}

// Adds one for each of the two adjoin slots in use, so a doubly adjoined wall counts 2. A pair
// inside a group is counted from both of its sides: three sectors in a row hold two pairs and sum
// to 4.
int AdjoinCount(const TSector& s) {
    int n = 0;
    for (const TWall& w : s.Walls) n += (w.Adjoin != -1) + (w.DAdjoin != -1);
    return n;
}

} // namespace

// ---- Deleting ----

TEST_F(Commands, DeletingEverySectorIsRefused) {
    AddRow(3);
    Load();
    for (int sc : {2, 0, 1}) W.Doc().SCMultiSel().AddSector(sc);
    // The switch for the multiple delete question is on, yet a single message is expected: the
    // refusal comes instead of the question, not after it.
    Confirm({C::MultipleDelete});
    W.DeleteSectors();
    ASSERT_EQ(Ask.Asked.size(), 1u);
    EXPECT_EQ(Ask.Asked[0].Text, "YOU CANNOT DELETE ALL SECTORS !");
    EXPECT_EQ(Ask.Asked[0].Caption, "Delete Sectors");
    EXPECT_EQ(Ask.Asked[0].Buttons, MsgButtons::OK);
    EXPECT_EQ(Ask.Asked[0].Icon, MsgIcon::Warning);
    EXPECT_EQ(W.Doc().Level().Sectors.Count(), 3);
    EXPECT_EQ(W.Doc().SCMultiSel().Count(), 3);
    EXPECT_FALSE(W.Doc().Modified());
}

// Nothing is listed here, so the command falls back on the current sector, and the rule against
// emptying the level must hold on that path too.
TEST_F(Commands, TheOnlySectorIsNeverDeleted) {
    AddSquare(W.Doc().EditedLevel(), 0, 0, 64);
    Load();
    W.DeleteSectors();
    ASSERT_EQ(Ask.Asked.size(), 1u);
    EXPECT_EQ(Ask.Asked[0].Text, "YOU CANNOT DELETE ALL SECTORS !");
    EXPECT_EQ(W.Doc().Level().Sectors.Count(), 1);
}

TEST_F(Commands, DeletingAllButOneListedSectorKeepsTheCurrentOne) {
    AddRow(3);
    Load();
    // Indices shift when sectors go, so the survivor is recognised by its ID: it starts as sector
    // 2 and ends as sector 0.
    const std::uint32_t keptId = W.Doc().EditedLevel().Sectors[2].ID;
    W.Doc().SetCurSC(2);
    // For sectors a list replaces the current one: 1 and 0 go while current sector 2 stays.
    // Deleting objects differs, as there the current one goes along with the list.
    W.Doc().SCMultiSel().AddSector(1);
    W.Doc().SCMultiSel().AddSector(0);
    W.Doc().WLMultiSel().AddWall(2, 0);
    // With both switches on, a filled list leads to the multiple question alone, so one delete
    // does not ask twice.
    Confirm({C::MultipleDelete, C::SectorDelete});

    Ask.Answers = {MsgResult::No};
    W.DeleteSectors();
    ASSERT_EQ(Ask.Asked.size(), 1u);
    EXPECT_EQ(Ask.Asked[0].Text, "Confirm MULTIPLE SECTOR DELETE ?");
    EXPECT_EQ(Ask.Asked[0].Caption, "Delete Sectors");
    EXPECT_EQ(Ask.Asked[0].Buttons, MsgButtons::YesNo);
    EXPECT_EQ(Ask.Asked[0].Icon, MsgIcon::Question);
    EXPECT_EQ(W.Doc().Level().Sectors.Count(), 3);
    EXPECT_FALSE(W.Doc().Modified());

    W.DeleteSectors(); // the default answer is Yes
    ASSERT_EQ(W.Doc().Level().Sectors.Count(), 1);
    EXPECT_EQ(W.Doc().Level().Sectors[0].ID, keptId);
    EXPECT_EQ(W.Doc().Level().Sectors[0].Walls[0].Adjoin, -1); // its neighbour went
    // The current index was 2 and a single sector is left, so it has to come down to 0 to stay in
    // range.
    EXPECT_EQ(W.Doc().CurSC(), 0);
    EXPECT_TRUE(W.Doc().SCMultiSel().Empty());
    EXPECT_TRUE(W.Doc().WLMultiSel().Empty());
    EXPECT_TRUE(W.Doc().Modified());
    // This covers both calls: the declined delete left no entry, and the accepted one turned the
    // wait state on and then off again.
    EXPECT_EQ(Shell.Waits, (std::vector<bool>{true, false}));
}

// The first delete runs with no switch set and goes through silently, 3 sectors to 2. With the
// switch on, the answer No must leave those 2 in place.
TEST_F(Commands, DeletingOneSectorAsksOnlyWhenItsSwitchIsOn) {
    AddRow(3);
    Load();
    W.Doc().SetCurSC(1);
    W.DeleteSectors();
    EXPECT_TRUE(Ask.Asked.empty());
    EXPECT_EQ(W.Doc().Level().Sectors.Count(), 2);

    Confirm({C::SectorDelete});
    Ask.Answers = {MsgResult::No};
    W.DeleteSectors();
    ASSERT_EQ(Ask.Asked.size(), 1u);
    EXPECT_EQ(Ask.Asked[0].Text, "Confirm SECTOR DELETE ?");
    EXPECT_EQ(Ask.Asked[0].Caption, "Delete Sector");
    EXPECT_EQ(W.Doc().Level().Sectors.Count(), 2);
}

TEST_F(Commands, TheOnlyObjectIsNeverDeleted) {
    AddSquare(W.Doc().EditedLevel(), 0, 0, 64);
    AddObject(W.Doc().EditedLevel(), 8, 8, 0);
    Load();
    W.SetObjectMode();
    W.DeleteObjects();
    ASSERT_EQ(Ask.Asked.size(), 1u);
    EXPECT_EQ(Ask.Asked[0].Text, "YOU CANNOT DELETE ALL OBJECTS !");
    EXPECT_EQ(Ask.Asked[0].Caption, "Delete Objects");
    EXPECT_EQ(Ask.Asked[0].Icon, MsgIcon::Warning);
    EXPECT_EQ(W.Doc().Level().Objects.Count(), 1);
}

// The current object is deleted with the listed ones, so with it they may make up every object.
TEST_F(Commands, ListedObjectsWithTheCurrentOneMayNotBeEveryObject) {
    AddSquare(W.Doc().EditedLevel(), 0, 0, 64);
    for (int i = 0; i < 3; ++i) AddObject(W.Doc().EditedLevel(), 8 + i, 8, 0);
    Load();
    // Two of three objects are listed and the third is current: {0, 1} plus 2 makes all three, so
    // a check on the length of the list alone would let this through.
    W.SetObjectMode();
    W.Doc().SetCurOB(2);
    W.Doc().OBMultiSel().AddObject(0);
    W.Doc().OBMultiSel().AddObject(1);
    W.DeleteObjects();
    ASSERT_EQ(Ask.Asked.size(), 1u);
    EXPECT_EQ(Ask.Asked[0].Text, "YOU CANNOT DELETE ALL OBJECTS !");
    EXPECT_EQ(W.Doc().Level().Objects.Count(), 3);
}

TEST_F(Commands, DeletingObjectsTakesTheCurrentOneAndEmptiesEverySelection) {
    AddSquare(W.Doc().EditedLevel(), 0, 0, 64);
    for (int i = 0; i < 4; ++i) AddObject(W.Doc().EditedLevel(), 8 + i, 8, 0);
    Load();
    W.SetObjectMode();
    // The IDs are read before the delete because objects 1 and 3 move down to places 0 and 1 once
    // 0 and 2 are gone.
    const std::uint32_t id1 = W.Doc().EditedLevel().Objects[1].ID, id3 = W.Doc().EditedLevel().Objects[3].ID;
    W.Doc().SetCurOB(2);
    W.Doc().OBMultiSel().AddObject(0);
    // A listed sector has nothing to do with deleting objects, but it must be dropped as well: the
    // command empties the selections of other kinds too.
    W.Doc().SCMultiSel().AddSector(0);
    Confirm({C::MultipleDelete, C::ObjectDelete});
    W.DeleteObjects();
    ASSERT_EQ(Ask.Asked.size(), 1u);
    EXPECT_EQ(Ask.Asked[0].Text, "Confirm MULTIPLE OBJECT DELETE ?");
    EXPECT_EQ(Ask.Asked[0].Caption, "Delete Objects");
    ASSERT_EQ(W.Doc().Level().Objects.Count(), 2);
    EXPECT_EQ(W.Doc().Level().Objects[0].ID, id1);
    EXPECT_EQ(W.Doc().Level().Objects[1].ID, id3);
    EXPECT_TRUE(W.Doc().OBMultiSel().Empty());
    EXPECT_TRUE(W.Doc().SCMultiSel().Empty());
    EXPECT_EQ(W.Doc().CurOB(), 1); // clamped
    EXPECT_TRUE(W.Doc().Modified());

    // The list is empty by now, so the same command works on the current object alone and asks the
    // single question; the answer No keeps both objects.
    Ask.Answers = {MsgResult::No};
    W.DeleteObjects();
    EXPECT_EQ(Ask.Asked.back().Text, "Confirm OBJECT DELETE ?");
    EXPECT_EQ(Ask.Asked.back().Caption, "Delete Object");
    EXPECT_EQ(W.Doc().Level().Objects.Count(), 2);
}

// Walls close up after a delete, so the current index steps back by one: deleting wall 2 of 4
// leaves 3 walls with wall 1 current. The second square shows that the same wall numbers in
// another sector are untouched.
TEST_F(Commands, DeletingTheCurrentWallSelectsThePreviousOne) {
    AddSquare(W.Doc().EditedLevel(), 0, 0, 64);
    AddSquare(W.Doc().EditedLevel(), 100, 0, 64);
    Load();
    W.SetWallMode();
    W.Doc().SetCurWL(2);
    Confirm({C::WallDelete});
    W.DeleteWalls();
    ASSERT_EQ(Ask.Asked.size(), 1u);
    EXPECT_EQ(Ask.Asked[0].Text, "Delete Wall?");
    EXPECT_EQ(Ask.Asked[0].Caption, "Confirmation");
    EXPECT_EQ(Ask.Asked[0].Buttons, MsgButtons::YesNo);
    EXPECT_EQ(Ask.Asked[0].Icon, MsgIcon::None);
    EXPECT_EQ(W.Doc().Level().Sectors[0].Walls.Count(), 3);
    EXPECT_EQ(W.Doc().CurWL(), 1);
    EXPECT_TRUE(W.Doc().WLMultiSel().Empty());
    EXPECT_TRUE(W.Doc().Modified());

    // Wall 0 has no wall before it. Going from 3 walls to 2, the step back wraps to index 1, which
    // must be computed from the new count to be in range.
    W.Doc().SetCurWL(0);
    W.DeleteWalls();
    EXPECT_EQ(W.Doc().Level().Sectors[0].Walls.Count(), 2);
    EXPECT_EQ(W.Doc().CurWL(), 1); // wrapped to the last wall
    EXPECT_EQ(W.Doc().Level().Sectors[1].Walls.Count(), 4);
}

// Listed in no order, the walls are deleted from the last to the first of each sector.
TEST_F(Commands, DeletingListedWallsSortsThemFirst) {
    AddSquare(W.Doc().EditedLevel(), 0, 0, 64);
    AddSquare(W.Doc().EditedLevel(), 100, 0, 64);
    Load();
    W.SetWallMode();
    W.Doc().WLMultiSel().AddWall(1, 0);
    // Walls 1 and 3 of sector 0 show why the order matters: deleting 1 first would turn 3 into 2,
    // and the entry (0, 3) would then point past the end.
    W.Doc().WLMultiSel().AddWall(0, 1);
    W.Doc().WLMultiSel().AddWall(0, 3);
    Confirm({C::MultipleDelete});
    Ask.Answers = {MsgResult::No};
    W.DeleteWalls();
    EXPECT_EQ(Ask.Asked.back().Text, "Delete multiple Walls?");
    EXPECT_EQ(W.Doc().Level().Sectors[0].Walls.Count(), 4);

    W.DeleteWalls();
    EXPECT_EQ(W.Doc().Level().Sectors[0].Walls.Count(), 2);
    EXPECT_EQ(W.Doc().Level().Sectors[1].Walls.Count(), 3);
    EXPECT_TRUE(W.Doc().WLMultiSel().Empty());
}

// Vertices and walls of a closed outline go in step, so taking out one vertex also takes out one
// wall, 4 to 3 for both. Deleting vertex 0 wraps the current one to the last that is left, index
// 2.
TEST_F(Commands, DeletingVerticesMergesWallsAndSelectsThePreviousVertex) {
    AddSquare(W.Doc().EditedLevel(), 0, 0, 64);
    AddSquare(W.Doc().EditedLevel(), 100, 0, 64);
    Load();
    W.SetVertexMode();
    W.Doc().SetCurVX(0);
    Confirm({C::VertexDelete});
    W.DeleteVertices();
    EXPECT_EQ(Ask.Asked.back().Text, "Delete Vertex?");
    EXPECT_EQ(W.Doc().Level().Sectors[0].Vertices.Count(), 3);
    EXPECT_EQ(W.Doc().Level().Sectors[0].Walls.Count(), 3);
    EXPECT_EQ(W.Doc().CurVX(), 2);

    // The two entries stand in falling order and lie outside the current sector: the list decides
    // what goes, and sector 1 drops from 4 vertices to 2.
    W.Doc().VXMultiSel().AddVertex(1, 3);
    W.Doc().VXMultiSel().AddVertex(1, 1);
    Confirm({C::MultipleDelete});
    W.DeleteVertices();
    EXPECT_EQ(Ask.Asked.back().Text, "Delete multiple Vertices?");
    EXPECT_EQ(W.Doc().Level().Sectors[1].Vertices.Count(), 2);
    EXPECT_TRUE(W.Doc().VXMultiSel().Empty());
}

// ---- Duplicating ----

TEST_F(Commands, DuplicatingOneSectorPlacesItsFirstVertexAtThePoint) {
    // The whole sector moves by the shift that takes its first vertex to the point: from (1.5,
    // 2.5) to (100, 100) is (98.5, 97.5). Results are then rounded to two decimals, and the sizes
    // are picked so that two of them fall exactly halfway.
    AddSector(W.Doc().EditedLevel(), {{1.5, 2.5}, {1.5, 30.125}, {40.375, 30.125}, {40.375, 2.5}});
    AddSquare(W.Doc().EditedLevel(), 41.5, 2.5, 20);
    // The first number is the sector that holds the hinge. The floor refers to its own sector 0
    // and must follow the copy to index 2; the ceiling refers to sector 1 and must not.
    W.Doc().EditedLevel().Sectors[0].FloorSlope = {0, 1, 512};
    W.Doc().EditedLevel().Sectors[0].CeilingSlope = {1, 0, 256};
    W.Doc().EditedLevel().Sectors[0].Walls[2].Mid.Name = "BRICK.PCX";
    Load();
    Confirm({C::MultipleInsert});
    W.DuplicateSectors(100, 100);
    EXPECT_TRUE(Ask.Asked.empty()); // one sector: no question
    ASSERT_EQ(W.Doc().Level().Sectors.Count(), 3);
    const TSector& copy = W.Doc().EditedLevel().Sectors[2];
    EXPECT_EQ(copy.Vertices[0].X, 100);
    EXPECT_EQ(copy.Vertices[0].Z, 100);
    EXPECT_EQ(copy.Vertices[1].Z, 127.62); // 127.625: halves go to even
    EXPECT_EQ(copy.Vertices[2].X, 138.88); // 138.875
    EXPECT_EQ(copy.Walls[2].Mid.Name, "BRICK.PCX");
    EXPECT_EQ(copy.FloorSlope.Sector, 2);   // hinged on itself
    EXPECT_EQ(copy.CeilingSlope.Sector, 1); // hinged elsewhere: kept
    // The copy carries over names and slopes but needs an ID of its own, as IDs tell elements
    // apart after indices have shifted.
    EXPECT_NE(copy.ID, W.Doc().Level().Sectors[0].ID);
    EXPECT_EQ(W.Doc().CurSC(), 2);
    EXPECT_TRUE(W.Doc().SCMultiSel().Empty());
    EXPECT_TRUE(W.Doc().Modified());
}

// A copy laid exactly on a neighbour's place is still not joined to the rest of the level.
TEST_F(Commands, DuplicatedSectorsJoinOnlyEachOther) {
    AddRow(3);
    Load();
    // The current sector is not in the list but is duplicated with it, which is why three copies
    // appear for two entries.
    W.Doc().SetCurSC(2);
    W.Doc().SCMultiSel().AddSector(0);
    W.Doc().SCMultiSel().AddSector(1);
    Confirm({C::MultipleInsert});
    Ask.Answers = {MsgResult::No};
    W.DuplicateSectors(0, 200);
    ASSERT_EQ(Ask.Asked.size(), 1u);
    EXPECT_EQ(Ask.Asked[0].Text, "Confirm MULTIPLE SECTOR INSERTION ?");
    EXPECT_EQ(Ask.Asked[0].Caption, "Mapper - Insert Sectors");
    EXPECT_EQ(Ask.Asked[0].Icon, MsgIcon::Question);
    EXPECT_EQ(W.Doc().Level().Sectors.Count(), 3);

    // The current sector's first vertex goes from (128, 0) to (128, 64), so all copies move by (0,
    // 64). They keep the order of the originals: 0, 1, 2 become 3, 4, 5, whatever the current one
    // was.
    W.DuplicateSectors(128, 64); // the copies sit right above the originals
    ASSERT_EQ(W.Doc().Level().Sectors.Count(), 6);
    EXPECT_EQ(W.Doc().CurSC(), 3);
    ASSERT_EQ(W.Doc().SCMultiSel().Count(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(W.Doc().SCMultiSel().GetSector(i), 3 + i);
    EXPECT_EQ(Vx(5, 0).X, 128);
    EXPECT_EQ(Vx(5, 0).Z, 64);
    EXPECT_EQ(Vx(3, 0).X, 0);
    EXPECT_EQ(Wl(3, 2).Adjoin, 4);
    EXPECT_EQ(Wl(4, 2).Adjoin, 5);
    // Two pairs, 3 with 4 and 4 with 5, seen from both sides give 4. A larger sum would mean that
    // a copy had also joined an original.
    EXPECT_EQ(AdjoinCount(W.Doc().Level().Sectors[3]) + AdjoinCount(W.Doc().Level().Sectors[4]) +
                  AdjoinCount(W.Doc().Level().Sectors[5]),
              4);
    EXPECT_EQ(Wl(0, 1).Adjoin, -1); // the originals' top walls coincide with the copies' bottoms
    EXPECT_TRUE(AllAdjoinsValid(W.Doc().Level()));
}

// The current object goes to the point and the rest keep their distance from it. From (10, 10) to
// (110, 10) the shift is (100, 0), which carries both copies out of sector 0 into sector 1, where
// the floor is at 2.
TEST_F(Commands, DuplicatedObjectsLandOnTheFloorAroundThePoint) {
    AddSquare(W.Doc().EditedLevel(), 0, 0, 64);
    AddSquare(W.Doc().EditedLevel(), 100, 0, 64);
    W.Doc().EditedLevel().Sectors[1].FloorY = 2;
    AddObject(W.Doc().EditedLevel(), 10, 10, 0, 5);
    AddObject(W.Doc().EditedLevel(), 20.004, 12, 0, 1);
    W.Doc().EditedLevel().Objects[1].Name = "CHICKEN";
    Load();
    W.SetObjectMode();
    W.Doc().SetCurOB(0);
    W.Doc().OBMultiSel().AddObject(1);
    W.DuplicateObjects(110, 10);
    ASSERT_EQ(W.Doc().Level().Objects.Count(), 4);
    const TOB& a = W.Doc().EditedLevel().Objects[2]; // the copy of the listed object comes first
    const TOB& b = W.Doc().EditedLevel().Objects[3];
    EXPECT_EQ(a.Name, "CHICKEN");
    // 20.004 plus 100 is 120.004, rounded to two decimals.
    EXPECT_EQ(a.X, 120);
    EXPECT_EQ(a.Z, 12);
    EXPECT_EQ(b.X, 110);
    // The heights 5 and 1 of the originals are given up: both copies take the floor of the sector
    // they land in, not of the one they came from.
    EXPECT_EQ(a.Y, 2);
    EXPECT_EQ(b.Y, 2);
    EXPECT_EQ(a.Sector, 1);
    EXPECT_EQ(W.Doc().CurOB(), 2);
    EXPECT_EQ(W.Doc().OBMultiSel().Count(), 2);
    EXPECT_EQ(W.PanelText(), "2 OBJECT(S) PUT ON FLOOR");
    EXPECT_TRUE(W.Doc().Modified());

    // With no list, the current object is copied alone. Its copy becomes current as index 4, and
    // the selection stays empty instead of gaining one entry.
    W.Doc().OBMultiSel().Clear();
    W.DuplicateObjects(30, 30);
    EXPECT_EQ(W.Doc().Level().Objects.Count(), 5);
    EXPECT_EQ(W.Doc().CurOB(), 4);
    EXPECT_TRUE(W.Doc().OBMultiSel().Empty());
}

// ---- Walls ----

TEST_F(Commands, SplittingAnAdjoinedWallSplitsItsMirrorAndJoinsBothHalves) {
    // Wall 2 of sector 0 and wall 0 of sector 1 are the two sides of one pair. Both have to be
    // split, or one long wall would face two short ones and the pair would no longer match.
    AddRow(2);
    Load();
    W.SetWallMode();
    W.Doc().SetCurWL(2);
    Confirm({C::WallSplit});
    Ask.Answers = {MsgResult::No};
    W.SplitCurrentWall(0, 2);
    EXPECT_EQ(Ask.Asked.back().Text, "Confirm SPLIT WALL ?");
    EXPECT_EQ(Ask.Asked.back().Caption, "Split Wall");
    EXPECT_EQ(W.Doc().Level().Sectors[0].Walls.Count(), 4);

    W.SplitCurrentWall(0, 2);
    ASSERT_EQ(W.Doc().Level().Sectors[0].Walls.Count(), 5);
    ASSERT_EQ(W.Doc().Level().Sectors[1].Walls.Count(), 5);
    EXPECT_EQ(Wl(0, 2).Adjoin, 1);
    EXPECT_EQ(Wl(0, 3).Adjoin, 1);
    // Both halves lead to sector 1 but to different walls there; sharing one mirror would leave
    // the other half of the far side without a partner.
    EXPECT_NE(Wl(0, 2).Mirror, Wl(0, 3).Mirror);
    EXPECT_TRUE(AllAdjoinsValid(W.Doc().Level()));
    EXPECT_TRUE(W.Doc().Modified());
}

// A ring cut open by a slit: the slit's two walls face each other within one sector, so
// splitting one shifts the other's index, before or after it.
TEST_F(Commands, SplittingAWallAdjoinedWithinItsOwnSector) {
    for (int wall : {5, 10}) {
        SCOPED_TRACE(wall);
        W.Doc().EditedLevel().Clear();
        // Wall 5 runs from (10, 0) to (10, 10) and wall 10 runs back from (10, 10) to (10, 0),
        // which makes them the two sides of the slit. The other nine walls form the outer and the
        // inner square.
        AddSector(
            W.Doc().EditedLevel(),
            {{10, 0}, {0, 0}, {0, 30}, {30, 30}, {30, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}});
        ASSERT_EQ(MakeAdjoin(Ctx.Log, W.Doc().EditedLevel(), 0, 5), 1);
        ASSERT_EQ(Wl(0, 5).Mirror, 10);
        Load();
        W.SetWallMode();
        W.SplitCurrentWall(0, wall);
        // Splitting one side splits its mirror too, so 11 walls become 13 and the 2 joined walls
        // become 4. The adjoin to look for is 0 because the sector is joined to itself.
        ASSERT_EQ(W.Doc().Level().Sectors[0].Walls.Count(), 13);
        int joined = 0;
        for (const TWall& w : W.Doc().EditedLevel().Sectors[0].Walls) joined += w.Adjoin == 0;
        EXPECT_EQ(joined, 4);
        EXPECT_TRUE(AllAdjoinsValid(W.Doc().Level()));
    }
}

TEST_F(Commands, SplittingAtAVertexSplitsTheWallStartingThere) {
    AddSquare(W.Doc().EditedLevel(), 0, 0, 64);
    Load();
    W.SetVertexMode();
    W.Doc().SetCurVX(1);
    // In vertex mode this popup item splits a wall instead of copying anything. Vertex 1 at (0,
    // 64) starts the wall to (64, 64), and the new vertex takes index 2 between them.
    W.RunPopupItem(TPopupItem::Duplicate);
    ASSERT_EQ(W.Doc().Level().Sectors[0].Walls.Count(), 5);
    EXPECT_EQ(Vx(0, 2).X, 32); // the midpoint of the top wall
    EXPECT_EQ(Vx(0, 2).Z, 64);
}

TEST_F(Commands, ExtrudingAddsASectorOutsideTheWallAndSelectsIt) {
    AddSquare(W.Doc().EditedLevel(), 0, 0, 64);
    AddSquare(W.Doc().EditedLevel(), 100, 0, 64);
    Load();
    W.SetWallMode();
    // The new sector is appended as index 2, after the unrelated square at 100, and the extruded
    // wall is joined to it. Wall 0 of the new sector becomes current, so the next command works on
    // the new sector.
    W.Doc().SetCurSC(0);
    W.Doc().SetCurWL(2);
    Confirm({C::WallExtrude});
    W.ExtrudeCurrentWall();
    EXPECT_EQ(Ask.Asked.back().Text, "Confirm EXTRUDE WALL ?");
    EXPECT_EQ(Ask.Asked.back().Caption, "Mapper - Extrude Wall");
    ASSERT_EQ(W.Doc().Level().Sectors.Count(), 3);
    EXPECT_EQ(W.Doc().CurSC(), 2);
    EXPECT_EQ(W.Doc().CurWL(), 0);
    EXPECT_EQ(Wl(0, 2).Adjoin, 2);
    EXPECT_TRUE(W.Doc().Modified());

    // Clearing the modified state first lets the end of the test prove that the refused extrusion
    // changed nothing.
    W.Doc().MarkSaved();
    // Both adjoin slots are filled by hand, without a matching wall on the other side, merely to
    // reach the refusal. The current sector is still 2 from the extrusion above, so setting the
    // wall alone selects it.
    TWall& w = W.Doc().EditedLevel().Sectors[2].Walls[1];
    w.Adjoin = 1;
    w.DAdjoin = 1;
    W.Doc().SetCurWL(1);
    W.ExtrudeCurrentWall();
    EXPECT_EQ(Ask.Asked.back().Text, "Cannot extrude DOUBLY adjoined wall !");
    EXPECT_EQ(Ask.Asked.back().Caption, "Mapper - Extrude Wall");
    EXPECT_EQ(Ask.Asked.back().Icon, MsgIcon::Warning);
    EXPECT_EQ(W.Doc().Level().Sectors.Count(), 3);
    EXPECT_FALSE(W.Doc().Modified());
}

TEST_F(Commands, AdjoiningReportsHowManyPairsWereMadeOrRemoved) {
    // The right wall of sector 0 (wall 2) lies on the left wall of sector 1 (wall 0), and the top
    // of sector 1 (wall 1) lies on the bottom of sector 2 (wall 3). That gives two possible pairs.
    AddSquare(W.Doc().EditedLevel(), 0, 0, 64);
    AddSquare(W.Doc().EditedLevel(), 64, 0, 64);
    AddSquare(W.Doc().EditedLevel(), 64, 64, 64);
    Load();
    W.AdjoinWalls(); // sector mode: not for it
    EXPECT_EQ(Wl(0, 2).Adjoin, -1);

    W.SetWallMode();
    W.Doc().SetCurSC(0);
    W.Doc().SetCurWL(2);
    // The current wall (0, 2) counts along with the listed (1, 1), so one entry in the list makes
    // two pairs. Both sides of a pair are written, which is why the walls checked below are the
    // ones that were not chosen.
    W.Doc().WLMultiSel().AddWall(1, 1);
    W.AdjoinWalls();
    EXPECT_EQ(W.PanelText(), "2 ADJOIN(S) MADE");
    EXPECT_EQ(Wl(1, 0).Adjoin, 0);
    EXPECT_EQ(Wl(2, 3).Adjoin, 1);
    EXPECT_TRUE(W.Doc().Modified());

    W.Doc().MarkSaved();
    // The same walls are already joined, so no pair is made, and a run that makes none must not
    // mark the level as modified.
    W.AdjoinWalls();
    EXPECT_EQ(W.PanelText(), "0 ADJOIN(S) MADE");
    EXPECT_FALSE(W.Doc().Modified());

    // With the list empty only the current wall is left to work on: its pair is undone on both
    // sides, while the pair between sectors 1 and 2 stays.
    W.Doc().WLMultiSel().Clear();
    W.UnAdjoinWalls();
    EXPECT_EQ(W.PanelText(), "1 ADJOIN(S) Removed");
    EXPECT_EQ(Wl(1, 0).Adjoin, -1);
    EXPECT_EQ(Wl(1, 1).Adjoin, 2);
}

// ---- Going to elements ----

class JumpTo : public CommandTest {
protected:
    // Twenty sectors on layers 1 and 2; sector 12 has six walls. Three objects.
    void SetUp() override {
        CommandTest::SetUp();
        for (int i = 0; i < 20; ++i) {
            if (i == 12)
                AddSector(W.Doc().EditedLevel(),
                          {{1000, 0}, {1000, 10}, {1010, 20}, {1020, 10}, {1020, 0}, {1010, -10}}, 2);
            else
                AddSquare(W.Doc().EditedLevel(), 100.0 * i, 0, 16);
        }
        for (int i = 0; i < 3; ++i) AddObject(W.Doc().EditedLevel(), 500 + i, 5, -1);
        Load();
    }
    // The mode has to be set first, since it decides what the text is taken to mean. The text is
    // queued before the command runs, because an input request with no queued text counts as
    // cancelled.
    void Jump(TMapMode mode, const std::string& text) {
        W.SetMapMode(mode);
        Ask.Inputs.emplace_back(text);
        W.JumpTo();
    }
};

TEST_F(JumpTo, OffersTheCurrentElement) {
    W.Doc().SetCurSC(3);
    W.Doc().SetCurWL(1);
    W.Doc().SetCurOB(2);
    // The requests are recorded in the order of this loop. In vertex mode a sector is asked for,
    // and in wall mode the preset has the form sector,wall, the same form the answer must have.
    for (TMapMode mode : {TMapMode::Sector, TMapMode::Vertex, TMapMode::Wall, TMapMode::Object}) {
        W.SetMapMode(mode);
        W.JumpTo(); // cancelled
    }
    ASSERT_EQ(Ask.InputsAsked.size(), 4u);
    EXPECT_EQ(Ask.InputsAsked[0].Caption, "Jump to Sector");
    EXPECT_EQ(Ask.InputsAsked[0].Prompt, "Number");
    EXPECT_EQ(Ask.InputsAsked[0].Preset, "3");
    EXPECT_EQ(Ask.InputsAsked[1].Caption, "Jump to Sector");
    EXPECT_EQ(Ask.InputsAsked[2].Caption, "Jump to Wall");
    EXPECT_EQ(Ask.InputsAsked[2].Preset, "3,1");
    EXPECT_EQ(Ask.InputsAsked[3].Caption, "Jump to Object");
    EXPECT_EQ(Ask.InputsAsked[3].Preset, "2");
    EXPECT_EQ(W.Doc().Mode(), TMapMode::Object);
    EXPECT_TRUE(Ask.Asked.empty());
}

TEST_F(JumpTo, RefusesWhatIsNotAnElement) {
    const struct {
        TMapMode Mode;
        const char* Text;
        const char* Message;
    } cases[] = {
        {TMapMode::Sector, "abc", "Invalid number"},     {TMapMode::Sector, "20", "Out of range"},
        {TMapMode::Sector, "-1", "Out of range"},        {TMapMode::Vertex, "1x", "Invalid number"},
        {TMapMode::Wall, "12", "Invalid number"},        {TMapMode::Wall, "20,0", "Sector out of range"},
        {TMapMode::Wall, "-1,0", "Sector out of range"}, {TMapMode::Object, "3", "Out of range"},
        {TMapMode::Object, "one", "Invalid number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        // The current elements are set anew for each case, so one case that moved them would not
        // spoil the next.
        W.Doc().SetCurSC(5);
        W.Doc().SetCurOB(1);
        Ask.Asked.clear();
        Jump(c.Mode, c.Text);
        ASSERT_EQ(Ask.Asked.size(), 1u);
        EXPECT_EQ(Ask.Asked[0].Text, c.Message);
        EXPECT_EQ(Ask.Asked[0].Buttons, MsgButtons::OK);
        EXPECT_EQ(Ask.Asked[0].Icon, MsgIcon::None);
        EXPECT_EQ(W.Doc().CurSC(), 5);
        EXPECT_EQ(W.Doc().CurOB(), 1);
        // A refusal leaves the mode alone, vertex mode included, whereas a successful jump from
        // vertex mode ends in sector mode.
        EXPECT_EQ(W.Doc().Mode(), c.Mode);
    }
}

TEST_F(JumpTo, GoesToTheElementInItsModeLayerAndPlace) {
    // A sector is centred on its first vertex, here (1000, 0), and the view changes to its layer
    // so that the sector can be seen.
    Jump(TMapMode::Vertex, "12");
    EXPECT_EQ(W.Doc().Mode(), TMapMode::Sector);
    EXPECT_EQ(W.Doc().CurSC(), 12);
    EXPECT_EQ(W.View().CurrentLayer(), 2);
    EXPECT_EQ(W.View().MapCenterX(), 1000);
    EXPECT_EQ(W.View().MapCenterZ(), 0);

    // A sector number out of range is refused, but a wall number beyond the last is accepted and
    // becomes 0.
    Jump(TMapMode::Wall, "12,99"); // past the sector's six walls: wraps to the first
    EXPECT_EQ(W.Doc().Mode(), TMapMode::Wall);
    EXPECT_EQ(W.Doc().CurSC(), 12);
    EXPECT_EQ(W.Doc().CurWL(), 0);
    Jump(TMapMode::Wall, "12,3");
    EXPECT_EQ(W.Doc().CurWL(), 3);
    // The view is centred on the vertex where the wall starts: wall 3 begins at vertex 3, (1020,
    // 10).
    EXPECT_EQ(W.View().MapCenterX(), 1020);
    EXPECT_EQ(W.View().MapCenterZ(), 10);

    Jump(TMapMode::Object, "2");
    EXPECT_EQ(W.Doc().CurOB(), 2);
    EXPECT_EQ(W.View().MapCenterX(), 502);
    EXPECT_TRUE(Ask.Asked.empty());
}

// Both texts contain a comma and so pass the check that refuses a plain "12". The parts are
// converted after that, and a part that is not a number, or is empty, leaves JumpTo as an
// exception instead of a message.
TEST_F(JumpTo, AMalformedWallPartIsAConversionError) {
    W.SetWallMode();
    Ask.Inputs.emplace_back("x,1");
    EXPECT_THROW(W.JumpTo(), EConvertError);
    Ask.Inputs.emplace_back("1,");
    EXPECT_THROW(W.JumpTo(), EConvertError);
}

TEST_F(Commands, NextAndPreviousWrapAround) {
    AddSquare(W.Doc().EditedLevel(), 0, 0, 64);
    AddSquare(W.Doc().EditedLevel(), 100, 0, 64, 2);
    for (int i = 0; i < 3; ++i) AddObject(W.Doc().EditedLevel(), 10 + i, 10, 0);
    // Object 0 is assigned to sector 1, which is on layer 2, so stepping from the last object to
    // the first also has to change the layer shown.
    W.Doc().EditedLevel().Objects[0].Sector = 1;
    Load();
    W.SetObjectMode();
    W.Doc().SetCurOB(2);
    W.SelectNext();
    EXPECT_EQ(W.Doc().CurOB(), 0);
    EXPECT_EQ(W.View().CurrentLayer(), 2); // the layer of its sector
    W.SelectPrevious();
    EXPECT_EQ(W.Doc().CurOB(), 2);
    W.SelectPrevious();
    EXPECT_EQ(W.Doc().CurOB(), 1);

    W.SetSectorMode();
    W.Doc().SetCurSC(1);
    W.SelectNext();
    EXPECT_EQ(W.Doc().CurSC(), 0);
    W.SetWallMode();
    // Walls wrap within their sector: before wall 0 comes wall 3 of the same square, not a wall of
    // the other sector.
    W.Doc().SetCurWL(0);
    W.SelectPrevious();
    EXPECT_EQ(W.Doc().CurWL(), 3);
    EXPECT_EQ(W.Doc().CurSC(), 0);
}

TEST_F(Commands, GoingToAdjoinsFollowsTheFirstOrSecondPair) {
    AddRow(3);
    Load();
    W.Doc().EditedLevel().Sectors[0].VAdjoin = 2;
    W.GoToVAdjoin();
    EXPECT_EQ(W.Doc().CurSC(), 2);
    // The level has sectors 0 to 2, so 7 must be checked against the count before it is used as an
    // index.
    W.Doc().EditedLevel().Sectors[2].VAdjoin = 7; // not a sector: stays
    W.GoToVAdjoin();
    EXPECT_EQ(W.Doc().CurSC(), 2);

    W.SetWallMode();
    W.Doc().SetCurSC(1);
    W.Doc().SetCurWL(2);
    // Wall 2 of sector 1 is paired with wall 0 of sector 2, so both the sector and the wall
    // change. The far wall has no second adjoin, and following that must not move the selection to
    // -1.
    W.GoToAdjoin(false);
    EXPECT_EQ(W.Doc().CurSC(), 2);
    EXPECT_EQ(W.Doc().CurWL(), 0);
    W.GoToAdjoin(true); // no second pair
    EXPECT_EQ(W.Doc().CurSC(), 2);
    EXPECT_EQ(W.Doc().CurWL(), 0);
}

// ---- Polygons ----

TEST_F(Commands, PolygonsAtThePointer) {
    AddSquare(W.Doc().EditedLevel(), -100, -100, 400);
    Load();
    W.View().ToggleGrid();
    // With the grid on, 203 and 197 both snap to 200, the nearest multiple of 8. The new polygon
    // reaches 8 to each side of that centre, hence the bounds 192 and 208.
    PointAt(203, 197);
    W.NewPolygonAtMouse(TPolygonKind::Sector);
    ASSERT_EQ(W.Doc().Level().Sectors.Count(), 2);
    EXPECT_EQ(W.Doc().CurSC(), 1);
    const TSector& s = W.Doc().EditedLevel().Sectors[1];
    ASSERT_EQ(s.Vertices.Count(), 4);
    double minX = 1e9, maxX = -1e9, minZ = 1e9, maxZ = -1e9;
    for (const TVertex& v : s.Vertices) {
        minX = std::min(minX, v.X), maxX = std::max(maxX, v.X);
        minZ = std::min(minZ, v.Z), maxZ = std::max(maxZ, v.Z);
    }
    EXPECT_NEAR(minX, 192, 1e-9);
    EXPECT_NEAR(maxX, 208, 1e-9);
    EXPECT_NEAR(minZ, 192, 1e-9);
    EXPECT_NEAR(maxZ, 208, 1e-9);
    EXPECT_TRUE(W.Doc().Modified());

    // The new sector became current, so the large square is selected again: a gap is cut into the
    // current sector.
    W.SelectSector(0);
    PointAt(0, 0);
    W.NewPolygonAtMouse(TPolygonKind::Gap);
    EXPECT_EQ(W.Doc().Level().Sectors.Count(), 2);
    // A gap adds its four walls to the surrounding sector, 4 to 8, and creates no sector.
    EXPECT_EQ(W.Doc().Level().Sectors[0].Walls.Count(), 8);

    PointAt(100, 100);
    W.NewPolygonAtMouse(TPolygonKind::Subsector);
    ASSERT_EQ(W.Doc().Level().Sectors.Count(), 3);
    EXPECT_EQ(W.Doc().CurSC(), 2);
    // A subsector does both: it adds a sector and also cuts its outline into the one around it, 8
    // to 12 walls, and the two outlines are joined wall by wall.
    EXPECT_EQ(W.Doc().Level().Sectors[0].Walls.Count(), 12);
    for (const TWall& w : W.Doc().Level().Sectors[2].Walls) EXPECT_EQ(w.Adjoin, 0);
    EXPECT_TRUE(AllAdjoinsValid(W.Doc().Level()));

    W.SetObjectMode();
    // Object mode has no polygons to create, so the call is ignored and the count stays at 3.
    W.CreatePolygon(TPolygonKind::Sector, 6, 20, 0, 0);
    EXPECT_EQ(W.Doc().Level().Sectors.Count(), 3);
}

// ---- Objects ----

TEST_F(Commands, PuttingObjectsOnTheFloorCountsEachOnce) {
    AddSquare(W.Doc().EditedLevel(), 0, 0, 64);
    W.Doc().EditedLevel().Sectors[0].FloorY = 2;
    W.Doc().EditedLevel().Sectors[0].CeilingY = 30;
    for (int i = 0; i < 6; ++i) AddObject(W.Doc().EditedLevel(), 5 + i, 5, 0, 10);
    W.Doc().EditedLevel().Objects[5].X = 500; // in no sector
    Load();
    W.PutObjectsOnFloor(); // sector mode: not for it
    EXPECT_EQ(W.PanelText(), "");
    EXPECT_EQ(W.Doc().Level().Objects[0].Y, 10);

    W.SetObjectMode();
    // Object 4 is both current and listed. Counting the list and the current one separately would
    // report 6 instead of 5.
    W.Doc().SetCurOB(4);
    for (int ob = 0; ob < 5; ++ob) W.Doc().OBMultiSel().AddObject(ob);
    W.PutObjectsOnFloor();
    EXPECT_EQ(W.PanelText(), "5 OBJECT(S) PUT ON FLOOR");
    for (int ob = 0; ob < 5; ++ob) EXPECT_EQ(W.Doc().Level().Objects[ob].Y, 2);
    EXPECT_TRUE(W.Doc().Modified());

    // Object 5 stands at X 500, where there is no sector to give a height, so it is left out of
    // the count. It was created with sector 0, and the command corrects that to -1.
    W.Doc().OBMultiSel().AddObject(5);
    W.PutObjectsOnCeiling();
    EXPECT_EQ(W.PanelText(), "5 OBJECT(S) PUT ON CEILING");
    EXPECT_EQ(W.Doc().Level().Objects[0].Y, 30);
    EXPECT_EQ(W.Doc().Level().Objects[5].Sector, -1);
}

// Keeps the captions as a list but only the latest range and position. The starting value -1
// differs from any position or limit the tests expect, so a value that was never reported shows
// up.
class RecordingProgress : public TProgressDisplay {
public:
    std::vector<std::string> Captions;
    int Min = -1, Max = -1, Position = -1, Hides = 0;
    void ShowProgress() override {}
    void HideProgress() override { ++Hides; }
    void SetCaption(const std::string& caption) override { Captions.push_back(caption); }
    void SetRange(int min, int max) override { Min = min, Max = max; }
    void SetPosition(int pos) override { Position = pos; }
};

TEST_F(Commands, DeletingListedSectorsReportsProgressAndHidesItAlsoOnAStaleEntry) {
    RecordingProgress shown;
    Ctx.Progress.SetDisplay(&shown);
    AddRow(5);
    Load();
    W.Doc().SCMultiSel().AddSector(3);
    // The entries are out of order and not adjacent. After 3 and 1 are gone, the old sectors 0, 2
    // and 4 are left, and the old 2 is found at index 1.
    W.Doc().SCMultiSel().AddSector(1);
    W.DeleteSectors();
    ASSERT_EQ(W.Doc().Level().Sectors.Count(), 3);
    EXPECT_EQ(shown.Captions, (std::vector<std::string>{"Progress - Deleting Sectors...", "Progress - "}));
    EXPECT_EQ(shown.Max, 4); // one step per sector of the level
    // The range for five sectors ends at 4, and the position finishes one past it. The caption
    // falls back to its bare prefix when the progress is closed.
    EXPECT_EQ(shown.Position, 5);
    EXPECT_EQ(W.Doc().Level().Sectors[1].Walls[2].Adjoin, -1); // the old 2 lost both neighbours
    EXPECT_EQ(W.Doc().Level().Sectors[1].Walls[0].Adjoin, -1);

    shown.Captions.clear();
    W.Doc().SCMultiSel().AddSector(0);
    // The level has three sectors now, so 9 refers to none. The count stays at 3, so valid entry 0
    // had not been deleted either when the error was raised, and the progress must be closed on
    // this way out too.
    W.Doc().SCMultiSel().AddSector(9);
    EXPECT_THROW(W.DeleteSectors(), EListError);
    EXPECT_EQ(W.Doc().Level().Sectors.Count(), 3);
    EXPECT_EQ(shown.Captions, (std::vector<std::string>{"Progress - Deleting Sectors...", "Progress - "}));
    EXPECT_FALSE(Ctx.Progress.Shown());
}

TEST_F(Commands, LayeringAllOrOnlyUnlayeredObjects) {
    RecordingProgress shown;
    Ctx.Progress.SetDisplay(&shown);
    AddSquare(W.Doc().EditedLevel(), 0, 0, 64);
    AddSquare(W.Doc().EditedLevel(), 100, 0, 64);
    AddObject(W.Doc().EditedLevel(), 10, 10, -1); // unlayered, in sector 0
    AddObject(W.Doc().EditedLevel(), 500, 10, 0); // in no sector
    AddObject(W.Doc().EditedLevel(), 110, 10, 0); // says sector 0, stands in sector 1
    Load();
    // False limits the work to objects whose sector is -1. Object 2 keeps its wrong sector 0,
    // because it has one, and the count is 1.
    W.LayerAllObjects(false);
    EXPECT_EQ(W.PanelText(), "1 objects layered");
    EXPECT_EQ(shown.Captions, (std::vector<std::string>{"Progress - Layering Objects...", "Progress - "}));
    EXPECT_EQ(shown.Max, 2); // one step per object
    EXPECT_EQ(shown.Position, 3);
    EXPECT_EQ(W.Doc().Level().Objects[0].Sector, 0);
    EXPECT_EQ(W.Doc().Level().Objects[2].Sector, 0);
    EXPECT_TRUE(W.Doc().Modified());

    // True works out the sector of all objects again. Object 2 moves to sector 1, and object 1
    // stands in none and becomes -1; it is not counted, so the total is 2 of 3.
    W.LayerAllObjects(true);
    EXPECT_EQ(W.PanelText(), "2 objects layered");
    EXPECT_EQ(W.Doc().Level().Objects[1].Sector, -1);
    EXPECT_EQ(W.Doc().Level().Objects[2].Sector, 1);
    EXPECT_FALSE(Ctx.Progress.Shown());
}

// ---- For the tools window ----

TEST_F(Commands, ToolOperationsTakeTheCurrentElementAndLeaveTheSelectionAsItWas) {
    AddSquare(W.Doc().EditedLevel(), 0, 0, 10);
    AddSquare(W.Doc().EditedLevel(), 20, 0, 10);
    AddSquare(W.Doc().EditedLevel(), 40, 0, 10);
    Load();
    W.Doc().SetCurSC(0);
    // The list holds sector 1 while sector 0 is current: the operations must move both and still
    // leave the list with its one entry.
    W.Doc().SCMultiSel().AddSector(1);
    W.RotateSelection(false, 90); // about (0, 0), counter-clockwise
    // A quarter turn takes (x, z) to (-z, x): (10, 10) becomes (-10, 10) and (20, 0) becomes (0,
    // 20). Sector 2 is neither current nor listed and stays at 40.
    EXPECT_EQ(Vx(0, 2).X, -10);
    EXPECT_EQ(Vx(0, 2).Z, 10);
    EXPECT_EQ(Vx(1, 0).X, 0);
    EXPECT_EQ(Vx(1, 0).Z, 20);
    EXPECT_EQ(Vx(2, 0).X, 40); // not selected
    ASSERT_EQ(W.Doc().SCMultiSel().Count(), 1);
    EXPECT_EQ(W.Doc().SCMultiSel().GetSector(0), 1);

    W.ScaleSelection(2);
    EXPECT_EQ(Vx(1, 0).Z, 40);
    EXPECT_EQ(Vx(0, 2).X, -20);

    W.RaiseSelection(TRaisedPart::Floor, 3);
    EXPECT_EQ(W.Doc().Level().Sectors[0].FloorY, 3);
    EXPECT_EQ(W.Doc().Level().Sectors[1].FloorY, 3);
    EXPECT_EQ(W.Doc().Level().Sectors[2].FloorY, 0);
    // Raising the floor by 3 leaves the ceiling at 8, so the part named in the call is the one
    // that moves.
    EXPECT_EQ(W.Doc().Level().Sectors[0].CeilingY, 8);
    EXPECT_EQ(W.Doc().SCMultiSel().Count(), 1);

    W.SetWallMode();
    W.Doc().MarkSaved();
    W.RaiseSelection(TRaisedPart::FloorAndCeiling, 3); // walls have no heights: nothing changes
    EXPECT_FALSE(W.Doc().Modified());
    EXPECT_EQ(W.Doc().Level().Sectors[0].FloorY, 3);
}

// ---- Find and the popup ----

TEST_F(Commands, FindingGoesToTheFindDialogOfTheMode) {
    AddSquare(W.Doc().EditedLevel(), 0, 0, 64);
    AddObject(W.Doc().EditedLevel(), 8, 8, 0);
    Load();
    W.FindInMode(false);
    W.SetWallMode();
    W.Doc().SetCurWL(3);
    W.FindInMode(true);
    W.SetVertexMode();
    W.FindInMode(false); // no find dialog for vertices
    W.FindInMode(true);
    W.SetObjectMode();
    W.FindInMode(true);
    // False opens the dialog and true looks for the next match from the current element. Five
    // calls leave three entries, since the two made in vertex mode reach no dialog.
    EXPECT_EQ(Find.Calls, (std::vector<std::string>{"show 0", "next WL 0,3", "next OB 0"}));

    W.SetFindPort(nullptr); // none yet: nothing happens
    W.FindInMode(false);
    W.FindInMode(true);
}

TEST_F(Commands, ThePopupShowsTheItemsOfTheMode) {
    // No level is loaded yet, and the menu then offers just the ways to get one. Once a level is
    // there, these two items give way to the editing ones.
    TPopupState p = W.PopupState();
    EXPECT_TRUE(p.New && p.Open);
    EXPECT_FALSE(p.Delete || p.Duplicate || p.Split || p.Separators);

    AddSquare(W.Doc().EditedLevel(), 0, 0, 64);
    Load();
    for (TMapMode mode : {TMapMode::Sector, TMapMode::Wall, TMapMode::Vertex, TMapMode::Object}) {
        W.SetMapMode(mode);
        p = W.PopupState();
        const bool walls = mode == TMapMode::Wall;
        EXPECT_FALSE(p.New || p.Open);
        EXPECT_TRUE(p.Delete && p.Separators);
        EXPECT_EQ(p.Duplicate, !walls);
        // The two checks work as a pair: the first fails in wall mode if one of the four items is
        // missing, the second fails in the other modes if one of them appears.
        EXPECT_EQ(p.Split && p.Extrude && p.Adjoin && p.UnAdjoin, walls);
        EXPECT_EQ(p.Split || p.Extrude || p.Adjoin || p.UnAdjoin, walls);
    }
}

TEST_F(Commands, PopupDuplicateWorksAtTheMapCentre) {
    AddSquare(W.Doc().EditedLevel(), 0, 0, 64);
    Load();
    W.View().SetMapCenterX(300);
    W.View().SetMapCenterZ(-40);
    // The popup passes no point of its own, so the first vertex of the copy lands on the map
    // centre set above.
    W.RunPopupItem(TPopupItem::Duplicate);
    ASSERT_EQ(W.Doc().Level().Sectors.Count(), 2);
    EXPECT_EQ(Vx(1, 0).X, 300);
    EXPECT_EQ(Vx(1, 0).Z, -40);
    // The copy became current when it was made, so deleting without a list takes the copy and
    // leaves one sector.
    W.RunPopupItem(TPopupItem::Delete);
    EXPECT_EQ(W.Doc().Level().Sectors.Count(), 1);
}
