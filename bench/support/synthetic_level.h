#pragma once
// Synthetic levels for the benchmarks: sectors from corner lists, and grids of square cells
// whose sides are cut into several walls, every shared side adjoined wall by wall.
#include "model/level.h"

#include <utility>
#include <vector>

namespace dwbench {

using Corners = std::vector<std::pair<double, double>>; // (x, z)

// Walls run corner i to i+1, the last back to 0.
inline dw::TSector& AddSector(dw::TLevel& l, const Corners& corners) {
    auto s = l.NewSector();
    const int n = static_cast<int>(corners.size());
    for (auto [x, z] : corners) {
        auto v = l.NewVertex();
        v->X = x;
        v->Z = z;
        s->Vertices.Add(std::move(v));
    }
    for (int i = 0; i < n; ++i) {
        auto w = l.NewWall();
        w->V1 = i;
        w->V2 = (i + 1) % n;
        s->Walls.Add(std::move(w));
    }
    return l.Sectors.Add(std::move(s));
}

// A square cell whose left and right sides are cut at SideCuts (upwards from the bottom) and
// whose top and bottom are cut at EdgeCuts (rightwards from the left), as distances from its
// corner of least x and z. Walls go clockwise with Z up: up the left side, along the top, down
// the right side, back along the bottom; neighbours cut their shared sides at the same points.
struct CellShape {
    double Side;
    std::vector<double> SideCuts, EdgeCuts;

    int LeftWalls() const { return static_cast<int>(SideCuts.size()) + 1; }
    int TopWalls() const { return static_cast<int>(EdgeCuts.size()) + 1; }
    int Walls() const { return 2 * (LeftWalls() + TopWalls()); }
};

inline dw::TSector& AddCell(dw::TLevel& l, const CellShape& c, double x0, double z0) {
    const double s = c.Side;
    Corners pts{{x0, z0}};
    for (double d : c.SideCuts) pts.push_back({x0, z0 + d});
    pts.push_back({x0, z0 + s});
    for (double d : c.EdgeCuts) pts.push_back({x0 + d, z0 + s});
    pts.push_back({x0 + s, z0 + s});
    for (auto d = c.SideCuts.rbegin(); d != c.SideCuts.rend(); ++d) pts.push_back({x0 + s, z0 + *d});
    pts.push_back({x0 + s, z0});
    for (auto d = c.EdgeCuts.rbegin(); d != c.EdgeCuts.rend(); ++d) pts.push_back({x0 + *d, z0});
    return AddSector(l, pts);
}

// Both walls lead to each other.
inline void Join(dw::TLevel& l, int a, int wa, int b, int wb) {
    dw::TWall& x = l.Sectors[a].Walls[wa];
    dw::TWall& y = l.Sectors[b].Walls[wb];
    x.Adjoin = b;
    x.Mirror = wb;
    y.Adjoin = a;
    y.Mirror = wa;
}

// Replaces the level's sectors with cols x rows cells from the origin, row by row (cell (c, r)
// is sector r * cols + c), each right side joined to the next cell's left side and each top to
// the bottom of the cell above.
inline void BuildGrid(dw::TLevel& l, const CellShape& c, int cols, int rows) {
    l.Clear();
    l.Sectors.Reserve(cols * rows);
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < cols; ++k) AddCell(l, c, k * c.Side, r * c.Side);
    const int left = c.LeftWalls(), top = c.TopWalls();
    auto index = [cols](int k, int r) { return r * cols + k; };
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < cols; ++k) {
            if (k + 1 < cols) // the right side runs down, the neighbour's left side up
                for (int i = 0; i < left; ++i) Join(l, index(k, r), left + top + i, index(k + 1, r), left - 1 - i);
            if (r + 1 < rows) // the top runs right, the bottom above it left
                for (int i = 0; i < top; ++i) Join(l, index(k, r), left + i, index(k, r + 1), c.Walls() - 1 - i);
        }
}

// One object at the centre of every every-th cell of a grid of cols columns, in its cell's sector.
inline void AddGridObjects(dw::TLevel& l, const CellShape& c, int cols, int every) {
    for (int i = 0; i < l.Sectors.Count(); i += every) {
        auto o = l.NewObject();
        const int column = i % cols, row = i / cols;
        o->X = c.Side * column + c.Side / 2;
        o->Z = c.Side * row + c.Side / 2;
        o->Sector = i;
        l.Objects.Add(std::move(o));
    }
}

// The large level of the model's and the map window's edit benchmarks: cells of side 6 in rows of
// 100, each bounded by ten walls (two on the left and right sides, three on the top and bottom),
// with one object in every fifth cell.
inline const CellShape kTenWallCell{6, {3}, {2, 4}};

inline void BuildTenWallGrid(dw::TLevel& l, int sectors) {
    BuildGrid(l, kTenWallCell, 100, sectors / 100);
    AddGridObjects(l, kTenWallCell, 100, 5);
}

} // namespace dwbench
