/*
 * Supplies what the decoders share: a size check for their constructors and GetBitmap, which pulls
 * lines one after another through GetLine or getCol as Info.Storage says.
 */
#include "resources/imagesource.h"

#include "levelio/errors.h"
#include "levelio/format.h"

#include <cstring>

namespace dw {

// A decoder need override only the line method its storage uses; the other one raises.
int TImageSource::GetLine(std::uint8_t*) { throw EAbstractError(); }
int TImageSource::getCol(std::uint8_t*) { throw EAbstractError(); }
std::size_t TImageSource::LineCapacity() const { throw EAbstractError(); }

void TImageSource::CheckImageSize(const std::string& name, std::int64_t width, std::int64_t height) {
    // Each side must fit the 16-bit fields of Info, and the 64-bit product holds even 65535 x
    // 65535.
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

    std::vector<std::uint8_t> line(LineCapacity());
    if (Info.Storage == TImageInfo::ByColumns) {
        for (int x = 0; x < bm.Width; ++x) {
            // Clearing first leaves the pixels a short line misses at 0 instead of repeating the
            // previous line's.
            std::memset(line.data(), 0, line.size());
            getCol(line.data());
            // With height 4, byte 0 lands in row 3 and byte 3 in row 0.
            for (int j = 0; j < bm.Height; ++j) bm.Row(bm.Height - 1 - j)[x] = line[j];
        }
    } else {
        for (int y = 0; y < bm.Height; ++y) {
            std::memset(line.data(), 0, line.size());
            GetLine(line.data());
            std::memcpy(bm.Row(y), line.data(), static_cast<std::size_t>(bm.Width));
        }
    }
    return bm;
}

} // namespace dw
