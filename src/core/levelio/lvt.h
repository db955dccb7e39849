#pragma once
// The level files: an LVT file (header, name tables, shades, sectors with their vertices and
// walls) and, beside it with the same base name, an OBT file (objects).
#include "base/paths.h"

#include <string>

namespace dw {

struct TAppContext;
class TLevel;
class TProgress;

// Reads the LVT file at path (a disk path or a container path, opened through ctx) and then
// the OBT file beside it. Nothing is raised: problems go to ctx's message log, and what was
// read stays.
void LoadLVT(const TAppContext& ctx, TLevel& level, const std::string& path);

// Writes the level as an LVT file at path and an OBT file beside it. Both are written to
// temporary files first and renamed over the old ones only when both are complete, so a
// failure leaves the files on disk as they were; the error reaches the caller.
void SaveLVT(TProgress& progress, const TLevel& level, const std::string& path);

} // namespace dw
