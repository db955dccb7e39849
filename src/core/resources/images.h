#pragma once
// The picture decoders of the resource previews: PCX textures and NWX sprites.
#include "resources/bmp_stream.h"
#include "resources/image_source.h"
#include "resources/nwx.h"
#include "resources/pcx.h"

#include <memory>
#include <string>

namespace dw {

struct TAppContext;

// A decoder for the picture at path (a disk path or a path inside a container, opened through
// ctx), chosen by the extension (.PCX or .NWX, any case) or, for other names, by the "WAXF"
// mark of NWX files.
std::unique_ptr<TImageSource> OpenImage(const TAppContext& ctx, const std::string& path);

} // namespace dw
