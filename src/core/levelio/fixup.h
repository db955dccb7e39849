#pragma once
// FixUp files (".nfu"): per wall and sector ID, the textures, offsets, flags, heights, slopes
// and physics that a converted level lacks. Geometry and adjoins never change.
#include <string>

namespace dw {

struct TAppContext;
class TLevel;

// Applies the FixUp file at path (a disk path or a path inside a container, opened through
// ctx) to level; warnings go to ctx's log.
// A file that cannot be opened raises before anything changes; everything else is reported
// as warnings.
void ApplyFixUp(const TAppContext& ctx, TLevel& level, const std::string& path);

} // namespace dw
