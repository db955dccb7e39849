#pragma once
// Writers of the game's picture, sound and container files, for the stand-in game and the
// tests: what the readers of the editor read, made by our own code.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace dw {

using TBytes = std::vector<std::uint8_t>;
// 256 colours of red, green, blue.
using TRgbPalette = std::array<std::uint8_t, 768>;

// An 8-bit PCX of width x height pixels (rows top first), run-length coded, palette at the end.
TBytes EncodePcx(int width, int height, const std::vector<std::uint8_t>& pixels, const TRgbPalette& palette);
// A one-cell NWX sprite of rows (top first), run-length coded; colour 0 shows through.
TBytes EncodeNwx(int width, int height, const std::vector<std::uint8_t>& pixels);
// An 8-bit mono PCM WAV.
TBytes EncodeWav(const std::vector<std::uint8_t>& samples, int rate);

struct TNamedBytes {
    std::string Name;
    TBytes Bytes;
};
// A LAB container holding the entries in order.
void WriteLab(const std::string& path, const std::vector<TNamedBytes>& entries);

} // namespace dw
