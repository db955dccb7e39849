// ImportLEV on arbitrary LEV and O bytes (split at the first zero byte), served from memory
// through the container-path opener so no file is written per input.
#include "base/batch_context.h"
#include "base/errors.h"
#include "base/files.h"
#include "levelio/df_import.h"
#include "model/level.h"
#include "resources/mem_file.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> g_lev, g_o;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dw::TBatchContext ctx([](const std::string& path) -> std::unique_ptr<dw::TFile> {
        if (path == "mem.gob>FUZZ.LEV") return std::make_unique<dw::TMemoryFile>(path, g_lev);
        if (path == "mem.gob>FUZZ.O") return std::make_unique<dw::TMemoryFile>(path, g_o);
        throw dw::EInOutError(path + " not found");
    });
    const std::uint8_t* zero = std::find(data, data + size, 0);
    g_lev.assign(data, zero);
    g_o.assign(zero == data + size ? zero : zero + 1, data + size);
    dw::TLevel level;
    dw::ImportLEV(ctx, level, "mem.gob>FUZZ.LEV", static_cast<int>(size % 3));
    return 0;
}
