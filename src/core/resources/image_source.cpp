/*
 * Turns the output of an image decoder into a finished bitmap with padded rows. GetBitmap asks the
 * derived class for lines or columns according to Info.Storage; neither call takes a position, so
 * they must be made strictly in order, and Info and Palette must be filled in beforehand.
 */
#include "resources/image_source.h"

#include "base/errors.h"
#include "base/format.h"

#include <algorithm>
#include <cstring>

namespace dw {

int TImageSource::GetLine(std::uint8_t*) { throw EAbstractError(); }
int TImageSource::getCol(std::uint8_t*) { throw EAbstractError(); }
std::size_t TImageSource::LineCapacity() const { throw EAbstractError(); }

void TImageSource::CheckImageSize(const std::string& name, std::int64_t width, std::int64_t height) {
    // Both sides are limited to 65535 before they are multiplied, so the 64-bit product cannot
    // overflow.
    if (width < 1 || height < 1 || width > 0xFFFF || height > 0xFFFF ||
        width * height > static_cast<std::int64_t>(MaxImagePixels))
        throw EDwError(Format("%s has an invalid image size (%d x %d)", name, width, height));
}

TBitmap TImageSource::GetBitmap() {
    TBitmap bm;
    bm.Width = Info.Width;
    bm.Height = Info.Height;
    bm.Stride = PaddedWidth(bm.Width);
    bm.Palette = Palette;
    bm.Pixels.assign(static_cast<std::size_t>(bm.Stride) * bm.Height, 0);

    const std::size_t cap = LineCapacity();
    const std::size_t width = static_cast<std::size_t>(bm.Width), height = static_cast<std::size_t>(bm.Height);
    if (Info.Storage == TImageStorage::ByColumns) {
        // Columns are decoded a block at a time and then written out row by row, which keeps
        // the writes to the bitmap in order.
        constexpr std::size_t Block = 32;
        std::vector<std::uint8_t> cols(Block * cap);
        for (std::size_t x0 = 0; x0 < width; x0 += Block) {
            // A width of 70 is taken as blocks of 32, 32 and 6.
            const std::size_t n = std::min(Block, width - x0);
            std::fill(cols.begin(), cols.end(), 0);
            for (std::size_t i = 0; i < n; ++i) getCol(cols.data() + i * cap);
            for (std::size_t j = 0; j < height; ++j) {
                // The first byte of a column is its bottom pixel: j = 0 goes to row Height - 1.
                std::uint8_t* row = bm.Row(bm.Height - 1 - static_cast<int>(j)) + x0;
                for (std::size_t i = 0; i < n; ++i) row[i] = cols[i * cap + j];
            }
        }
    } else {
        const std::size_t stride = static_cast<std::size_t>(bm.Stride);
        // Stays empty when a decoded line fits the stride; GetLine then writes straight into the
        // bitmap.
        std::vector<std::uint8_t> line(cap > stride ? cap : 0);
        for (int y = 0; y < bm.Height; ++y) {
            std::uint8_t* row = bm.Row(y);
            if (line.empty()) {
                GetLine(row); // the bitmap's row is large enough for the decoder
            } else {
                std::memset(line.data(), 0, line.size());
                GetLine(line.data());
                std::memcpy(row, line.data(), width);
            }
            // Clears whatever the decoder wrote beyond the image's width, so the padding is zero
            // either way.
            std::memset(row + width, 0, stride - width);
        }
    }
    return bm;
}

} // namespace dw
