/*
 * Turns a resource name into something a window can show, choosing by the name's extension.
 * PreviewResource is the outermost step: it sends picture names to DecodePicture, takes text and
 * sound bytes straight from ReadResource, and turns a std::exception raised on the way into an
 * Error result. DecodePicture reads the resource into memory, decodes it and hands the paletted
 * bitmap to ToArgb. An object file first goes through SpriteOfObject, which finds the sprite to
 * show for it. Nothing is kept between calls.
 */
#include "resources/preview.h"

#include "base/errors.h"
#include "base/format.h"
#include "base/log.h"
#include "base/paths.h"
#include "base/prompts.h"
#include "base/text_case.h"
#include "base/text_file.h"
#include "resources/mem_file.h"
#include "resources/nwx.h"
#include "resources/pcx.h"

#include <algorithm>

namespace dw {

namespace {

// The sprite an object file shows: the second word of its first "ANIM" line, when a .NWX.
std::string SpriteOfObject(TResourceFiles& files, const std::string& name, std::string* text) {
    std::vector<std::uint8_t> bytes = ReadResource(files, name);
    // The excerpt is copied before the bytes are moved into the memory file below; after that the
    // vector no longer holds them.
    if (text)
        text->assign(bytes.begin(), bytes.begin() + std::min<std::ptrdiff_t>(std::ssize(bytes), PreviewTextLimit));
    TLECTextFile file(std::make_unique<TMemoryFile>(name, std::move(bytes)));
    while (!file.Eof()) {
        std::string_view line = file.ReadlnView();
        const std::size_t a = line.find_first_not_of(" \t");
        if (a == std::string_view::npos) continue;
        // find_first_of answers npos when the word runs to the end of the line; min turns that
        // into the line's length.
        std::size_t b = std::min(line.find_first_of(" \t", a), line.size());
        if (UpperCase(line.substr(a, b - a)) != "ANIM") continue;
        const std::size_t c = line.find_first_not_of(" \t", b);
        // The first ANIM line decides even when it names nothing; later ones are not looked at.
        if (c == std::string_view::npos) return {};
        const std::string sprite(line.substr(c, std::min(line.find_first_of(" \t", c), line.size()) - c));
        return UpperCase(ExtractFileExt(sprite)) == ".NWX" ? sprite : std::string();
    }
    return {};
}

TArgbImage ToArgb(const TBitmap& bm, bool transparentZero) {
    TArgbImage img;
    img.Width = bm.Width;
    img.Height = bm.Height;
    // The palette is converted once, so a pixel costs one table lookup. Entry bytes 0x10, 0x20,
    // 0x30 become 0xFF302010: opaque, red 0x30, green 0x20, blue 0x10.
    std::array<std::uint32_t, 256> colours{};
    for (int i = 0; i < 256; ++i) {
        const std::uint8_t* p = &bm.Palette[static_cast<std::size_t>(i) * 4]; // blue, green, red, 0
        colours[static_cast<std::size_t>(i)] =
            0xFF000000u | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
    }
    if (transparentZero) colours[0] = 0;
    img.Pixels.resize(static_cast<std::size_t>(bm.Width) * bm.Height);
    for (int y = 0; y < bm.Height; ++y) {
        const std::uint8_t* row = bm.Row(y);
        std::uint32_t* out = img.Pixels.data() + static_cast<std::size_t>(y) * bm.Width;
        for (int x = 0; x < bm.Width; ++x) out[x] = colours[row[x]];
    }
    return img;
}

} // namespace

std::vector<std::uint8_t> ReadResource(TResourceFiles& files, const std::string& name, std::int32_t limit) {
    std::unique_ptr<TFile> f = files.OpenResource(name);
    if (!f) throw EInOutError(name + " not found");
    const std::int32_t size = f->Fsize();
    // Only a caller asking for the whole resource is refused: a 40 MB text read with a limit of
    // 4000 yields its first 4000 bytes, while a 40 MB WAV, read with the default limit, raises.
    if (size > MaxPreviewBytes && limit >= MaxPreviewBytes) throw EInOutError(name + " is too large to preview");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::clamp(size, 0, limit)));
    f->Fseek(0);
    // Entries of a container read on past their end: the count bounds the read.
    const std::int32_t got = f->Fread(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(std::max(got, 0)));
    return bytes;
}

TArgbImage DecodePicture(TResourceFiles& files, const std::string& name, std::vector<std::string>& warnings) {
    std::string ext = UpperCase(ExtractFileExt(name));
    std::string picture = name;
    if (ext == ".ITM") {
        picture = SpriteOfObject(files, name, nullptr);
        if (picture.empty()) return {};
        ext = ".NWX";
    }
    if (ext != ".PCX" && ext != ".NWX") return {};
    auto file = std::make_unique<TMemoryFile>(picture, ReadResource(files, picture));
    // The temporary decoder lives until the return expression is complete, so ToArgb has copied
    // the pixels out before it goes.
    if (ext == ".NWX") return ToArgb(TNWX(std::move(file)).GetBitmap(), true);
    // The decoder warns about damaged pixel data; the log belongs to the GUI thread.
    TSilentPrompts silent;
    TMessageLog log(silent);
    TArgbImage img = ToArgb(TPCX(std::move(file), log).GetBitmap(), false);
    for (const std::string& line : log.Lines()) warnings.push_back(line);
    return img;
}

TPreviewResult PreviewResource(TResourceFiles& files, const std::string& name) {
    TPreviewResult r;
    r.Name = name;
    try {
        std::string ext = UpperCase(ExtractFileExt(name));
        std::string text;
        // An object without a sprite is shown as its own text, which this same call collected. One
        // with a sprite goes on to DecodePicture, which searches the object again.
        if (ext == ".ITM" && SpriteOfObject(files, name, &text).empty()) {
            r.Kind = TPreviewKind::Text;
            r.Text = std::move(text);
            return r;
        }
        if (ext == ".PCX" || ext == ".NWX" || ext == ".ITM") {
            r.Image = DecodePicture(files, name, r.Warnings);
            r.Kind = TPreviewKind::Picture;
            r.Details = Format("Width %d height %d", r.Image.Width, r.Image.Height);
        } else if (ext == ".ATX" || ext == ".TXT" || ext == ".3DO" || ext == ".MSC" || ext == ".CHK" || ext == ".PHY") {
            std::vector<std::uint8_t> bytes = ReadResource(files, name, PreviewTextLimit);
            r.Kind = TPreviewKind::Text;
            r.Text.assign(bytes.begin(), bytes.end());
        } else if (ext == ".WAV") {
            r.Kind = TPreviewKind::Sound;
            r.Sound = ReadResource(files, name);
        }
    } catch (const std::exception& e) {
        // Starting afresh drops whatever was filled in before the failure, such as warnings or a
        // half-set kind.
        r = TPreviewResult{};
        r.Name = name;
        r.Kind = TPreviewKind::Error;
        r.Details = std::string("Exception in thread: ") + e.what();
    }
    return r;
}

TArgbImage Thumbnail(const TArgbImage& image, int side) {
    if (image.Width <= side && image.Height <= side) return image;
    // The tighter side sets the scale for both: 256 x 128 into 64 gives min(0.25, 0.5) = 0.25,
    // hence 64 x 32.
    const double scale = std::min(double(side) / image.Width, double(side) / image.Height);
    TArgbImage t;
    // A long thin picture could round down to nothing: 1000 x 4 into 64 has scale 0.064 and height
    // int(0.256) = 0, raised here to 1.
    t.Width = std::max(1, int(image.Width * scale));
    t.Height = std::max(1, int(image.Height * scale));
    t.Pixels.resize(static_cast<std::size_t>(t.Width) * t.Height);
    for (int y = 0; y < t.Height; ++y) {
        // Takes one source pixel without averaging: at scale 0.25, row 31 reads source row 124.
        // The min keeps a rounded-up quotient inside the image.
        const int sy = std::min(image.Height - 1, int(y / scale));
        for (int x = 0; x < t.Width; ++x) {
            const int sx = std::min(image.Width - 1, int(x / scale));
            t.Pixels[static_cast<std::size_t>(y) * t.Width + x] =
                image.Pixels[static_cast<std::size_t>(sy) * image.Width + sx];
        }
    }
    return t;
}

} // namespace dw
