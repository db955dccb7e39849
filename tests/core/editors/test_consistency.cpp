/*
 * Runs the level checker over small levels built in memory and compares the texts it lists, the
 * repairs it makes and the questions it asks with exact expectations. A typical test builds a
 * clean level, damages it and calls the fixture's Run, which sets the repair mode, runs the checks
 * and returns the line texts. Level, prompts and checker are shared within one test, so loops
 * rebuild the level before they go round again. Line order matters in the comparisons: sectors,
 * walls and objects are visited from last to first.
 */
#include "editors/consistency.h"

#include "base/format.h"
#include "core/editors/check_levels.h"
#include "core/editors/level_files.h"
#include "model/adjoins.h"
#include "support/fake_prompts.h"
#include "support/level_builder.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

#include <functional>

using namespace dw;
using namespace dwtest;
using namespace dw::test;

namespace {

// Has to give the same hex form as the checker's own lines, where 0x1BC reads 1BC, with no prefix
// or padding.
std::string Id(std::uint32_t id) { return FmtHex(id); }

std::vector<std::string> Texts(const TConsistency& c) {
    std::vector<std::string> r;
    for (const TConsistencyLine& line : c.Lines()) r.push_back(line.Text);
    return r;
}

// GoogleTest builds a new fixture for each test, so nothing carries over between tests. Within one
// test the level, the options and the queued answers last from one Run to the next.
class ConsistencyTest : public ::testing::Test {
protected:
    // Runs with the given "cc_FixErrors" and the vertex-order confirmation on.
    std::vector<std::string> Run(int fixErrors, const std::string& file = "/levels/TEST.LVT") {
        // Sets the repair mode alone; a value that a test gave to ConfirmVertexOrderFix stays in
        // force. Mode 0 asks before a repair, 2 repairs without asking, and the other values tried
        // here (-1, 1, 3 and 7) repair nothing.
        Check.Options.FixErrors = fixErrors;
        Check.RunChecks(file);
        return Texts(Check);
    }

    test::FakePrompts Prompts;
    TLevel L;
    // Declared last because it is built from the two members above: members are constructed in the
    // order of declaration and destroyed in reverse. It works on L itself, so a test can change
    // the level between runs.
    TConsistency Check{Prompts, L};
};

// Two squares side by side, A's wall 2 facing B's wall 0.
void MakeCleanPair(TLevel& l) {
    test::TestContext ctx;
    MakeClean(l);
    AddSquare(l, 8, 0);
    // One link is expected, at x = 8, where both squares have an edge. ASSERT_EQ returns from this
    // helper alone, so the calling test goes on even if the link was not made.
    ASSERT_EQ(MakeAdjoin(ctx.Log, l, 0, 2), 1);
}

} // namespace

TEST_F(ConsistencyTest, CleanLevelListsNothing) {
    MakeCleanPair(L);
    EXPECT_TRUE(Run(2).empty());
    EXPECT_EQ(Check.FixedCount(), 0);
    EXPECT_FALSE(Check.Repaired());
    EXPECT_TRUE(Prompts.Asked.empty());
}

TEST_F(ConsistencyTest, LevelNameLongerThanEightCharactersIsALevelLine) {
    MakeClean(L);
    EXPECT_EQ(Run(2, "/levels/ABCDEFGHI.lvt"), std::vector<std::string>{"Level name is more than 8 characters long"});
    EXPECT_FALSE(Check.Lines()[0].Error);
    // The line concerns the level as a whole. It has no error record, so there is no item to go
    // to.
    EXPECT_FALSE(Check.CanGoTo(0));
    // The directory and the extension do not count.
    EXPECT_TRUE(Run(2, "/a/very/long/directory.name/ABCDEFGH.lvt").empty());
    EXPECT_TRUE(Run(2, "").empty());
}

TEST_F(ConsistencyTest, BlankMusicBecomesNull) {
    MakeClean(L);
    // Spaces alone count as no music. The run in mode 1 must leave them in place, so that the run
    // in mode 2 meets the same fault and repairs it.
    L.Music = "  ";
    EXPECT_EQ(Run(1), std::vector<std::string>{"No MUSIC in the level header"});
    EXPECT_EQ(L.Music, "  ");
    EXPECT_EQ(Run(2), std::vector<std::string>{"No MUSIC in the level header(Fixed)"});
    EXPECT_EQ(L.Music, "NULL");
    EXPECT_FALSE(Check.Lines()[0].Error);
}

TEST_F(ConsistencyTest, FixedLineReadsMessageFixedThenId) {
    MakeClean(L);
    L.Sectors[0].ID = 0x2A;
    TWall& w = L.Sectors[0].Walls[1];
    w.ID = 0x1BC;
    w.Mid.Name.clear();
    EXPECT_EQ(Run(2), std::vector<std::string>{"Empty MID texture(Fixed) ID: 1BC"});
    EXPECT_EQ(w.Mid.Name, "DEFAULT.PCX");
    // The record holds the ID of the wall and that of its sector, not their indexes, so the wall
    // can still be found after others are added or deleted.
    const TConsistencyError& e = *Check.Lines()[0].Error;
    EXPECT_EQ(e.ErrorKind, TConsistencyErrorKind::Wall);
    EXPECT_EQ(e.ItemId, 0x1BCu);
    EXPECT_EQ(e.SectorId, 0x2Au);
    EXPECT_EQ(Check.FixedCount(), 1);
    EXPECT_TRUE(Check.Repaired());
}

TEST_F(ConsistencyTest, RepairFollowsTheFixSetting) {
    struct Case {
        int FixErrors;
        std::optional<MsgResult> Answer; // asked when set
        bool Fixed;
    };
    const Case cases[] = {
        {0, MsgResult::Yes, true}, {0, MsgResult::No, false}, {1, {}, false}, {2, {}, true}, {3, {}, false},
        {-1, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.FixErrors);
        MakeClean(L);
        TWall& w = L.Sectors[0].Walls[0];
        w.Mid.Name.clear();
        // Asked keeps growing over the runs, so it is emptied for each case. A queued answer is
        // used up by the question it answers, which is why the No of the second case is not hidden
        // behind the Yes of the first.
        Prompts.Asked.clear();
        if (c.Answer) Prompts.Answers.push_back(*c.Answer);
        auto lines = Run(c.FixErrors);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], (c.Fixed ? "Empty MID texture(Fixed) ID: " : "Empty MID texture ID: ") + Id(w.ID));
        EXPECT_EQ(w.Mid.Name, c.Fixed ? "DEFAULT.PCX" : "");
        EXPECT_EQ(Check.Repaired(), c.Fixed);
        if (c.Answer) {
            ASSERT_EQ(Prompts.Asked.size(), 1u);
            EXPECT_EQ(Prompts.Asked[0].Text, "Empty MID texture Fix?");
            EXPECT_EQ(Prompts.Asked[0].Caption, "Fix confirmation");
            EXPECT_EQ(Prompts.Asked[0].Buttons, MsgButtons::YesNo);
        } else {
            EXPECT_TRUE(Prompts.Asked.empty());
        }
    }
}

// A level with a fault for nearly every repair there is.
void MakeBroken(TLevel& l) {
    MakeCleanPair(l);
    l.Music = "";
    TSector& a = l.Sectors[0];
    a.Name = "hall";
    a.FloorTx.Name.clear();
    a.Walls[0].Top.Name.clear();
    // Wall 0 has no neighbour, so adjoined flags are a fault on it. 0x801 shares no bit with
    // 0x7FE, a value that the fault table accepts on the same wall.
    a.Walls[0].Flags = 0x801;
    a.Walls[1].DAdjoin = 1; // a second pair without a first
    a.Walls[1].DMirror = 1;
    a.Walls[2].DAdjoin = a.Walls[2].Adjoin; // the same pair twice
    a.Walls[2].DMirror = a.Walls[2].Mirror;
    // With neither vertices nor walls, this sector (index 2) is deleted when repairs are on, and
    // the sectors added after it then move down by one.
    int empty = AddSector(l, {}, {});
    (void)empty;
    AddSector(l, {{0, 0}, {0, 8}, {8, 0}}, {{2, 0}, {0, 1}, {1, 2}});                 // shuffled triangle
    AddSector(l, {{0, 0}, {0, 8}, {8, 8}, {8, 8}}, {{0, 1}, {1, 2}, {2, 3}, {3, 0}}); // zero-length wall
    AddSector(l, {{0, 0}, {0, 8}, {8, 0}, {5, 5}}, {{0, 1}, {1, 2}, {2, 0}});         // orphan vertex
    l.Objects[1].Flags2 = 0;
}

TEST_F(ConsistencyTest, NeverFixingChangesNothing) {
    for (int fixErrors : {1, 7}) {
        SCOPED_TRACE(fixErrors);
        MakeBroken(L);
        std::string before = Snapshot(L);
        Prompts.Answers = {MsgResult::No}; // the reordering is asked for by its own switch
        auto lines = Run(fixErrors);
        EXPECT_GE(lines.size(), 12u);
        EXPECT_EQ(Check.FixedCount(), 0);
        // The snapshot also catches a change that the repair counter would miss.
        EXPECT_EQ(Snapshot(L), before);
        // The single question comes from the shuffled triangle. Its caption, "Confirm", differs
        // from the "Fix confirmation" of the ordinary repairs.
        ASSERT_EQ(Prompts.Asked.size(), 1u);
        EXPECT_EQ(Prompts.Asked[0].Caption, "Confirm");
        Prompts.Asked.clear();
    }
}

TEST_F(ConsistencyTest, AlwaysFixingRepairsTheBrokenLevel) {
    MakeBroken(L);
    // Mode 2 does not cover the reordering of walls; with this option on, the shuffled triangle
    // would still raise a question.
    Check.Options.ConfirmVertexOrderFix = false;
    auto first = Run(2);
    EXPECT_GE(Check.FixedCount(), 10);
    EXPECT_TRUE(Prompts.Asked.empty());
    // What is left cannot be repaired: a second run repairs nothing more.
    auto second = Run(2);
    // The counter starts again with each run: at least ten repairs in the first, none in the
    // second. On failure the remaining lines are printed, to show which repair did not hold.
    EXPECT_EQ(Check.FixedCount(), 0) << ::testing::PrintToString(second);
    EXPECT_LT(second.size(), first.size());
}

namespace {

// One row of the fault table: Break damages a clean pair, Lines gives the texts expected from a
// run in mode 2, and Repaired looks at the result. Repaired is also null in rows that expect no
// line at all, so test it before calling it.
struct FaultCase {
    const char* Name;
    std::function<void(TLevel&)> Break;
    // The expected lines, formed from the level before the run.
    std::function<std::vector<std::string>(const TLevel&)> Lines;
    std::function<bool(const TLevel&)> Repaired; // the state after "always fix"; null: no repair
};

// The message must already include "(Fixed)" where a repair is expected, since the ID comes after
// that mark. sc is an index into the level as it stands at the call, so form the line before a run
// that may delete or move sectors.
std::string SectorLine(const TLevel& l, int sc, const std::string& msg) { return msg + " ID: " + Id(l.Sectors[sc].ID); }
std::string WallLine(const TLevel& l, int sc, int wl, const std::string& msg) {
    return msg + " ID: " + Id(l.Sectors[sc].Walls[wl].ID);
}

std::vector<FaultCase> FaultCases() {
    using V = std::vector<std::string>;
    // The rows rely on the clean pair: sectors 0 and 1 with four walls each. Sector index 2 and
    // wall index 4 are therefore the first values out of range, and 1 is the highest valid
    // VAdjoin. As the run is in mode 2, a text without "(Fixed)" stands for a fault that the
    // checker lists but does not repair.
    return {
        {"lowercase name", [](TLevel& l) { l.Sectors[0].Name = "Hall2"; },
         [](const TLevel& l) { return V{SectorLine(l, 0, "Sector name in lowercase(Fixed)")}; },
         [](const TLevel& l) { return l.Sectors[0].Name == "HALL2"; }},
        {"floor above ceiling", [](TLevel& l) { l.Sectors[1].FloorY = 9; },
         [](const TLevel& l) { return V{SectorLine(l, 1, "Floor is higher than ceiling")}; }, nullptr},
        {"vadjoin too large", [](TLevel& l) { l.Sectors[0].VAdjoin = 2; },
         [](const TLevel& l) { return V{SectorLine(l, 0, "VADJOIN out of range")}; }, nullptr},
        {"vadjoin below -1", [](TLevel& l) { l.Sectors[0].VAdjoin = -2; },
         [](const TLevel& l) { return V{SectorLine(l, 0, "VADJOIN out of range")}; }, nullptr},
        {"vadjoin in range", [](TLevel& l) { l.Sectors[0].VAdjoin = 1; }, [](const TLevel&) { return V{}; }, nullptr},
        {"friction", [](TLevel& l) { l.Sectors[0].Friction = 1.5; },
         [](const TLevel& l) { return V{SectorLine(l, 0, "Friction invalid")}; }, nullptr},
        {"elasticity", [](TLevel& l) { l.Sectors[0].Elasticity = 4.01; },
         [](const TLevel& l) { return V{SectorLine(l, 0, "Elasticity invalid")}; }, nullptr},
        {"floor slope wall out of range",
         [](TLevel& l) {
             l.Sectors[0].FloorSlope = {1, 4, 0};
         },
         [](const TLevel& l) { return V{SectorLine(l, 0, "Invalid floor slope")}; }, nullptr},
        {"floor slope wall -1",
         [](TLevel& l) {
             // A slope that names sector 1 needs an existing wall, so -1 fails here just as wall 4
             // does above.
             l.Sectors[0].FloorSlope = {1, -1, 0};
         },
         [](const TLevel& l) { return V{SectorLine(l, 0, "Invalid floor slope")}; }, nullptr},
        {"slope sector -1 with any wall",
         [](TLevel& l) {
             // Sector -1 means that there is no slope, so wall 7 is not looked at.
             l.Sectors[0].FloorSlope = {-1, 7, 0};
         },
         [](const TLevel&) { return V{}; }, nullptr},
        {"ceiling slope sector out of range",
         [](TLevel& l) {
             l.Sectors[1].CeilingSlope = {2, 0, 0};
         },
         [](const TLevel& l) { return V{SectorLine(l, 1, "Invalid ceiling slope")}; }, nullptr},
        {"empty ceiling texture", [](TLevel& l) { l.Sectors[1].CeilingTx.Name.clear(); },
         [](const TLevel& l) { return V{SectorLine(l, 1, "Empty ceiling texture(Fixed)")}; },
         [](const TLevel& l) { return l.Sectors[1].CeilingTx.Name == "DEFAULT.PCX"; }},
        {"walls and vertices differ", [](TLevel& l) { l.Sectors[0].Vertices.Add(l.NewVertex()); },
         [](const TLevel& l) {
             // Five vertices against four walls give the warning, which has no repair of its own.
             // Removing the unused vertex brings the count back to four, so the next run lists
             // neither line.
             return V{SectorLine(l, 0, "Warning: Number of Walls<>Number of vertices"),
                      SectorLine(l, 0, "Orphan vertex(Fixed)")};
         },
         [](const TLevel& l) { return l.Sectors[0].Vertices.Count() == 4; }},
        {"empty BOT texture", [](TLevel& l) { l.Sectors[0].Walls[3].Bot.Name.clear(); },
         [](const TLevel& l) { return V{WallLine(l, 0, 3, "Empty BOT texture(Fixed)")}; },
         [](const TLevel& l) { return l.Sectors[0].Walls[3].Bot.Name == "DEFAULT.PCX"; }},
        {"adjoined flags on a free wall", [](TLevel& l) { l.Sectors[0].Walls[0].Flags = 0x8000 | 0x2; },
         [](const TLevel& l) { return V{WallLine(l, 0, 0, "Unadjoined wall has adjoined flags set(Fixed)")}; },
         [](const TLevel& l) { return l.Sectors[0].Walls[0].Flags == 0x2; }},
        {"flags outside the mask", [](TLevel& l) { l.Sectors[0].Walls[0].Flags = 0x7FE; },
         [](const TLevel&) { return V{}; }, nullptr},
        {"second pair only",
         [](TLevel& l) {
             // After the swaps the first pair holds -1/-1 and the second 1/0. The repair has to
             // move the link back to the first pair; clearing the second alone would leave B's
             // wall 0 pointing at a wall without a link.
             TWall& w = l.Sectors[0].Walls[2];
             std::swap(w.Adjoin, w.DAdjoin);
             std::swap(w.Mirror, w.DMirror);
         },
         [](const TLevel& l) { return V{WallLine(l, 0, 2, "Second adjoin exists while first doesn't(Fixed)")}; },
         [](const TLevel& l) {
             const TWall& w = l.Sectors[0].Walls[2];
             return w.Adjoin == 1 && w.Mirror == 0 && w.DAdjoin == -1 && w.DMirror == -1;
         }},
        {"second pair repeats the first",
         [](TLevel& l) {
             TWall& w = l.Sectors[0].Walls[2];
             w.DAdjoin = w.Adjoin;
             w.DMirror = w.Mirror;
         },
         [](const TLevel& l) { return V{WallLine(l, 0, 2, "Second adjoin is the same as first(Fixed)")}; },
         [](const TLevel& l) { return l.Sectors[0].Walls[2].DAdjoin == -1 && l.Sectors[0].Walls[2].DMirror == -1; }},
        {"mirror out of range", [](TLevel& l) { l.Sectors[0].Walls[2].Mirror = 4; },
         [](const TLevel& l) { return V{WallLine(l, 0, 2, "Invalid adjoin")}; }, nullptr},
        {"second adjoin out of range",
         [](TLevel& l) {
             // A level of two sectors has no sector 5. The first pair stays valid, so the message
             // has to name the second one.
             l.Sectors[0].Walls[2].DAdjoin = 5;
             l.Sectors[0].Walls[2].DMirror = 0;
         },
         [](const TLevel& l) { return V{WallLine(l, 0, 2, "Invalid Dadjoin")}; }, nullptr},
        {"mirror that does not face back", [](TLevel& l) { l.Sectors[0].Walls[2].Mirror = 1; },
         [](const TLevel& l) { return V{WallLine(l, 0, 2, "Invalid reverse adjoin")}; }, nullptr},
        {"adjoins in the wrong order",
         [](TLevel& l) {
             int c = AddSquare(l, 8, 0); // a second sector behind the same edge, with a higher floor
             l.Sectors[c].FloorY = 2;
             // The new sector links back to A's wall 2, so the reverse check passes and the order
             // of the two pairs is the one fault left.
             l.Sectors[c].Walls[0].Adjoin = 0;
             l.Sectors[c].Walls[0].Mirror = 2;
             l.Sectors[0].Walls[2].DAdjoin = c;
             l.Sectors[0].Walls[2].DMirror = 0;
         },
         [](const TLevel& l) { return V{WallLine(l, 0, 2, "Adjoin and DAdjoin are in incorrect order(Fixed)")}; },
         [](const TLevel& l) {
             // The neighbour with the higher floor comes first: sector 2, with its floor at 2,
             // moves to Adjoin, and sector 1 moves to DAdjoin.
             const TWall& w = l.Sectors[0].Walls[2];
             return w.Adjoin == 2 && w.Mirror == 0 && w.DAdjoin == 1 && w.DMirror == 0;
         }},
    };
}

} // namespace

TEST_F(ConsistencyTest, EachFaultHasItsLineAndRepair) {
    for (const FaultCase& c : FaultCases()) {
        SCOPED_TRACE(c.Name);
        MakeCleanPair(L);
        c.Break(L);
        // Formed before the run, because a repair may change what the indexes used in Lines refer
        // to.
        std::vector<std::string> expected = c.Lines(L);
        EXPECT_EQ(Run(2), expected);
        if (c.Repaired) {
            EXPECT_TRUE(c.Repaired(L));
            // A repair must neither leave its fault half done nor cause another, so the run after
            // it has to list nothing.
            EXPECT_TRUE(Run(2).empty());
        }
    }
}

TEST_F(ConsistencyTest, BadWallVertexIsListedOnceAndTheNextWallIsFullyChecked) {
    MakeClean(L);
    TSector& s = L.Sectors[0];
    s.Walls[3].V2 = 4;     // the vertex count
    s.Walls[3].Adjoin = 7; // would be an invalid adjoin, but that wall is done with
    s.Walls[2].Adjoin = 0; // the next wall faces wall 0, which does not face back
    s.Walls[2].Mirror = 0;
    // Wall 2 comes after wall 3 because walls are visited from last to first, and the check that
    // the sector closes follows its walls. Adjoin 7 would be out of range in this level of one
    // sector, yet wall 3 gets no second line.
    EXPECT_EQ(Run(1), (std::vector<std::string>{WallLine(L, 0, 3, "Invalid Wall vertex"),
                                                WallLine(L, 0, 2, "Invalid reverse adjoin"),
                                                SectorLine(L, 0, "Sector not closed")}));
}

TEST_F(ConsistencyTest, WallOrder) {
    MakeClean(L);
    // Two separate triangles in one sector: walls 0 to 2 close on vertex 0, walls 3 to 5 on vertex
    // 3. Several rings are accepted when each is stored in order.
    AddSector(L, {{0, 0}, {0, 8}, {8, 0}, {20, 20}, {20, 28}, {28, 20}},
              {{0, 1}, {1, 2}, {2, 0}, {3, 4}, {4, 5}, {5, 3}});
    EXPECT_TRUE(Run(1).empty());

    MakeClean(L);
    // Walls 0-1 and 1-0 do close, so no line says the sector is open; the faults are the number of
    // walls and the length of the ring.
    int sc = AddSector(L, {{0, 0}, {0, 8}}, {{0, 1}, {1, 0}});
    EXPECT_EQ(Run(1), (std::vector<std::string>{SectorLine(L, sc, "Less than 3 walls in sector"),
                                                SectorLine(L, sc, "Cycle of less than 3 vertices in sector")}));

    // Three walls meet at vertex 0 and vertex 3 ends only one.
    MakeClean(L);
    // No order of these walls can form closed rings, so the fault is listed as beyond repair. Four
    // walls and four vertices match, which keeps the count warning out of the list.
    sc = AddSector(L, {{0, 0}, {0, 8}, {8, 0}, {9, 9}}, {{0, 1}, {1, 2}, {2, 0}, {0, 3}});
    EXPECT_EQ(Run(1), (std::vector<std::string>{SectorLine(L, sc, "Uneven number of walls meet at one vertex"),
                                                SectorLine(L, sc, "Bad vertex order - can't fix"),
                                                SectorLine(L, sc, "Sector not closed")}));
}

TEST_F(ConsistencyTest, ShuffledSectorIsReorderedAndMirrorsFollow) {
    test::TestContext ctx;
    for (int answer : {0, 1, 2}) { // 0: asked, yes; 1: asked, no; 2: not asked
        SCOPED_TRACE(answer);
        MakeClean(L);
        // Sector 0's walls stored as 2-3, 0-1, 3-0, 1-2, with neighbours on two sides.
        int s = AddSector(L, {{100, 100}, {100, 108}, {108, 108}, {108, 100}}, {{2, 3}, {0, 1}, {3, 0}, {1, 2}});
        int right = AddSquare(L, 108, 100);
        int below = AddSquare(L, 100, 92);
        // Walls 0 (2-3) and 2 (3-0) find a neighbour; nothing lies behind the other two, so they
        // stay unlinked.
        for (int wl = 0; wl < 4; ++wl) MakeAdjoin(ctx.Log, L, s, wl);
        // Confirms the starting point: the neighbours refer to sector s by wall indexes 0 and 2,
        // which must be updated when the walls are put in order.
        ASSERT_EQ(L.Sectors[right].Walls[0].Mirror, 0);
        ASSERT_EQ(L.Sectors[below].Walls[1].Mirror, 2);
        L.Sectors[right].FloorSlope = {s, 2, 100}; // the hinge is the wall 3-0
        // Walls are remembered by ID because reordering changes their indexes. The twin of the
        // wall below and the hinge are the same wall, referred to once by a mirror and once by a
        // slope.
        const std::uint32_t rightTwin = L.Sectors[s].Walls[0].ID, belowTwin = L.Sectors[s].Walls[2].ID;
        const std::uint32_t hinge = L.Sectors[s].Walls[2].ID;
        const std::string before = Snapshot(L);

        Check.Options.ConfirmVertexOrderFix = answer != 2;
        // Just the No is queued. With an empty queue, case 0 relies on the fake prompts replying
        // Yes.
        if (answer == 1) Prompts.Answers.push_back(MsgResult::No);
        Prompts.Asked.clear();
        auto lines = Run(2);
        if (answer == 2) {
            EXPECT_TRUE(Prompts.Asked.empty());
        } else {
            ASSERT_EQ(Prompts.Asked.size(), 1u);
            EXPECT_EQ(Prompts.Asked[0].Text, "Bad Vertex Order SC " + Id(L.Sectors[s].ID) + ". Fix?");
            EXPECT_EQ(Prompts.Asked[0].Caption, "Confirm");
            EXPECT_EQ(Prompts.Asked[0].Buttons, MsgButtons::YesNo);
        }
        if (answer == 1) {
            // When the user declines, the fault is still listed, without the mark, and no wall,
            // mirror or slope may have changed.
            EXPECT_EQ(lines, std::vector<std::string>{SectorLine(L, s, "Bad Vertex Order")});
            EXPECT_EQ(Snapshot(L), before);
            EXPECT_FALSE(Check.Repaired());
            continue;
        }
        // This mark is in lower case, unlike the "(Fixed)" of the other repairs.
        EXPECT_EQ(lines, std::vector<std::string>{SectorLine(L, s, "Bad Vertex Order(fixed)")});
        // The reordering counts as one repair, although mirrors and a slope in the neighbours are
        // updated with it.
        EXPECT_EQ(Check.FixedCount(), 1);
        const TSector& sc = L.Sectors[s];
        // The walls must now form the chain 0-1, 1-2, 2-3, 3-0.
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(sc.Walls[j].V1, j);
            EXPECT_EQ(sc.Walls[j].V2, (j + 1) % 4);
        }
        // No fixed index is demanded for a wall. What counts is that the index stored in the
        // neighbour is the place where the remembered wall now stands.
        EXPECT_EQ(sc.WallIndexFromID(rightTwin), L.Sectors[right].Walls[0].Mirror);
        EXPECT_EQ(sc.WallIndexFromID(belowTwin), L.Sectors[below].Walls[1].Mirror);
        EXPECT_EQ(sc.WallIndexFromID(hinge), L.Sectors[right].FloorSlope.Wall);
        for (int t = 0; t < L.Sectors.Count(); ++t)
            for (int wl = 0; wl < L.Sectors[t].Walls.Count(); ++wl) EXPECT_TRUE(IsWallAdjoinValid(L, t, wl));
        EXPECT_TRUE(Run(2).empty());
    }
}

TEST_F(ConsistencyTest, PlayerStartCountsAndFlags) {
    struct Case {
        int StartPos, FlagStar, BallStar;
        std::vector<std::string> Lines;
    };
    // The least numbers accepted are 7 STARTPOS, 8 FLAGSTAR and 8 BALLSTAR; more are allowed, as
    // the case with 9 of each shows.
    const Case cases[] = {
        {7, 0, 0, {"Less than 8 FLAGSTAR objects", "Less than 8 BALLSTAR objects"}},
        {6, 8, 8, {"Less than 7 STARTPOS objects"}},
        {7, 7, 8, {"Less than 8 FLAGSTAR objects"}},
        {7, 8, 7, {"Less than 8 BALLSTAR objects"}},
        {9, 9, 9, {}},
    };
    for (const Case& c : cases) {
        // Built from an emptied level, since the starts that belong to a clean one would add to
        // the counts.
        L.Clear();
        AddSquare(L, 0, 0);
        AddStarts(L, 0, c.StartPos, c.FlagStar, c.BallStar);
        EXPECT_EQ(Run(2), c.Lines);
        for (const TConsistencyLine& line : Check.Lines()) EXPECT_FALSE(line.Error);
    }

    // Names compare in upper case; wrong flags are counted and repaired.
    MakeClean(L);
    // One start more than needed does not upset the counts, so its flags of 0 are the single
    // fault. The lower-case name must be recognised for them to be checked at all.
    TOB& o = AddNamedObject(L, "flagstar", 0, 0);
    EXPECT_EQ(Run(2), std::vector<std::string>{"Incorrect flags on player start(Fixed) ID: " + Id(o.ID)});
    EXPECT_EQ(o.Flags2, 0xF0800000u);
    EXPECT_EQ(Check.Lines()[0].Error->ErrorKind, TConsistencyErrorKind::Object);
}

TEST_F(ConsistencyTest, PlayerOnEveryDifficulty) {
    struct Case {
        std::vector<std::uint32_t> Players;
        bool Listed;
    };
    // The flags of all PLAYER objects are taken together: 0x30000000 and 0x80000000 combine to
    // 0xB0000000, the value that the last case has in a single object.
    const Case cases[] = {
        {{0x30000000}, true},              // two difficulties only
        {{0x30000000, 0x80000000}, false}, // together on all three
        {{}, true},
        {{0xB0000000}, false},
    };
    for (const Case& c : cases) {
        L.Clear();
        AddSquare(L, 0, 0);
        AddStarts(L, 0);
        L.Objects.Delete(0); // the clean level's own player
        for (std::uint32_t f : c.Players) AddNamedObject(L, "Player", 0, f);
        auto lines = Run(1);
        EXPECT_EQ(lines, c.Listed ? std::vector<std::string>{"PLAYER object doesn't exist on all difficulties!"}
                                  : std::vector<std::string>{});
    }
}

TEST_F(ConsistencyTest, ObjectNameAndSector) {
    MakeClean(L);
    // This reference is read again after another object is added and after the run, so the level
    // has to keep its objects at a fixed address.
    TOB& nameless = AddNamedObject(L, "", 0, 0);
    TOB& outside = AddNamedObject(L, "CRATE", -1, 0);
    // The object added last is listed first. Neither fault has a repair, so mode 2 leaves both
    // lines without the mark.
    EXPECT_EQ(Run(2), (std::vector<std::string>{"Object not in sector ID: " + Id(outside.ID),
                                                "Empty object name ID: " + Id(nameless.ID)}));
}

TEST_F(ConsistencyTest, EmptySectorIsDeletedAndTheRunGoesOn) {
    MakeClean(L);
    L.Sectors[0].Name = "low";
    AddSector(L, {{1, 1}}, {});
    int last = AddSquare(L, 20, 20);
    L.Sectors[last].Name = "top";
    TOB& inLast = AddNamedObject(L, "CRATE", last, 0);
    // Taken before the run, as the deletion moves the last sector from index 2 to index 1.
    const std::uint32_t ids[] = {L.Sectors[0].ID, L.Sectors[1].ID, L.Sectors[2].ID};
    // Going downwards, the deletion of sector 1 leaves sector 0 at its own index, so it is still
    // visited.
    EXPECT_EQ(Run(2), (std::vector<std::string>{"Sector name in lowercase(Fixed) ID: " + Id(ids[2]),
                                                "Empty sector(Fixed) ID: " + Id(ids[1]),
                                                "Sector name in lowercase(Fixed) ID: " + Id(ids[0])}));
    ASSERT_EQ(L.Sectors.Count(), 2);
    EXPECT_EQ(L.Sectors[1].Name, "TOP");
    EXPECT_EQ(L.Sectors[0].Name, "LOW");
    // The object must follow its sector from index 2 to index 1.
    EXPECT_EQ(inLast.Sector, 1);

    // Kept, the same sector goes through the rest of the checks.
    MakeClean(L);
    int sc = AddSector(L, {{1, 1}}, {});
    // With no walls and one vertex, the wall count is below 3 and differs from the vertex count,
    // and no wall uses the vertex: hence three more lines.
    EXPECT_EQ(Run(1), (std::vector<std::string>{SectorLine(L, sc, "Empty sector"),
                                                SectorLine(L, sc, "Less than 3 walls in sector"),
                                                SectorLine(L, sc, "Warning: Number of Walls<>Number of vertices"),
                                                SectorLine(L, sc, "Orphan vertex")}));
}

TEST_F(ConsistencyTest, GoToFindsItemsByIdAsTheLevelStandsNow) {
    MakeClean(L);
    L.Sectors[0].Name = "low";
    L.Sectors[0].Walls[2].Top.Name.clear();
    AddNamedObject(L, "", 0, 0);
    // Mode 1 keeps the faults, so the items stay as they are for the lookups below.
    Run(1);
    ASSERT_EQ(Check.Lines().size(), 3u); // the sector, its wall, then the object
    std::vector<TConsistencyTarget> found;
    auto collect = [&](const TConsistencyTarget& t) { found.push_back(t); };

    Check.GoTo(0, collect); // the sector
    Check.GoTo(1, collect); // the wall
    Check.GoTo(2, collect); // the object
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].Kind, TConsistencyErrorKind::Sector);
    EXPECT_EQ(found[0].Sector, 0);
    EXPECT_EQ(found[1].Kind, TConsistencyErrorKind::Wall);
    EXPECT_EQ(found[1].Wall, 2);
    EXPECT_EQ(found[2].Kind, TConsistencyErrorKind::Object);
    EXPECT_EQ(found[2].Object, L.Objects.Count() - 1);
    EXPECT_TRUE(Prompts.Asked.empty());

    // No new run is made, so the old lines now hold IDs of items that are gone. GoTo must then
    // show a message and not call back.
    L.Sectors[0].Walls.Delete(2);
    L.Objects.Delete(L.Objects.Count() - 1);
    found.clear();
    Check.GoTo(1, collect);
    Check.GoTo(2, collect);
    EXPECT_TRUE(found.empty());
    ASSERT_EQ(Prompts.Asked.size(), 2u);
    EXPECT_EQ(Prompts.Asked[0].Text, "No wall with this ID");
    EXPECT_EQ(Prompts.Asked[0].Caption, "Error");
    EXPECT_EQ(Prompts.Asked[1].Text, "No Object with this ID");

    L.Sectors.Delete(0);
    Check.GoTo(0, collect);
    EXPECT_EQ(Prompts.Asked.back().Text, "No sector with this ID");
    EXPECT_TRUE(found.empty());
}
