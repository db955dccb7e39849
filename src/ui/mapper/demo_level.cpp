#include "demo_level.h"

#include "base/log.h"
#include "model/adjoins.h"

#include <initializer_list>
#include <utility>

namespace dw {

namespace {

// Corners clockwise with Z up, so each sector's inside lies right of its walls.
int Polygon(TLevel& l, std::initializer_list<std::pair<double, double>> corners, int layer, double floorY = 0,
            double ceilingY = 16) {
    auto s = l.NewSector();
    s->Layer = layer;
    s->FloorY = floorY;
    s->CeilingY = ceilingY;
    int n = 0;
    for (auto [x, z] : corners) {
        auto v = l.NewVertex();
        v->X = x;
        v->Z = z;
        s->Vertices.Add(std::move(v));
        ++n;
    }
    for (int i = 0; i < n; ++i) {
        auto w = l.NewWall();
        w->V1 = i;
        w->V2 = (i + 1) % n;
        s->Walls.Add(std::move(w));
    }
    l.Sectors.Add(std::move(s));
    return l.Sectors.Count() - 1;
}

void Object(TLevel& l, const char* name, double x, double z, double yaw, std::uint32_t flags2 = 0xF0000000) {
    auto o = l.NewObject();
    o->Name = name;
    o->X = x;
    o->Z = z;
    o->Yaw = yaw;
    o->Flags2 = flags2;
    l.Objects.Add(std::move(o));
}

} // namespace

void BuildDemoLevel(TMessageLog& log, TLevel& l) {
    l.Clear();
    l.SetDefaultShades();
    l.LevelName = "DEMO";
    // Layer 1: a hall, a corridor east of it, a yard beyond, a secret closet north of the hall.
    int hall =
        Polygon(l, {{-160, -96}, {-160, 96}, {-128, 96}, {-64, 96}, {-32, 96}, {-32, 16}, {-32, -16}, {-32, -96}}, 1);
    int corridor = Polygon(l, {{-32, -16}, {-32, 16}, {64, 16}, {64, -16}}, 1);
    int yard = Polygon(l, {{64, -80}, {64, -16}, {64, 16}, {64, 80}, {176, 80}, {200, 0}, {176, -80}}, 1);
    int closet = Polygon(l, {{-128, 96}, {-128, 144}, {-64, 144}, {-64, 96}}, 1);
    // A pillar standing in the hall: a hole of the hall, and a sector of its own.
    {
        TSector& s = l.Sectors[hall];
        const double hole[4][2] = {{-112, -16}, {-80, -16}, {-80, 16}, {-112, 16}}; // anticlockwise
        int base = s.Vertices.Count();
        for (auto& p : hole) {
            auto v = l.NewVertex();
            v->X = p[0];
            v->Z = p[1];
            s.Vertices.Add(std::move(v));
        }
        for (int i = 0; i < 4; ++i) {
            auto w = l.NewWall();
            w->V1 = base + i;
            w->V2 = base + (i + 1) % 4;
            s.Walls.Add(std::move(w));
        }
        Polygon(l, {{-112, -16}, {-112, 16}, {-80, 16}, {-80, -16}}, 1, 0, 16);
    }
    l.Sectors[closet].Flags |= SF_SECRET;
    // Lights, damage and sky for the other map types.
    l.Sectors[hall].Ambient = 20;
    l.Sectors[corridor].Ambient = 12;
    l.Sectors[yard].Ambient = 31;
    l.Sectors[closet].Ambient = 4;
    l.Sectors[yard].Flags |= 0x80 | 1;     // sky
    l.Sectors[corridor].Flags |= 2u << 18; // damage, medium
    l.Sectors[closet].Flags |= 3u << 18;   // damage, strong
    // Layer 2: a balcony over the hall; layer 0: a cellar under the yard.
    Polygon(l, {{-144, 40}, {-144, 80}, {-48, 80}, {-48, 40}}, 2, 24, 40);
    Polygon(l, {{96, -48}, {96, 48}, {160, 48}, {160, -48}}, 0, -32, -8);

    for (int sc = 0; sc < l.Sectors.Count(); ++sc)
        for (int wl = 0; wl < l.Sectors[sc].Walls.Count(); ++wl) MakeAdjoin(log, l, sc, wl);

    Object(l, "PLAYER", -120, -60, 45);
    Object(l, "GUARD", -60, 60, 180, 0x60000000); // medium only
    Object(l, "LAMP", 0, 0, 90);
    Object(l, "CHEST", -96, 120, 270, 0x10000000); // easy only
    Object(l, "BIRD", 150, 40, 315);
    Object(l, "CRATE", 120, -40, 0);
    Object(l, "STRAY", 230, 100, 0); // outside every sector
    l.ComputeLimits();
    // Objects stand in the sector holding them.
    const int where[] = {hall, hall, corridor, closet, yard, yard, -1};
    for (int i = 0; i < l.Objects.Count(); ++i) l.Objects[i].Sector = where[i];
}

} // namespace dw
