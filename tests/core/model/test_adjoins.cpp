/*
 * Checks how walls of neighbouring sectors are joined, parted, ordered and validated, on small
 * levels made of squares. A wall has room for two adjoins, each a pair of sector and wall index,
 * with -1 for a free place. MakeAdjoin fills the pairs on both walls, OrderAdjoins settles which
 * comes first, and UnAdjoin clears them from either side. The tests compare the returned counts
 * with the pairs left on the walls, and read the log where indices are bad.
 */
#include "model/adjoins.h"

#include "base/format.h"
#include "base/log.h"
#include "support/level_builder.h"
#include "two_squares.h"

#include <gtest/gtest.h>

using namespace dw;
using namespace dw::test;

namespace {

// Square A (0..8) and square B (8..16): A's wall 2 and B's wall 0 are reversed twins on x = 8.
struct Pair : TwoSquaresTest {
    TWall& W(int s, int w) { return l.Sectors[s].Walls[w]; }
};

// Arguments go sector then wall, first pair then second, so (1, 0, -1, -1) means joined to wall 0
// of sector 1 and nothing else.
void ExpectPairs(const TWall& w, int a, int m, int da, int dm) {
    EXPECT_EQ(w.Adjoin, a);
    EXPECT_EQ(w.Mirror, m);
    EXPECT_EQ(w.DAdjoin, da);
    EXPECT_EQ(w.DMirror, dm);
}

} // namespace

TEST_F(Pair, MakeAdjoinJoinsTwinsOnce) {
    EXPECT_EQ(MakeAdjoin(ctx.Log, l, 0, 2), 1);
    ExpectPairs(W(0, 2), 1, 0, -1, -1);
    ExpectPairs(W(1, 0), 0, 2, -1, -1);
    // A pair already joined isn't counted or stored again, from either side; otherwise the second
    // place would fill with a duplicate.
    EXPECT_EQ(MakeAdjoin(ctx.Log, l, 0, 2), 0);
    EXPECT_EQ(MakeAdjoin(ctx.Log, l, 1, 0), 0);
    ExpectPairs(W(0, 2), 1, 0, -1, -1);
    EXPECT_TRUE(IsWallAdjoinValid(l, 0, 2));
    EXPECT_TRUE(IsWallAdjoinValid(l, 1, 0));
}

TEST_F(Pair, MakeAdjoinStartsAtTheFirstSectorGiven) {
    // The last argument is where the search begins. From sector 1 on, the twin in sector 0 is
    // passed over.
    EXPECT_EQ(MakeAdjoin(ctx.Log, l, 1, 0, 1), 0);
    EXPECT_EQ(W(1, 0).Adjoin, -1);
    EXPECT_EQ(MakeAdjoin(ctx.Log, l, 1, 0, 0), 1);
}

TEST_F(Pair, MakeAdjoinNeedsExactCorners) {
    // Corners are compared without tolerance, so a ten-millionth is enough to keep the walls
    // apart.
    l.Sectors[1].Vertices[0].X = 8.0000001;
    EXPECT_EQ(MakeAdjoin(ctx.Log, l, 0, 2), 0);
}

TEST(Adjoins, SecondAdjoinIsOrderedByHigherFloor) {
    TestContext ctx;
    TLevel l;
    Fresh(l);
    AddSquare(l, 0, 0, 8);
    AddSquare(l, 8, 0, 8, {.FloorY = 0}); // low floor
    AddSquare(l, 8, 0, 8, {.FloorY = 4}); // high floor, the same place
    EXPECT_EQ(MakeAdjoin(ctx.Log, l, 0, 2), 2);
    // Sector 1 is lower in index, but sector 2 has the higher floor (4 against 0) and so takes the
    // first pair.
    ExpectPairs(l.Sectors[0].Walls[2], 2, 0, 1, 0);
    ExpectPairs(l.Sectors[1].Walls[0], 0, 2, -1, -1);
    ExpectPairs(l.Sectors[2].Walls[0], 0, 2, -1, -1);
    // A full wall takes no more.
    AddSquare(l, 8, 0, 8, {.FloorY = 9});
    EXPECT_EQ(MakeAdjoin(ctx.Log, l, 0, 2), 0);
    EXPECT_EQ(MakeAdjoin(ctx.Log, l, 3, 0), 0);
}

TEST(Adjoins, OrderAdjoinsWarnsOnBadSectors) {
    TestContext ctx;
    TLevel l;
    Fresh(l);
    AddSquare(l, 0, 0, 8);
    TWall& w = l.Sectors[0].Walls[0];
    w.Adjoin = 5;
    w.DAdjoin = 0;
    OrderAdjoins(ctx.Log, l, w);
    // The newest log line is at the front.
    EXPECT_EQ(ctx.Log.Lines().front(), Format("Warning: Incorrect adjoin: wall id: %x", w.ID));
    w.Adjoin = 0;
    w.DAdjoin = -3;
    OrderAdjoins(ctx.Log, l, w);
    EXPECT_EQ(ctx.Log.Lines().front(), Format("Warning: Incorrect second adjoin: wall id: %x", w.ID));
    // After a warning the pairs are left unswapped.
    EXPECT_EQ(w.Adjoin, 0);
}

TEST_F(Pair, UnAdjoinOneSideFreesBoth) {
    MakeAdjoin(ctx.Log, l, 0, 2);
    EXPECT_EQ(UnAdjoin(ctx.Log, l, 1, 0), 1);
    ExpectPairs(W(0, 2), -1, -1, -1, -1);
    ExpectPairs(W(1, 0), -1, -1, -1, -1);
    EXPECT_EQ(UnAdjoin(ctx.Log, l, 1, 0), 0);
    EXPECT_EQ(UnAdjoin(ctx.Log, l, 0, 2), 0);
}

TEST(Adjoins, UnAdjoinMovesTheMirrorsRemainingPairFirst) {
    TestContext ctx;
    TLevel l;
    Fresh(l);
    AddSquare(l, 0, 0, 8);
    AddSquare(l, 8, 0, 8, {.FloorY = 0});
    AddSquare(l, 8, 0, 8, {.FloorY = 4});
    MakeAdjoin(ctx.Log, l, 0, 2); // wall (0,2): first pair (2,0), second (1,0)
    EXPECT_EQ(UnAdjoin(ctx.Log, l, 2, 0), 1);
    // Freeing the first pair moves the second up, so a wall never has only its second place
    // filled.
    ExpectPairs(l.Sectors[0].Walls[2], 1, 0, -1, -1);
    EXPECT_TRUE(IsWallAdjoinValid(l, 0, 2));
    MakeAdjoin(ctx.Log, l, 0, 2);
    EXPECT_EQ(UnAdjoin(ctx.Log, l, 0, 2), 2);
    for (int s = 0; s < 3; ++s)
        for (const TWall& w : l.Sectors[s].Walls) ExpectPairs(w, -1, -1, -1, -1);
}

TEST_F(Pair, UnAdjoinOfABadPairWarnsAndClearsItsOwnSide) {
    W(0, 2).Adjoin = 7;
    W(0, 2).Mirror = 0;
    W(0, 2).DAdjoin = 1;
    W(0, 2).DMirror = 9;
    // Sector 7 doesn't exist, and sector 1 has no wall 9. Both pairs still count as removed.
    EXPECT_EQ(UnAdjoin(ctx.Log, l, 0, 2), 2);
    ASSERT_EQ(ctx.Log.Lines().size(), 2u);
    EXPECT_EQ(ctx.Log.Lines()[1], "Warning: Bad adjoin: SC 0 WL 2");
    EXPECT_EQ(ctx.Log.Lines()[0], "Warning: Bad second adjoin: SC 0 WL 2");
    ExpectPairs(W(0, 2), -1, -1, -1, -1);
}

TEST_F(Pair, AdjoinValidity) {
    EXPECT_TRUE(IsWallAdjoinValid(l, 0, 2)); // no adjoins
    // Sector -1 stands for no adjoin and passes; -2 and 2 are out of range for two sectors.
    EXPECT_TRUE(IsWallAdjoinValid(l, -1, 0));
    EXPECT_FALSE(IsWallAdjoinValid(l, -2, 0));
    EXPECT_FALSE(IsWallAdjoinValid(l, 2, 0));
    MakeAdjoin(ctx.Log, l, 0, 2);
    l.Sectors[1].Vertices[1].Z = 9; // the twin's corners no longer match
    EXPECT_FALSE(IsWallAdjoinValid(l, 0, 2));
    l.Sectors[1].Vertices[1].Z = 8;
    W(1, 0).Adjoin = -1; // one-sided, and the twin refers to nothing of ours
    W(1, 0).Mirror = -1;
    EXPECT_FALSE(IsWallAdjoinValid(l, 0, 2));
    W(0, 2).Mirror = 7; // a mirror that does not exist
    // A missing sector gives false, but a missing wall in a real sector throws from the list.
    EXPECT_THROW(IsWallAdjoinValid(l, 0, 2), EListError);
}
