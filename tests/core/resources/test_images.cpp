/*
 * Feeds small PCX and NWX files, built byte by byte in memory, to the two decoders and compares
 * palettes, pixels, log lines and error texts with values worked out by hand. A decoder takes its
 * file on construction, where faults in the header, palette or line table are thrown as EDwError;
 * GetBitmap then gives the picture top row first, with rows padded to four bytes. Overlong PCX
 * runs do not throw but warn in the log the decoder was given. BmpStream turns such a bitmap into
 * a BMP, whose rows run the other way.
 */
#include "image_bytes.h"
#include "resources/images.h"

#include "base/errors.h"
#include "base/log.h"
#include "support/error_of.h"
#include "support/temp_dir.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace dw;
using namespace dw::test;

namespace {

// Matches whole log lines, prefix included, so rewording the decoder's message makes this count 0.
int PcxWarnings(const TMessageLog& log) {
    const auto& lines = log.Lines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), "Warning: Warning, bad data in the PCX file"));
}

} // namespace

// Marker 10 means six-bit colour values, which are multiplied by 4 (63 gives 252, 1 gives 4);
// marker 12 means the values are kept. The file stores red, green, blue, while the decoded palette
// holds blue, green, red and a zero byte for a colour.
TEST(Pcx, PaletteMarkersScaleOrKeepValues) {
    test::TestContext ctx;
    PcxSpec s;
    s.Data = {1, 2, 3, 4};
    s.Palette[0] = 63, s.Palette[1] = 1, s.Palette[2] = 0; // colour 0: red, green, blue
    s.Marker = 10;
    TPCX six(MemFile(MakePcx(s)), ctx.Log);
    EXPECT_EQ(six.Palette[2], 252); // red
    EXPECT_EQ(six.Palette[1], 4);   // green
    EXPECT_EQ(six.Palette[0], 0);   // blue
    EXPECT_EQ(six.Palette[3], 0);

    s.Marker = 12;
    // The last colour starts at 3 * 255 = 765 in the file, and its red lands at 4 * 255 + 2 = 1022
    // in the decoded palette.
    s.Palette[765] = 200; // colour 255's red
    TPCX eight(MemFile(MakePcx(s)), ctx.Log);
    EXPECT_EQ(eight.Palette[2], 63);
    EXPECT_EQ(eight.Palette[1022], 200);
}

TEST(Pcx, HeaderAndPaletteFaultsAreClearErrors) {
    test::TestContext ctx;
    struct Case {
        const char* what;
        PcxSpec spec;
        std::string message;
    };
    PcxSpec planes, bits, marker, huge, inverted;
    planes.Planes = 3;
    bits.Bits = 4;
    marker.Marker = 0;
    huge.Width = huge.Height = 60000;
    inverted.Width = 0; // Xmax = 0xFFFF below Xmin = 0 gives width 65536
    const Case cases[] = {
        {"three planes", planes, "Not a 256 color PCX"},
        {"4 bits per pixel", bits, "Not a 256 color PCX"},
        {"no palette marker", marker, "Cannot locate palette"},
        {"60000 x 60000", huge, "pic.pcx has an invalid image size (60000 x 60000)"},
        {"width 65536", inverted, "pic.pcx has an invalid image size (65536 x 1)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf<EDwError>([&] { TPCX p(MemFile(MakePcx(c.spec), "pic.pcx"), ctx.Log); }), c.message)
            << c.what;

    // 100 bytes cannot hold the 128-byte header, and the error is the same as for a wrong colour
    // depth.
    EXPECT_EQ(ErrorOf<EDwError>([&] { TPCX p(MemFile(Bytes(100, 0)), ctx.Log); }), "Not a 256 color PCX");
    Bytes noRoom = MakePcx(PcxSpec{});
    // The file has 128 + 1 + 768 = 897 bytes. Cutting 272 after the intact header leaves 625, too
    // few for the 769 bytes of marker and palette.
    noRoom.erase(noRoom.begin() + 128, noRoom.begin() + 400);
    EXPECT_EQ(ErrorOf<EDwError>([&] { TPCX p(MemFile(noRoom), ctx.Log); }), "Cannot locate palette");
}

// A byte with both top bits set is a run whose low six bits are the count, so 0xDE repeats 30
// times. Row 0 adds up to 30 + 0 + 3 + 1 = 34 bytes, one more than the width; that last byte is
// padding and must not reach the picture. A pixel value such as 0xC5 has to be coded as a run of
// 1, as it would otherwise be read as a count.
TEST(Pcx, RunsLiteralsAndPaddedRows) {
    test::TestContext ctx;
    PcxSpec s;
    s.Width = 33;
    s.Height = 2; // 34 bytes per line
    // Row 0: a run of 30 sevens, 0xC0 (no pixels, eats the 0x99), literals 1 2 3, a run of 1 of 0xC5.
    s.Data = {0xDE, 7, 0xC0, 0x99, 1, 2, 3, 0xC1, 0xC5};
    // Row 1: 34 literal bytes 10..43 (all below 0xC0).
    for (int i = 0; i < 34; ++i) s.Data.push_back(static_cast<std::uint8_t>(10 + i));
    TPCX pcx(MemFile(MakePcx(s)), ctx.Log);
    EXPECT_EQ(pcx.BytesPerLine(), 34);
    TBitmap bm = pcx.GetBitmap();
    EXPECT_EQ(bm.Width, 33);
    EXPECT_EQ(bm.Height, 2);
    EXPECT_EQ(bm.Stride, 36);
    for (int x = 0; x < 30; ++x) EXPECT_EQ(bm.Pixel(x, 0), 7);
    EXPECT_EQ(bm.Pixel(30, 0), 1);
    EXPECT_EQ(bm.Pixel(31, 0), 2);
    EXPECT_EQ(bm.Pixel(32, 0), 3);
    for (int x = 0; x < 33; ++x) EXPECT_EQ(bm.Pixel(x, 1), 10 + x);
    // The file's 34th byte here is 43; the bitmap has 0 instead, so coded padding is not copied.
    EXPECT_EQ(bm.Row(1)[33], 0); // padding
    EXPECT_EQ(BmpStream(bm).size(), 2u * 36 + 1078);
}

TEST(Pcx, RunAcrossRowEndWarnsAndNextRowStartsAfterIt) {
    test::TestContext ctx;
    PcxSpec s;
    s.Width = 4;
    s.Height = 3;
    // Row 0: two literals and a run of 5 (3 too many); row 1: literals; row 2: a run of 6.
    s.Data = {1, 2, 0xC5, 9, 4, 5, 6, 7, 0xC6, 8};
    // The decoder is a temporary, so the bitmap must stay valid after it is gone.
    TBitmap bm = TPCX(MemFile(MakePcx(s)), ctx.Log).GetBitmap();
    // One warning for a row that overflows, not one for each surplus pixel: row 0 has 3 too many,
    // row 2 has 2.
    EXPECT_EQ(PcxWarnings(ctx.Log), 2);
    const std::uint8_t want[3][4] = {{1, 2, 9, 9}, {4, 5, 6, 7}, {8, 8, 8, 8}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(bm.Pixel(x, y), want[y][x]) << x << "," << y;
}

TEST(Pcx, TruncatedDataCompletesTheRows) {
    test::TestContext ctx;
    PcxSpec s;
    s.Width = 8;
    s.Height = 4000;
    s.Data = {0xC8, 5};
    // The decoder reads on into the palette bytes, as they are the rest of the file, and then
    // completes the picture instead of reading past the end.
    Bytes file = MakePcx(s);
    // The run of 8 fills row 0. The marker and 768 palette bytes then make about 96 more rows, so
    // row 3999 can come only from the completion, which leaves zeros.
    TBitmap bm = TPCX(MemFile(file), ctx.Log).GetBitmap();
    for (int x = 0; x < 8; ++x) EXPECT_EQ(bm.Pixel(x, 0), 5);
    EXPECT_EQ(bm.Pixel(0, 3999), 0);
}

// A picture named by path is read through the context's files, and its warnings reach that
// context's log.
TEST(OpenImage, ReadsThroughTheContextAndWarnsToItsLog) {
    test::TestContext ctx;
    test::TempDir dir;
    PcxSpec s;
    s.Width = 4;
    s.Height = 2;
    s.Data = {1, 2, 0xC5, 9, 4, 5, 6, 7}; // row 0 runs 3 into row 1
    const Bytes bytes = MakePcx(s);
    const std::string path = dir.Write("pic.PCX", std::string(bytes.begin(), bytes.end()));
    TBitmap bm = OpenImage(ctx, path)->GetBitmap();
    EXPECT_EQ(bm.Width, 4);
    EXPECT_EQ(PcxWarnings(ctx.Log), 1);
    EXPECT_THROW(OpenImage(ctx, dir.Path("pics.lab>pic.pcx")), EInOutError); // no container opener given
}

TEST(Nwx, ControlBytesRunsAndLiterals) {
    // One row of width 130: 0xFF gives 128 copies of 4, then 0x00 copies the literal 9,
    // then 0x02 copies two literals.
    Bytes row = {0xFF, 4, 0x00, 9, 0x02, 1, 2, 3};
    // An odd control byte c repeats the next byte (c >> 1) + 1 times; an even one copies that many
    // literals. Here 128 + 1 + 2 = 131 pixels fill the width, and the final byte 3 leaves no
    // pixel.
    TNWX nwx(MemFile(MakeNwx(131, 1, false, {row})));
    EXPECT_EQ(nwx.Info.Storage, TImageStorage::ByRows);
    TBitmap bm = nwx.GetBitmap();
    EXPECT_EQ(bm.Stride, 132);
    for (int x = 0; x < 128; ++x) ASSERT_EQ(bm.Pixel(x, 0), 4) << x;
    EXPECT_EQ(bm.Pixel(128, 0), 9);
    EXPECT_EQ(bm.Pixel(129, 0), 1);
    EXPECT_EQ(bm.Pixel(130, 0), 2);
}

TEST(Nwx, RowsGoDownAndColumnsGoUpFromTheBottomLeft) {
    TBitmap rows = TNWX(MemFile(MakeNwx(2, 2, false, {{0x02, 1, 2}, {0x02, 3, 4}}))).GetBitmap();
    EXPECT_EQ(rows.Pixel(0, 0), 1);
    EXPECT_EQ(rows.Pixel(1, 0), 2);
    EXPECT_EQ(rows.Pixel(0, 1), 3);

    // Two columns of height 3: column 0 is 1 2 3 from the bottom, column 1 a run of 7.
    TNWX cols(MemFile(MakeNwx(2, 3, true, {{0x04, 1, 2, 3}, {0x05, 7}})));
    EXPECT_EQ(cols.Info.Storage, TImageStorage::ByColumns);
    TBitmap bm = cols.GetBitmap();
    EXPECT_EQ(bm.Pixel(0, 2), 1); // bottom left
    EXPECT_EQ(bm.Pixel(0, 1), 2);
    EXPECT_EQ(bm.Pixel(0, 0), 3);
    for (int y = 0; y < 3; ++y) EXPECT_EQ(bm.Pixel(1, y), 7);
}

TEST(Nwx, BuiltInPalette) {
    TNWX nwx(MemFile(MakeNwx(1, 1, false, {{0x00, 1}})));
    // Packs the blue, green, red bytes of a colour into 0xRRGGBB, so the expected values read in
    // the usual order.
    auto bgr = [&](std::size_t i) {
        return (nwx.Palette[4 * i + 2] << 16) | (nwx.Palette[4 * i + 1] << 8) | nwx.Palette[4 * i];
    };
    EXPECT_EQ(bgr(0), 0xff00ff);
    EXPECT_EQ(bgr(16), 0xfff337);
    EXPECT_EQ(bgr(39), 0x000000);
    EXPECT_EQ(bgr(127), 0x0f0b07);
    EXPECT_EQ(bgr(223), 0x271707);
    EXPECT_EQ(bgr(224), 0xff00ff);
    EXPECT_EQ(bgr(255), 0xff00ff);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(nwx.Palette[4 * i + 3], 0);
}

// A good file gets one field damaged at a time. The cell header sits at 32, so its data size is at
// 48 and its width at 52; the line table starts at 64.
TEST(Nwx, DamagedFilesAreClearErrors) {
    Bytes good = MakeNwx(2, 1, false, {{0x02, 1, 2}});
    EXPECT_NO_THROW(TNWX(MemFile(good)));

    Bytes magic = good;
    magic[0] = 'X';
    Bytes cell = good;
    // Adding the 32 header bytes to this position gives 0x80000010, which no longer fits a signed
    // 32-bit integer, so the bounds check must not wrap.
    Put32(cell, 20, 0x7FFFFFF0);
    Bytes table = MakeNwx(2, 60000, false, {{0x02, 1, 2}}); // 60000 table entries promised
    Bytes line = good;
    Put32(line, 64, 5000); // line 0 starts past the end
    Bytes dataSize = good;
    Put32(dataSize, 48, 0x10000000);
    Bytes size = good;
    Put32(size, 52, 70000);
    const std::pair<Bytes, std::string> cases[] = {
        {magic, "s.nwx is not an NWX file"},
        {Bytes{'W', 'A', 'X'}, "s.nwx is not an NWX file"},
        {Bytes{'W', 'A', 'X', 'F', 0}, "s.nwx: the file header points outside the file"},
        {cell, "s.nwx: the cell header points outside the file"},
        {table, "s.nwx: the line table points outside the file"},
        {line, "s.nwx: line 0 points outside the file"},
        {dataSize, "s.nwx: line 0 points outside the file"},
        {size, "s.nwx has an invalid image size (70000 x 1)"},
    };
    // The init-capture gives the lambda a plain reference, since C++17 does not let a structured
    // binding be captured directly.
    for (const auto& [bytes, message] : cases)
        EXPECT_EQ(ErrorOf<EDwError>([&b = bytes] { TNWX n(MemFile(b, "s.nwx")); }), message);
}

// Pixel data starts at 14 + 40 + 4 * 256 = 1078, after the file header, info header and palette.
// Two rows of 4 bytes bring the file to 1086.
TEST(Bmp, StreamLayout) {
    TBitmap bm;
    bm.Width = 3;
    bm.Height = 2;
    bm.Stride = 4;
    bm.Pixels = {1, 2, 3, 0, 4, 5, 6, 0};
    bm.Palette[4] = 0x11; // colour 1's blue
    std::vector<std::uint8_t> s = BmpStream(bm);
    ASSERT_EQ(s.size(), 1078u + 8);
    auto u32 = [&](std::size_t at) { return s[at] | (s[at + 1] << 8) | (s[at + 2] << 16) | (s[at + 3] << 24); };
    auto u16 = [&](std::size_t at) { return s[at] | (s[at + 1] << 8); };
    EXPECT_EQ(s[0], 'B');
    EXPECT_EQ(s[1], 'M');
    EXPECT_EQ(u32(2), 1086);
    EXPECT_EQ(u32(6), 0);
    EXPECT_EQ(u32(10), 1078);
    EXPECT_EQ(u32(14), 40);
    EXPECT_EQ(u32(18), 3);
    // A positive height in a BMP means that the rows are stored from the bottom up, which the last
    // check relies on.
    EXPECT_EQ(u32(22), 2);
    EXPECT_EQ(u16(26), 1);
    EXPECT_EQ(u16(28), 8);
    for (std::size_t at = 30; at < 54; ++at) EXPECT_EQ(s[at], 0) << at;
    EXPECT_EQ(s[54 + 4], 0x11);
    // Bottom row first.
    EXPECT_EQ(std::vector<std::uint8_t>(s.begin() + 1078, s.end()),
              (std::vector<std::uint8_t>{4, 5, 6, 0, 1, 2, 3, 0}));
}
