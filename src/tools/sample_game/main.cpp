// dustwork-make-sample-game DIR [EXTRA_TEXTURES]: writes the stand-in game into DIR.
#include "sample_game/sample_game.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

// Exits with 2 when DIR is missing, 1 when making the game throws, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DIR [EXTRA_TEXTURES]\n", argv[0]);
        return 2;
    }
    try {
        dw::TSampleGameOptions options;
        // Text that is not a number gives 0, which adds no extra textures.
        if (argc > 2) options.ExtraTextures = std::atoi(argv[2]);
        dw::MakeSampleGame(argv[1], options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
