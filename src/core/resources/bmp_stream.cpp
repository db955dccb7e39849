/*
 * Builds a complete 8-bit BMP in memory from a bitmap and can write it to disk. Header positions
 * not written stay zero from the initial fill, which the format reads as no compression and a full
 * 256-colour palette.
 */
#include "resources/bmp_stream.h"

#include "base/errors.h"

#include <cstring>

namespace dw {

namespace {

void Put16(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

// Low byte first, as BMP requires: 0x01020304 is stored as 04 03 02 01.
void Put32(std::uint8_t* p, std::uint32_t v) {
    Put16(p, v & 0xFFFF);
    Put16(p + 2, v >> 16);
}

} // namespace

std::vector<std::uint8_t> BmpStream(const TBitmap& bm) {
    // Rows are copied with their padding, so the stride must already be the multiple of four BMP
    // expects.
    const std::size_t rowBytes = static_cast<std::size_t>(bm.Stride);
    const std::size_t dataSize = rowBytes * static_cast<std::size_t>(bm.Height);
    std::vector<std::uint8_t> out(BmpHeaderSize + dataSize, 0);
    std::uint8_t* p = out.data();

    p[0] = 'B';
    p[1] = 'M';
    Put32(p + 2, static_cast<std::uint32_t>(out.size()));
    Put32(p + 10, BmpHeaderSize);

    std::uint8_t* info = p + 14;
    Put32(info + 0, 40);
    Put32(info + 4, static_cast<std::uint32_t>(bm.Width));
    Put32(info + 8, static_cast<std::uint32_t>(bm.Height));
    Put16(info + 12, 1);
    Put16(info + 14, 8);

    std::memcpy(p + 54, bm.Palette.data(), bm.Palette.size());

    std::uint8_t* data = p + BmpHeaderSize;
    // A positive height in the header means the bottom row comes first.
    for (int y = bm.Height - 1; y >= 0; --y, data += rowBytes) std::memcpy(data, bm.Row(y), rowBytes);
    return out;
}

void SaveBmp(const TBitmap& bm, const std::string& path) {
    std::vector<std::uint8_t> bytes = BmpStream(bm);
    auto f = CreateDiskFile(path);
    std::int32_t n = f->Fwrite(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    if (n != static_cast<std::int32_t>(bytes.size())) throw EInOutError(path + ": disk full");
    f->Close();
}

} // namespace dw
