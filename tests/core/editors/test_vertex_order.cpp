/*
 * Tests FixVertexOrder, which renumbers a sector so that the walls of each closed loop come one
 * after another on consecutive vertices. Since wall indices change, references from slopes and
 * adjoins must be moved too, in other sectors and in the sector itself. The tests track walls by
 * ID, which the reordering keeps, and a refusal must leave the level as it was.
 */
#include "editors/vertex_order.h"

#include "core/editors/check_levels.h"
#include "core/editors/level_files.h"
#include "support/level_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

using namespace dw;
using namespace dwtest;
using namespace dw::test;

namespace {

// Each wall's corners by wall ID, to show that reordering keeps the geometry.
std::vector<std::tuple<std::uint32_t, double, double, double, double>> Geometry(const TSector& s) {
    std::vector<std::tuple<std::uint32_t, double, double, double, double>> r;
    for (const TWall& w : s.Walls) {
        const TVertex& a = s.Vertices[w.V1];
        const TVertex& b = s.Vertices[w.V2];
        r.emplace_back(w.ID, a.X, a.Z, b.X, b.Z);
    }
    // The reordering moves walls about, so sorting, by ID first, makes the lists before and after
    // comparable.
    std::sort(r.begin(), r.end());
    return r;
}

} // namespace

TEST(FixVertexOrder, PutsEachLoopOnConsecutiveIndices) {
    TLevel l;
    l.Clear();
    // Two triangles, their walls and vertices interleaved.
    int s = AddSector(l, {{0, 0}, {20, 20}, {0, 8}, {20, 28}, {8, 0}, {28, 20}},
                      {{3, 5}, {0, 2}, {1, 3}, {2, 4}, {5, 1}, {4, 0}});
    auto before = Geometry(l.Sectors[s]);
    ASSERT_TRUE(FixVertexOrder(l, s));
    const TSector& sc = l.Sectors[s];
    ASSERT_EQ(sc.Vertices.Count(), 6);
    // The loop of wall 0 comes first: 3 to 5 to 1 to 3, through old walls 0, 4 and 2. These become
    // walls 0 to 2 on vertices 0 to 2, and the other triangle takes 3 to 5.
    const int expected[6][2] = {{0, 1}, {1, 2}, {2, 0}, {3, 4}, {4, 5}, {5, 3}};
    for (int j = 0; j < 6; ++j) {
        EXPECT_EQ(sc.Walls[j].V1, expected[j][0]);
        EXPECT_EQ(sc.Walls[j].V2, expected[j][1]);
    }
    EXPECT_EQ(Geometry(sc), before);
}

TEST(FixVertexOrder, RefusesWhatItCannotOrderAndChangesNothing) {
    struct Case {
        const char* Name;
        WallEnds Walls;
    };
    const Case cases[] = {
        {"end past the last vertex", {{1, 2}, {0, 1}, {2, 3}}},
        {"negative end", {{1, 2}, {-1, 1}, {2, 0}}},
        {"two walls start at one vertex", {{0, 1}, {2, 1}, {2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TLevel l;
        l.Clear();
        int s = AddSector(l, {{0, 0}, {0, 8}, {8, 0}}, c.Walls);
        int other = AddSquare(l, 0, 0);
        // Another sector points into the broken one by slope and by adjoin, so that a reference
        // moved before the refusal would show in the snapshot.
        l.Sectors[other].FloorSlope = {s, 1, 0};
        l.Sectors[other].Flags = SF_FLOORSLOPED; // so the slope is written
        l.Sectors[other].Walls[0].Adjoin = s;
        l.Sectors[other].Walls[0].Mirror = 2;
        std::string before = Snapshot(l);
        EXPECT_FALSE(FixVertexOrder(l, s));
        EXPECT_EQ(Snapshot(l), before);
    }
}

TEST(FixVertexOrder, WallFromAVertexToItselfIsOneLoopWithOneVertex) {
    TLevel l;
    l.Clear();
    int s = AddSector(l, {{0, 0}, {0, 8}, {8, 0}, {3, 3}}, {{3, 3}, {0, 1}, {1, 2}, {2, 0}});
    auto before = Geometry(l.Sectors[s]);
    ASSERT_TRUE(FixVertexOrder(l, s));
    const TSector& sc = l.Sectors[s];
    ASSERT_EQ(sc.Vertices.Count(), 4);
    EXPECT_EQ(sc.Walls[0].V1, 0);
    EXPECT_EQ(sc.Walls[0].V2, 0);
    EXPECT_EQ(sc.Vertices[0].X, 3);
    // The single-vertex loop took index 0, so the triangle that follows starts its walls at
    // vertices 1, 2 and 3.
    for (int j = 1; j < 4; ++j) EXPECT_EQ(sc.Walls[j].V1, j);
    EXPECT_EQ(Geometry(sc), before);
}

TEST(FixVertexOrder, ReferencesIntoTheSectorFollowTheWalls) {
    TLevel l;
    l.Clear();
    int s = AddSector(l, {{0, 0}, {0, 8}, {8, 8}, {8, 0}}, {{2, 3}, {0, 1}, {3, 0}, {1, 2}});
    int t = AddSquare(l, 50, 50);
    const std::uint32_t hingeId = l.Sectors[s].Walls[3].ID, mirrorId = l.Sectors[s].Walls[2].ID;
    l.Sectors[t].FloorSlope = {s, 3, 10};
    l.Sectors[t].CeilingSlope = {s, 9, 10}; // no such wall: dropped
    TWall& w = l.Sectors[t].Walls[1];
    w.Adjoin = s;
    w.Mirror = 2;
    TWall& x = l.Sectors[t].Walls[2];
    x.Adjoin = s; // a first pair into a wall that does not exist, with a good second pair
    x.Mirror = 7;
    x.DAdjoin = t;
    x.DMirror = 0;
    TWall& own = l.Sectors[s].Walls[1]; // the sector's own reference to itself
    own.DAdjoin = s;
    own.DMirror = 2;
    const std::uint32_t ownId = own.ID;

    ASSERT_TRUE(FixVertexOrder(l, s));
    const TSector& sc = l.Sectors[s];
    // The loop runs 2, 3, 0, 1, so old walls 0, 2, 1, 3 become 0 to 3. A mirror on wall 2 must now
    // say 1, which the lookup by ID confirms.
    EXPECT_EQ(l.Sectors[t].FloorSlope.Wall, sc.WallIndexFromID(hingeId));
    EXPECT_EQ(l.Sectors[t].FloorSlope.Sector, s);
    EXPECT_EQ(l.Sectors[t].CeilingSlope.Sector, -1);
    EXPECT_EQ(l.Sectors[t].CeilingSlope.Wall, -1);
    EXPECT_EQ(l.Sectors[t].Walls[1].Mirror, sc.WallIndexFromID(mirrorId));
    const TWall& moved = l.Sectors[t].Walls[2];
    // With the first pair dropped, the second moves up into its place and its own adjoin is set to
    // -1.
    EXPECT_EQ(moved.Adjoin, t);
    EXPECT_EQ(moved.Mirror, 0);
    EXPECT_EQ(moved.DAdjoin, -1);
    EXPECT_EQ(sc.Walls[sc.WallIndexFromID(ownId)].DMirror, sc.WallIndexFromID(mirrorId));
}
