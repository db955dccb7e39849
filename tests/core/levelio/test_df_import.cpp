/*
 * Imports LEV levels together with the O file beside them and checks the resulting level, the
 * logged messages and the mapping of flag words. One test reads a fixture level in full; the
 * others write small files to a temporary folder, each aimed at one rule of the reader. Bad single
 * values are logged and passed over, while a bad count ends its part, LEV or O, without stopping
 * the other. Several tests import repeatedly into the same level, so the order of the steps inside
 * them matters.
 */
#include "levelio/df_import.h"

#include "base/format.h"
#include "base/log.h"
#include "base/progress.h"
#include "model/level.h"

#include "support/temp_dir.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace dw;

namespace {

// DW_FIXTURES_DIR comes from the build. The closing slash lets a test append a bare file name.
const std::string kFixtures = std::string(DW_FIXTURES_DIR) + "/import/";

// A LEV with one sector whose properties and walls are given, and an O file beside it.
struct LevFiles {
    test::TempDir Dir;
    std::string Lev;
    // o: the O file's text; null for none.
    LevFiles(const std::string& textures, const std::string& sector, const char* o = "O 1.1\n") {
        Lev = Dir.Write("t.lev", "LEV 2.1\nLEVELNAME T\n" + textures + "NUMSECTORS 1\n" + sector);
        // The default O file holds only its heading, which gives no objects and no message. That
        // keeps the log empty for tests that look at the LEV part alone.
        if (o) Dir.Write("t.o", o);
    }
};

// A template for Format whose single %s takes the MID texture row. A second conversion would need
// a second argument at the call.
const char* kOneWall =
    "SECTOR 0\n NAME a\n LAYER 0\n VERTICES 2\n  X: 0 Z: 0\n  X: 8 Z: 0\n WALLS 1\n"
    "  WALL LEFT: 0 RIGHT: 1 MID: %s 0 0 0 TOP: 1 0 0 0 BOT: 5 0 0 0 SIGN: -1 0 0 ADJOIN: -1 MIRROR: -1 "
    "WALK: -1 FLAGS: 0 0 0 LIGHT: 0\n";

// GoogleTest builds a new fixture for each test, so the log and the level start fresh there.
// Within one test both carry over from one import to the next, which is why the log is cleared
// between cases.
class ImportLev : public ::testing::Test {
protected:
    test::TestContext Ctx;
    TLevel L;
};

// Puts show, hide and the captions into one list in the order they come. Ranges and positions are
// dropped.
struct RecordingDisplay : TProgressDisplay {
    std::vector<std::string> Calls;
    void ShowProgress() override { Calls.emplace_back("show"); }
    void HideProgress() override { Calls.emplace_back("hide"); }
    void SetCaption(const std::string& c) override { Calls.push_back(c); }
    void SetRange(int, int) override {}
    void SetPosition(int) override {}
};

} // namespace

TEST_F(ImportLev, ConvertsTheFixtureLevel) {
    RecordingDisplay display;
    // The context is a fixture member and outlives this local display, so the pointer is taken
    // back right after the import.
    Ctx.Progress.SetDisplay(&display);
    ImportLEV(Ctx, L, kFixtures + "outpost.lev", 1);
    Ctx.Progress.SetDisplay(nullptr);
    EXPECT_EQ(Ctx.Logged(), std::vector<std::string>{});
    // Searching the list, rather than comparing all of it, leaves room for further captions.
    EXPECT_NE(std::find(display.Calls.begin(), display.Calls.end(), "Progress - Loading Sectors..."),
              display.Calls.end());
    EXPECT_NE(std::find(display.Calls.begin(), display.Calls.end(), "hide"), display.Calls.end());

    EXPECT_EQ(L.LevelName, "OUTPOST");
    EXPECT_EQ(L.Music, "NULL");
    EXPECT_DOUBLE_EQ(L.Version, 1535.022197);
    EXPECT_DOUBLE_EQ(L.ParallaxX, 1024);
    EXPECT_DOUBLE_EQ(L.ParallaxY, 768);
    EXPECT_EQ(L.Shades.Count(), 13);
    ASSERT_EQ(L.Sectors.Count(), 2);

    const TSector& hall = L.Sectors[0];
    EXPECT_EQ(hall.ID, 17u);
    EXPECT_EQ(hall.Name, "HALL");
    EXPECT_EQ(hall.Ambient, 20);
    EXPECT_DOUBLE_EQ(hall.FloorY, 0);
    // EXPECT_DOUBLE_EQ takes -0.0 as equal to 0, so the sign needs a check of its own.
    EXPECT_FALSE(std::signbit(hall.FloorY)); // written as 0.00, never -0.00
    EXPECT_DOUBLE_EQ(hall.CeilingY, 16);
    EXPECT_EQ(hall.FloorTx.Name, "FLOOR02.BM");
    EXPECT_DOUBLE_EQ(hall.FloorTx.OffsetX, 1.5);
    EXPECT_DOUBLE_EQ(hall.FloorTx.OffsetY, 2);
    EXPECT_EQ(hall.CeilingTx.Name, "WALL01.BM");
    EXPECT_DOUBLE_EQ(hall.CeilingTx.OffsetY, 3);
    EXPECT_EQ(hall.Flags, 0x1u); // 0x9: the first matching bit only
    EXPECT_DOUBLE_EQ(hall.Friction, 1);
    EXPECT_EQ(hall.Layer, 1);
    EXPECT_EQ(hall.Palette, "RANCH");
    EXPECT_EQ(hall.ColorMap, "RANCH");
    EXPECT_DOUBLE_EQ(hall.Gravity, -60);
    EXPECT_DOUBLE_EQ(hall.Elasticity, 0.3);
    EXPECT_EQ(hall.VAdjoin, -1);
    EXPECT_EQ(hall.FloorSound, "NULL");
    EXPECT_EQ(hall.FloorOverlay.Name, "");
    ASSERT_EQ(hall.Vertices.Count(), 4);
    EXPECT_DOUBLE_EQ(hall.Vertices[2].X, 32);
    EXPECT_DOUBLE_EQ(hall.Vertices[1].Z, 32);

    // The blank line inside the wall table is not a wall.
    ASSERT_EQ(hall.Walls.Count(), 4);
    const TWall& w1 = hall.Walls[1];
    EXPECT_EQ(w1.ID, 19u); // sector 17, then its walls
    EXPECT_EQ(w1.V1, 1);
    EXPECT_EQ(w1.V2, 2);
    EXPECT_EQ(w1.Mid.Name, "WALL01.BM");
    EXPECT_DOUBLE_EQ(w1.Mid.OffsetX, 4);
    EXPECT_EQ(w1.Top.Name, "SIGN03.BM");
    EXPECT_EQ(w1.Overlay.Name, "DEFAULT.PCX"); // a sign, whatever its row names
    EXPECT_DOUBLE_EQ(w1.Overlay.OffsetX, 0.5);
    EXPECT_DOUBLE_EQ(w1.Overlay.OffsetY, 0.25);
    // Only one bit comes out: 0x10 in the first word is matched before 0x2 in the third, which
    // alone would give 0x800.
    EXPECT_EQ(w1.Flags, 0x8u); // words 0x10, 0, 0x2
    EXPECT_EQ(w1.Light, 44);   // 300, low byte
    EXPECT_EQ(w1.DAdjoin, -1);
    EXPECT_EQ(w1.DMirror, -1);
    const TWall& w2 = hall.Walls[2];
    EXPECT_EQ(w2.Mid.Name, ""); // row -1
    EXPECT_EQ(w2.Adjoin, 1);
    EXPECT_EQ(w2.Mirror, 3);
    EXPECT_EQ(hall.Walls[0].Overlay.Name, "");

    const TSector& yard = L.Sectors[1];
    // Sectors, walls and objects share one run of IDs. Hall takes 17 and its four walls 18 to 21,
    // so yard gets 22; its walls take 23 to 26, and the first object gets 27.
    EXPECT_EQ(yard.ID, 22u);
    EXPECT_DOUBLE_EQ(yard.FloorY, -2);
    EXPECT_DOUBLE_EQ(yard.CeilingY, 24);
    EXPECT_EQ(yard.Flags, 0x10u); // 0x400
    EXPECT_DOUBLE_EQ(yard.Friction, 0);
    EXPECT_EQ(yard.Walls[3].Adjoin, 0);
    EXPECT_EQ(yard.Walls[3].Mirror, 2);

    // Exactly the two starts, after every sector and wall ID.
    ASSERT_EQ(L.Objects.Count(), 2);
    const TOB& player = L.Objects[0];
    EXPECT_EQ(player.Name, "PLAYER");
    EXPECT_EQ(player.ID, 27u);
    EXPECT_DOUBLE_EQ(player.X, 10);
    EXPECT_DOUBLE_EQ(player.Y, 2);
    EXPECT_DOUBLE_EQ(player.Z, 5);
    EXPECT_DOUBLE_EQ(player.Yaw, 90);
    EXPECT_EQ(player.Sector, -1);
    EXPECT_EQ(player.Flags2, 0xF0000000u);
    const TOB& start = L.Objects[1];
    EXPECT_EQ(start.Name, "STARTPOS");
    EXPECT_DOUBLE_EQ(start.Y, 2.5);
    EXPECT_DOUBLE_EQ(start.Pch, 1);
    EXPECT_DOUBLE_EQ(start.Yaw, 180);
    EXPECT_DOUBLE_EQ(start.Rol, 2);
}

TEST_F(ImportLev, TextureNamesFollowTheSetting) {
    const std::string textures = "TEXTURES 2\n TEXTURE: WALL01.BM\n TEXTURE: STONE.BM\n";
    struct Case {
        int Setting;
        const char* Row;
        const char* Mid;
    };
    // Setting 0 gives DEFAULT.PCX whatever the table says, 1 keeps the table's name, and 2 puts
    // .PCX in place of its extension. Row -1 means no texture under all three. Row 2 is the first
    // one past this two-row table, so it tests the bound itself.
    const Case cases[] = {
        {0, "0", "DEFAULT.PCX"}, {0, "-1", ""}, {0, "7", "DEFAULT.PCX"},
        {1, "0", "WALL01.BM"},   {1, "-1", ""}, {1, "2", "DEFAULT.PCX"},
        {2, "0", "WALL01.PCX"},  {2, "-1", ""}, {2, "9", "DEFAULT.PCX"},
    };
    for (const Case& c : cases) {
        LevFiles f(textures, Format(kOneWall, c.Row));
        TLevel level;
        ImportLEV(Ctx, level, f.Lev, c.Setting);
        ASSERT_EQ(level.Sectors.Count(), 1);
        ASSERT_EQ(level.Sectors[0].Walls.Count(), 1);
        const TWall& w = level.Sectors[0].Walls[0];
        EXPECT_EQ(w.Mid.Name, c.Mid) << "setting " << c.Setting << " row " << c.Row;
        // Row 1 (TOP) is a table row, row 5 (BOT) is not.
        EXPECT_EQ(w.Top.Name, c.Setting == 0 ? "DEFAULT.PCX" : c.Setting == 1 ? "STONE.BM" : "STONE.PCX");
        EXPECT_EQ(w.Bot.Name, "DEFAULT.PCX");
    }
}

TEST(DFFlags, FirstMatchingRowWins) {
    // The order of the rows decides, not the size of the bits. 0x188 holds 0x100, 0x80 and 0x8 and
    // gives 0x2, the result for 0x80, although 0x8 is lower and 0x100 higher. A word with no known
    // bit, such as 0x2, gives 0.
    const std::pair<std::uint32_t, std::uint32_t> sector[] = {
        {0x0, 0x0},           {0x1, 0x1},   {0x9, 0x1},        {0x8, 0x4},         {0x80, 0x2},
        {0x188, 0x2},         {0x100, 0x8}, {0x400, 0x10},     {0x800, 0x40000},   {0x1000, 0x80000},
        {0x80000, 0x2000000}, {0x2, 0x0},   {0xFFFFFFFF, 0x1}, {0x80800, 0x40000},
    };
    for (auto [f, want] : sector) EXPECT_EQ(DFSectorFlags(f), want) << std::hex << f;

    struct W {
        std::uint32_t W1, W3, Want;
    };
    // The first word is tried before the third: 0x400 with 0x1 gives 0x20000, not the 0x1000 that
    // 0x1 gives alone. Within the third word 0x2 comes before 0x4, so 0x6 gives 0x800.
    const W wall[] = {
        {0x10, 0x2, 0x8},  {0x0, 0x2, 0x800},  {0x0, 0x1, 0x1000},  {0x0, 0x4, 0x2000},  {0x0, 0x6, 0x800},
        {0x3, 0x0, 0x1},   {0x2, 0x0, 0x2},    {0x4, 0x0, 0x4},     {0x1000, 0x0, 0x10}, {0x20, 0x0, 0x40},
        {0x40, 0x0, 0x80}, {0x80, 0x0, 0x100}, {0x100, 0x0, 0x200}, {0x200, 0x0, 0x400}, {0x400, 0x1, 0x20000},
        {0x8, 0x8, 0x0},   {0x1010, 0x0, 0x8},
    };
    for (const W& c : wall) EXPECT_EQ(DFWallFlags(c.W1, c.W3), c.Want) << std::hex << c.W1 << " " << c.W3;
}

// A count in the file is only an upper limit, and the rows end with the file. 2000000000 still
// fits a signed 32-bit integer, so it gets through the conversion and puts the reading loops
// themselves to the test.
TEST_F(ImportLev, CountsPastTheEndStopAtTheEnd) {
    LevFiles f("TEXTURES 2000000000\n TEXTURE: A.BM\n", "SECTOR 0\n LAYER 0\n VERTICES 2000000000\n  X: 1 Z: 2\n");
    ImportLEV(Ctx, L, f.Lev, 1);
    // The texture table swallowed the rest of the file, so no sector was read.
    EXPECT_EQ(L.Sectors.Count(), 0);

    LevFiles g("", "SECTOR 0\n LAYER 0\n VERTICES 2000000000\n  X: 1 Z: 2\n\n");
    ImportLEV(Ctx, L, g.Lev, 1);
    ASSERT_EQ(L.Sectors.Count(), 1);
    EXPECT_EQ(L.Sectors[0].Vertices.Count(), 2); // the blank row counts, no more

    // Blank lines count as vertex rows but not as wall rows, so the two at the end here add no
    // walls.
    LevFiles h("", "SECTOR 0\n LAYER 0\n WALLS 2000000000\n  WALL LEFT: 0 RIGHT: 1\n\n\n");
    ImportLEV(Ctx, L, h.Lev, 1);
    EXPECT_EQ(L.Sectors[0].Walls.Count(), 1);
}

TEST_F(ImportLev, SectorBlockDefaultsAndEnds) {
    // No ceiling altitude, no textures, no layer: a comment-only line ends the block.
    LevFiles f("", "SECTOR 0\n NAME x\n# end\n FLAGS 1024\n AMBIENT 3\n");
    ImportLEV(Ctx, L, f.Lev, 1);
    ASSERT_EQ(L.Sectors.Count(), 1);
    const TSector& s = L.Sectors[0];
    EXPECT_DOUBLE_EQ(s.CeilingY, 0);
    EXPECT_EQ(s.Layer, 0);
    // A missing texture line gives DEFAULT.PCX, even under setting 1. It is not the same as row
    // -1, which gives an empty name.
    EXPECT_EQ(s.FloorTx.Name, "DEFAULT.PCX");
    EXPECT_EQ(s.CeilingTx.Name, "DEFAULT.PCX");
    // 1024 is 0x400, which would have become 0x10 had the line been read.
    EXPECT_EQ(s.Flags, 0u); // after the block: ignored
    EXPECT_EQ(s.Ambient, 0);
    EXPECT_EQ(Ctx.Logged(), std::vector<std::string>{});
}

TEST_F(ImportLev, BadValuesAreReportedAndReadingGoesOn) {
    LevFiles f("",
               "SECTOR 0\n AMBIENT x1\n FLAGS 12z\n FLOOR ALTITUDE abc\n LAYER 2\n VERTICES 1\n  X: 1 Z: 2\n"
               " WALLS 1\n  WALL LEFT: 0 RIGHT: 0 MID: 0 0 0 TOP: 0 0 0 BOT: 0 0 0 SIGN: -1 0 0 ADJOIN: -1 MIRROR: -1"
               " FLAGS: 1q 0 0 LIGHT: 0\n");
    ImportLEV(Ctx, L, f.Lev, 1);
    const std::string name = f.Lev;
    // The whole log is compared, so the messages must come in file order with nothing between
    // them. LAYER stands after the three bad sector lines and is still read, which shows that none
    // of them ended the block.
    EXPECT_EQ(Ctx.Logged(), (std::vector<std::string>{
                                "Error: Invalid integer at line 5 in file " + name + ": x1",
                                "Error: Invalid dword at line 6 in file " + name + ": 12z",
                                "Error: Conversion error at line 7 in file " + name,
                                "Error: Invalid integer at line 12 in file " + name + ": 1q",
                            }));
    ASSERT_EQ(L.Sectors.Count(), 1);
    EXPECT_EQ(L.Sectors[0].Layer, 2);
    EXPECT_EQ(L.Sectors[0].Flags, 0x4u); // the 12 read before the fault: 0x8 gives 0x4
    // As with the sector flags, the digits before the fault are kept: 1q counts as 1.
    EXPECT_EQ(L.Sectors[0].Walls[0].Flags, 0x1u);
}

TEST_F(ImportLev, FailuresStopOnlyTheirPart) {
    // A bad count stops the LEV part; the O part still runs.
    LevFiles f("", "SECTOR 0\n LAYER 0\n VERTICES many\n  X: 1 Z: 2\n",
               "O 1.1\nOBJECTS 1\nCLASS: SAFE DATA: 0 X: 1 Y: 2 Z: 3 PCH: 0 YAW: 0 ROL: 0 DIFF: 1\n");
    ImportLEV(Ctx, L, f.Lev, 1);
    EXPECT_EQ(Ctx.Logged(), (std::vector<std::string>{"Error: File " + f.Lev +
                                                      ": Error at line 6: 'many' is not a valid integer value"}));
    // The sector whose vertex count failed was already in the list, and it stays there with what
    // had been read.
    EXPECT_EQ(L.Sectors.Count(), 1);
    ASSERT_EQ(L.Objects.Count(), 1);
    // A SAFE object becomes STARTPOS; the SPIRIT in the last case becomes PLAYER.
    EXPECT_EQ(L.Objects[0].Name, "STARTPOS");

    // A bad objects count is reported with the O file's path.
    Ctx.Log.Clear();
    LevFiles g("", "SECTOR 0\n LAYER 0\n", "OBJECTS x\n");
    ImportLEV(Ctx, L, g.Lev, 1);
    EXPECT_EQ(Ctx.Logged(), (std::vector<std::string>{"Error: File " + g.Dir.Path("t.o") +
                                                      ": Error at line 1: 'x' is not a valid integer value"}));

    // No O file: one error naming the ".O" path, and no objects.
    Ctx.Log.Clear();
    LevFiles h("", "SECTOR 0\n LAYER 0\n", nullptr);
    ImportLEV(Ctx, L, h.Lev, 1);
    ASSERT_EQ(Ctx.Log.Lines().size(), 1u);
    // The path is built with an upper-case ".O", yet the t.o that LevFiles writes is found, and
    // errors inside it name it as t.o. Only the path is looked for, so the rest of the message may
    // change.
    EXPECT_NE(Ctx.Logged()[0].find(h.Dir.Path("t.O")), std::string::npos) << Ctx.Logged()[0];
    EXPECT_EQ(L.Sectors.Count(), 1);
    EXPECT_EQ(L.Objects.Count(), 0);

    // A LEV that cannot be opened leaves the level as it was; the O part still runs.
    Ctx.Log.Clear();
    test::TempDir dir;
    dir.Write("gone.o", "OBJECTS 1\nCLASS: SPIRIT DATA: 0 X: 1 Y: 2 Z: 3 PCH: 0 YAW: 0 ROL: 0 DIFF: 1\n");
    ImportLEV(Ctx, L, dir.Path("gone.lev"), 1);
    ASSERT_EQ(Ctx.Log.Lines().size(), 1u);
    EXPECT_NE(Ctx.Logged()[0].find(dir.Path("gone.lev")), std::string::npos) << Ctx.Logged()[0];
    // This sector is left over from the import before. That import also left no objects, so the
    // one found below must come from gone.o.
    EXPECT_EQ(L.Sectors.Count(), 1);
    ASSERT_EQ(L.Objects.Count(), 1);
    EXPECT_EQ(L.Objects[0].Name, "PLAYER");
}
