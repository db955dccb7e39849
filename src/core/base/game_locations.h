#pragma once
// Where the game's resources lie: the project directory and the game's nine LAB files. The
// program fills it in from its settings; the resource lookup reads it.
#include <array>
#include <string>

namespace dw {

enum TGameLab {
    LabOutlaws,
    LabOltex,
    LabOlweap,
    LabOlobj,
    LabOlsfx,
    LabOlgeo,
    LabOltaunt,
    LabOlpatch1,
    LabOlpatch2,
    GameLabCount
};

// "outlaws.lab", "oltex.lab", ... in the order of TGameLab.
const char* GameLabName(TGameLab lab);

struct TGameLocations {
    std::string ProjectDir;                     // ending in '/'; empty while the project has no directory
    std::array<std::string, GameLabCount> Labs; // the full path of each game LAB
};

} // namespace dw
