// PCX bytes from anywhere: a clear error or a bitmap, never a crash or a huge allocation.
#include "base/batch_context.h"
#include "base/errors.h"
#include "resources/bmp_stream.h"
#include "resources/mem_file.h"
#include "resources/pcx.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dw::TBatchContext ctx;
    try {
        dw::TPCX pcx(std::make_unique<dw::TMemoryFile>("fuzz.pcx", std::vector<std::uint8_t>(data, data + size)),
                     ctx.Log);
        dw::TBitmap bm = pcx.GetBitmap();
        if (bm.Width * bm.Height <= 1 << 16) dw::BmpStream(bm);
    } catch (const dw::EDwError&) {}
    return 0;
}
