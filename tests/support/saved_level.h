#pragma once
// The bytes the level writer makes of a level, for comparing levels as files.
#include "base/progress.h"
#include "levelio/lvt.h"
#include "model/level.h"
#include "support/temp_dir.h"

#include <string>

namespace dw::test {

// The LVT and OBT bytes the writer makes of the level.
inline std::string Saved(const TLevel& l) {
    TempDir dir;
    TProgress progress;
    const std::string path = dir.Path("level.lvt");
    SaveLVT(progress, l, path);
    return TempDir::Read(path) + "\n--OBT--\n" + TempDir::Read(dir.Path("level.obt"));
}

} // namespace dw::test
