#pragma once
// The level files: an LVT file (header, name tables, shades, sectors with their vertices and
// walls) and, beside it with the same base name, an OBT file (objects).
#include "base/paths.h"

#include <string>

namespace dw {

class TLevel;

// Reads the LVT file at path (a disk path or a container path) and then the OBT file beside
// it. Nothing is raised: problems go to the message log, and what was read stays.
void LoadLVT(TLevel& level, const std::string& path);

// Writes the level as an LVT file at path and an OBT file beside it. Both are written to
// temporary files first and renamed over the old ones only when both are complete, so a
// failure leaves the files on disk as they were; the error reaches the caller.
void SaveLVT(const TLevel& level, const std::string& path);

} // namespace dw
