#pragma once
// A stand-in game directory made wholly by our own code: the game's LAB files with textures,
// palettes, objects, sprites, sounds and levels, local.msg, an olwin.exe that records how it
// was started, and a sample project whose textures all come from oltex.lab.
#include <string>
#include <vector>

namespace dw {

struct TSampleGameOptions {
    // Textures beyond the named ones (TEX0001.PCX, ...), for benchmarks of long lists.
    int ExtraTextures = 0;
    bool WithProject = true;
};

// The named textures of oltex.lab, upper case with their extension.
std::vector<std::string> SampleTextureNames();

// Writes the game into dir (made when missing); files already there are replaced. Raises on
// a write failure.
void MakeSampleGame(const std::string& dir, const TSampleGameOptions& options = {});

} // namespace dw
