#include "resources/images.h"

#include "base/app_context.h"

#include <cctype>
#include <cstring>

namespace dw {

namespace {

std::string UpperExt(const std::string& path) {
    std::size_t dot = path.find_last_of('.');
    std::size_t sep = path.find_last_of("/\\>:");
    if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return {};
    std::string ext = path.substr(dot);
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ext;
}

} // namespace

std::unique_ptr<TImageSource> OpenImage(const TAppContext& ctx, const std::string& path) {
    std::unique_ptr<TFile> file = ctx.Files.OpenFileRead(path);
    const std::string ext = UpperExt(path);
    bool nwx = ext == ".NWX";
    if (ext != ".PCX" && !nwx) {
        char mark[4] = {};
        nwx = file->Fread(mark, 4) == 4 && std::memcmp(mark, "WAXF", 4) == 0;
    }
    if (nwx) return std::make_unique<TNWX>(std::move(file));
    return std::make_unique<TPCX>(std::move(file), ctx.Log);
}

} // namespace dw
