#pragma once
// What a preview shows for a resource name: a picture (PCX, NWX, or the sprite an object file's
// ANIM names), the first 4000 characters of a text (ATX, ITM, TXT), or a WAV's bytes to play.
// Everything here runs on the preview thread; the window only displays the result.
#include "resources/image_source.h"
#include "resources/resource_files.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dw {

// 32-bit pixels 0xAARRGGBB, rows top first.
struct TArgbImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;
};

enum class TPreviewKind { Hide, Picture, Text, Sound, Error };

struct TPreviewResult {
    TPreviewKind Kind = TPreviewKind::Hide;
    std::string Name;
    std::uint64_t Serial = 0;          // the request it answers
    TArgbImage Image;                  // Picture
    std::string Details;               // Picture: "Width %d height %d"; Error: the message
    std::string Text;                  // Text
    std::vector<std::uint8_t> Sound;   // Sound: the whole WAV file
    std::vector<std::string> Warnings; // what the decoders warned, for the message log
};

inline constexpr std::int32_t PreviewTextLimit = 4000;
// Resources larger than this are not read for a preview.
inline constexpr std::int32_t MaxPreviewBytes = 32 * 1024 * 1024;

// The whole of a resource, or its first limit bytes. Raises "<name> not found".
std::vector<std::uint8_t> ReadResource(TResourceFiles& files, const std::string& name,
                                       std::int32_t limit = MaxPreviewBytes);

// The picture of a PCX, NWX or object file, with its palette (NWX colour 0 is transparent).
// An object file without a sprite answers an empty image. Raises on bad data.
TArgbImage DecodePicture(TResourceFiles& files, const std::string& name, std::vector<std::string>& warnings);

// The preview of a name; failures become an Error result "Exception in thread: <message>".
TPreviewResult PreviewResource(TResourceFiles& files, const std::string& name);

// The picture scaled down (never up) to fit side x side, keeping its shape.
TArgbImage Thumbnail(const TArgbImage& image, int side);

} // namespace dw
