#pragma once
// Comparing two levels item by item, as the files hold them, naming the first item that differs.
#include "model/level.h"

#include <string>

namespace dw::test {

// The first sector or object that differs, or empty.
inline std::string ItemDifference(const TLevel& a, const TLevel& b) {
    if (a.Sectors.Count() != b.Sectors.Count()) return "sector count";
    for (int i = 0; i < a.Sectors.Count(); ++i)
        if (!SameSector(a.Sectors[i], b.Sectors[i])) return "sector " + std::to_string(i);
    if (a.Objects.Count() != b.Objects.Count()) return "object count";
    for (int i = 0; i < a.Objects.Count(); ++i)
        if (!SameObject(a.Objects[i], b.Objects[i])) return "object " + std::to_string(i);
    return {};
}

} // namespace dw::test
