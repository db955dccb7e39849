#pragma once
// Small levels for the checker's tests: sectors from corners and (V1, V2) wall lists, and a
// clean multiplayer level the checker has nothing to say about.
#include "model/level.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace dwtest {

using Corners = std::vector<std::pair<double, double>>;
using WallEnds = std::vector<std::pair<int, int>>;

inline int AddSector(dw::TLevel& l, const Corners& corners, const WallEnds& walls, const std::string& name = "") {
    auto s = l.NewSector();
    s->Name = name;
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

// Walls running corner i to i+1, the last back to 0.
inline int AddRing(dw::TLevel& l, const Corners& corners, const std::string& name = "") {
    WallEnds walls;
    int n = static_cast<int>(corners.size());
    for (int i = 0; i < n; ++i) walls.push_back({i, (i + 1) % n});
    return AddSector(l, corners, walls, name);
}

// A clockwise square (inside to the right of each wall, Z up).
inline int AddSquare(dw::TLevel& l, double x0, double z0, double side = 8) {
    return AddRing(l, {{x0, z0}, {x0, z0 + side}, {x0 + side, z0 + side}, {x0 + side, z0}});
}

inline dw::TOB& AddObject(dw::TLevel& l, const std::string& name, int sector, std::uint32_t flags2) {
    auto o = l.NewObject();
    o->Name = name;
    o->Sector = sector;
    o->Flags2 = flags2;
    return l.Objects.Add(std::move(o));
}

// A player on every difficulty and the multiplayer starts the game needs.
inline void AddStarts(dw::TLevel& l, int sector, int startPos = 7, int flagStar = 8, int ballStar = 8) {
    AddObject(l, "PLAYER", sector, 0xF0000000);
    for (int i = 0; i < startPos; ++i) AddObject(l, "STARTPOS", sector, 0xF0000000);
    for (int i = 0; i < flagStar; ++i) AddObject(l, "FLAGSTAR", sector, 0xF0800000);
    for (int i = 0; i < ballStar; ++i) AddObject(l, "BALLSTAR", sector, 0xF2000000);
}

// One square sector with its starts: nothing to list.
inline void MakeClean(dw::TLevel& l) {
    l.Clear();
    l.SetDefaultShades();
    l.Music = "NULL";
    AddSquare(l, 0, 0);
    AddStarts(l, 0);
}

} // namespace dwtest
