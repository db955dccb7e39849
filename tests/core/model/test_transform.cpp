/*
 * Checks the edits that move, turn, scale and raise parts of a level, on small squares and objects
 * with round coordinates. The first group uses three joined squares to show which edits drag the
 * corners of adjoined sectors along: moving a sector or wall does, moving listed vertices does
 * not. The rest passes a selection to each edit and checks that what is outside it stays put.
 */
#include "model/transform.h"

#include "model/adjoins.h"
#include "support/level_builder.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

using namespace dw;
using namespace dw::test;

namespace {

// A (0..8) adjoined on x = 8 to B and C, which lie at the same place (B low floor, C high).
struct Joined : ::testing::Test {
    TestContext ctx;
    TLevel l;
    void SetUp() override {
        Fresh(l);
        AddSquare(l, 0, 0, 8);
        AddSquare(l, 8, 0, 8, {.FloorY = 0});
        AddSquare(l, 8, 0, 8, {.FloorY = 4});
        // Wall 2 of A runs from vertex 2 at (8, 8) to vertex 3 at (8, 0). Its twin in B and C is
        // wall 0, from (8, 0) to (8, 8), so the ends meet in reverse order.
        MakeAdjoin(ctx.Log, l, 0, 2);
    }
    const TVertex& V(int s, int v) { return l.Sectors[s].Vertices[v]; }
    void ExpectAt(int s, int v, double x, double z) {
        EXPECT_DOUBLE_EQ(V(s, v).X, x) << "sector " << s << " vertex " << v;
        EXPECT_DOUBLE_EQ(V(s, v).Z, z) << "sector " << s << " vertex " << v;
    }
};

} // namespace

TEST_F(Joined, TranslatingASectorCarriesTheJoinedCorners) {
    TranslateSector(l, 0, 1, 2);
    ExpectAt(0, 0, 1, 2);
    ExpectAt(1, 0, 9, 2); // B's corners on the shared line move
    ExpectAt(1, 1, 9, 10);
    ExpectAt(1, 2, 16, 8); // its far side stays
    ExpectAt(2, 0, 9, 2);
    EXPECT_TRUE(IsWallAdjoinValid(l, 0, 2));
}

TEST_F(Joined, TranslatingOneNeighbourAlsoCarriesTheOtherOnTheSameLine) {
    TranslateSector(l, 1, -1, 0);
    ExpectAt(0, 3, 7, 0); // A's twin corners
    ExpectAt(2, 0, 7, 0); // C shares the line through A's second pair
    ExpectAt(2, 2, 16, 8);
}

TEST_F(Joined, AJoinWhoseCornersNoLongerMatchCarriesNothing) {
    // B's wall now ends at (8, 9) while A's ends at (8, 8). Its other corner at (8, 0) still
    // coincides, yet it stays too: both ends must match before either is carried.
    l.Sectors[1].Vertices[1].Z = 9; // B's twin wall now ends elsewhere
    TranslateSector(l, 0, 1, 0);
    ExpectAt(1, 0, 8, 0);
    ExpectAt(2, 0, 9, 0); // C still matches
}

TEST_F(Joined, TranslatingAWallMovesItsTwinsEnds) {
    TranslateWall(l, 0, 2, 0.5, 0);
    ExpectAt(0, 2, 8.5, 8);
    ExpectAt(0, 3, 8.5, 0);
    ExpectAt(0, 0, 0, 0);
    ExpectAt(1, 0, 8.5, 0);
    ExpectAt(1, 2, 16, 8);
}

TEST_F(Joined, TranslatingVerticesMovesOnlyThoseListed) {
    TMultiSelection m;
    m.AddVertex(0, 3);
    TranslateVertices(l, m, 1, 1);
    ExpectAt(0, 3, 9, 1);
    // B's corner lay at the same point (8, 0) but was not listed, so the shared line comes apart
    // here.
    ExpectAt(1, 0, 8, 0);
}

TEST_F(Joined, RotatingRoundsAndClearsMarks) {
    l.Sectors[0].Vertices[3].X = 10; // (10, 0)
    TMultiSelection m;
    m.AddVertex(0, 3);
    // A positive angle turns x towards z. The cosine of 90 degrees comes out as a tiny nonzero
    // number in floating point, so the exact 0 expected for x depends on the rounding.
    RotateVertices(l, m, 0, 0, 90);
    ExpectAt(0, 3, 0, 10);
    for (const TSector& s : l.Sectors)
        for (const TVertex& v : s.Vertices) EXPECT_EQ(v.Mark, 0);
    TMultiSelection sc;
    sc.AddSector(0);
    RotateSectors(l, sc, 4, 4, 45);
    ExpectAt(0, 0, 4, -1.66); // (0,0) about (4,4): 4 - 4*sqrt(2) rounded to 2 decimals
}

TEST(Transform, RotatingObjectsTurnsTheirYaw) {
    TLevel l;
    Fresh(l);
    AddObject(l, 10, 3, 0);
    AddObject(l, 0, 0, 0);
    AddObject(l, 5, 0, 5);
    l.Objects[0].Yaw = 10;
    l.Objects[1].Yaw = 40;
    l.Objects[2].Yaw = 40;
    TMultiSelection m;
    m.AddObject(0);
    m.AddObject(1);
    RotateObjects(l, m, true, 0, 0, 30);
    // Yaw runs against the turn: 10 - 30 = -20, which wraps to 340. The object on the pivot keeps
    // its place but still turns, from 40 to 10.
    EXPECT_EQ(l.Objects[0].Yaw, 340);
    EXPECT_EQ(l.Objects[1].Yaw, 10);
    EXPECT_EQ(l.Objects[2].Yaw, 40);
    EXPECT_DOUBLE_EQ(l.Objects[0].X, 8.66);
    EXPECT_DOUBLE_EQ(l.Objects[0].Z, 5);
    EXPECT_EQ(l.Objects[0].Y, 3);
    // With the flag false the yaw stays at 340.
    RotateObjects(l, m, false, 0, 0, 30);
    EXPECT_EQ(l.Objects[0].Yaw, 340);
}

TEST(Transform, ScalingAndRaisingTouchOnlyTheSelection) {
    TLevel l;
    Fresh(l);
    AddObject(l, 2, 1, 3);
    AddObject(l, 4, 1, 4);
    AddSquare(l, 1, 1, 2, {.FloorY = 0, .CeilingY = 8});
    AddSquare(l, 10, 10, 2, {.FloorY = 0, .CeilingY = 8});
    TMultiSelection ob;
    ob.AddObject(0);
    // Distances from the centre (1, 1) are tripled: x is 1 + (2 - 1) * 3 = 4 and z is 1 + (3 - 1)
    // * 3 = 7. Height is not scaled.
    ScaleObjects(l, ob, 1, 1, 3);
    EXPECT_EQ(l.Objects[0].X, 4);
    EXPECT_EQ(l.Objects[0].Z, 7);
    EXPECT_EQ(l.Objects[0].Y, 1);
    EXPECT_EQ(l.Objects[1].X, 4);
    RaiseObjects(l, ob, 2.5);
    EXPECT_EQ(l.Objects[0].Y, 3.5);
    EXPECT_EQ(l.Objects[1].Y, 1);

    TMultiSelection sc;
    sc.AddSector(0);
    ScaleSectors(l, sc, 0, 0, 1.5);
    EXPECT_EQ(l.Sectors[0].Vertices[2].X, 4.5);
    EXPECT_EQ(l.Sectors[1].Vertices[0].X, 10);

    struct Case {
        int which;
        double floor, ceiling;
    };
    // The selector 0 raises floor and ceiling, 1 the floor, 2 the ceiling, and the out of range
    // values 3 and -1 change nothing. Heights are reset on every pass because raises add up.
    const Case cases[] = {{0, 2, 10}, {1, 2, 8}, {2, 0, 10}, {3, 0, 8}, {-1, 0, 8}};
    for (const Case& c : cases) {
        l.Sectors[0].FloorY = 0;
        l.Sectors[0].CeilingY = 8;
        RaiseSectors(l, sc, c.which, 2);
        EXPECT_EQ(l.Sectors[0].FloorY, c.floor) << c.which;
        EXPECT_EQ(l.Sectors[0].CeilingY, c.ceiling) << c.which;
        EXPECT_EQ(l.Sectors[1].FloorY, 0);
    }
}
