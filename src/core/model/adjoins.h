#pragma once
// The adjoin topology: which walls face each other. A wall has two pairs, (Adjoin, Mirror) and
// (DAdjoin, DMirror), set and cleared as pairs; a pair is free when its sector is -1.
// Walls adjoin only where their corners coincide exactly and run opposite ways.
#include "model/level.h"

#include <vector>

namespace dw {

class TMessageLog;

inline bool RefersTo(const TWall& w, int sc, int wl) {
    return (w.Adjoin == sc && w.Mirror == wl) || (w.DAdjoin == sc && w.DMirror == wl);
}

// True when every set pair leads to a wall that refers back and whose corners match crosswise.
// Sector -1 is valid; a sector index outside the level is not.
bool IsWallAdjoinValid(const TLevel& l, int sc, int wl);

// Joins wall (sc, wl) to every free reversed twin in sectors first..last; returns the count.
int MakeAdjoin(TMessageLog& log, TLevel& l, int sc, int wl, int first = 0);
// As MakeAdjoin, searching only the given candidate walls (sector, wall), in level order.
// The caller guarantees the list holds every twin the full search could find.
int MakeAdjoinAmong(TMessageLog& log, TLevel& l, int sc, int wl, const std::vector<std::pair<int, int>>& candidates);

// For a wall with both pairs set: the first pair leads to the sector with the higher floor.
// A pair leading outside the level is left as it is, with a warning.
void OrderAdjoins(TMessageLog& log, const TLevel& l, TWall& w);

// Frees the wall and its mirrors; returns the number of pairs removed. A mirror outside the
// level warns, and our side is cleared all the same.
int UnAdjoin(TMessageLog& log, TLevel& l, int sc, int wl);

} // namespace dw
