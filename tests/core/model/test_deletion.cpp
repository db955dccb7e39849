/*
 * Checks that deleting sectors, walls, vertices and objects renumbers or clears the references to
 * them. The faster ways, deleting many at once or deferring emptied sectors, are run on one of two
 * identical random levels while the other is edited one item at a time, and both must end the
 * same. Further tests undo and redo a removal, make it fail midway and pass bad lists. The last
 * ones trace single deletions on small squares with the expected indices written out. The random
 * engines have fixed seeds, so a failing round can be repeated.
 */
#include "model/deletion.h"

#include "base/progress.h"
#include "model/adjoins.h"
#include "model/deferred_deletions.h"
#include "model/geometry.h"
#include "model/sector_removal.h"
#include "support/level_builder.h"
#include "support/level_difference.h"
#include "support/saved_level.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace dw;
using namespace dw::test;

namespace {

// Every wall's end is the next wall's start, all the way round.
void ExpectClosedRing(const TSector& s) {
    for (int j = 0; j < s.Walls.Count(); ++j) {
        const TWall& w = s.Walls[j];
        EXPECT_TRUE(s.IsVertexIndexValid(w.V1));
        EXPECT_TRUE(s.IsVertexIndexValid(w.V2));
        // The remainder joins the last wall to wall 0.
        EXPECT_EQ(w.V2, s.Walls[(j + 1) % s.Walls.Count()].V1) << "wall " << j;
    }
}

// Squares whose references point anywhere: to other sectors, to none, past the end, below -1;
// second pairs with or without a first; objects in sectors or outside them.
void RandomLevel(TLevel& l, int sectors, std::mt19937& rng) {
    Fresh(l);
    l.SetDefaultShades();
    l.LevelName = "RANDOM";
    // Valid sectors are 0 to sectors - 1, so this range reaches two below -1 and three past the
    // end. Walls of a square are 0 to 3, so 4 is one past them.
    std::uniform_int_distribution<int> ref(-3, sectors + 2), wall(-1, 4), coin(0, 3);
    std::uniform_int_distribution<int> inside(0, sectors - 1);
    // One draw in four is forced to -1, on top of those the range gives by itself.
    auto any = [&] { return coin(rng) == 0 ? -1 : ref(rng); };
    auto some = [&] { return coin(rng) == 0 ? -1 : inside(rng); }; // the writer looks these up
    for (int i = 0; i < sectors; ++i) {
        const int column = i % 30, row = i / 30;
        AddSquare(l, 8.0 * column, 8.0 * row, 8);
    }
    for (TSector& s : l.Sectors) {
        s.VAdjoin = any();
        if (coin(rng) == 0) s.FloorSlope = {some(), wall(rng), 3};
        if (coin(rng) == 0) s.CeilingSlope = {some(), wall(rng), 4};
        for (TWall& w : s.Walls) {
            w.Adjoin = any();
            w.Mirror = wall(rng);
            if (coin(rng) == 0) {
                w.DAdjoin = any();
                w.DMirror = wall(rng);
            }
        }
    }
    // Half as many objects as sectors, rounded down; their sector is drawn apart from their
    // position.
    for (int i = 0; i < sectors / 2; ++i) AddObject(l, i, 0, i, {some()});
}

} // namespace

namespace {

// A random level twice, and the sectors to delete from it.
struct DeletionCase {
    int N = 0;
    // Ascending and without duplicates, as the deletion at once requires.
    std::vector<int> Del;
    TLevel One, Many; // two copies: for deleting one by one, and at once
    DeletionCase(std::mt19937& rng, int round) : N(1 + static_cast<int>(rng() % 60)) {
        // Sparse, dense, everything, just the first or the last.
        const int pct = std::vector<int>{10, 50, 90, 100}[round % 4];
        for (int i = 0; i < N; ++i)
            if (static_cast<int>(rng() % 100) < pct) Del.push_back(i);
        // These two rounds in ten replace the drawn list, so that the ends of the level are tried
        // alone.
        if (round % 10 == 5) Del = {0};
        if (round % 10 == 6) Del = {N - 1};
        // Copying the engine before use gives both levels the same draws, and so the same
        // contents.
        std::mt19937 a(rng()), b = a;
        RandomLevel(One, N, a);
        RandomLevel(Many, N, b);
    }
    void DeleteOneByOne() {
        // From the last to the first, so that a deletion doesn't shift the indices still to come.
        for (auto it = Del.rbegin(); it != Del.rend(); ++it) DeleteSector(One, *it);
    }
    std::string What(int round) const {
        return "round " + std::to_string(round) + ", " + std::to_string(Del.size()) + " of " + std::to_string(N);
    }
};

} // namespace

TEST(DeleteSectorsAtOnce, EndsAsDeletingOneByOneFromTheLast) {
    std::mt19937 rng(25);
    for (int round = 0; round < 40; ++round) {
        DeletionCase c(rng, round);
        // The comparison below means something only if both copies start out equal.
        ASSERT_EQ(Saved(c.One), Saved(c.Many));
        c.DeleteOneByOne();
        DeleteSectorsAtOnce(c.Many, c.Del);
        ASSERT_EQ(c.Many.Sectors.Count(), c.N - static_cast<int>(c.Del.size()));
        ASSERT_EQ(Saved(c.Many), Saved(c.One)) << c.What(round);
    }
}

TEST(DeleteSectorsAtOnce, ABadListChangesNothing) {
    TLevel l;
    std::mt19937 rng(7);
    RandomLevel(l, 6, rng);
    const std::string before = Saved(l);
    // With six sectors: an index past the end, a negative one, a descending list and a duplicate.
    // In the first and third a valid index comes first, so the list must be checked before
    // anything is deleted.
    for (const std::vector<int>& bad : {std::vector<int>{1, 6}, {-1, 2}, {3, 2}, {2, 2}}) {
        EXPECT_THROW(DeleteSectorsAtOnce(l, bad), EListError);
        EXPECT_EQ(Saved(l), before);
    }
    DeleteSectorsAtOnce(l, {});
    EXPECT_EQ(Saved(l), before);
}

TEST(DeleteSectorsAtOnce, AdvancesTheProgressByTheLevelsSectors) {
    TLevel l;
    std::mt19937 rng(3);
    RandomLevel(l, 5000, rng);
    TProgress p;
    p.ResetProgress(l.Sectors.Count());
    // Only the first and last of 5000 sectors go, yet the progress must cover the whole level.
    DeleteSectorsAtOnce(l, {0, 4999}, &p);
    EXPECT_EQ(p.Position(), 5000); // unscaled: one position per sector of the level
}

// Undone, the level is as before with the very sectors that went (moved, not copied); redone, as
// deleting one by one leaves it; and so on again. The record counts the sectors it holds, only
// while it holds them.
TEST(SectorRemoval, UndoesAndRedoesOnRandomLevels) {
    std::mt19937 rng(52);
    for (int round = 0; round < 30; ++round) {
        DeletionCase c(rng, round);
        c.DeleteOneByOne();
        const int n = c.N;
        const std::vector<int>& del = c.Del;
        TLevel& l = c.Many;
        const auto before = CopyLevel(l);
        std::vector<const TSector*> items;
        // Addresses, not copies: the surviving sectors must be the same objects after deleting,
        // and all of them after restoring.
        for (int i = 0; i < n; ++i) items.push_back(&l.Sectors[i]);
        const std::string what = c.What(round);

        // The least the record can hold for the deleted sectors: the sectors themselves with their
        // walls and vertices.
        std::size_t itemsBytes = 0;
        for (int sc : del) {
            const TSector& s = l.Sectors[sc];
            itemsBytes += sizeof(TSector) + static_cast<std::size_t>(s.Walls.Count()) * sizeof(TWall) +
                          static_cast<std::size_t>(s.Vertices.Count()) * sizeof(TVertex);
        }

        TSectorRemoval r;
        r.Delete(l, del);
        const std::size_t held = r.HeldBytes();
        EXPECT_GE(held, itemsBytes) << what;
        for (int i = 0; i < n; ++i) {
            // A negative new index stands for a deleted sector; otherwise it is where the same
            // object now lies.
            const int now = r.NewIndex(i);
            if (now < 0)
                ASSERT_TRUE(std::binary_search(del.begin(), del.end(), i)) << what;
            else
                ASSERT_EQ(&l.Sectors[now], items[static_cast<std::size_t>(i)]) << what << ", sector " << i;
        }
        // The second round shows that a redo leaves the record fit to be restored again.
        for (int cycle = 0; cycle < 2; ++cycle) {
            ASSERT_EQ(ItemDifference(l, c.One), "") << what << ", cycle " << cycle;
            r.Restore(l);
            ASSERT_EQ(ItemDifference(l, *before), "") << what << ", cycle " << cycle;
            for (int i = 0; i < n; ++i) ASSERT_EQ(&l.Sectors[i], items[static_cast<std::size_t>(i)]) << what;
            // Once the sectors are back in the level, the record must count at least their size
            // less.
            EXPECT_LE(r.HeldBytes() + itemsBytes, held) << what;
            r.Redo(l);
            EXPECT_EQ(r.HeldBytes(), held) << what;
        }
    }
}

namespace {

// A progress display that fails once armed, as a display gone wrong in the middle would.
struct FailingDisplay : TProgressDisplay {
    // Off at first, so that setting up the progress may move the bar without failing.
    bool Armed = false;
    void ShowProgress() override {}
    void HideProgress() override {}
    void SetCaption(const std::string&) override {}
    void SetRange(int, int) override {}
    void SetPosition(int) override {
        if (Armed) throw std::runtime_error("display failed");
    }
};

} // namespace

// A failure halfway through the pass (after the first sectors are renumbered) leaves the level as it was.
TEST(SectorRemoval, AFailureHalfwayChangesNothing) {
    TLevel l;
    std::mt19937 rng(11);
    RandomLevel(l, 5000, rng);
    const auto before = CopyLevel(l);
    std::vector<int> del;
    // Every third sector from 0 to 4998, 1667 in all, so that nearly every index has to change.
    for (int i = 0; i < 5000; i += 3) del.push_back(i);
    FailingDisplay display;
    TProgress p;
    p.SetDisplay(&display);
    p.ResetProgress(l.Sectors.Count());
    // Armed after the reset, so that the exception comes out of Delete and not out of the
    // preparation.
    display.Armed = true;
    TSectorRemoval r;
    EXPECT_THROW(r.Delete(l, del, &p), std::runtime_error);
    EXPECT_EQ(ItemDifference(l, *before), "");
    // The failed record must hold nothing, since its sectors are in the level again.
    EXPECT_TRUE(r.Removed().empty());
}

// Walls or vertices deleted from the last listed to the first, as the map window's Delete does:
// deferring the sectors they empty and following only the sectors that name each one ends as
// renumbering the whole level at every deletion.
TEST(DeferredDeletions, EndAsDeletingOneByOne) {
    std::mt19937 rng(77);
    int emptied = 0;
    for (int round = 0; round < 40; ++round) {
        DeletionCase c(rng, round);
        const bool vertices = round % 2 == 1;
        // (sector, item) ascending; some sectors lose every item.
        std::vector<std::pair<int, int>> items;
        // A third of the items at random, and all four of sectors 3, 10, 17 and so on, which are
        // sure to be emptied.
        for (int sc = 0; sc < c.N; ++sc)
            for (int k = 0; k < 4; ++k)
                if (rng() % 3 == 0 || sc % 7 == 3) items.emplace_back(sc, k);
        auto run = [&](TLevel& l, TDeferredDeletions* deferred) {
            // The sector last emptied. When deleting directly it has left the list, so its index
            // now names the next sector or none; the items still listed for it must be skipped.
            // The test for it comes first, before the index is used on the list.
            int gone = -1;
            for (auto it = items.rbegin(); it != items.rend(); ++it) {
                const auto [sc, k] = *it;
                if (sc == gone || k >= (vertices ? l.Sectors[sc].Vertices.Count() : l.Sectors[sc].Walls.Count()))
                    continue;
                const int before = l.Sectors.Count();
                if (vertices)
                    DeleteVertex(l, sc, k, deferred);
                else
                    DeleteWallAndVertices(l, sc, k, deferred);
                // A deferred sector has to be asked about, while a direct deletion shows in the
                // number of sectors.
                if (deferred ? deferred->Deleted(sc) : l.Sectors.Count() != before) gone = sc;
            }
            // The deferred deletions are completed here, before the levels are compared.
            if (deferred) deferred->Finish();
        };
        run(c.One, nullptr);
        TDeferredDeletions deferred(c.Many);
        run(c.Many, &deferred);
        ASSERT_EQ(ItemDifference(c.Many, c.One), "") << c.What(round) << (vertices ? ", vertices" : ", walls");
        emptied += c.N - c.One.Sectors.Count();
    }
    // Makes sure that enough sectors were emptied for the deferral to be tested at all.
    EXPECT_GT(emptied, 20);
}

TEST(DeleteObjectsAtOnce, EndsAsDeletingOneByOneAndRefusesABadList) {
    std::mt19937 rng(9);
    for (int round = 0; round < 20; ++round) {
        TLevel one, many;
        std::mt19937 a(rng()), b = a;
        // 2 to 61 sectors, and so at least one object to choose from.
        RandomLevel(one, 2 + static_cast<int>(rng() % 60), a);
        RandomLevel(many, one.Sectors.Count(), b);
        std::vector<int> del;
        for (int i = 0; i < one.Objects.Count(); ++i)
            if (rng() % 3 == 0 || round % 5 == 0) del.push_back(i);
        for (auto it = del.rbegin(); it != del.rend(); ++it) DeleteObject(one, *it);
        DeleteObjectsAtOnce(many, del);
        ASSERT_EQ(ItemDifference(many, one), "") << "round " << round;
    }
    TLevel l;
    // Twelve sectors bring six objects, so index 6 in the bad lists is just past the end.
    RandomLevel(l, 12, rng);
    const std::string before = Saved(l);
    for (const std::vector<int>& bad : {std::vector<int>{1, 6}, {-1, 2}, {3, 2}, {2, 2}}) {
        EXPECT_THROW(DeleteObjectsAtOnce(l, bad), EListError);
        EXPECT_EQ(Saved(l), before);
    }
}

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

    // Sector 2 goes: references to 3 and 4 drop by one, those to 2 become -1 and those to 1 stay.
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
    // Four sectors are left, so 4 is now past the end.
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
    // Wall 1 goes but its vertices stay. Mirror 2 becomes 1 and the slope on wall 3 moves to 2,
    // while the slope on wall 1 itself loses both its sector and its wall.
    DeleteWall(l, 0, 1);
    EXPECT_EQ(l.Sectors[0].Walls.Count(), 3);
    EXPECT_EQ(l.Sectors[0].Vertices.Count(), 4);
    EXPECT_EQ(b.Walls[0].Mirror, 1);
    EXPECT_EQ(b.Walls[0].Adjoin, 0);
    EXPECT_EQ(b.FloorSlope.Wall, 2);
    EXPECT_EQ(b.CeilingSlope.Sector, -1);
    EXPECT_EQ(b.CeilingSlope.Wall, -1);
    EXPECT_EQ(l.Sectors[0].FloorSlope.Wall, 1);
    // The joined wall was number 2 before the first deletion. Its partner must be cleared, not
    // left pointing at a wall that is gone.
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
    // Walls 0 and 1 become one, leaving the triangle (0,0), (8,8), (8,0): the point (6,4) is
    // inside it and (2,6) outside.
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
    // One vertex is left after three deletions, and the sector still exists; the fourth takes it
    // away.
    ASSERT_EQ(l.Sectors.Count(), 2);
    DeleteVertex(l, 0, 0);
    ASSERT_EQ(l.Sectors.Count(), 1);
    EXPECT_EQ(l.Sectors[0].Walls[0].Adjoin, 0);
}

TEST(DeleteWallAndVertices, CollapsesTheWallIntoItsEnd) {
    TLevel l;
    Fresh(l);
    AddSquare(l, 0, 0, 8);
    // Set beforehand to show that the marks are cleared on the vertices that remain.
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
    // The four vertices are still there: lacking walls alone is enough to count as empty.
    l.Sectors[0].Walls.Clear();
    EXPECT_TRUE(DeleteSectorIfEmpty(l, 0));
    EXPECT_EQ(l.Sectors.Count(), 0);
    AddObject(l, 0, 0, 0);
    DeleteObject(l, 0);
    EXPECT_EQ(l.Objects.Count(), 0);
    EXPECT_THROW(DeleteObject(l, 0), EListError);
}
