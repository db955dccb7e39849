#pragma once
// 256-colour PCX pictures (the game's textures): one 8-bit plane, run-length coded rows,
// the palette in the file's last 769 bytes.
#include "resources/image_source.h"

#include <array>
#include <cstdint>
#include <memory>

namespace dw {

class TMessageLog;

class TPCX : public TImageSource {
public:
    // Takes the file over; raises "Not a 256 color PCX" or "Cannot locate palette". Bad
    // pixel data is a warning in log.
    TPCX(std::unique_ptr<TFile> file, TMessageLog& log);

    int GetLine(std::uint8_t* buffer) override;
    std::size_t LineCapacity() const override;

    int BytesPerLine() const { return FBytesPerLine; }

private:
    bool Refill();
    // The next byte of pixel data, or -1 past the end of the file.
    int NextByte() {
        if (FBufPos == FBufLen && !Refill()) return -1;
        return FBuffer[FBufPos++];
    }

    std::unique_ptr<TFile> f;
    TMessageLog& FLog;
    std::array<std::uint8_t, 128> FHeader{};
    std::array<std::uint8_t, 2048> FBuffer{};
    int FBufLen = 0;
    int FBufPos = 0;
    std::int32_t FRemaining = 0; // bytes of the file not yet in the buffer
    int FBytesPerLine = 0;
};

} // namespace dw
