// Writes the large level of the command-line benchmarks: make_bench_level OUT.lvt [SECTORS]
// (10,000 by default: ten walls a sector, an object in every fifth, textures from a pool).
#include "base/progress.h"
#include "levelio/lvt.h"
#include "model/level.h"
#include "support/synthetic_level.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <random>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // An option is never the level to write: --help prints the usage, not a level of that name.
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: make_bench_level OUT.lvt [SECTORS]\n");
        return 2;
    }
    const int sectors = argc > 2 ? std::atoi(argv[2]) : 10000;
    if (sectors < 100 || sectors % 100 != 0) {
        std::fprintf(stderr, "SECTORS must be a multiple of 100\n");
        return 2;
    }
    dw::TLevel level;
    level.SetDefaultShades();
    level.LevelName = "BIGLEVEL";
    dwbench::BuildTenWallGrid(level, sectors);
    // Mixed-case names from a pool, as hand-made levels have them.
    std::vector<std::string> textures;
    for (int i = 0; i < 80; ++i) textures.push_back((i % 2 ? "tex" : "TEX") + std::to_string(i) + ".pcx");
    std::mt19937 rnd(7);
    auto pick = [&] { return textures[rnd() % textures.size()]; };
    for (int i = 0; i < level.Sectors.Count(); ++i) {
        dw::TSector& s = level.Sectors[i];
        s.Name = i % 7 == 0 ? "room" + std::to_string(i) : "";
        s.Ambient = static_cast<std::uint8_t>(rnd() % 32);
        s.FloorY = static_cast<double>(rnd() % 64) / 4.0 - 8;
        s.CeilingY = s.FloorY + 16;
        s.FloorTx = {pick(), static_cast<double>(rnd() % 64) / 8, 0};
        s.CeilingTx = {pick(), 0, 0};
        for (int w = 0; w < s.Walls.Count(); ++w) {
            dw::TWall& wl = s.Walls[w];
            wl.Mid = {pick(), static_cast<double>(rnd() % 16) / 4, 0};
            wl.Top = {pick(), 0, 0};
            wl.Bot = {pick(), 0, 0};
            wl.Light = static_cast<std::uint8_t>(rnd() % 8);
        }
    }
    try {
        dw::TProgress progress;
        dw::SaveLVT(progress, level, argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
