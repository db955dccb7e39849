#pragma once
// The shape, palette and line decoding shared by the PCX and NWX decoders, and the
// 8-bit indexed bitmap they produce.
#include "base/files.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dw {

// ByColumns: each column's first byte is its bottom pixel.
enum class TImageStorage : std::uint8_t { ByRows = 0, ByColumns = 1 };

struct TImageInfo {
    TImageStorage Storage = TImageStorage::ByRows;
    std::uint16_t Width = 0;
    std::uint16_t Height = 0;
};

// 256 entries of blue, green, red, 0.
using TPalette = std::array<std::uint8_t, 1024>;

// Images from outside files are refused beyond this many pixels (4096 x 4096), so a damaged
// header cannot ask for a huge bitmap.
constexpr std::uint32_t MaxImagePixels = 4096u * 4096u;

// Rows of Width bytes, each padded to a multiple of 4; the first row is the top of the image.
struct TBitmap {
    int Width = 0;
    int Height = 0;
    int Stride = 0;
    TPalette Palette{};
    std::vector<std::uint8_t> Pixels;

    std::uint8_t* Row(int y) { return Pixels.data() + static_cast<std::size_t>(y) * Stride; }
    const std::uint8_t* Row(int y) const { return Pixels.data() + static_cast<std::size_t>(y) * Stride; }
    std::uint8_t Pixel(int x, int y) const { return Row(y)[x]; }
};

inline int PaddedWidth(int width) { return (width + 3) & ~3; }

class TImageSource {
public:
    TImageSource() = default;
    virtual ~TImageSource() = default;
    TImageSource(const TImageSource&) = delete;
    TImageSource& operator=(const TImageSource&) = delete;

    // Decode the next row (GetLine) or column (getCol) into buffer, which holds at least
    // LineCapacity() bytes; the result is the number of bytes the line produced.
    virtual int GetLine(std::uint8_t* buffer);
    virtual int getCol(std::uint8_t* buffer);
    virtual std::size_t LineCapacity() const;

    // Decodes the whole image, in order from its first line.
    TBitmap GetBitmap();

    TImageInfo Info;
    TPalette Palette{};

protected:
    // Raises unless width x height is a picture we are willing to hold.
    static void CheckImageSize(const std::string& name, std::int64_t width, std::int64_t height);
};

} // namespace dw
