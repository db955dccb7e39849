/*
 * Decodes 256-colour PCX pictures row by row. The constructor checks the header, takes the palette
 * from the end of the file and seeks back to the pixel data; GetLine then expands one row per call
 * from a read-ahead buffer that Refill loads. Rows come out in file order, since the position in
 * the file and buffer is the only record of progress.
 */
#include "resources/pcx.h"

#include "base/errors.h"
#include "base/log.h"

#include <algorithm>
#include <cstring>

namespace dw {

namespace {

constexpr int HeaderSize = 128;
constexpr int PaletteSize = 769; // marker byte and 256 red, green, blue triplets

int Word(const std::uint8_t* p) { return p[0] | (p[1] << 8); }

} // namespace

TPCX::TPCX(std::unique_ptr<TFile> file, TMessageLog& log) : f(std::move(file)), FLog(log) {
    f->Fseek(0);
    if (f->Fread(FHeader.data(), HeaderSize) != HeaderSize || FHeader[65] != 1 || FHeader[3] != 8)
        throw EDwError("Not a 256 color PCX");

    const int xmin = Word(&FHeader[4]), ymin = Word(&FHeader[6]);
    const int xmax = Word(&FHeader[8]), ymax = Word(&FHeader[10]);
    // Both corners are inclusive: 0 to 63 is 64 pixels. A maximum below the minimum gives a size
    // under 1 and is refused before the casts below.
    CheckImageSize(f->GetFullName(), xmax - xmin + 1, ymax - ymin + 1);
    Info.Storage = TImageStorage::ByRows;
    Info.Width = static_cast<std::uint16_t>(xmax - xmin + 1);
    Info.Height = static_cast<std::uint16_t>(ymax - ymin + 1);
    FBytesPerLine = Word(&FHeader[66]);

    const std::int32_t size = f->Fsize();
    if (size < HeaderSize + PaletteSize) throw EDwError("Cannot locate palette");
    std::array<std::uint8_t, PaletteSize> pal{};
    f->Fseek(size - PaletteSize);
    if (f->Fread(pal.data(), PaletteSize) != PaletteSize) throw EDwError("Cannot locate palette");
    int scale;
    if (pal[0] == 10)
        scale = 4; // 6-bit values
    else if (pal[0] == 12)
        scale = 1;
    else
        throw EDwError("Cannot locate palette");
    for (int i = 0; i < 256; ++i) {
        const std::uint8_t* rgb = &pal[1 + 3 * i];
        // At scale 4 the largest 6-bit value, 63, becomes 252.
        Palette[4 * i + 0] = static_cast<std::uint8_t>(rgb[2] * scale);
        Palette[4 * i + 1] = static_cast<std::uint8_t>(rgb[1] * scale);
        Palette[4 * i + 2] = static_cast<std::uint8_t>(rgb[0] * scale);
        Palette[4 * i + 3] = 0;
    }

    f->Fseek(HeaderSize);
    FRemaining = size - HeaderSize;
    FBufLen = FBufPos = 0;
}

std::size_t TPCX::LineCapacity() const {
    // GetLine fills FBytesPerLine bytes and GetBitmap copies Width of them; the buffer must hold
    // the larger.
    return static_cast<std::size_t>(std::max(FBytesPerLine, PaddedWidth(Info.Width)));
}

// Overwrites the buffer, so it is called only once FBufPos has reached FBufLen. A failed read sets
// FRemaining to 0, and later calls then fail too.
bool TPCX::Refill() {
    const std::int32_t n = std::min<std::int32_t>(FRemaining, static_cast<std::int32_t>(FBuffer.size()));
    FBufLen = n > 0 ? f->Fread(FBuffer.data(), n) : 0;
    FBufPos = 0;
    FRemaining = FBufLen > 0 ? FRemaining - FBufLen : 0;
    return FBufLen > 0;
}

int TPCX::GetLine(std::uint8_t* buffer) {
    const int bpl = FBytesPerLine;
    int produced = 0;
    while (produced < bpl) {
        if (FBufPos == FBufLen && !Refill()) {
            // A truncated file: the rest of the picture is colour 0.
            std::memset(buffer + produced, 0, static_cast<std::size_t>(bpl - produced));
            return bpl;
        }
        // Literal bytes straight from the read-ahead buffer, the common case.
        const std::uint8_t* in = FBuffer.data();
        int pos = FBufPos;
        const int len = FBufLen;
        while (pos < len && produced < bpl && (in[pos] & 0xC0) != 0xC0) buffer[produced++] = in[pos++];
        FBufPos = pos;
        // At the end of the buffer, go round for a refill; otherwise the next byte has both top
        // bits set and starts a run.
        if (produced >= bpl || pos == len) continue;

        // 0xC5 repeats the next byte 5 times. NextByte may refill the buffer when the pair
        // straddles two loads, so pos and len are stale afterwards.
        const int n = in[FBufPos++] & 0x3F;
        const int v = NextByte();
        if (v < 0) continue; // the run's value is missing: completed above
        std::memset(buffer + produced, v, static_cast<std::size_t>(std::min(n, bpl - produced)));
        produced += n;
    }
    // A run that crosses the end of the row is cut, not carried into the next one, but counts in
    // full, which brings this warning.
    if (produced != bpl) FLog.LogMessage(MsgWarning, "Warning, bad data in the PCX file");
    return produced;
}

} // namespace dw
