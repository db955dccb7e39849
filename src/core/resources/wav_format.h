#pragma once
// The PCM layout of a WAV held in memory, so the player can hand its samples to the sound device.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace dw {

struct TWavFormat {
    int Channels = 0;
    int Rate = 0;
    int Bits = 0;              // 8 (unsigned) or 16 (signed)
    std::size_t DataStart = 0; // where the samples begin in the file's bytes
    std::size_t DataSize = 0;  // cut to what the file holds
};

// None unless the bytes are a PCM WAV of 8 or 16 bits, 1 or 2 channels and a sane rate.
std::optional<TWavFormat> ParseWav(const std::vector<std::uint8_t>& bytes);

} // namespace dw
