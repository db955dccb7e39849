#pragma once
// The meanings of the bits of the game's flag words, one table per kind of word.
#include <array>
#include <cstdint>
#include <string>

namespace dw {

enum class TFlagSet {
    Sector,
    Wall,
    Object1,
    Object2,
    EventMask,
    EntityMask,
    Modes,
};

inline constexpr int FlagBits = 32;
using TFlagCaptions = std::array<std::string, FlagBits>;

// The caption of every bit of the set; bits the game gives no meaning are "Unknown/Unused (Flag n)".
TFlagCaptions FlagCaptions(TFlagSet set);
// The title a dialog or picker names the set by.
const char* FlagSetName(TFlagSet set);

} // namespace dw
