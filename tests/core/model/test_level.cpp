/*
 * Exercises the level model through small levels built in memory: list access and its errors, ID
 * allocation, default values, copying between items, and the computed extents. Items come from the
 * level's New... methods as owning pointers and join the level only when moved into one of its
 * lists, so a test can inspect an item that was never added. A last test drives a vertex list
 * through thousands of random operations next to a plain vector that records what the list must
 * contain.
 */
#include "model/level.h"

#include "support/error_of.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <utility>
#include <vector>

using namespace dw;
using dw::test::ErrorOf;

TEST(Level, CheckedAccessNamesListAndIndex) {
    TLevel l;
    l.Clear();
    auto s = l.NewSector();
    // One vertex and no walls: index 1 is the first bad vertex index, while the wall list has no
    // good index at all.
    s->Vertices.Add(l.NewVertex());
    l.Sectors.Add(std::move(s));
    l.Objects.Add(l.NewObject());
    TSector& sc = l.Sectors[0];
    EXPECT_EQ(ErrorOf<EListError>([&] { (void)l.Sectors[-1]; }), "Sector index is out of bounds: -1");
    EXPECT_EQ(ErrorOf<EListError>([&] { (void)l.Sectors[1]; }), "Sector index is out of bounds: 1");
    EXPECT_EQ(ErrorOf<EListError>([&] { (void)sc.Walls[-1]; }), "Wall index is out of bounds: -1");
    EXPECT_EQ(ErrorOf<EListError>([&] { (void)sc.Vertices[1]; }), "Vertex index is out of bounds: 1");
    // The object and shade lists name only the list in their message, without the index that the
    // sector, wall and vertex lists add.
    EXPECT_EQ(ErrorOf<EListError>([&] { (void)l.Objects[1]; }), "Object index is out of bounds");
    EXPECT_EQ(ErrorOf<EListError>([&] { (void)l.Shades[0]; }), "Shade index is out of bounds");
    // The control case: a valid index raises nothing, which ErrorOf reports as this text.
    EXPECT_EQ(ErrorOf<EListError>([&] { (void)l.Objects[0]; }), "(no error)");
}

TEST(Level, IdsFromOneCounter) {
    TLevel l;
    EXPECT_EQ(l.Music, "NULL");
    EXPECT_DOUBLE_EQ(l.Version, 1535.022197);
    l.Clear();
    // Clear() leaves the counter at 16, and sectors and walls draw from it in turn, so no two
    // kinds of item share an ID.
    EXPECT_EQ(l.NewSector()->ID, 17u);
    EXPECT_EQ(l.NewWall()->ID, 18u);
    EXPECT_EQ(l.NewWall()->ID, 19u);

    auto o = l.NewObject();
    o->ID = 0xFFFFFFF0u;
    l.Objects.Add(std::move(o));
    // Writing an ID by hand does not move the counter, so it has to be recomputed from the items
    // in the level. The comparison must be unsigned: as a signed 32-bit number 0xFFFFFFF0 is -16
    // and would lose to any ordinary ID.
    l.RecomputeLastID();
    EXPECT_EQ(l.LastID, 0xFFFFFFF0u);
    EXPECT_EQ(l.NewID(), 0xFFFFFFF1u);
    EXPECT_EQ(l.ObjectIndexFromID(0xFFFFFFF0u), 0);
    EXPECT_EQ(l.ObjectIndexFromID(5), -1);
}

TEST(Level, DefaultsOfNewItems) {
    TLevel l;
    l.Clear();
    auto s = l.NewSector();
    EXPECT_EQ(s->Palette, "RANCH");
    EXPECT_EQ(s->FloorTx.Name, "DEFAULT.PCX");
    EXPECT_EQ(s->FloorOverlay.Name, "");
    EXPECT_DOUBLE_EQ(s->CeilingY, 8.0);
    EXPECT_DOUBLE_EQ(s->Gravity, -60.0);
    // Links start at -1 because 0 is a valid index.
    EXPECT_EQ(s->VAdjoin, -1);
    EXPECT_EQ(s->FloorSlope.Sector, -1);
    EXPECT_EQ(s->Layer, 1);
    auto w = l.NewWall();
    EXPECT_EQ(w->Mid.Name, "DEFAULT.PCX");
    EXPECT_EQ(w->Overlay.Name, "");
    EXPECT_EQ(w->Adjoin, -1);
    EXPECT_EQ(w->DMirror, -1);
    EXPECT_EQ(l.NewObject()->Flags2, 0xF0000000u);
    l.SetDefaultShades();
    // The second call shows that the defaults replace the list: appending would give 26 shades,
    // not 13.
    l.SetDefaultShades();
    ASSERT_EQ(l.Shades.Count(), 13);
    EXPECT_EQ(l.Shades[4].Kind, 'G');
    EXPECT_EQ(l.Shades[12].Red, 255);
    EXPECT_EQ(l.Shades[12].Level, 50);
}

TEST(Level, AssignAndCopyValuesLeaveIdentityAlone) {
    TLevel l;
    auto a = l.NewWall(), b = l.NewWall();
    a->Mid = {"A.PCX", 1, 2};
    a->Flags = 7;
    a->Light = 3;
    a->Adjoin = 4;
    // Only the target gets vertex indices, so an Assign that copied them from the source would
    // show.
    b->V1 = 5;
    b->V2 = 6;
    std::uint32_t bid = b->ID;
    b->Assign(*a);
    EXPECT_EQ(b->Mid.Name, "A.PCX");
    EXPECT_EQ(b->Flags, 7u);
    EXPECT_EQ(b->Light, 3);
    EXPECT_EQ(b->V1, 5);
    EXPECT_EQ(b->V2, 6);
    EXPECT_EQ(b->Adjoin, -1);
    EXPECT_EQ(b->ID, bid);

    auto o1 = l.NewObject(), o2 = l.NewObject();
    o1->Name = "PLAYER";
    o1->Yaw = 90;
    o1->X = 5;
    o1->Sector = 2;
    o2->Assign(*o1);
    EXPECT_EQ(o2->Name, "PLAYER");
    EXPECT_EQ(o2->Yaw, 90);
    // The angle was copied, but the position and the sector keep their initial values.
    EXPECT_EQ(o2->X, 0);
    EXPECT_EQ(o2->Sector, -1);

    auto s1 = l.NewSector(), s2 = l.NewSector();
    s1->Name = "KEEP";
    s1->Layer = 3;
    s1->Flags = SF_FLOORSLOPED;
    s1->Vertices.Add(l.NewVertex());
    s2->CopyValues(*s1);
    EXPECT_EQ(s2->Layer, 3);
    EXPECT_TRUE(s2->IsFlagSet(SF_FLOORSLOPED));
    EXPECT_EQ(s2->Name, "");
    EXPECT_EQ(s2->Vertices.Count(), 0);

    TVertex v1, v2;
    v1.X = v2.X = 1.0;
    v2.Z = 1.0000000001;
    // The two Z values differ by 1e-10, and that already counts as a different place.
    v1.Z = 1.0;
    EXPECT_FALSE(v1.IsSameXZ(v2));
}

TEST(Level, ComputeLimits) {
    TLevel l;
    l.Clear();
    l.ComputeLimits();
    // With no sectors the limits keep their starting values, each minimum above its maximum, so
    // that the first real value replaces both.
    EXPECT_EQ(l.MinX, 99999.0);
    EXPECT_EQ(l.MaxY, -99999.0);
    EXPECT_EQ(l.MinLayer, 100);
    EXPECT_EQ(l.MaxLayer, -100);
    EXPECT_EQ(l.LastID, 16u);

    // Floors -2 and 3 give ceilings 8 and 13, X -20 and 30, Z 2 and -3. Z has the opposite sign,
    // so its minimum comes from the other sector than that of X.
    for (double floor : {-2.0, 3.0}) {
        auto s = l.NewSector();
        s->FloorY = floor;
        s->CeilingY = floor + 10;
        s->Layer = floor < 0 ? -1 : 2;
        auto v = l.NewVertex();
        v->X = floor * 10;
        v->Z = -floor;
        s->Vertices.Add(std::move(v));
        l.Sectors.Add(std::move(s));
    }
    l.ComputeLimits();
    EXPECT_EQ(l.MinY, -2.0);
    EXPECT_EQ(l.MaxY, 13.0);
    EXPECT_EQ(l.MinX, -20.0);
    EXPECT_EQ(l.MaxX, 30.0);
    EXPECT_EQ(l.MinZ, -3.0);
    EXPECT_EQ(l.MaxZ, 2.0);
    EXPECT_EQ(l.MinLayer, -1);
    EXPECT_EQ(l.MaxLayer, 2);
}

// Items made in place and items handed in share one list: whatever the mix of operations, every
// item keeps its value and its address while it is in the list, as references to it rely on.
TEST(Level, ListItemsStayInPlaceWhateverTheirOrigin) {
    std::mt19937 rng(7);
    TVertices list;
    std::vector<std::pair<double, const TVertex*>> model; // value and address of each entry
    double next = 0;
    auto pick = [&] { return static_cast<int>(rng() % model.size()); };
    for (int step = 0; step < 4000; ++step) {
        // An empty list allows only the three adding operations, since pick() would divide by
        // zero. Otherwise adding and removing are equally likely, three cases in eight each.
        const unsigned op = model.empty() ? rng() % 3 : rng() % 8;
        if (op == 0) {
            TVertex& v = list.Emplace();
            v.X = ++next;
            model.push_back({next, &v});
        } else if (op == 1) {
            auto v = std::make_unique<TVertex>();
            v->X = ++next;
            const TVertex* p = v.get();
            EXPECT_EQ(&list.Add(std::move(v)), p);
            model.push_back({next, p});
        } else if (op == 2) {
            // One more than the size, so that inserting at the very end is tried too.
            const int i = static_cast<int>(rng() % (model.size() + 1));
            auto v = std::make_unique<TVertex>();
            v->X = ++next;
            const TVertex& r = list.Insert(i, std::move(v));
            model.insert(model.begin() + i, {next, &r});
        } else if (op == 3 || op == 4) {
            const int i = pick();
            list.Delete(i);
            model.erase(model.begin() + i);
        } else if (op == 5) {
            const int i = pick();
            std::unique_ptr<TVertex> v = list.Extract(i);
            EXPECT_EQ(v->X, model[static_cast<std::size_t>(i)].first);
            model.erase(model.begin() + i);
        } else if (op == 6) {
            const int i = pick();
            auto v = std::make_unique<TVertex>();
            v->X = ++next;
            const TVertex* p = v.get();
            list.Replace(i, std::move(v));
            model[static_cast<std::size_t>(i)] = {next, p};
        } else {
            // The two indices may be equal, and the exchange must then change nothing.
            const int i = pick(), j = pick();
            list.Exchange(i, j);
            std::swap(model[static_cast<std::size_t>(i)], model[static_cast<std::size_t>(j)]);
        }
        // Stops at the first mismatch, because later indices are drawn from the model's size and
        // could be invalid for the list.
        ASSERT_EQ(list.Count(), static_cast<int>(model.size()));
    }
    for (int i = 0; i < list.Count(); ++i) {
        EXPECT_EQ(&list[i], model[static_cast<std::size_t>(i)].second);
        EXPECT_EQ(list[i].X, model[static_cast<std::size_t>(i)].first);
    }
    // Moving the list moves its entries, not its items.
    TVertices moved;
    // Gives the target an item of its own, which the move must drop rather than keep beside the
    // new ones.
    moved.Emplace();
    moved = std::move(list);
    ASSERT_EQ(moved.Count(), static_cast<int>(model.size()));
    for (int i = 0; i < moved.Count(); ++i) EXPECT_EQ(&moved[i], model[static_cast<std::size_t>(i)].second);
    EXPECT_EQ(list.Count(), 0);
    moved.Clear();
    EXPECT_EQ(moved.Count(), 0);
    EXPECT_EQ(moved.Emplace().X, 0.0);
}
