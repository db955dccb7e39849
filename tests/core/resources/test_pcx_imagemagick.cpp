// PCX files written by ImageMagick decode to the pixels ImageMagick itself reads from them.
// Skips where ImageMagick's convert is not installed.
#include "resources/pcx.h"

#include "support/temp_dir.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <optional>

using namespace dw;

namespace {

bool HaveConvert() { return std::system("convert -version >/dev/null 2>&1") == 0; }

struct Rgb {
    int Width = 0, Height = 0;
    std::string Bytes; // red, green, blue per pixel, rows from the top
};

// Reads a binary PPM ("P6", maximum 255) as ImageMagick writes it.
std::optional<Rgb> ParsePpm(const std::string& s) {
    Rgb out;
    std::size_t pos = 0;
    auto word = [&]() {
        while (pos < s.size() && std::isspace(static_cast<unsigned char>(s[pos]))) ++pos;
        std::size_t start = pos;
        while (pos < s.size() && !std::isspace(static_cast<unsigned char>(s[pos]))) ++pos;
        return s.substr(start, pos - start);
    };
    auto number = [&](int& v) {
        std::string w = word();
        return std::from_chars(w.data(), w.data() + w.size(), v).ec == std::errc();
    };
    int maxval = 0;
    if (word() != "P6" || !number(out.Width) || !number(out.Height) || !number(maxval) || maxval != 255)
        return std::nullopt;
    ++pos; // the single blank after the header
    out.Bytes = s.substr(pos);
    if (out.Bytes.size() != static_cast<std::size_t>(out.Width) * out.Height * 3) return std::nullopt;
    return out;
}

std::string MakePicture(int w, int h) {
    std::string p = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A left part of short runs (1 to 5 pixels, by row) and flat bands on the right, so
            // literals, short runs and long runs all occur.
            int c = x < w / 2 ? (x / (1 + y % 5) * 7 + y * 13) % 230 : 230 + (y / 5) % 20;
            p += static_cast<char>(c);
            p += static_cast<char>((c * 3) % 256);
            p += static_cast<char>(255 - c);
        }
    return p;
}

} // namespace

TEST(PcxImageMagick, DecodesLikeImageMagickReadsIt) {
    if (!HaveConvert()) GTEST_SKIP() << "ImageMagick's convert is not installed";
    test::TempDir dir;
    test::TestContext ctx;
    const std::pair<int, int> sizes[] = {{37, 23}, {200, 41}, {1, 1}, {256, 3}};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        std::string in = dir.Write("in.ppm", MakePicture(w, h));
        std::string pcx = dir.Path("pic.pcx"), back = dir.Path("back.ppm");
        std::string cmd = "convert '" + in + "' -type Palette 'PCX:" + pcx + "' && convert 'PCX:" + pcx +
                          "' -depth 8 'PPM:" + back + "'";
        if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "convert cannot write 8-bit PCX here";

        const std::optional<Rgb> parsed = ParsePpm(test::TempDir::Read(back));
        ASSERT_TRUE(parsed);
        const Rgb& want = *parsed;
        TBitmap bm = TPCX(TFileOpener().OpenFileRead(pcx), ctx.Log).GetBitmap();
        ASSERT_EQ(bm.Width, want.Width);
        ASSERT_EQ(bm.Height, want.Height);
        int wrong = 0;
        for (int y = 0; y < bm.Height; ++y)
            for (int x = 0; x < bm.Width; ++x) {
                const std::uint8_t* pal = &bm.Palette[4 * static_cast<std::size_t>(bm.Pixel(x, y))];
                const char* rgb = &want.Bytes[3 * (static_cast<std::size_t>(y) * want.Width + x)];
                if (pal[2] != static_cast<std::uint8_t>(rgb[0]) || pal[1] != static_cast<std::uint8_t>(rgb[1]) ||
                    pal[0] != static_cast<std::uint8_t>(rgb[2]))
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0);
    }
}
