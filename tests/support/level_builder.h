#pragma once
// Small levels built in code: sectors from corner lists and wall ends, squares, objects.
#include "model/level.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace dw::test {

using Corners = std::vector<std::pair<double, double>>; // (x, z)
using WallEnds = std::vector<std::pair<int, int>>;      // (V1, V2)

// What a built sector gets beside its shape; the defaults are those of a new sector.
struct SectorLook {
    double FloorY = 0;
    double CeilingY = 8;
    int Layer = 1;
};

// Vertices in the order given, walls as listed (they may name vertices the sector lacks).
inline int AddSector(TLevel& l, const Corners& corners, const WallEnds& walls, const SectorLook& look = {}) {
    auto s = l.NewSector();
    s->FloorY = look.FloorY;
    s->CeilingY = look.CeilingY;
    s->Layer = look.Layer;
    for (auto [x, z] : corners) {
        auto v = l.NewVertex();
        v->X = x;
        v->Z = z;
        s->Vertices.Add(std::move(v));
    }
    for (auto [a, b] : walls) {
        auto w = l.NewWall();
        w->V1 = a;
        w->V2 = b;
        s->Walls.Add(std::move(w));
    }
    l.Sectors.Add(std::move(s));
    return l.Sectors.Count() - 1;
}

// Walls running corner i to i+1, the last back to 0; list the corners clockwise (Z up) for the
// inside to lie right of each wall.
inline int AddPolygon(TLevel& l, const Corners& corners, const SectorLook& look = {}) {
    WallEnds walls;
    const int n = static_cast<int>(corners.size());
    for (int i = 0; i < n; ++i) walls.push_back({i, (i + 1) % n});
    return AddSector(l, corners, walls, look);
}

// A clockwise axis-parallel square from its corner of least x and z.
inline int AddSquare(TLevel& l, double x0, double z0, double side = 8, const SectorLook& look = {}) {
    return AddPolygon(l, {{x0, z0}, {x0, z0 + side}, {x0 + side, z0 + side}, {x0 + side, z0}}, look);
}

// What a built object gets beside its place; the defaults are those of a new object.
struct ObjectLook {
    int Sector = -1;
    std::string Name = "";
    std::uint32_t Flags2 = 0xF0000000;
};

inline int AddObject(TLevel& l, double x, double y, double z, const ObjectLook& look = {}) {
    auto o = l.NewObject();
    o->X = x;
    o->Y = y;
    o->Z = z;
    o->Sector = look.Sector;
    o->Name = look.Name;
    o->Flags2 = look.Flags2;
    l.Objects.Add(std::move(o));
    return l.Objects.Count() - 1;
}

inline TLevel& Fresh(TLevel& l) {
    l.Clear();
    return l;
}

} // namespace dw::test
