#pragma once
// The resource names an open level uses, for the picker's "Used in this level".
#include "base/pick_port.h"
#include "model/level.h"

#include <string>
#include <vector>

namespace dw {

// Each name once (ignoring case), in the order the level first names it. Kinds the level holds
// no names of give an empty list.
std::vector<std::string> LevelResourceNames(const TLevel& level, TPickKind kind);

} // namespace dw
