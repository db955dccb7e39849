/*
 * Checks an NWX file's structure once in the constructor, then decodes its run-length coded lines
 * on demand. The constructor follows the header to the cell, reads the size and the line table and
 * requires each line to lie inside the file. GetLine and getCol both hand over to DecodeLine,
 * which steps through the lines by one shared counter, so an object yields its image once and in
 * order.
 */
#include "resources/nwx.h"

#include "base/errors.h"
#include "base/format.h"

#include <algorithm>
#include <cstring>

namespace dw {

namespace {

// Assembles little-endian bytes by hand, so neither alignment nor the machine's byte order
// matters.
std::int32_t Int32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                     (static_cast<std::uint32_t>(p[2]) << 16) |
                                     (static_cast<std::uint32_t>(p[3]) << 24));
}

[[noreturn]] void Damaged(const std::string& name, const char* what) {
    throw EDwError(name + ": " + what + " points outside the file");
}

} // namespace

TNWX::TNWX(std::unique_ptr<TFile> file) : f(std::move(file)) {
    const std::string name = f->GetFullName();
    const std::int64_t size = f->Fsize();
    f->Fseek(0);
    const std::int32_t got = f->Fread(FHeader.data(), static_cast<std::int32_t>(FHeader.size()));
    // The mark is tested before the full length, so a short file of another kind is reported as no
    // NWX file and not as damaged.
    if (got < 4 || std::memcmp(FHeader.data(), "WAXF", 4) != 0) throw EDwError(name + " is not an NWX file");
    if (got < static_cast<std::int32_t>(FHeader.size())) Damaged(name, "the file header");

    const std::int64_t cell = Int32(&FHeader[20]);
    // 32 is the 12 and 20 bytes read next; the sum is 64-bit, so a huge offset cannot wrap past
    // the check.
    if (cell < 0 || cell + 32 > size) Damaged(name, "the cell header");
    f->Fseek(static_cast<std::int32_t>(cell));
    f->Fread(FCell12.data(), static_cast<std::int32_t>(FCell12.size()));
    f->Fread(FCell20.data(), static_cast<std::int32_t>(FCell20.size()));
    FBase = f->Fpos();

    const std::int64_t dataSize = Int32(&FCell20[4]);
    const std::int64_t width = Int32(&FCell20[8]);
    const std::int64_t height = Int32(&FCell20[12]);
    const bool byColumns = (Int32(&FCell20[16]) & 1) != 0;
    CheckImageSize(name, width, height);
    Info.Storage = byColumns ? TImageStorage::ByColumns : TImageStorage::ByRows;
    Info.Width = static_cast<std::uint16_t>(width);
    Info.Height = static_cast<std::uint16_t>(height);

    const std::int64_t lines = byColumns ? width : height;
    if (FBase + 4 * lines > size) Damaged(name, "the line table");
    std::vector<std::uint8_t> table(static_cast<std::size_t>(4 * lines));
    f->Fread(table.data(), static_cast<std::int32_t>(table.size()));
    FOffsets.resize(static_cast<std::size_t>(lines) + 1);
    for (std::size_t i = 0; i < static_cast<std::size_t>(lines); ++i) FOffsets[i] = Int32(&table[4 * i]);
    // The end entry lets the last line, too, span FOffsets[i] to FOffsets[i + 1].
    FOffsets.back() = dataSize - 1;

    // Every line must lie inside the file, so decoding never reads outside it.
    const std::int64_t room = size - FBase;
    for (std::size_t i = 0; i + 1 < FOffsets.size(); ++i) {
        // Offsets must not decrease, or DecodeLine would compute a negative size; two equal ones
        // make an empty line.
        if (FOffsets[i] < 0 || FOffsets[i + 1] < FOffsets[i] || FOffsets[i + 1] > room)
            throw EDwError(Format("%s: line %d points outside the file", name, static_cast<int>(i)));
    }

    for (int i = 0; i < 256; ++i) {
        const std::uint32_t rgb = NwxPaletteRGB[static_cast<std::size_t>(i)];
        // 0xRRGGBB has blue in its low byte, which gives the blue, green, red order of TPalette.
        Palette[4 * i + 0] = static_cast<std::uint8_t>(rgb);
        Palette[4 * i + 1] = static_cast<std::uint8_t>(rgb >> 8);
        Palette[4 * i + 2] = static_cast<std::uint8_t>(rgb >> 16);
        Palette[4 * i + 3] = 0;
    }
    FNextLine = 0;
}

std::size_t TNWX::LineCapacity() const {
    return static_cast<std::size_t>(std::max(PaddedWidth(Info.Width), static_cast<int>(Info.Height)));
}

int TNWX::GetLine(std::uint8_t* buffer) { return DecodeLine(buffer, Info.Width); }
int TNWX::getCol(std::uint8_t* buffer) { return DecodeLine(buffer, Info.Height); }

int TNWX::DecodeLine(std::uint8_t* buffer, int limit) {
    if (FNextLine + 1 >= FOffsets.size()) return 0;
    const std::int64_t start = FOffsets[FNextLine], end = FOffsets[FNextLine + 1];
    ++FNextLine;
    FLine.resize(static_cast<std::size_t>(end - start));
    f->Fseek(static_cast<std::int32_t>(FBase + start));
    const int len = f->Fread(FLine.data(), static_cast<std::int32_t>(FLine.size()));

    const std::uint8_t* src = FLine.data();
    int pos = 0, produced = 0;
    while (pos < len && produced < limit) {
        const int c = src[pos++];
        // Bit 0 picks the kind and the other bits hold the length less one: 7 repeats the next
        // byte 4 times, 6 copies the next 4 bytes.
        const int n = (c >> 1) + 1;
        if (c & 1) {
            if (pos >= len) break;
            // Only the bytes written are cut to limit; produced counts the whole run, so the
            // result can exceed limit.
            std::memset(buffer + produced, src[pos++], static_cast<std::size_t>(std::min(n, limit - produced)));
            produced += n;
        } else {
            // A literal block cut off by the end of the line's data yields only the bytes present.
            const int m = std::min(n, len - pos);
            std::memcpy(buffer + produced, src + pos, static_cast<std::size_t>(std::min(m, limit - produced)));
            produced += m;
            pos += m;
        }
    }
    return produced;
}

} // namespace dw
