/*
 * Opens a picture file and hands it to the PCX or NWX decoder, which then owns it.
 */
#include "resources/images.h"

#include "base/app_context.h"
#include "base/paths.h"
#include "base/text_case.h"

#include <cstring>

namespace dw {

std::unique_ptr<TImageSource> OpenImage(const TAppContext& ctx, const std::string& path) {
    std::unique_ptr<TFile> file = ctx.Files.OpenFileRead(path);
    const std::string ext = UpperCase(ExtractFileExt(path));
    bool nwx = ext == ".NWX";
    if (ext != ".PCX" && !nwx) {
        // Reading the mark moves the file position, but both decoders seek to 0 before they read.
        char mark[4] = {};
        nwx = file->Fread(mark, 4) == 4 && std::memcmp(mark, "WAXF", 4) == 0;
    }
    if (nwx) return std::make_unique<TNWX>(std::move(file));
    return std::make_unique<TPCX>(std::move(file), ctx.Log);
}

} // namespace dw
