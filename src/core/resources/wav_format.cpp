/*
 * Walks the chunks of a RIFF/WAVE image from byte 12, taking the layout from "fmt " and ending at
 * the first "data" chunk. The samples are not copied: the result holds offsets into the caller's
 * bytes.
 */
#include "resources/wav_format.h"

#include <cstring>

namespace dw {

namespace {

// Little-endian: the bytes 44 AC 00 00 give 0xAC44, which is 44100. The caller checks that n bytes
// are there.
std::uint32_t Le(const std::uint8_t* p, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

} // namespace

std::optional<TWavFormat> ParseWav(const std::vector<std::uint8_t>& b) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    TWavFormat f;
    bool haveFormat = false;
    std::size_t pos = 12;
    while (pos + 8 <= b.size()) {
        const std::uint8_t* chunk = b.data() + pos;
        const std::size_t size = Le(chunk + 4, 4);
        const std::size_t body = pos + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || body + 16 > b.size() || Le(chunk + 8, 2) != 1) return std::nullopt; // PCM only
            f.Channels = static_cast<int>(Le(chunk + 10, 2));
            f.Rate = static_cast<int>(Le(chunk + 12, 4));
            f.Bits = static_cast<int>(Le(chunk + 22, 2));
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return std::nullopt;
            f.DataStart = body;
            // A data chunk claiming 1000 bytes with 600 left is cut to 600.
            f.DataSize = std::min(size, b.size() - body);
            const bool sane = (f.Channels == 1 || f.Channels == 2) && (f.Bits == 8 || f.Bits == 16) && f.Rate >= 1000 &&
                              f.Rate <= 192000;
            return sane ? std::optional(f) : std::nullopt;
        }
        // body is at most b.size() here, so the subtraction cannot wrap, while body + size might.
        if (size > b.size() - body) break;
        pos = body + size + (size & 1); // chunks are padded to even sizes
    }
    return std::nullopt;
}

} // namespace dw
