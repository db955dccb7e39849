#include "model/deletion.h"

#include "model/adjoins.h"
#include "model/geometry.h"
#include "support/level_builder.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

using namespace dw;
using namespace dw::test;

namespace {

// Every wall's end is the next wall's start, all the way round.
void ExpectClosedRing(const TSector& s) {
    for (int j = 0; j < s.Walls.Count(); ++j) {
        const TWall& w = s.Walls[j];
        EXPECT_TRUE(s.IsVertexIndexValid(w.V1));
        EXPECT_TRUE(s.IsVertexIndexValid(w.V2));
        EXPECT_EQ(w.V2, s.Walls[(j + 1) % s.Walls.Count()].V1) << "wall " << j;
    }
}

} // namespace

TEST(DeleteSector, RenumbersEveryReference) {
    TLevel l;
    Fresh(l);
    for (int i = 0; i < 5; ++i) AddSquare(l, 10.0 * i, 0, 8);
    TSector& s0 = l.Sectors[0];
    s0.Walls[0].Adjoin = 4;
    s0.Walls[0].Mirror = 1;
    s0.Walls[1].Adjoin = 2;
    s0.Walls[1].Mirror = 3;
    s0.Walls[2].Adjoin = 2; // a first pair to the deleted sector, a second beyond it
    s0.Walls[2].Mirror = 0;
    s0.Walls[2].DAdjoin = 3;
    s0.Walls[2].DMirror = 2;
    s0.VAdjoin = 2;
    s0.FloorSlope = {3, 1, 5};
    s0.CeilingSlope = {2, 1, 5};
    l.Sectors[4].VAdjoin = 1;
    int o2 = AddObject(l, 1, 1, 1);
    int o3 = AddObject(l, 1, 1, 1);
    int o1 = AddObject(l, 1, 1, 1);
    l.Objects[o2].Sector = 2;
    l.Objects[o3].Sector = 3;
    l.Objects[o1].Sector = 1;
    std::uint32_t id3 = l.Sectors[3].ID;

    DeleteSector(l, 2);

    ASSERT_EQ(l.Sectors.Count(), 4);
    EXPECT_EQ(l.Sectors[2].ID, id3);
    const TSector& s = l.Sectors[0];
    EXPECT_EQ(s.Walls[0].Adjoin, 3);
    EXPECT_EQ(s.Walls[0].Mirror, 1);
    EXPECT_EQ(s.Walls[1].Adjoin, -1);
    EXPECT_EQ(s.Walls[1].Mirror, -1);
    EXPECT_EQ(s.Walls[2].Adjoin, 2); // the remaining pair comes first
    EXPECT_EQ(s.Walls[2].Mirror, 2);
    EXPECT_EQ(s.Walls[2].DAdjoin, -1);
    EXPECT_EQ(s.Walls[2].DMirror, -1);
    EXPECT_EQ(s.VAdjoin, -1);
    EXPECT_EQ(s.FloorSlope.Sector, 2);
    EXPECT_EQ(s.CeilingSlope.Sector, -1);
    EXPECT_EQ(s.CeilingSlope.Wall, 1); // a slope's wall is left as it was
    EXPECT_EQ(l.Sectors[3].VAdjoin, 1);
    EXPECT_EQ(l.Objects[o2].Sector, -1);
    EXPECT_EQ(l.Objects[o3].Sector, 2);
    EXPECT_EQ(l.Objects[o1].Sector, 1);
    EXPECT_THROW(DeleteSector(l, 4), EListError);
    EXPECT_EQ(l.Sectors.Count(), 4);
}

TEST(DeleteWall, RenumbersReferencesIntoItsSector) {
    TestContext ctx;
    TLevel l;
    Fresh(l);
    AddSquare(l, 0, 0, 8);
    AddSquare(l, 8, 0, 8);
    MakeAdjoin(ctx.Log, l, 0, 2);
    TSector& b = l.Sectors[1];
    b.FloorSlope = {0, 3, 1};
    b.CeilingSlope = {0, 1, 1};
    l.Sectors[0].FloorSlope = {0, 2, 1};
    DeleteWall(l, 0, 1);
    EXPECT_EQ(l.Sectors[0].Walls.Count(), 3);
    EXPECT_EQ(l.Sectors[0].Vertices.Count(), 4);
    EXPECT_EQ(b.Walls[0].Mirror, 1);
    EXPECT_EQ(b.Walls[0].Adjoin, 0);
    EXPECT_EQ(b.FloorSlope.Wall, 2);
    EXPECT_EQ(b.CeilingSlope.Sector, -1);
    EXPECT_EQ(b.CeilingSlope.Wall, -1);
    EXPECT_EQ(l.Sectors[0].FloorSlope.Wall, 1);
    DeleteWall(l, 0, 1); // the adjoined one
    EXPECT_EQ(b.Walls[0].Adjoin, -1);
    EXPECT_EQ(b.Walls[0].Mirror, -1);
}

TEST(DeleteVertex, MergesWallsDownToAnEmptySector) {
    TLevel l;
    Fresh(l);
    AddSquare(l, 0, 0, 8);
    AddSquare(l, 20, 0, 8);
    l.Sectors[1].Walls[0].Adjoin = 1; // a self reference, renumbered when sector 0 goes
    l.Sectors[1].Walls[0].Mirror = 2;
    DeleteVertex(l, 0, 1); // the corner (0, 8)
    const TSector& t = l.Sectors[0];
    ASSERT_EQ(t.Walls.Count(), 3);
    ASSERT_EQ(t.Vertices.Count(), 3);
    ExpectClosedRing(t);
    EXPECT_EQ(t.Vertices[t.Walls[0].V1].X, 0);
    EXPECT_EQ(t.Vertices[t.Walls[0].V2].X, 8); // (0,0) now runs to (8,8)
    EXPECT_EQ(t.Vertices[t.Walls[0].V2].Z, 8);
    EXPECT_TRUE(IsPointInSector(t, 6, 4));
    EXPECT_FALSE(IsPointInSector(t, 2, 6));
    DeleteVertex(l, 0, 0);
    DeleteVertex(l, 0, 0);
    ASSERT_EQ(l.Sectors.Count(), 2);
    DeleteVertex(l, 0, 0);
    ASSERT_EQ(l.Sectors.Count(), 1);
    EXPECT_EQ(l.Sectors[0].Walls[0].Adjoin, 0);
}

TEST(DeleteWallAndVertices, CollapsesTheWallIntoItsEnd) {
    TLevel l;
    Fresh(l);
    AddSquare(l, 0, 0, 8);
    l.Sectors[0].Vertices[2].Mark = 1;
    DeleteWallAndVertices(l, 0, 1); // (0,8) merges into (8,8)
    const TSector& s = l.Sectors[0];
    ASSERT_EQ(s.Walls.Count(), 3);
    ASSERT_EQ(s.Vertices.Count(), 3);
    ExpectClosedRing(s);
    EXPECT_EQ(s.Vertices[1].X, 8);
    EXPECT_EQ(s.Vertices[1].Z, 8);
    for (const TVertex& v : s.Vertices) EXPECT_EQ(v.Mark, 0);
}

TEST(DeleteWallAndVertices, ALoneWallTakesItsSectorWithIt) {
    TLevel l;
    Fresh(l);
    AddPolygon(l, {{0, 0}}); // one vertex, one wall from it to itself
    DeleteWallAndVertices(l, 0, 0);
    EXPECT_EQ(l.Sectors.Count(), 0);
}

TEST(DeleteSectorIfEmpty, OnlyWithoutWallsOrVertices) {
    TLevel l;
    Fresh(l);
    AddSquare(l, 0, 0, 8);
    EXPECT_FALSE(DeleteSectorIfEmpty(l, 0));
    l.Sectors[0].Walls.Clear();
    EXPECT_TRUE(DeleteSectorIfEmpty(l, 0));
    EXPECT_EQ(l.Sectors.Count(), 0);
    AddObject(l, 0, 0, 0);
    DeleteObject(l, 0);
    EXPECT_EQ(l.Objects.Count(), 0);
    EXPECT_THROW(DeleteObject(l, 0), EListError);
}
