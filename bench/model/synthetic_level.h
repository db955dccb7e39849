#pragma once
// A synthetic level for the model benchmarks: a grid of square cells, each bounded by ten walls
// (three on the top and bottom sides, two on the left and right), adjoined to its neighbours,
// with one object in every fifth cell.
#include "model/clipboard.h"
#include "model/level.h"

#include <cmath>

namespace dwbench {

inline void AddCell(dw::TLevel& l, double x0, double z0, double side) {
    auto s = l.NewSector();
    const double t = side / 3, h = side / 2;
    // Clockwise with Z up: up the left side, along the top, down the right, back along the bottom.
    const double pts[10][2] = {{x0, z0},          {x0, z0 + h},         {x0, z0 + side},
                               {x0 + t, z0 + side}, {x0 + 2 * t, z0 + side}, {x0 + side, z0 + side},
                               {x0 + side, z0 + h}, {x0 + side, z0},     {x0 + 2 * t, z0},
                               {x0 + t, z0}};
    for (const auto& p : pts) {
        auto v = l.NewVertex();
        v->X = p[0];
        v->Z = p[1];
        s->Vertices.Add(std::move(v));
    }
    for (int i = 0; i < 10; ++i) {
        auto w = l.NewWall();
        w->V1 = i;
        w->V2 = (i + 1) % 10;
        s->Walls.Add(std::move(w));
    }
    l.Sectors.Add(std::move(s));
}

// Cells of side 6 in rows of 100.
inline void BuildGrid(dw::TLevel& l, int sectors) {
    l.Clear();
    const int row = 100;
    for (int i = 0; i < sectors; ++i) AddCell(l, 6.0 * (i % row), 6.0 * (i / row), 6);
    dw::AdjoinAmong(l, 0);
    for (int i = 0; i < sectors; i += 5) {
        auto o = l.NewObject();
        o->X = 6.0 * (i % row) + 3;
        o->Z = 6.0 * (i / row) + 3;
        o->Sector = i;
        l.Objects.Add(std::move(o));
    }
}

} // namespace dwbench
