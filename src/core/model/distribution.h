#pragma once
// Distributing altitudes and light over a row of sectors: the inner sectors of the row get
// values evenly spaced between those of its first and last sectors.
#include "model/level.h"
#include "model/multi_selection.h"

namespace dw {

// What a distribution sets.
struct TDistributed {
    bool Floors = false, Ceilings = false, Ambient = false;
};

// The sectors of the list, in its order: the first and the last keep their values, each one
// between gets its share of the way from the first to the last (altitudes rounded to two
// decimals, light to the nearest level, halves to even). Fewer than three sectors change nothing.
void DistributeSectorValues(TLevel& l, const TMultiSelection& sectors, TDistributed what);

} // namespace dw
