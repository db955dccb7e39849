#pragma once
// Finding a game resource by its bare name: the project directory first, then the game's LAB
// files in an order chosen by the extension. The program fills in where those files are.
#include "base/files.h"

#include <array>
#include <memory>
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

// Set by the program from its settings (and the project directory as it changes).
void SetGameLocations(const TGameLocations& locations);
TGameLocations GameLocations();
// The project directory alone, as the open level changes.
void SetGameProjectDir(const std::string& dir);

// The resource's file, or null when no place holds it. A LAB that must be consulted and does
// not exist raises its path followed by " not found".
std::unique_ptr<TFile> FindGameResource(const std::string& name);

} // namespace dw
