#pragma once
// The uncompressed 8-bit BMP stream a decoded image is handed on as: a 14-byte file header,
// a 40-byte information header, the 1024-byte palette, then the rows from the bottom up.
#include "resources/image_source.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dw {

constexpr std::uint32_t BmpHeaderSize = 14 + 40 + 1024;

std::vector<std::uint8_t> BmpStream(const TBitmap& bm);

// Writes the stream to a disk file (created or truncated).
void SaveBmp(const TBitmap& bm, const std::string& path);

} // namespace dw
