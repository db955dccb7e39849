#pragma once
// A small level made in code, for looking at the map without a level file: rooms adjoined on
// one layer (one of them secret, one with a pillar), sectors on two other layers, objects.
#include "base/log.h"
#include "model/level.h"

namespace dw {

// The adjoins warn into log.
void BuildDemoLevel(TMessageLog& log, TLevel& l);

} // namespace dw
