#pragma once
// Small levels for the model tests: sectors from corner lists, walls running corner i to i+1.
#include "model/level.h"

#include <initializer_list>
#include <utility>

namespace dwtest {

inline int AddPolygon(dw::TLevel& l, std::initializer_list<std::pair<double, double>> corners,
                      double floorY = 0, double ceilingY = 8) {
    auto s = l.NewSector();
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

// A clockwise (with Z up) axis-parallel square: inside lies right of each wall.
inline int AddSquare(dw::TLevel& l, double x0, double z0, double side, double floorY = 0, double ceilingY = 8) {
    return AddPolygon(l, {{x0, z0}, {x0, z0 + side}, {x0 + side, z0 + side}, {x0 + side, z0}}, floorY, ceilingY);
}

inline int AddObject(dw::TLevel& l, double x, double y, double z) {
    auto o = l.NewObject();
    o->X = x;
    o->Y = y;
    o->Z = z;
    l.Objects.Add(std::move(o));
    return l.Objects.Count() - 1;
}

inline dw::TLevel& Fresh(dw::TLevel& l) {
    l.Clear();
    return l;
}

} // namespace dwtest
