#pragma once
// Small levels for the checker's tests: named objects, the multiplayer starts, and a clean
// level the checker has nothing to say about.
#include "model/level.h"
#include "support/level_builder.h"

#include <cstdint>
#include <string>

namespace dwtest {

// A named object at the origin: the checker reads its name, sector and flags.
inline dw::TOB& AddNamedObject(dw::TLevel& l, const std::string& name, int sector, std::uint32_t flags2) {
    return l.Objects[dw::test::AddObject(l, 0, 0, 0, {.Sector = sector, .Name = name, .Flags2 = flags2})];
}

// A player on every difficulty and the multiplayer starts the game needs.
inline void AddStarts(dw::TLevel& l, int sector, int startPos = 7, int flagStar = 8, int ballStar = 8) {
    AddNamedObject(l, "PLAYER", sector, 0xF0000000);
    for (int i = 0; i < startPos; ++i) AddNamedObject(l, "STARTPOS", sector, 0xF0000000);
    for (int i = 0; i < flagStar; ++i) AddNamedObject(l, "FLAGSTAR", sector, 0xF0800000);
    for (int i = 0; i < ballStar; ++i) AddNamedObject(l, "BALLSTAR", sector, 0xF2000000);
}

// One square sector with its starts: nothing to list.
inline void MakeClean(dw::TLevel& l) {
    l.Clear();
    l.SetDefaultShades();
    l.Music = "NULL";
    dw::test::AddSquare(l, 0, 0);
    AddStarts(l, 0);
}

} // namespace dwtest
