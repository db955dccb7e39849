/*
 * Checks the operations that add geometry to a level or place objects in it: splitting and
 * extruding walls, making polygons, and moving an object to a floor or ceiling. Each test builds a
 * tiny level, runs the operation and checks the returned index, the order of walls and vertices,
 * the references from other sectors and the rounded coordinates.
 */
#include "model/construction.h"

#include "model/adjoins.h"
#include "model/geometry.h"
#include "support/level_builder.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

using namespace dw;
using namespace dw::test;

TEST(SplitWall, MidpointOffsetsAndReferences) {
    TLevel l;
    Fresh(l);
    AddPolygon(l, {{0, 0}, {0, 10}, {10, 10}, {10, 0}});
    AddPolygon(l, {{10, 0}, {10, 10}, {20, 10}, {20, 0}});
    TSector& s = l.Sectors[0];
    s.Walls[1].Mid.OffsetX = 1;
    s.Walls[1].Top.OffsetX = 2;
    s.Walls[1].Overlay.OffsetX = 3;
    std::uint32_t oldId = s.Walls[1].ID;
    l.Sectors[1].Walls[0].Adjoin = 0; // a reference to a later wall, one to the split wall
    l.Sectors[1].Walls[0].Mirror = 2;
    l.Sectors[1].Walls[1].Adjoin = 0;
    l.Sectors[1].Walls[1].Mirror = 1;
    l.Sectors[1].FloorSlope = {0, 3, 1};

    // The new first half is inserted at index 1 and the old wall moves on to 2, the index
    // returned. References to wall 1 stay at 1, while later ones go up by one: mirror 2 becomes 3
    // and the slope's wall 3 becomes 4.
    EXPECT_EQ(SplitWall(l, 0, 1), 2);

    ASSERT_EQ(s.Walls.Count(), 5);
    ASSERT_EQ(s.Vertices.Count(), 5);
    const TWall& first = s.Walls[1];
    const TWall& second = s.Walls[2];
    EXPECT_EQ(second.ID, oldId);
    EXPECT_EQ(first.Mid.OffsetX, 1);
    // The second half starts 5 units along the 10-unit wall, so its texture offset grows from 1 to
    // 6. The overlay's offset is not shifted.
    EXPECT_EQ(second.Mid.OffsetX, 6);
    EXPECT_EQ(second.Top.OffsetX, 7);
    EXPECT_EQ(second.Overlay.OffsetX, 3);
    EXPECT_EQ(first.V2, second.V1);
    EXPECT_EQ(s.Vertices[first.V2].X, 5);
    EXPECT_EQ(s.Vertices[first.V2].Z, 10);
    for (int j = 0; j < 5; ++j) EXPECT_EQ(s.Walls[j].V2, s.Walls[(j + 1) % 5].V1);
    EXPECT_EQ(l.Sectors[1].Walls[0].Mirror, 3);
    EXPECT_EQ(l.Sectors[1].Walls[1].Mirror, 1);
    EXPECT_EQ(l.Sectors[1].FloorSlope.Wall, 4);
}

TEST(ExtrudeWall, MakesAnAdjoinedSquareOutside) {
    TLevel l;
    Fresh(l);
    AddSquare(l, 0, 0, 8);
    l.Sectors[0].Flags = SF_DOOR | 1;
    l.Sectors[0].Walls[0].Mid.Name = "ROCK.PCX";
    // The last argument scales the wall's length into the depth: 1 gives 8 here, and 0.5 gives 4
    // in the next test. The door flag is not passed on to the new sector, the other flag is.
    int e = ExtrudeWall(l, 0, 0, 1); // the wall (0,0)->(0,8)
    ASSERT_EQ(e, 1);
    const TSector& es = l.Sectors[e];
    EXPECT_EQ(es.Flags, 1u);
    ASSERT_EQ(es.Walls.Count(), 4);
    for (int j = 0; j < 4; ++j) {
        EXPECT_DOUBLE_EQ(WallLength(l, e, j), 8);
        EXPECT_EQ(es.Walls[j].Mid.Name, "ROCK.PCX");
    }
    EXPECT_TRUE(IsPointInSector(es, -4, 4));
    EXPECT_FALSE(IsPointInSector(es, 4, 4));
    EXPECT_EQ(es.Walls[0].Adjoin, 0);
    EXPECT_EQ(es.Walls[0].Mirror, 0);
    EXPECT_EQ(l.Sectors[0].Walls[0].Adjoin, e);
    EXPECT_TRUE(IsWallAdjoinValid(l, 0, 0));
    EXPECT_TRUE(IsWallAdjoinValid(l, e, 0));
}

TEST(ExtrudeWall, AFullWallGetsNoOneSidedAdjoin) {
    TLevel l;
    Fresh(l);
    AddSquare(l, 0, 0, 8);
    TWall& w = l.Sectors[0].Walls[0];
    // Both pairs are taken, so the old wall can't point at the new sector; the new wall must then
    // stay unjoined too.
    w.Adjoin = w.DAdjoin = 0;
    w.Mirror = w.DMirror = 0;
    int e = ExtrudeWall(l, 0, 0, 0.5);
    EXPECT_EQ(l.Sectors[e].Walls[0].Adjoin, -1);
    EXPECT_DOUBLE_EQ(WallLength(l, e, 1), 4);
}

TEST(Polygons, CornersAndWinding) {
    TLevel l;
    Fresh(l);
    auto sq = MakePolygon(l, 4, true, 0, 0, 1);
    ASSERT_EQ(sq.size(), 4u);
    // The corners lie at 45 degrees to the axes, 0.7071 rounded to 0.71, and run clockwise.
    const double cw[4][2] = {{0.71, 0.71}, {0.71, -0.71}, {-0.71, -0.71}, {-0.71, 0.71}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(sq[i]->X, cw[i][0]) << i;
        EXPECT_DOUBLE_EQ(sq[i]->Z, cw[i][1]) << i;
    }
    auto tri = MakePolygon(l, 3, false, 10, 0, 2);
    EXPECT_DOUBLE_EQ(tri[0]->X, 12);
    // The second corner is 120 degrees on: 10 + 2 * cos(120) is 9, and 2 * sin(120) rounds to
    // 1.73.
    EXPECT_DOUBLE_EQ(tri[1]->X, 9);
    EXPECT_DOUBLE_EQ(tri[1]->Z, 1.73);
    EXPECT_TRUE(MakePolygon(l, 0, true, 0, 0, 1).empty());
}

TEST(Polygons, NewSectorAndHole) {
    TLevel l;
    Fresh(l);
    AddSquare(l, 0, 0, 32);
    // This reference is used again after more sectors are added, so it relies on the list keeping
    // its items in place.
    TSector& t = l.Sectors[0];
    t.FloorY = 3;
    t.Walls[1].Mid.Name = "BRICK.PCX";
    // Sector 0 and wall 1 serve as the pattern for heights and textures; -1 for both, below, gives
    // the defaults.
    int s = CreatePolygonSector(l, 6, 0, 1, 50, 50, 10);
    const TSector& ns = l.Sectors[s];
    EXPECT_EQ(ns.Walls.Count(), 6);
    EXPECT_EQ(ns.FloorY, 3);
    EXPECT_EQ(ns.Walls[5].V2, 0);
    EXPECT_EQ(ns.Walls[2].Mid.Name, "BRICK.PCX");
    EXPECT_TRUE(IsPointInSector(ns, 50, 50));
    int plain = CreatePolygonSector(l, 4, -1, -1, 0, 0, 1);
    EXPECT_EQ(l.Sectors[plain].FloorY, 0);
    EXPECT_EQ(l.Sectors[plain].Walls[0].Mid.Name, "DEFAULT.PCX");

    AddPolygonToSector(l, 0, 4, 0, 1, 16, 16, 4);
    EXPECT_EQ(t.Walls.Count(), 8);
    EXPECT_EQ(t.Vertices.Count(), 8);
    EXPECT_EQ(t.Walls[4].V1, 4);
    // The added ring closes on its own first vertex, 4, and not on vertex 0.
    EXPECT_EQ(t.Walls[7].V2, 4);
    EXPECT_EQ(t.Walls[7].Mid.Name, "BRICK.PCX");
    EXPECT_FALSE(IsPointInSector(t, 16, 16)); // the hole
    EXPECT_TRUE(IsPointInSector(t, 2, 2));
}

TEST(PutObject, OntoTheNearestFloorOrCeilingHoldingIt) {
    TestContext ctx;
    TLevel l;
    Fresh(l);
    AddSquare(l, 0, 0, 8, {.FloorY = 1.004, .CeilingY = 7.996});
    AddSquare(l, 0, 0, 8, {.FloorY = 20, .CeilingY = 30});
    int ob = AddObject(l, 4, 5, 4);
    EXPECT_TRUE(PutObjectOnFloor(ctx.Log, l, ALL_LAYERS, ob));
    EXPECT_EQ(l.Objects[ob].Sector, 0);
    EXPECT_DOUBLE_EQ(l.Objects[ob].Y, 1.01); // rounding down would sink it
    EXPECT_TRUE(PutObjectOnCeiling(ctx.Log, l, ALL_LAYERS, ob));
    EXPECT_DOUBLE_EQ(l.Objects[ob].Y, 7.99);
    // Two units below the upper floor and about 17 above the lower one: the nearer floor wins,
    // although 18 lies outside both sectors' heights.
    l.Objects[ob].Y = 18;
    EXPECT_TRUE(PutObjectOnFloor(ctx.Log, l, ALL_LAYERS, ob));
    EXPECT_EQ(l.Objects[ob].Sector, 1);
    EXPECT_EQ(l.Objects[ob].Y, 20);
    EXPECT_TRUE(PutObjectOnFloor(ctx.Log, l, 1, ob));
    // With the upper sector on another layer, only the lower one is left for layer 1.
    l.Sectors[1].Layer = 2;
    EXPECT_TRUE(PutObjectOnFloor(ctx.Log, l, 1, ob));
    EXPECT_EQ(l.Objects[ob].Sector, 0);

    int outside = AddObject(l, 40, 6, 4);
    // An old sector number must be cleared when no sector holds the object, while its height
    // stays.
    l.Objects[outside].Sector = 1;
    EXPECT_FALSE(PutObjectOnFloor(ctx.Log, l, ALL_LAYERS, outside));
    EXPECT_EQ(l.Objects[outside].Sector, -1);
    EXPECT_EQ(l.Objects[outside].Y, 6);
    EXPECT_FALSE(PutObjectOnCeiling(ctx.Log, l, ALL_LAYERS, outside));
}
