/*
 * Makes a small game directory out of computed content: textures and sprites from pixel formulas,
 * sounds from waveforms, scripts from short texts. MakeSampleGame drives it all, turning each
 * piece into bytes through the encoders and packing them with WriteLab, then adds the loose files
 * and, when asked, a level project. Randomness comes from TRandom with fixed seeds, so the order
 * of the texture table and of the draws inside a pattern decides the bytes that come out. Errors
 * are thrown and leave the files written so far in place.
 */
#include "sample_game/sample_game.h"

#include "base/files.h"
#include "base/progress.h"
#include "levelio/lvt.h"
#include "model/construction.h"
#include "model/level.h"
#include "sample_game/game_encoders.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

namespace dw {

namespace {

// A small fixed generator, so every run makes the same bytes.
struct TRandom {
    std::uint32_t State;
    std::uint32_t Next() {
        // Unsigned arithmetic wraps at 32 bits, which the generator relies on. The low 8 bits are
        // dropped from the result because the low bits of such a generator repeat after short
        // cycles.
        State = State * 1664525u + 1013904223u;
        return State >> 8;
    }
    // Gives 0 to n - 1; n must be above 0, as it is the divisor.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
};

// Eight ramps of 32 shades: sand, earth, brick red, sage, stone, sky, wood, rust.
TRgbPalette DesertPalette(double light = 1.0) {
    static const int base[8][3] = {{230, 200, 150}, {150, 100, 60},  {180, 70, 50},  {120, 150, 90},
                                   {160, 160, 150}, {110, 150, 210}, {170, 120, 70}, {190, 100, 40}};
    // Colour index is ramp * 32 + shade, the layout Shade relies on, with three bytes for each
    // colour.
    TRgbPalette p{};
    for (int r = 0; r < 8; ++r)
        for (int s = 0; s < 32; ++s) {
            // Shade 0 keeps 15% of the base colour and shade 31 has all of it, before light is
            // applied. A light above 1 can pass 255, as 230 * 1.15 = 264.5 does, so the result is
            // capped before it is cut to a byte.
            const double f = light * (0.15 + 0.85 * s / 31.0);
            for (int c = 0; c < 3; ++c)
                p[static_cast<std::size_t>(r * 32 + s) * 3 + static_cast<std::size_t>(c)] =
                    static_cast<std::uint8_t>(std::min(255.0, base[r][c] * f));
        }
    return p;
}

using TPattern = std::function<int(int x, int y, TRandom& rnd)>; // a shade 0..31 of the ramp

// The clamp keeps a pattern's overshoot inside its own ramp: ramp 2 with shade 40 gives 95, the
// last colour of that ramp, not one from the next.
std::uint8_t Shade(int ramp, int shade) { return static_cast<std::uint8_t>(ramp * 32 + std::clamp(shade, 0, 31)); }

// One way to draw a texture. Name has no extension, which the users of the table add, and Ramp is
// a row of the base colours in DesertPalette, 0 to 7.
struct TTextureKind {
    const char* Name;
    int Ramp;
    TPattern Pattern;
};

int Bricks(int x, int y, TRandom& r, int h, int w) {
    const int row = y / h;
    // Odd rows are shifted by half a brick: with w 16, the upright joints are at x 0 and 16 in
    // even rows but at 8 and 24 in odd ones.
    const int xs = (x + (row % 2) * w / 2) % w;
    // Joints return before a random number is drawn, so changing the brick size also changes the
    // noise of the pixels after them.
    if (y % h == 0 || xs == 0) return 6;
    return 20 + r.Below(8);
}

// The order matters: MakeSampleGame seeds each texture by its place here, and picks the patterns
// of BRICK03 and the extra textures by index. A kind put in the middle changes the pictures of
// those after it, while one added at the end leaves the earlier named ones alone.
std::vector<TTextureKind> TextureKinds() {
    return {
        {"BRICK01", 2, [](int x, int y, TRandom& r) { return Bricks(x, y, r, 8, 16); }},
        {"BRICK02", 2, [](int x, int y, TRandom& r) { return Bricks(x, y, r, 16, 32) - 4; }},
        {"ADOBE01", 0, [](int, int, TRandom& r) { return 18 + r.Below(6); }},
        {"ADOBE02", 1, [](int x, int y, TRandom& r) { return 20 + r.Below(4) - ((x * y) % 7 == 0 ? 6 : 0); }},
        {"PLANK01", 6, [](int x, int, TRandom& r) { return x % 16 == 0 ? 4 : 16 + (x % 16) / 2 + r.Below(3); }},
        {"PLANK02", 6, [](int, int y, TRandom& r) { return y % 8 == 0 ? 5 : 12 + r.Below(10); }},
        {"PLANK03", 7, [](int x, int y, TRandom& r) { return (x + y / 4) % 12 == 0 ? 6 : 18 + r.Below(5); }},
        {"SAND01", 0, [](int, int, TRandom& r) { return 22 + r.Below(9); }},
        {"SAND02", 0, [](int x, int y, TRandom& r) { return 16 + int(6 * std::sin((x + y) / 5.0)) + r.Below(4); }},
        {"DIRT01", 1, [](int, int, TRandom& r) { return 10 + r.Below(14); }},
        {"DIRT02", 1,
         [](int x, int y, TRandom& r) { return 14 + int(5 * std::sin(x / 3.0) * std::cos(y / 4.0)) + r.Below(5); }},
        {"ROCK01", 4, [](int, int, TRandom& r) { return 8 + r.Below(20); }},
        {"ROCK02", 4, [](int x, int y, TRandom& r) { return ((x / 8 + y / 8) % 2 ? 12 : 20) + r.Below(6); }},
        {"STONE01", 4, [](int x, int y, TRandom& r) { return Bricks(x, y, r, 16, 16) - 2; }},
        {"STONE02", 4, [](int x, int y, TRandom& r) { return (x % 32 == 0 || y % 32 == 0) ? 4 : 18 + r.Below(8); }},
        {"SHINGLE", 2,
         [](int x, int y, TRandom& r) { return (y % 8 < 2 || (x + (y / 8) * 4) % 8 == 0) ? 6 : 16 + r.Below(6); }},
        {"GRASS01", 3, [](int, int, TRandom& r) { return 10 + r.Below(18); }},
        {"CACTUS", 3, [](int x, int, TRandom& r) { return (x % 10 < 2) ? 26 : 14 + r.Below(4); }},
        {"SKY01", 5, [](int, int y, TRandom&) { return 31 - y / 3; }},
        {"SKY02", 5, [](int, int y, TRandom& r) { return 24 - y / 4 + (r.Below(40) == 0 ? 7 : 0); }},
        {"RUST01", 7, [](int, int, TRandom& r) { return 8 + r.Below(16); }},
        {"METAL01", 4, [](int x, int y, TRandom&) { return (x % 16 == 2 && y % 16 == 2) ? 31 : 20 - (y % 16) / 2; }},
        {"WINDOW1", 5, [](int x, int y, TRandom&) { return (x % 32 < 3 || y % 32 < 3) ? 2 : 26; }},
        {"DOOR01", 6,
         [](int x, int y, TRandom& r) {
             // The limits suit a side of 64: columns 0-3 and 60-63 and the top four rows make the
             // frame, and the bottom has none.
             return (x < 4 || x > 59 || y < 4) ? 4 : (x % 20 == 10 ? 8 : 18 + r.Below(4));
         }},
        {"SIGN01", 6,
         [](int x, int y, TRandom&) {
             // The board covers x 7-57 and y 21-43, with dark diagonal strokes where x + y divides
             // by 9.
             return (y > 20 && y < 44 && x > 6 && x < 58) ? ((x + y) % 9 == 0 ? 4 : 28) : 12;
         }},
        {"FENCE01", 6, [](int x, int y, TRandom&) { return (x % 16 < 4 || y % 24 == 10) ? 20 : 3; }},
    };
}

TBytes Texture(const TTextureKind& k, int seed, int size = 64) {
    // Each texture starts its own generator, so its pixels depend on its kind, seed and size and
    // not on the textures made before it. Seed 1 starts at 7936. Pixels are drawn row by row, and
    // another order would give other noise.
    TRandom r{static_cast<std::uint32_t>(seed * 7919 + 17)};
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) px[static_cast<std::size_t>(y) * size + x] = Shade(k.Ramp, k.Pattern(x, y, r));
    return EncodePcx(size, size, px, DesertPalette());
}

// A palette file: all 256 colours as a 16 x 16 swatch.
TBytes PaletteFile(double light) {
    std::vector<std::uint8_t> px(256 * 16 * 16 / 16);
    // Sixteen cells of 4 pixels fill the side. Pixel (0, 0) has colour 0 and pixel (63, 63) has 15
    // * 16 + 15 = 255, so each index appears.
    const int side = 64;
    px.assign(static_cast<std::size_t>(side) * side, 0);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            px[static_cast<std::size_t>(y) * side + x] = static_cast<std::uint8_t>((y / 4) * 16 + x / 4);
    return EncodePcx(side, side, px, DesertPalette(light));
}

// Sprites in the colours of the built-in palette; 0 shows through.
TBytes Sprite(int kind, int w, int h) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Scales the position so that the centre is 0 and the left and top edges are -1. With
            // w 32, x 0 gives -1, x 16 gives 0 and x 31 gives 0.9375, so the shapes fit whatever
            // size is asked for.
            const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
            bool in = false;
            switch (kind % 4) {
            case 0: in = std::abs(dx) < 0.8 && std::abs(dy) < 0.95; break;             // barrel
            case 1: in = std::abs(dx) < 0.9 && std::abs(dy) < 0.9; break;              // crate
            case 2: in = dx * dx + dy * dy < 0.8; break;                               // round
            case 3: in = std::abs(dy) < 0.3 || (std::abs(dx) < 0.25 && dy > 0); break; // tee
            }
            // Each kind has its own band of 12 colours: kind 0 uses 16-27 and kind 3 uses 88-99.
            // None of them is 0, so the shape has no holes.
            if (in) px[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(16 + kind * 24 + (x + y) % 12);
        }
    return EncodeNwx(w, h, px);
}

TBytes Sound(int kind) {
    // 0.3 seconds of sound: 11025 * 3 / 10 is 3307 samples in whole numbers.
    const int rate = 11025, n = rate * 3 / 10;
    TRandom r{static_cast<std::uint32_t>(kind + 5)};
    std::vector<std::uint8_t> s(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / rate, fade = 1.0 - double(i) / n;
        double v = 0;
        switch (kind) {
        // Time is also in the frequency term, so the pitch rises: the phase (300 + 400t)t climbs
        // from 300 Hz to about 540 Hz at the end.
        case 0: v = std::sin(2 * M_PI * (300 + 400 * t) * t) * fade; break;   // door creak
        // The same noise as the shot but dying faster: after 0.1 seconds about 5% of it is left,
        // against about 30% of the shot.
        case 1: v = (r.Below(200) - 100) / 100.0 * std::exp(-t * 30); break;  // step
        case 2: v = std::sin(2 * M_PI * 880 * t) * std::exp(-t * 6); break;   // bell
        default: v = (r.Below(200) - 100) / 100.0 * std::exp(-t * 12); break; // shot
        }
        // Silence is 128 in unsigned 8-bit samples. As v stays within -1 to 1, the result lies in
        // 28-228 and cannot wrap.
        s[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(128 + 100 * v);
    }
    return EncodeWav(s, rate);
}

TBytes Text(const std::string& s) { return TBytes(s.begin(), s.end()); }

// Makes an item script. An empty anim or a useId of 0 leaves its line out, so BANKKEY gets no ANIM
// line and BARREL no USE_ID line.
TBytes Item(const std::string& name, const std::string& anim, int useId) {
    std::string t = "ITEM 1.0\n# " + name + " of the sample game\nNAME " + name + "\n";
    if (!anim.empty()) t += "ANIM " + anim + "\n";
    if (useId > 0) t += "INT USE_ID " + std::to_string(useId) + "\n";
    t += "INT HEALTH 50\n";
    return Text(t);
}

void WriteFile(const std::string& path, const TBytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in its failed state, so this check after the write catches
    // that too.
    if (!out) throw std::runtime_error("Cannot write " + path);
}

const char* const Messages = "# Messages of the sample game: number, second number, text\n"
                             "100 0 Welcome to Dust Creek.\n"
                             "101 0 The saloon is closed until sundown.\n"
                             "102 0 You need the red key.\n"
                             "103 0 The bank door is locked.\n"
                             "104 1 Marshal: Keep your guns holstered in town.\n"
                             "200 0 You found a box of shells.\n"
                             "201 0 You found the red key.\n"
                             "300 2 Mission complete. Ride on.\n";

void SampleLevel(const std::string& path) {
    TLevel l;
    l.Clear();
    l.SetDefaultShades();
    l.LevelName = "sample";
    // The returned index names the sector in the calls below: the porch is extruded from a wall of
    // the yard, then the hall from a wall of the porch, so the order cannot change.
    const int yard = CreatePolygonSector(l, 4, -1, -1, 0, 0, 64);
    l.Sectors[yard].Name = "YARD";
    const int porch = ExtrudeWall(l, yard, 1, 0.5);
    l.Sectors[porch].Name = "PORCH";
    const int hall = ExtrudeWall(l, porch, 2, 1.0);
    l.Sectors[hall].Name = "HALL";
    const char* floors[] = {"SAND01.PCX", "PLANK01.PCX", "PLANK02.PCX"};
    const char* walls[] = {"ADOBE01.PCX", "FENCE01.PCX", "BRICK01.PCX"};
    for (int s = 0; s < l.Sectors.Count(); ++s) {
        TSector& sc = l.Sectors[s];
        // The remainder keeps the index within the three names whatever the sector count; floors
        // and walls must stay the same length.
        sc.FloorTx.Name = floors[s % 3];
        sc.CeilingTx.Name = s == yard ? "SKY01.PCX" : "PLANK03.PCX";
        sc.Ambient = 24;
        for (int w = 0; w < sc.Walls.Count(); ++w) {
            sc.Walls[w].Mid.Name = walls[s % 3];
            sc.Walls[w].Top.Name = "STONE01.PCX";
            sc.Walls[w].Bot.Name = "ROCK01.PCX";
        }
    }
    auto object = [&l](const char* name, double x, double z, int sector) {
        auto ob = l.NewObject();
        ob->Name = name;
        ob->X = x, ob->Z = z, ob->Sector = sector;
        // The level takes the object over, so ob must not be used after this.
        l.Objects.Add(std::move(ob));
    };
    object("PLAYER", 0, 0, yard);
    object("BARREL", 20, 20, yard);
    object("CRATE", -20, 20, yard);
    // Both run once the sectors and objects are all in the level, and before it is saved.
    l.ComputeLimits();
    l.RecomputeLastID();
    TProgress progress;
    SaveLVT(progress, l, path);
}

} // namespace

std::vector<std::string> SampleTextureNames() {
    std::vector<std::string> names;
    for (const TTextureKind& k : TextureKinds()) names.push_back(std::string(k.Name) + ".PCX");
    return names;
}

// Creates the directory if needed and writes the whole set into it. The loose files written here
// replace earlier ones of the same name.
void MakeSampleGame(const std::string& dirIn, const TSampleGameOptions& options) {
    const std::string dir = WithTrailingSlash(dirIn);
    std::filesystem::create_directories(dir);

    std::vector<TNamedBytes> tex;
    // Runs on from the named textures into the extra ones, so asking for more extras leaves the
    // earlier pictures unchanged. The table has 26 kinds, so TEX0001.PCX gets seed 27.
    int seed = 0;
    for (const TTextureKind& k : TextureKinds()) tex.push_back({std::string(k.Name) + ".PCX", Texture(k, ++seed)});
    const std::vector<TTextureKind> kinds = TextureKinds();
    for (int i = 1; i <= options.ExtraTextures; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "TEX%04d.PCX", i);
        // Cycles through the kinds from index 1: TEX0001 is drawn like BRICK02, and TEX0026 comes
        // round to BRICK01.
        tex.push_back({name, Texture(kinds[static_cast<std::size_t>(i) % kinds.size()], ++seed)});
    }
    // Its two frames name textures that are in this same container, so renaming SKY01 or SKY02
    // means changing this text too.
    tex.push_back(
        {"WATER.ATX", Text("# A texture animation of the sample game\nFRAMES 2\nSKY01.PCX 10\nSKY02.PCX 10\n")});
    WriteLab(dir + "oltex.lab", tex);

    // The three palettes share their base colours and differ only in light: the brightest sand red
    // is 230 in RANCH, capped at 255 in DESERT and 126 in NIGHT.
    WriteLab(dir + "outlaws.lab", {{"RANCH.PCX", PaletteFile(1.0)},
                                   {"DESERT.PCX", PaletteFile(1.15)},
                                   {"NIGHT.PCX", PaletteFile(0.55)},
                                   {"LOCAL.MSG", Text(Messages)},
                                   {"DEFAULT.PHY", Text("# Physics of the sample game\nGRAVITY -60\nFRICTION 1.0\n")},
                                   {"TOWN.MSC", Text("# Music script of the sample game\nTRACK 2\nLOOP 1\n")}});

    // The ANIM names in these scripts are the sprites listed further down, so the two must be kept
    // in step.
    WriteLab(dir + "olobj.lab", {{"BARREL.ITM", Item("BARREL", "BARREL.NWX", 0)},
                                 {"CRATE.ITM", Item("CRATE", "CRATE.NWX", 0)},
                                 {"LAMP.ITM", Item("LAMP", "LAMP.NWX", 0)},
                                 {"REDKEY.ITM", Item("REDKEY", "REDKEY.NWX", 101)},
                                 {"BANKKEY.ITM", Item("BANKKEY", "", 102)},
                                 {"BARREL.NWX", Sprite(0, 32, 48)},
                                 {"CRATE.NWX", Sprite(1, 40, 40)},
                                 {"LAMP.NWX", Sprite(2, 24, 32)},
                                 {"REDKEY.NWX", Sprite(3, 24, 16)},
                                 {"WAGON.3DO", Text("3DO 1.2\n# A wagon of the sample game\nVERTICES 0\n")}});
    WriteLab(dir + "olweap.lab", {{"PISTOL.ITM", Item("PISTOL", "PISTOL.NWX", 0)},
                                  {"RIFLE.ITM", Item("RIFLE", "RIFLE.NWX", 0)},
                                  {"SHELLS.ITM", Item("SHELLS", "SHELLS.NWX", 201)},
                                  {"PISTOL.NWX", Sprite(3, 40, 24)},
                                  {"RIFLE.NWX", Sprite(3, 64, 16)},
                                  {"SHELLS.NWX", Sprite(1, 16, 16)}});
    WriteLab(dir + "olsfx.lab",
             {{"DOOR.WAV", Sound(0)}, {"STEP.WAV", Sound(1)}, {"BELL.WAV", Sound(2)}, {"GUNSHOT.WAV", Sound(3)}});
    WriteLab(dir + "oltaunt.lab", {{"HOWDY.WAV", Sound(2)}, {"YEEHAW.WAV", Sound(0)}});
    // The patches of a whole install: one newer texture and one newer item.
    WriteLab(dir + "olpatch1.lab", {{"LANTERN.ITM", Item("LANTERN", "LAMP.NWX", 0)}});
    // BRICK03 has the pattern of BRICK01 with another seed, so it differs only in its noise.
    WriteLab(dir + "olpatch2.lab", {{"BRICK03.PCX", Texture(kinds[0], 99)}});
    // TOWN.MSC is in outlaws.lab as well, with other text, so one entry name occurs in two
    // containers.
    WriteLab(dir + "olgeo.lab", {{"TOWN.MSC", Text("# Music of the town\nTRACK 3\n")},
                                 {"SAMPLE.CHK", Text("# Check file of the sample game\n")}});

    // The same text as LOCAL.MSG in outlaws.lab, here as a loose file.
    WriteFile(dir + "local.msg", Text(Messages));
    WriteFile(dir + "readme.txt",
              Text("A stand-in game directory made by make-sample-game. It holds no game files.\n"));
    const std::string olwin = dir + "olwin.exe";
    // The cd runs in a subshell, so pwd still reports the directory the game was started from,
    // while the log goes next to the script. Each start appends that directory and then its
    // arguments.
    WriteFile(olwin, Text("#!/bin/sh\n"
                          "# Stands in for the game: notes where and how it was started, one line each.\n"
                          "here=$(cd \"$(dirname \"$0\")\" && pwd)\n"
                          "pwd >> \"$here/olwin.log\"\n"
                          "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$here/olwin.log\"; done\n"
                          "exit 0\n"));
    // A file made through a stream is not executable, so the run bits are added; add keeps the
    // read and write bits already set.
    std::filesystem::permissions(olwin,
                                 std::filesystem::perms::owner_exec | std::filesystem::perms::group_exec |
                                     std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);

    if (options.WithProject) {
        // The folder must exist before SampleLevel saves into it.
        std::filesystem::create_directories(dir + "levels/sample");
        SampleLevel(dir + "levels/sample/sample.lvt");
    }
}

} // namespace dw
