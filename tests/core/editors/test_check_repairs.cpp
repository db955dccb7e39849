// Repairs that delete sectors, walls and vertices, on random broken levels: the checker's one
// renumbering at the end against renumbering the whole level at every repair.
#include "editors/consistency.h"

#include "support/fake_prompts.h"
#include "support/level_builder.h"
#include "support/level_difference.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace dw;
using namespace dw::test;

namespace {

// Squares in rows, adjoined to their neighbours, then broken at random: emptied, cut to two
// walls, given a wall of no length, an unused vertex or shuffled walls; with references
// anywhere (to sectors that will go, past the end, below -1) and objects in any sector.
void BrokenLevel(TLevel& l, int n, std::mt19937& rng) {
    Fresh(l);
    l.SetDefaultShades();
    auto pick = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    const int cols = 12;
    for (int i = 0; i < n; ++i) {
        const int sc = AddSquare(l, 8.0 * (i % cols), 8.0 * (i / cols));
        l.Sectors[sc].ID = l.NewID();
        for (TWall& w : l.Sectors[sc].Walls) w.ID = l.NewID();
    }
    // Wall 0 runs up the west side, 2 down the east side, 1 and 3 along north and south.
    for (int i = 0; i < n; ++i) {
        TSector& s = l.Sectors[i];
        if (i % cols > 0) {
            s.Walls[0].Adjoin = i - 1, s.Walls[0].Mirror = 2;
            l.Sectors[i - 1].Walls[2].Adjoin = i, l.Sectors[i - 1].Walls[2].Mirror = 0;
        }
        if (i >= cols) {
            s.Walls[3].Adjoin = i - cols, s.Walls[3].Mirror = 1;
            l.Sectors[i - cols].Walls[1].Adjoin = i, l.Sectors[i - cols].Walls[1].Mirror = 3;
        }
    }
    auto any = [&] { return pick(0, 3) == 0 ? pick(-3, n + 2) : pick(0, 1) ? -1 : pick(0, n - 1); };
    for (int i = 0; i < n; ++i) {
        TSector& s = l.Sectors[i];
        if (pick(0, 5) == 0) s.VAdjoin = any();
        if (pick(0, 5) == 0) s.FloorSlope = {any(), pick(-1, 4), 2};
        if (pick(0, 7) == 0) s.CeilingSlope = {any(), pick(-1, 4), 3};
        if (pick(0, 6) == 0) {
            TWall& w = s.Walls[pick(0, 3)];
            w.DAdjoin = any();
            w.DMirror = pick(-1, 4);
        }
        switch (pick(0, 11)) {
        case 0: s.Walls.Clear(); break;
        case 1:
            s.Walls.Delete(3);
            s.Walls.Delete(2);
            break;
        case 2: {
            // A copy of vertex 0 between wall 3 and wall 0: wall 3 now ends where it starts.
            s.Vertices.Add(std::make_unique<TVertex>(s.Vertices[0]));
            auto w = l.NewWall();
            w->ID = l.NewID();
            w->V1 = 4;
            w->V2 = 0;
            s.Walls[3].V2 = 4;
            s.Walls.Add(std::move(w));
            break;
        }
        case 3: {
            auto v = l.NewVertex();
            v->X = 8.0 * (i % cols) + 4;
            v->Z = 8.0 * (i / cols) + 4;
            s.Vertices.Add(std::move(v));
            break;
        }
        case 4: s.Walls.Exchange(1, 2); break;
        default: break;
        }
    }
    for (int i = 0; i < n; i += 3) AddObject(l, 8.0 * (i % cols) + 2, 0, 8.0 * (i / cols) + 2, {any(), "CRATE"});
}

std::vector<std::string> Listed(const TConsistency& c) {
    std::vector<std::string> out;
    for (const TConsistencyLine& line : c.Lines()) {
        std::string s = line.Text + " fix " + std::to_string(static_cast<int>(line.Fix));
        if (line.Error) s += " sector " + std::to_string(line.Error->SectorId);
        out.push_back(std::move(s));
    }
    return out;
}

} // namespace

TEST(CheckRepairs, RenumberingOnceEndsAsRenumberingAtEveryRepair) {
    std::mt19937 rng(2512);
    int deleted = 0;
    for (int round = 0; round < 60; ++round) {
        const int n = 2 + static_cast<int>(rng() % 80);
        TLevel once, each;
        std::mt19937 a(rng()), b = a;
        BrokenLevel(once, n, a);
        BrokenLevel(each, n, b);
        FakePrompts prompts;
        TConsistency c1(prompts, once), c2(prompts, each);
        for (TConsistency* c : {&c1, &c2}) {
            c->Options.FixErrors = 2;
            c->Options.ConfirmVertexOrderFix = false;
        }
        c2.Options.RenumberEachRepair = true;
        c1.RunChecks("/levels/RANDOM.LVT");
        c2.RunChecks("/levels/RANDOM.LVT");
        ASSERT_EQ(Listed(c1), Listed(c2)) << "round " << round;
        ASSERT_EQ(ItemDifference(once, each), "") << "round " << round;
        ASSERT_EQ(c1.FixedCount(), c2.FixedCount());
        deleted += n - once.Sectors.Count();
    }
    EXPECT_GT(deleted, 100); // the repairs did delete, many times
}
