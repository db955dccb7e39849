#pragma once
// NWX sprites ("WAXF" files): one cell of run-length coded rows or columns, reached through a
// line offset table, shown with the built-in palette.
#include "resources/image_source.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace dw {

// The built-in palette, as 0xRRGGBB, colour 0 first.
extern const std::array<std::uint32_t, 256> NwxPaletteRGB;

class TNWX : public TImageSource {
public:
    // Takes the file over; raises "<name> is not an NWX file", or an error naming the file
    // when its cell header or line table points outside it.
    explicit TNWX(std::unique_ptr<TFile> file);

    int GetLine(std::uint8_t* buffer) override; // rows, up to Width bytes
    int getCol(std::uint8_t* buffer) override;  // columns, up to Height bytes
    std::size_t LineCapacity() const override;

private:
    int DecodeLine(std::uint8_t* buffer, int limit);

    std::unique_ptr<TFile> f;
    std::array<std::uint8_t, 32> FHeader{};
    std::array<std::uint8_t, 12> FCell12{};
    std::array<std::uint8_t, 20> FCell20{};
    std::int32_t FBase = 0;             // B: where the line offset table starts
    std::vector<std::int64_t> FOffsets; // one per line plus the end entry, relative to B
    std::vector<std::uint8_t> FLine;    // one line's compressed bytes
    std::size_t FNextLine = 0;
};

} // namespace dw
