/*
 * Builds picture, sound and container files in memory, byte by byte, with numbers stored low byte
 * first. The three encoders return the finished bytes, and WriteLab packs such byte blocks under
 * their names into one container on disk. Sizes and offsets are worked out from the data, so
 * nothing has to be patched by the caller. The pixel buffers must hold at least width x height
 * bytes, which is not checked.
 */
#include "sample_game/game_encoders.h"

#include "containers/bytes.h"
#include "containers/lab_creator.h"
#include "resources/mem_file.h"

#include <algorithm>

namespace dw {

namespace {

// Two-byte fields of the picture headers.
void Put16(TBytes& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(TBytes& b, std::size_t at, std::uint32_t v) { PutLE32(b.data() + at, static_cast<std::int32_t>(v)); }

void Append32(TBytes& b, std::uint32_t v) {
    // Put32 writes in place, so the four bytes must exist first.
    b.resize(b.size() + 4);
    Put32(b, b.size() - 4, v);
}

void AppendText(TBytes& b, const char* text) {
    for (; *text; ++text) b.push_back(static_cast<std::uint8_t>(*text));
}

} // namespace

TBytes EncodePcx(int width, int height, const std::vector<std::uint8_t>& pixels, const TRgbPalette& palette) {
    // Rounds an odd width up to an even row length: 63 gives 64, and 64 stays 64.
    const int bytesPerLine = (width + 1) & ~1;
    TBytes b(128, 0);
    b[0] = 10, b[1] = 5, b[2] = 1, b[3] = 8;
    Put16(b, 8, static_cast<std::uint32_t>(width - 1));
    Put16(b, 10, static_cast<std::uint32_t>(height - 1));
    Put16(b, 12, 72), Put16(b, 14, 72);
    b[65] = 1;
    Put16(b, 66, static_cast<std::uint32_t>(bytesPerLine));
    Put16(b, 68, 1);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(bytesPerLine), 0);
    for (int y = 0; y < height; ++y) {
        // Only width bytes are copied, so the padding byte of an odd width keeps its 0.
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * width, width, row.begin());
        for (int x = 0; x < bytesPerLine;) {
            // A run stops at 63, the most the six low bits of the count byte can hold, and at the
            // row's end, so no run crosses rows.
            int n = 1;
            while (x + n < bytesPerLine && n < 63 &&
                   row[static_cast<std::size_t>(x) + static_cast<std::size_t>(n)] == row[static_cast<std::size_t>(x)])
                ++n;
            const std::uint8_t v = row[static_cast<std::size_t>(x)];
            // Five bytes of 0x20 become C5 20, and a single 0x20 stays as it is. A single byte
            // from 0xC0 up needs the count C1 before it, or a reader would take it for a count.
            if (n > 1 || v >= 0xC0) b.push_back(static_cast<std::uint8_t>(0xC0 | n));
            b.push_back(v);
            x += n;
        }
    }
    // This marker byte tells readers that the 768 palette bytes follow.
    b.push_back(12);
    b.insert(b.end(), palette.begin(), palette.end());
    return b;
}

TBytes EncodeNwx(int width, int height, const std::vector<std::uint8_t>& pixels) {
    std::vector<TBytes> lines(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = pixels.data() + static_cast<std::size_t>(y) * width;
        TBytes& out = lines[static_cast<std::size_t>(y)];
        for (int x = 0; x < width;) {
            int n = 1;
            while (x + n < width && n < 128 && row[x + n] == row[x]) ++n;
            if (n > 1) { // a run: odd code
                // The low bit marks a run and the rest is the length less one: 5 equal pixels give
                // 9, and the longest run, 128, gives 255, the last value that fits.
                out.push_back(static_cast<std::uint8_t>(((n - 1) << 1) | 1));
                out.push_back(row[x]);
                x += n;
                continue;
            }
            // Stops before a pixel that equals its right neighbour, so the pair starts a run in
            // the next round. Three literals give the code 4, then their bytes.
            int m = 1; // literals until the next run of two
            while (x + m < width && m < 128 && !(x + m + 1 < width && row[x + m] == row[x + m + 1])) ++m;
            out.push_back(static_cast<std::uint8_t>((m - 1) << 1));
            out.insert(out.end(), row + x, row + x + m);
            x += m;
        }
    }
    TBytes b(64, 0);
    b[0] = 'W', b[1] = 'A', b[2] = 'X', b[3] = 'F';
    Put32(b, 20, 32); // the cell header follows the file header
    // Line offsets count from the start of the offset table, not of the file, so the first line
    // lies just past the table: at 192 for 48 lines.
    std::uint32_t pos = static_cast<std::uint32_t>(4 * lines.size());
    for (const TBytes& l : lines) {
        Append32(b, pos);
        pos += static_cast<std::uint32_t>(l.size());
    }
    for (const TBytes& l : lines) b.insert(b.end(), l.begin(), l.end());
    b.push_back(0); // the last line ends one byte before the data size
    // The size covers the offset table, the lines and the extra byte.
    Put32(b, 32 + 16, pos + 1);
    Put32(b, 32 + 20, static_cast<std::uint32_t>(width));
    Put32(b, 32 + 24, static_cast<std::uint32_t>(height));
    Put32(b, 32 + 28, 0);
    return b;
}

TBytes EncodeWav(const std::vector<std::uint8_t>& samples, int rate) {
    TBytes b;
    AppendText(b, "RIFF");
    // The RIFF size leaves out its own 8-byte chunk header: 44 header bytes less 8 is 36, plus the
    // samples.
    Append32(b, static_cast<std::uint32_t>(36 + samples.size()));
    AppendText(b, "WAVEfmt ");
    Append32(b, 16);
    b.push_back(1), b.push_back(0); // PCM
    b.push_back(1), b.push_back(0); // mono
    Append32(b, static_cast<std::uint32_t>(rate));
    Append32(b, static_cast<std::uint32_t>(rate)); // bytes a second
    b.push_back(1), b.push_back(0);                // block
    b.push_back(8), b.push_back(0);                // bits
    AppendText(b, "data");
    Append32(b, static_cast<std::uint32_t>(samples.size()));
    b.insert(b.end(), samples.begin(), samples.end());
    return b;
}

void WriteLab(const std::string& path, const std::vector<TNamedBytes>& entries) {
    TLABCreator lab(path);
    std::vector<std::string> names;
    for (const TNamedBytes& e : entries) names.push_back(e.Name);
    // The header is prepared from the full list of names before any content is added, and the
    // files then follow in that same order.
    lab.PrepareHeader(names);
    for (const TNamedBytes& e : entries) {
        TMemoryFile f(e.Name, e.Bytes);
        lab.AddFile(f);
    }
    lab.Finish();
}

} // namespace dw
