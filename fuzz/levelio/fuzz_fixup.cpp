// ApplyFixUp on arbitrary bytes, against a small level whose IDs such files name
// (sectors 11, 16 and 1B, each with four walls after it).
#include "base/batch_context.h"
#include "base/errors.h"
#include "base/files.h"
#include "levelio/fixup.h"
#include "model/level.h"
#include "resources/mem_file.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Read by the opener when the path is opened, so it must be filled before ApplyFixUp runs.
std::vector<std::uint8_t> g_nfu;

void MakeLevel(dw::TLevel& level) {
    level.Clear();
    // The order and number of sectors and walls decide which IDs exist; adding a wall would shift
    // the later sectors away from the IDs that the inputs name.
    for (int s = 0; s < 3; ++s) {
        dw::TSector& sc = level.Sectors.Add(level.NewSector());
        for (int v = 0; v < 4; ++v) sc.Vertices.Add(level.NewVertex());
        for (int w = 0; w < 4; ++w) {
            std::unique_ptr<dw::TWall> wall = level.NewWall();
            wall->V1 = w;
            // The remainder closes the outline: wall 3 runs from vertex 3 back to vertex 0.
            wall->V2 = (w + 1) % 4;
            sc.Walls.Add(std::move(wall));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dw::TBatchContext ctx([](const std::string& path) -> std::unique_ptr<dw::TFile> {
        if (path == "mem.lab>FUZZ.NFU") return std::make_unique<dw::TMemoryFile>(path, g_nfu);
        throw dw::EInOutError(path + " not found");
    });
    g_nfu.assign(data, data + size);
    dw::TLevel level;
    MakeLevel(level);
    // Nothing is caught here, so an exception that leaves ApplyFixUp ends the run as a finding.
    dw::ApplyFixUp(ctx, level, "mem.lab>FUZZ.NFU");
    return 0;
}
