#include "model/geometry.h"

#include "base/format.h"
#include "base/log.h"
#include "support/level_builder.h"
#include "two_squares.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace dw;
using namespace dw::test;

namespace {

// Two squares side by side sharing the line x = 8 (not adjoined: containment does not care).
using TwoSquares = TwoSquaresTest;

std::string LastLog(const TMessageLog& log) { return log.Lines().empty() ? "" : log.Lines().front(); }

} // namespace

TEST(Containment, WindingDecidesAndCornersAreInside) {
    TLevel l;
    Fresh(l);
    int cw = AddPolygon(l, {{0, 0}, {0, 8}, {8, 8}, {8, 0}});
    int ccw = AddPolygon(l, {{0, 0}, {8, 0}, {8, 8}, {0, 8}});
    EXPECT_TRUE(IsPointInSector(l.Sectors[cw], 4, 4));
    EXPECT_FALSE(IsPointInSector(l.Sectors[cw], 9, 4));
    EXPECT_FALSE(IsPointInSector(l.Sectors[ccw], 4, 4));
    EXPECT_TRUE(IsPointInSector(l.Sectors[cw], 0, 8));
    EXPECT_TRUE(IsPointInSector(l.Sectors[ccw], 8, 0)); // a corner is inside even the wrong way round
    TSector empty;
    EXPECT_FALSE(IsPointInSector(empty, 0, 0));
}

TEST(Containment, SubtendedAngleSign) {
    TVertex a{0, 0}, b{0, 8};
    // From (4, 4) the wall (0,0)->(0,8) turns clockwise: positive, a right angle.
    EXPECT_NEAR(SubtendedAngle(a, b, 4, 4), std::numbers::pi / 2, 1e-12);
    EXPECT_NEAR(SubtendedAngle(b, a, 4, 4), -std::numbers::pi / 2, 1e-12);
    EXPECT_NEAR(ArcCos(0.5), std::numbers::pi / 3, 1e-12);
}

TEST_F(TwoSquares, SectorAtFindsTheSectorFacingThePoint) {
    int sc = -7;
    EXPECT_TRUE(GetSectorAt(l, ALL_LAYERS, sc, 4, 4));
    EXPECT_EQ(sc, 0);
    EXPECT_TRUE(GetSectorAt(l, ALL_LAYERS, sc, 12, 4));
    EXPECT_EQ(sc, 1);
    // The ray test takes the nearest crossing of a wall seen from its inner side, so a point
    // beside the level still finds the sector whose far wall faces it.
    EXPECT_TRUE(GetSectorAt(l, ALL_LAYERS, sc, 20, 4));
    EXPECT_EQ(sc, 1);
    sc = -7;
    EXPECT_FALSE(GetSectorAt(l, ALL_LAYERS, sc, 4, 20)); // no wall spans that height
    EXPECT_EQ(sc, -7);
}

TEST(SectorAt, LayerFilterSkipsOtherLayersAndTheGivenSector) {
    TLevel l;
    Fresh(l);
    AddSquare(l, 0, 0, 16);            // 0: around
    AddSquare(l, 4, 4, 8);             // 1: inside it, nearer walls
    int other = AddSquare(l, 6, 6, 4); // 2: another layer
    l.Sectors[other].Layer = 2;
    int sc = 0;
    EXPECT_TRUE(GetSectorAt(l, ALL_LAYERS, sc, 8, 8));
    EXPECT_EQ(sc, 2);
    sc = 0;
    EXPECT_TRUE(GetSectorAt(l, 1, sc, 8, 8));
    EXPECT_EQ(sc, 1);
    EXPECT_TRUE(GetSectorAt(l, 1, sc, 8, 8)); // skipping 1 leaves the outer one
    EXPECT_EQ(sc, 0);
}

TEST_F(TwoSquares, NearestWallTieGoesToTheSectorThePointIsIn) {
    int sc = -1, wl = -1;
    ASSERT_TRUE(GetNearestWall(ctx.Log, l, ALL_LAYERS, 7.9995, 4, sc, wl));
    EXPECT_EQ(sc, 0);
    EXPECT_EQ(wl, 2);
    ASSERT_TRUE(GetNearestWall(ctx.Log, l, ALL_LAYERS, 8.0005, 4, sc, wl));
    EXPECT_EQ(sc, 1);
    EXPECT_EQ(wl, 0);
    ASSERT_TRUE(GetNearestWall(ctx.Log, l, ALL_LAYERS, 3, 0.5, sc, wl));
    EXPECT_EQ(sc, 0);
    EXPECT_EQ(wl, 3);
    // Beyond both ends of every wall: nothing.
    EXPECT_FALSE(GetNearestWall(ctx.Log, l, ALL_LAYERS, -5, -5, sc, wl));
}

TEST_F(TwoSquares, NearestWallSkipsAZeroLengthWallWithAWarning) {
    l.Sectors[0].Walls[2].V2 = l.Sectors[0].Walls[2].V1;
    int sc = -1, wl = -1;
    ASSERT_TRUE(GetNearestWall(ctx.Log, l, ALL_LAYERS, 7.9, 4, sc, wl));
    EXPECT_EQ(sc, 1);
    EXPECT_EQ(wl, 0);
    EXPECT_EQ(LastLog(ctx.Log).rfind("Warning: ", 0), 0u);
}

TEST_F(TwoSquares, NearestVertexHasARangeAndCyclesThroughCoincidentVertices) {
    int sc = -1, vx = -1;
    EXPECT_FALSE(GetNearestVertex(l, ALL_LAYERS, 16 + 317, 0, sc, vx));
    EXPECT_TRUE(GetNearestVertex(l, ALL_LAYERS, 16 + 316, 0, sc, vx));
    ASSERT_TRUE(GetNearestVertex(l, ALL_LAYERS, 8.1, 0.1, sc, vx));
    EXPECT_EQ(sc, 0); // the first of equals
    EXPECT_EQ(vx, 3);
    ASSERT_TRUE(GetNextNearestVertex(l, ALL_LAYERS, sc, vx, 8.1, 0.1));
    EXPECT_EQ(sc, 1);
    EXPECT_EQ(vx, 0);
    ASSERT_TRUE(GetNextNearestVertex(l, ALL_LAYERS, sc, vx, 8.1, 0.1));
    EXPECT_EQ(sc, 0);
    EXPECT_EQ(vx, 3);
    // A lone vertex stays the answer.
    ASSERT_TRUE(GetNextNearestVertex(l, ALL_LAYERS, sc, vx, 16, 8));
    ASSERT_TRUE(GetNextNearestVertex(l, ALL_LAYERS, sc, vx, 16, 8));
    EXPECT_EQ(sc, 1);
    EXPECT_EQ(vx, 2);
}

TEST_F(TwoSquares, NearestObjectByLayerOfItsSector) {
    l.Sectors[1].Layer = 2;
    AddObject(l, 12, 0, 4); // 0: in the layer-2 sector
    AddObject(l, 2, 0, 2);  // 1: no sector
    l.Objects[0].Sector = 1;
    int ob = -1;
    ASSERT_TRUE(GetNearestObject(l, ALL_LAYERS, 12, 4, ob));
    EXPECT_EQ(ob, 0);
    ASSERT_TRUE(GetNearestObject(l, 1, 12, 4, ob));
    EXPECT_EQ(ob, 1);
    l.Objects[1].Sector = 9; // a stale sector matches no layer
    EXPECT_FALSE(GetNearestObject(l, 1, 12, 4, ob));
}

TEST_F(TwoSquares, WallsByVertexAndLength) {
    EXPECT_DOUBLE_EQ(WallLength(l, 1, 0), 8);
    EXPECT_EQ(WallWithV1(l, 1, 2), 2);
    EXPECT_EQ(WallWithV2(l, 1, 2), 1);
    EXPECT_EQ(WallWithV1(l, 1, 9), -1);
    EXPECT_THROW(WallLength(l, 2, 0), EListError);
}

TEST(Slopes, HeightsFromTheHingeLine) {
    TestContext ctx;
    TLevel l;
    Fresh(l);
    int hinge = AddSquare(l, 0, 0, 8, {.FloorY = 2, .CeilingY = 20});
    int tri =
        AddPolygon(l, {{0, 0}, {0, 8}, {8, 0}}, {.FloorY = 0, .CeilingY = 30}); // wall 1 is the diagonal x + z = 8
    TSector& s = l.Sectors[tri];
    s.Flags = SF_FLOORSLOPED;
    s.FloorSlope = {hinge, 3, std::atan(0.5) * 8192}; // bottom wall z = 0
    EXPECT_NEAR(GetFloorY(ctx.Log, l, tri, 4, 4), 2 + 2, 1e-9);
    EXPECT_NEAR(GetFloorY(ctx.Log, l, tri, 4, -4), 2 + 2, 1e-9); // either side of the hinge rises
    s.FloorSlope = {tri, 1, std::numbers::pi / 4 * 8192};        // diagonal, rise 1 per unit
    EXPECT_NEAR(GetFloorY(ctx.Log, l, tri, 0, 0), 8 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(GetFloorY(ctx.Log, l, tri, 8, 8), 8 / std::sqrt(2.0), 1e-9);
    s.FloorSlope = {hinge, 0, 0}; // vertical hinge, angle 0: flat at the hinge sector's floor
    EXPECT_EQ(GetFloorY(ctx.Log, l, tri, 5, 1), 2);
    EXPECT_EQ(GetCeilingY(ctx.Log, l, tri, 5, 1), 30); // the ceiling is not sloped
    s.Flags = SF_CEILINGSLOPED;
    s.CeilingSlope = {hinge, 3, std::atan(0.25) * 8192};
    EXPECT_NEAR(GetCeilingY(ctx.Log, l, tri, 1, 4), 20 + 1, 1e-9);
    EXPECT_EQ(GetFloorY(ctx.Log, l, tri, 1, 4), 0);
}

TEST(Slopes, BadHingeWarnsAndFallsBack) {
    TestContext ctx;
    TLevel l;
    Fresh(l);
    int sc = AddSquare(l, 0, 0, 8, {.FloorY = 3, .CeilingY = 9});
    TSector& s = l.Sectors[sc];
    s.Flags = SF_FLOORSLOPED | SF_CEILINGSLOPED;
    s.CeilingSlope = {0, 4, 100}; // no wall 4
    EXPECT_EQ(GetFloorY(ctx.Log, l, sc, 1, 1), 3);
    EXPECT_EQ(ctx.Log.Lines().front(), Format("Warning: Bad floor slope: sc ID: %x", s.ID));
    EXPECT_EQ(GetCeilingY(ctx.Log, l, sc, 1, 1), 9);
    EXPECT_EQ(ctx.Log.Lines().front(), Format("Warning: Bad ceiling slope: sc ID: %x", s.ID));
}

TEST(ObjectSector, BetweenFloorAndCeilingOfStackedSectors) {
    TestContext ctx;
    TLevel l;
    struct Case {
        double y;
        bool found;
        int sc;
    };
    const Case cases[] = {{4, true, 0}, {8, true, 0}, {9, false, -1}, {12, true, 1}, {21, false, -1}};
    for (const Case& c : cases) {
        Fresh(l);
        AddSquare(l, 0, 0, 8, {.FloorY = 0, .CeilingY = 8});
        AddSquare(l, 0, 0, 8, {.FloorY = 10, .CeilingY = 20});
        int ob = AddObject(l, 4, c.y, 4);
        int sc = -1;
        EXPECT_EQ(GetObjectSector(ctx.Log, l, ALL_LAYERS, ob, sc), c.found) << c.y;
        if (c.found) {
            EXPECT_EQ(sc, c.sc) << c.y;
        }
    }
    int ob = AddObject(l, 40, 4, 4);
    int sc = -1;
    EXPECT_FALSE(GetObjectSector(ctx.Log, l, ALL_LAYERS, ob, sc));
    l.Sectors[0].Layer = 3;
    l.Objects[0].Y = 4;
    EXPECT_FALSE(GetObjectSector(ctx.Log, l, 1, 0, sc));
}
