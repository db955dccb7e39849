#pragma once
// Dark Forces levels into Outlaws ones: the LEV file's geometry and the player starts of the
// O file beside it. Heights are negated, flags translated, everything else gets defaults.
#include <cstdint>
#include <string>

namespace dw {

struct TAppContext;
class TLevel;

// Reads the LEV file at path (a disk path or a path inside a container) and the ".O" file
// beside it into level. Nothing is raised: problems go to ctx's message log.
// levTextures is the "lev_textures" setting: 0 gives every texture "DEFAULT.PCX", 1 keeps the
// LEV's names, 2 keeps them with the extension ".PCX".
void ImportLEV(const TAppContext& ctx, TLevel& level, const std::string& path, int levTextures);

// The one Outlaws sector flag for a Dark Forces first flag word (or 0).
std::uint32_t DFSectorFlags(std::uint32_t f);
// The one Outlaws wall flag for the first and third Dark Forces flag words (or 0).
std::uint32_t DFWallFlags(std::uint32_t w1, std::uint32_t w3);

} // namespace dw
