/*
 * Compares the bytes SaveLVT writes with texts spelled out here, and checks what is left on disk
 * when a save does not finish. MakeSample builds the level that kSampleLvt and kSampleObt
 * describe; one test uses extreme values instead, and another saves and loads a random level in
 * turn. The later tests pass SaveLVT a TFileSteps hook and cut the save at step n for rising n.
 * They then look at the two files before and after the next open: the pair has to be all old or
 * all new, and a journal carries a save across the two renames.
 */
#include "base/errors.h"
#include "base/file_lock.h"
#include "base/format.h"
#include "levelio/lvt.h"
#include "model/level.h"

#include "level_helpers.h"
#include "support/file_size_limit.h"
#include "support/file_steps.h"
#include "support/temp_dir.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <filesystem>
#include <limits>
#include <memory>
#include <random>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

using namespace dw;

namespace {

// The expected texts are kept with bare line feeds, while the writer ends its lines with CR LF.
// Pass text without CR, since one already there would be doubled.
std::string Crlf(const std::string& lf) {
    std::string out;
    for (char c : lf) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// The numbers are cut to a byte, so values outside 0 to 255 would wrap. The list takes over the
// new shade and the returned reference points into it.
TShade& AddShade(TLevel& L, int r, int g, int b, int level, char kind) {
    auto s = std::make_unique<TShade>();
    s->Red = static_cast<std::uint8_t>(r);
    s->Green = static_cast<std::uint8_t>(g);
    s->Blue = static_cast<std::uint8_t>(b);
    s->Level = static_cast<std::uint8_t>(level);
    s->Kind = kind;
    return L.Shades.Add(std::move(s));
}

void AddVertex(TSector& s, double x, double z) {
    auto v = std::make_unique<TVertex>();
    v->X = x;
    v->Z = z;
    s.Vertices.Add(std::move(v));
}

// A small level touching every line form of the writer.
void MakeSample(TLevel& L) {
    // kSampleLvt and kSampleObt below describe this level byte for byte, so a value changed here
    // has to be changed there too.
    L.Clear();
    // The LVT gets this name whole, while the OBT gets just the part after the last separator,
    // HIDEOUT.
    L.LevelName = "C:\\LEVELS\\HIDEOUT";
    AddShade(L, 200, 200, 200, 10, 'L');
    AddShade(L, 0, 0, 255, 30, 'T');

    TSector& s = L.Sectors.Add(L.NewSector());
    s.ID = 0x1A;
    s.Name = "start";
    s.Ambient = 20;
    // Both slope bits are set, so SLOPEDFLOOR and SLOPEDCEILING are both written. The FLAGS line
    // of a sector is signed and shows -1073741824, whereas the flags of a wall, such as 0x80000001
    // below, come out unsigned as 2147483649.
    s.Flags = 0xC0000000;
    // The -1 entries are written unsigned in the slope lines, as 4294967295.
    s.FloorSlope = {-1, -1, 0};
    s.CeilingSlope = {0, 2, 512.5};
    AddVertex(s, 0, 0);
    AddVertex(s, 10, 0);
    AddVertex(s, 10, -12.5);
    TWall& w1 = s.Walls.Add(L.NewWall());
    w1.ID = 0x20;
    w1.V1 = 0;
    w1.V2 = 1;
    w1.Mid = {"Stone.PCX", 1.5, 0};
    TWall& w2 = s.Walls.Add(L.NewWall());
    w2.ID = 0x21;
    w2.V1 = 1;
    w2.V2 = 2;
    // Names are matched without regard to case and the first spelling is kept. DEFAULT.PCX is row
    // 0 and Stone.PCX row 1, so this wall also gets MID: 1 and the table has no second entry.
    w2.Mid.Name = "STONE.PCX"; // the same texture as Stone.PCX
    w2.Top.Name = "sky.pcx";
    w2.Overlay = {"SIGN.PCX", 0.25, -1};
    w2.Adjoin = 1;
    w2.Mirror = 0;
    w2.Flags = 0x80000001;
    w2.Light = 255;
    TWall& w3 = s.Walls.Add(L.NewWall());
    w3.ID = 0x22;
    w3.V1 = 2;
    w3.V2 = 0;

    TSector& t = L.Sectors.Add(L.NewSector());
    t.ID = 0x30;
    // Matches RANCH from the first sector despite the lower case, so the palette table keeps one
    // entry and this sector gets row 0. OTHER is new to the color maps and becomes row 1.
    t.Palette = "ranch";
    t.ColorMap = "OTHER";
    t.Gravity = -60.5;
    // An empty name is written as row -1 and adds nothing to the texture table.
    t.FloorTx.Name.clear();
    t.FloorOverlay.Name = "GRATE.PCX";
    t.Flags = SF_CEILINGSLOPED;
    t.FloorSlope = {3, 4, 5}; // no flag: not written
    t.Layer = -2;

    TOB& o1 = L.Objects.Add(L.NewObject());
    o1.Name = "PLAYER";
    o1.ID = 0x40;
    o1.Sector = 0;
    o1.X = 5;
    o1.Z = -3.25;
    o1.Yaw = 90;
    TOB& o2 = L.Objects.Add(L.NewObject());
    // No sector is set for this object, and it is written as SECTOR: 0. Had it been in the sector
    // at index 0, the text would show that sector's ID, 1A.
    o2.Name = "CRATE";
    o2.ID = 0x41;
    o2.Flags1 = 0xFFFFFFFF;
}

// Table rows count from 0 in order of first use, while shades count from 1. Numbers have two
// decimals except GRAVITY, which is written as -60 or -60.5. The second sector has an empty name,
// so its NAME line ends in a blank; an editor that strips trailing blanks would break the
// comparison.
const char* kSampleLvt = R"(LVT 1.1

#This file was created by Dustwork Version 1.0 beta 3

LEVELNAME C:\LEVELS\HIDEOUT
VERSION 1535.022197
PALETTES 1
 PALETTE: RANCH
CMAPS 2
 CMAP: RANCH
 CMAP: OTHER
MUSIC NULL
PARALLAX 1024.00 1024.00
LIGHT SOURCE 0.0 0.0 0.0 0.0
SHADES 2
 SHADE: 1 200 200 200 10 L
 SHADE: 2 0 0 255 30 T

TEXTURES 5
 TEXTURE: DEFAULT.PCX
 TEXTURE: Stone.PCX
 TEXTURE: sky.pcx
 TEXTURE: SIGN.PCX
 TEXTURE: GRATE.PCX

NUMSECTORS 2

SECTOR 1A # 0
 NAME start
 AMBIENT 20
 PALETTE 0
 CMAP 0
 FRICTION 1.00
 GRAVITY -60
 ELASTICITY 0.30
 VELOCITY 0.00 0.00 0.00
 VADJOIN -1
 FLOOR SOUND NULL
 FLOOR Y 0.00 0 0.00 0.00 0.00
 CEILING Y 8.00 0 0.00 0.00 0.00
 F_OVERLAY -1 0.00 0.00 0.00
 C_OVERLAY -1 0.00 0.00 0.00
 FLOOR OFFSETS 0
 FLAGS -1073741824 0
 SLOPEDFLOOR 4294967295 4294967295 0.00
 SLOPEDCEILING 0 2 512.50
 LAYER 1

 VERTICES 3
  X: 0.00 Z: 0.00
  X: 10.00 Z: 0.00
  X: 10.00 Z: -12.50

 WALLS 3
  WALL: 20 V1: 0 V2: 1 MID: 1 1.50 0.00 TOP: 0 0.00 0.00 BOT: 0 0.00 0.00 OVERLAY: -1 0.00 0.00 ADJOIN: -1 MIRROR: -1 DADJOIN: -1 DMIRROR: -1 FLAGS: 0 0 LIGHT: 0
  WALL: 21 V1: 1 V2: 2 MID: 1 0.00 0.00 TOP: 2 0.00 0.00 BOT: 0 0.00 0.00 OVERLAY: 3 0.25 -1.00 ADJOIN: 1 MIRROR: 0 DADJOIN: -1 DMIRROR: -1 FLAGS: 2147483649 0 LIGHT: 255
  WALL: 22 V1: 2 V2: 0 MID: 0 0.00 0.00 TOP: 0 0.00 0.00 BOT: 0 0.00 0.00 OVERLAY: -1 0.00 0.00 ADJOIN: -1 MIRROR: -1 DADJOIN: -1 DMIRROR: -1 FLAGS: 0 0 LIGHT: 0

SECTOR 30 # 1
 NAME 
 AMBIENT 0
 PALETTE 0
 CMAP 1
 FRICTION 1.00
 GRAVITY -60.5
 ELASTICITY 0.30
 VELOCITY 0.00 0.00 0.00
 VADJOIN -1
 FLOOR SOUND NULL
 FLOOR Y 0.00 -1 0.00 0.00 0.00
 CEILING Y 8.00 0 0.00 0.00 0.00
 F_OVERLAY 4 0.00 0.00 0.00
 C_OVERLAY -1 0.00 0.00 0.00
 FLOOR OFFSETS 0
 FLAGS -2147483648 0
 SLOPEDCEILING 4294967295 4294967295 0.00
 LAYER -2

 VERTICES 0

 WALLS 0

)";

// SECTOR: is the ID in hexadecimal and not the index, so PLAYER in sector 0 shows 1A. The second
// flags value, 4026531840 or 0xF0000000, is not set in MakeSample and comes with the new object.
const char* kSampleObt = R"(OBT 1.0

#This file was created by Dustwork Version 1.0 beta 3

LEVELNAME HIDEOUT

OBJECTS 2
 NAME: PLAYER ID: 40 SECTOR: 1A X: 5.00 Y: 0.00 Z: -3.25 PCH: 0.00 YAW: 90.00 ROL: 0.00 FLAGS: 0 4026531840
 NAME: CRATE ID: 41 SECTOR: 0 X: 0.00 Y: 0.00 Z: 0.00 PCH: 0.00 YAW: 0.00 ROL: 0.00 FLAGS: 4294967295 4026531840
)";

} // namespace

TEST(SaveLVT, WritesTheExactLayout) {
    test::TestContext ctx;
    test::TempDir dir;
    TLevel L;
    MakeSample(L);
    SaveLVT(ctx.Progress, L, dir.Path("hideout.lvt"));
    EXPECT_EQ(test::TempDir::Read(dir.Path("hideout.lvt")), Crlf(kSampleLvt));
    EXPECT_EQ(test::TempDir::Read(dir.Path("hideout.obt")), Crlf(kSampleObt));
    // Only the two files: no temporary file stays behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Dir()), {}), 2);
}

TEST(SaveLVT, NumbersIgnoreTheProcessLocale) {
    test::TestContext ctx;
    test::TempDir dir;
    TLevel L;
    MakeSample(L);
    // The pointer from setlocale may be overwritten by a later call, so the name is copied first.
    // The locale is put back before the check and the skip, so neither way out leaves the
    // following tests with a decimal comma.
    std::string saved = std::setlocale(LC_ALL, nullptr);
    bool comma = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    SaveLVT(ctx.Progress, L, dir.Path("hideout.lvt"));
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(test::TempDir::Read(dir.Path("hideout.lvt")), Crlf(kSampleLvt));
    // The comparison has run by now even without the German locale, but then it says nothing about
    // the comma, so the test is marked as skipped.
    if (!comma) GTEST_SKIP() << "no comma locale installed (scripts/deps makes de_DE.UTF-8)";
}

TEST(SaveLVT, EmptyLevel) {
    test::TestContext ctx;
    test::TempDir dir;
    TLevel L;
    L.Clear();
    L.LevelName = "EMPTY";
    SaveLVT(ctx.Progress, L, dir.Path("e.lvt"));
    std::string lvt = test::TempDir::Read(dir.Path("e.lvt"));
    // Without sectors no palette, color map or texture is in use, but the count lines still have
    // to appear with 0. The searched pieces span several lines, which also fixes the order of the
    // lines and the blank ones between them.
    for (const char* line :
         {"\r\nPALETTES 0\r\nCMAPS 0\r\n", "\r\nSHADES 0\r\n\r\nTEXTURES 0\r\n\r\nNUMSECTORS 0\r\n\r\n"})
        EXPECT_NE(lvt.find(line), std::string::npos) << line;
    EXPECT_TRUE(lvt.ends_with("\r\nNUMSECTORS 0\r\n\r\n"));
    EXPECT_TRUE(test::TempDir::Read(dir.Path("e.obt")).ends_with("\r\nLEVELNAME EMPTY\r\n\r\nOBJECTS 0\r\n"));
}

// Every number at its longest form and names longer than the writer's buffer come out whole,
// in their places, however the text is cut into the writes.
TEST(SaveLVT, TheLongestValuesAndNamesComeOutWhole) {
    test::TestContext ctx;
    test::TempDir dir;
    TLevel L;
    L.Clear();
    const double big = -std::numeric_limits<double>::max();
    const std::string M = FmtFixed(big), I = "-2147483648", name(600000, 'n'), texture(300000, 't');
    // A sign, 309 digits, a point and two decimals make 313 characters. The check makes sure that
    // the rest of the test works with that length.
    ASSERT_EQ(M.size(), 313u);
    L.LevelName = "x:" + name;
    L.ParallaxX = L.ParallaxY = big;
    TSector& s = L.Sectors.Add(L.NewSector());
    s.ID = 0xFFFFFFFF;
    s.Name = name;
    s.FloorSound = name;
    // Gravity is not written with two decimals, so the expected text below holds
    // -1.79769313486232e+308 for it where the other fields have M.
    s.Gravity = big;
    for (double* v :
         {&s.Friction, &s.Elasticity, &s.VelocityX, &s.VelocityY, &s.VelocityZ, &s.FloorY, &s.CeilingY, &s.FloorAngle,
          &s.CeilingAngle, &s.FloorOverlayAngle, &s.CeilingOverlayAngle, &s.FloorSlope.Angle, &s.CeilingSlope.Angle})
        *v = big;
    // The four share one name, so the table holds it once, as row 0. W.PCX of the walls becomes
    // row 1.
    for (TTexture* t : {&s.FloorTx, &s.CeilingTx, &s.FloorOverlay, &s.CeilingOverlay}) *t = {texture, big, big};
    // With all bits set both slope lines are written, and the signed FLAGS line shows -1.
    s.Flags = 0xFFFFFFFF;
    s.VAdjoin = s.Layer = std::numeric_limits<std::int32_t>::min();
    // Eight numbers of 313 characters in each of 2000 walls come to about five million characters,
    // so the rows alone are much longer than any of the names.
    for (int k = 0; k < 2000; ++k) {
        AddVertex(s, big, big);
        TWall& w = s.Walls.Add(L.NewWall());
        w.ID = 0xFFFFFFFF;
        w.V1 = w.V2 = w.Adjoin = w.Mirror = w.DAdjoin = w.DMirror = std::numeric_limits<std::int32_t>::min();
        for (TTexture* t : {&w.Mid, &w.Top, &w.Bot, &w.Overlay}) *t = {"W.PCX", big, big};
        w.Flags = 0xFFFFFFFF;
        w.Light = 255;
    }
    TOB& o = L.Objects.Add(L.NewObject());
    o.Name = name;
    o.ID = 0xFFFFFFFF;
    o.X = o.Y = o.Z = o.Pch = o.Yaw = o.Rol = big;
    SaveLVT(ctx.Progress, L, dir.Path("long.lvt"));

    const std::string lvt = test::TempDir::Read(dir.Path("long.lvt"));
    // Goes on after the end of each match, so matches do not overlap. A pattern that starts and
    // ends with CR LF takes the line end its neighbour needs: of 2000 equal rows it finds the
    // first, third, fifth and so on, 1000 in all.
    auto count = [&lvt](const std::string& line) {
        std::size_t n = 0;
        for (std::size_t at = lvt.find(line); at != std::string::npos; at = lvt.find(line, at + line.size())) ++n;
        return n;
    };
    const std::string vertex = "\r\n  X: " + M + " Z: " + M + "\r\n";
    const std::string wall = "\r\n  WALL: FFFFFFFF V1: " + I + " V2: " + I + " MID: 1 " + M + " " + M + " TOP: 1 " + M +
                             " " + M + " BOT: 1 " + M + " " + M + " OVERLAY: 1 " + M + " " + M + " ADJOIN: " + I +
                             " MIRROR: " + I + " DADJOIN: " + I + " DMIRROR: " + I +
                             " FLAGS: 4294967295 0 LIGHT: 255\r\n";
    EXPECT_EQ(count(vertex), 1000u) << "every other one: a match takes the line end the next one starts with";
    EXPECT_EQ(count(wall), 1000u);
    const std::string head =
        "\r\nSECTOR FFFFFFFF # 0\r\n NAME " + name + "\r\n AMBIENT 0\r\n PALETTE 0\r\n CMAP 0\r\n FRICTION " + M +
        "\r\n GRAVITY -1.79769313486232e+308\r\n ELASTICITY " + M + "\r\n VELOCITY " + M + " " + M + " " + M +
        "\r\n VADJOIN " + I + "\r\n FLOOR SOUND " + name + "\r\n FLOOR Y " + M + " 0 " + M + " " + M + " " + M +
        "\r\n CEILING Y " + M + " 0 " + M + " " + M + " " + M + "\r\n F_OVERLAY 0 " + M + " " + M + " " + M +
        "\r\n C_OVERLAY 0 " + M + " " + M + " " + M +
        "\r\n FLOOR OFFSETS 0\r\n FLAGS -1 0\r\n SLOPEDFLOOR 4294967295 4294967295 " + M +
        "\r\n SLOPEDCEILING 4294967295 4294967295 " + M + "\r\n LAYER " + I + "\r\n\r\n VERTICES 2000\r\n";
    EXPECT_EQ(count(head), 1u);
    EXPECT_EQ(count("\r\n TEXTURE: " + texture + "\r\n"), 1u);
    EXPECT_EQ(count("\r\nLEVELNAME x:" + name + "\r\n"), 1u);
    EXPECT_EQ(count("\r\nPARALLAX " + M + " " + M + "\r\n"), 1u);
    // The count above skips every second row, the last among them, so the end of the file is
    // checked here. substr(2) drops the leading CR LF of the pattern.
    EXPECT_TRUE(lvt.ends_with(wall.substr(2) + "\r\n"));
    // The "x:" is gone from LEVELNAME, so a colon ends the path part just as a backslash does in
    // the sample. The object has no sector and shows 0, though the level has one.
    EXPECT_EQ(test::TempDir::Read(dir.Path("long.obt")),
              "OBT 1.0\r\n\r\n#This file was created by Dustwork Version 1.0 beta 3\r\n\r\nLEVELNAME " + name +
                  "\r\n\r\nOBJECTS 1\r\n NAME: " + name + " ID: FFFFFFFF SECTOR: 0 X: " + M + " Y: " + M + " Z: " + M +
                  " PCH: " + M + " YAW: " + M + " ROL: " + M + " FLAGS: 0 4026531840\r\n");
}

TEST(SaveLVT, FailureLeavesTheOldFilesAsTheyWere) {
    test::TestContext ctx;
    test::TempDir dir;
    const std::string lvt = dir.Write("l.lvt", "old level"), obt = dir.Write("l.obt", "old objects");
    TLevel L;
    MakeSample(L);

    // The sample has sectors 0 and 1, so there is no ID to write for 5. The fault is in the object
    // part alone, yet the LVT must not be replaced either, or the two files would no longer belong
    // together.
    L.Objects[1].Sector = 5; // no such sector
    try {
        SaveLVT(ctx.Progress, L, lvt);
        ADD_FAILURE() << "no error";
    } catch (const EListError& e) {
        EXPECT_STREQ(e.what(), "Sector index is out of bounds: 5");
    }
    EXPECT_EQ(test::TempDir::Read(lvt), "old level");
    EXPECT_EQ(test::TempDir::Read(obt), "old objects");

    // The OBT cannot be written (its temporary name is taken by a directory): neither file
    // is replaced, and nothing is left behind.
    L.Objects[1].Sector = -1;
    std::filesystem::create_directory(obt + ".tmp");
    EXPECT_THROW(SaveLVT(ctx.Progress, L, lvt), EInOutError);
    EXPECT_EQ(test::TempDir::Read(lvt), "old level");
    EXPECT_EQ(test::TempDir::Read(obt), "old objects");
    EXPECT_FALSE(std::filesystem::exists(lvt + ".tmp"));
    std::filesystem::remove(obt + ".tmp");

    // The disk fills up while the LVT is written: a file size limit stands in for it.
    {
        // The sample LVT is longer than 1000 bytes, so the write breaks off partway. The limit
        // sits in a block of its own because the last save of this test has to write the whole
        // file.
        test::TFileSizeLimit full(1000);
        EXPECT_THROW(SaveLVT(ctx.Progress, L, lvt), EInOutError);
    }
    EXPECT_EQ(test::TempDir::Read(lvt), "old level");
    EXPECT_EQ(test::TempDir::Read(obt), "old objects");
    EXPECT_FALSE(std::filesystem::exists(lvt + ".tmp"));

    // With the causes gone the same level saves in full, so the failed tries left nothing that
    // stands in the way of a later one.
    SaveLVT(ctx.Progress, L, lvt);
    EXPECT_EQ(test::TempDir::Read(lvt), Crlf(kSampleLvt));
}

TEST(SaveLVT, ExistingObtInAnotherLetterCaseIsReplaced) {
    test::TestContext ctx;
    test::TempDir dir;
    dir.Write("L.OBT", "old objects");
    TLevel L;
    MakeSample(L);
    SaveLVT(ctx.Progress, L, dir.Path("L.lvt"));
    // The new content has to go into the file already there under its own spelling. Where names
    // are case-sensitive, a plain l.obt path would give a second file and leave the old objects
    // beside it.
    EXPECT_EQ(test::TempDir::Read(dir.Path("L.OBT")), Crlf(kSampleObt));
    EXPECT_FALSE(std::filesystem::exists(dir.Path("L.obt")));
}

TEST(SaveLVT, ReadsBackEqualAndResavesIdentically) {
    test::TestContext ctx;
    test::TempDir dir;
    TLevel L;
    MakeSample(L);
    // Values that the two-decimal forms round, names with blanks, all flag bits.
    std::mt19937 rnd(7);
    std::uniform_real_distribution<double> coord(-5000, 5000);
    for (int i = 0; i < 20; ++i) {
        TSector& s = L.Sectors.Add(L.NewSector());
        s.Name = i % 3 ? "room" + std::to_string(i) : "two words";
        s.Palette = i % 2 ? "Desert" : "RANCH";
        s.ColorMap = "DESERT";
        s.Ambient = static_cast<std::uint8_t>(i * 13);
        s.Gravity = coord(rnd);
        s.Friction = coord(rnd);
        s.FloorY = coord(rnd);
        s.CeilingY = coord(rnd);
        // The two spellings share a table row, so after reading all these floors carry the one
        // that came first, FLOOR.PCX from i = 0. The comparison with what was read has to allow
        // for that.
        s.FloorTx = {i % 4 ? "floor.pcx" : "FLOOR.PCX", coord(rnd), coord(rnd)};
        s.CeilingOverlay = {i % 5 ? "" : "lamp.pcx", 0.125, -0.375};
        s.Flags = static_cast<std::uint32_t>(rnd());
        s.FloorSlope = {static_cast<std::int32_t>(i) - 1, i % 7, coord(rnd)};
        s.CeilingSlope = {-1, -1, coord(rnd)};
        s.VAdjoin = i % 3 - 1;
        s.Layer = i % 9 - 4;
        for (int k = 0; k < 4; ++k) {
            AddVertex(s, coord(rnd), coord(rnd));
            TWall& w = s.Walls.Add(L.NewWall());
            w.V1 = k;
            w.V2 = (k + 1) % 4;
            w.Mid = {"wall" + std::to_string(k % 3) + ".pcx", coord(rnd), coord(rnd)};
            w.Adjoin = k % 2 ? i : -1;
            w.Mirror = k % 2 ? 3 - k : -1;
            w.Flags = static_cast<std::uint32_t>(rnd());
            w.Light = static_cast<std::uint8_t>(rnd());
        }
    }
    for (int i = 0; i < 10; ++i) {
        TOB& o = L.Objects.Add(L.NewObject());
        o.Name = "OBJ" + std::to_string(i);
        // Gives -1 to 2, so some objects have no sector and the others are in the first three.
        o.Sector = i % 4 - 1;
        o.X = coord(rnd);
        o.Yaw = coord(rnd);
        o.Flags1 = static_cast<std::uint32_t>(rnd());
    }
    const std::string first = dir.Path("a.lvt"), second = dir.Path("b.lvt"), third = dir.Path("c.lvt");
    SaveLVT(ctx.Progress, L, first);
    // Clears what the save may have logged, so the check after the load sees messages of the load
    // alone.
    ctx.Log.Clear();
    TLevel back;
    LoadLVT(ctx, back, first);
    EXPECT_TRUE(ctx.Logged().empty());
    test::ExpectReadsBackAs(L, back);
    // Saving what was read gives a file that reads and saves to the same bytes.
    SaveLVT(ctx.Progress, back, second);
    TLevel again;
    LoadLVT(ctx, again, second);
    SaveLVT(ctx.Progress, again, third);
    // For the LVT, equal bytes are asked from the second save on, when the values have been
    // through the text once. The OBT has to be the same from the first save.
    EXPECT_TRUE(test::TempDir::Read(second) == test::TempDir::Read(third));
    EXPECT_TRUE(test::TempDir::Read(dir.Path("b.obt")) == test::TempDir::Read(dir.Path("c.obt")));
    EXPECT_TRUE(test::TempDir::Read(dir.Path("a.obt")) == test::TempDir::Read(dir.Path("b.obt")));
}

namespace {

using TPair = std::pair<std::string, std::string>;

// Takes the path of the LVT and derives that of the OBT from it, so the two results are always
// from the same save target.
TPair ReadPair(const std::string& lvt) {
    return {test::TempDir::Read(lvt), test::TempDir::Read(ChangeFileExt(lvt, ".obt"))};
}

} // namespace

// What a power cut needs, which a kill cannot show: each name lands only once what it stands
// for is on the disk, the pair's contents before the journal, the journal before the renames,
// the renames before the journal goes.
TEST(SaveLVT, EachNameLandsOnlyOnceWhatItNeedsIsOnTheDisk) {
    struct TRecorder : TFileSteps {
        std::vector<std::string> Seen;
        // Called ahead of a step, so the order of the entries is the order of the steps. The
        // directory is left out of the entry because it is a temporary one and the texts looked up
        // below are fixed.
        void Before(const char* step, const std::string& path) override {
            Seen.push_back(std::string(step) + " " + ExtractFileName(path));
        }
        // Gives the position of the first matching entry. If there is none, the test is marked as
        // failed and the size of Seen comes back, a position behind all real ones.
        std::size_t At(const std::string& what) const {
            auto it = std::find(Seen.begin(), Seen.end(), what);
            EXPECT_NE(it, Seen.end()) << what;
            return static_cast<std::size_t>(it - Seen.begin());
        }
    } steps;
    test::TestContext ctx;
    test::TempDir dir;
    TLevel L;
    MakeSample(L);
    SaveLVT(ctx.Progress, L, dir.Path("l.lvt"), &steps);
    const std::size_t journalIn = steps.At("rename l.lvt.journal"), lvtIn = steps.At("rename l.lvt"),
                      obtIn = steps.At("rename l.obt"), journalOut = steps.At("remove journal l.lvt.journal");
    EXPECT_LT(steps.At("fsync l.lvt.tmp"), journalIn);
    EXPECT_LT(steps.At("fsync l.obt.tmp"), journalIn);
    EXPECT_LT(steps.At("fsync directory l.lvt.journal"), lvtIn);
    EXPECT_LT(journalIn, lvtIn);
    EXPECT_LT(lvtIn, obtIn);
    // This entry is recorded under the LVT's name but serves both renames, since the two files are
    // in one directory. It therefore has to come after the second rename.
    const std::size_t pairSynced = steps.At("fsync directory l.lvt");
    EXPECT_LT(obtIn, pairSynced);
    EXPECT_LT(pairSynced, journalOut);
    // Nothing may follow the removal of the journal: once it is gone, the next open has no record
    // from which to finish the rest.
    EXPECT_EQ(journalOut + 1, steps.Seen.size());
}

TEST(SaveLVT, AKillAtAnyStepLeavesTheOldPairOrTheNextOpenMakesItTheNewOne) {
    test::TestContext ctx;
    TLevel L;
    MakeSample(L);
    const TPair oldPair{"old level", "old objects"}, newPair{Crlf(kSampleLvt), Crlf(kSampleObt)};
    int mixedBeforeOpen = 0;
    // n is the step at which the save is cut. It rises until a save runs through, so steps added
    // to the writer are covered without a change here. Each round gets a fresh directory with the
    // old pair.
    for (int n = 0;; ++n) {
        test::TempDir dir;
        const std::string lvt = dir.Write("l.lvt", oldPair.first);
        dir.Write("l.obt", oldPair.second);
        bool killed = test::KilledAt(n, [&](TFileSteps& s) { SaveLVT(ctx.Progress, L, lvt, &s); });
        // Has to be read before LoadLVT, which finishes a cut save and so changes the files.
        TPair before = ReadPair(lvt);
        if (before != oldPair && before != newPair) ++mixedBeforeOpen;

        test::TestContext reader;
        TLevel read;
        LoadLVT(reader, read, lvt);
        TPair after = ReadPair(lvt);
        // A mixed pair is a new LVT with an old OBT, because the LVT is renamed first. The open
        // then has to say in the log that it finished the save, since it changed files the user
        // only meant to read.
        if (before != oldPair && before != newPair) {
            auto logged = reader.Logged();
            EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), [](const std::string& m) {
                return m.find("finished a save that was cut off") != std::string::npos;
            })) << n;
        }
        EXPECT_TRUE(after == oldPair || after == newPair) << "killed at step " << n;
        EXPECT_FALSE(std::filesystem::exists(LevelJournalPath(lvt))) << n;
        if (!killed) {
            EXPECT_EQ(after, newPair);
            break;
        }
    }
    // The kill between the two renames happened, and only the journal mended it.
    EXPECT_GE(mixedBeforeOpen, 1);
}

TEST(SaveLVT, AFailedStepLeavesTheOldPairOrTheNewOneAndNoTemporary) {
    test::TestContext ctx;
    TLevel L;
    MakeSample(L);
    const TPair oldPair{"old level", "old objects"}, newPair{Crlf(kSampleLvt), Crlf(kSampleObt)};
    // The counterpart of the kill test: here the save itself lives on after step n fails and gets
    // the chance to tidy up.
    for (int n = 0;; ++n) {
        test::TempDir dir;
        const std::string lvt = dir.Write("l.lvt", oldPair.first);
        dir.Write("l.obt", oldPair.second);
        bool failed = test::FailedAt(n, [&](TFileSteps& s) { SaveLVT(ctx.Progress, L, lvt, &s); });
        // A failure after the journal is finished by the next save or open, as a kill is.
        RollLevelJournalForward(lvt);
        TPair now = ReadPair(lvt);
        EXPECT_TRUE(now == oldPair || now == newPair) << "failed at step " << n;
        // Just the two names may be left, so neither a temporary nor a journal remains after the
        // roll forward.
        EXPECT_EQ(dir.Names(), (std::vector<std::string>{"l.lvt", "l.obt"})) << n;
        if (!failed) break;
    }
}

// A read-modify-write under the caller's lock: a save cut between its renames is finished by the
// read without a second lock on the file (which would wait for itself), the save needs that very
// lock and refuses another one without writing.
TEST(SaveLVT, UnderTheCallersLockTheReadFinishesACutSaveAndTheSaveNeedsThatLock) {
    test::TestContext ctx;
    TLevel L;
    MakeSample(L);
    // Held by pointer so that the directory of the last try outlives the loop that made it.
    std::unique_ptr<test::TempDir> cut;
    std::string lvt;
    // Raises n until the LVT on disk is no longer the old one. The first such n lies right behind
    // the rename of the LVT, so the OBT is still old, which is asserted below. !cut is tested
    // first because lvt has no path before the first pass.
    for (int n = 0; !cut || ReadPair(lvt).first == "old level"; ++n) {
        cut = std::make_unique<test::TempDir>();
        lvt = cut->Write("l.lvt", "old level");
        cut->Write("l.obt", "old objects");
        ASSERT_TRUE(test::KilledAt(n, [&](TFileSteps& s) { SaveLVT(ctx.Progress, L, lvt, &s); }));
    }
    const test::TempDir& dir = *cut;
    ASSERT_EQ(ReadPair(lvt).second, "old objects") << "cut between the renames";
    ASSERT_TRUE(std::filesystem::exists(LevelJournalPath(lvt)));

    // No one else holds this lock, so a waiting time of zero is enough.
    TFileLock lock(lvt, std::chrono::milliseconds(0));
    TLevel read;
    LoadLVT(ctx, read, lvt, lock);
    EXPECT_EQ(ReadPair(lvt), (TPair{Crlf(kSampleLvt), Crlf(kSampleObt)}));
    EXPECT_EQ(ctx.Log.ErrorCount(), 0u) << "the read waited for its caller's lock";
    EXPECT_EQ(read.Objects.Count(), L.Objects.Count());

    const std::string other = dir.Write("m.lvt", "other level");
    // The lock belongs to l.lvt and the path is m.lvt. The save has to notice the difference
    // before it writes, as the unchanged content shows.
    EXPECT_THROW(SaveLVT(ctx.Progress, read, other, lock), EDwError);
    EXPECT_EQ(test::TempDir::Read(other), "other level");
    EXPECT_NO_THROW(SaveLVT(ctx.Progress, read, lvt, lock));
}

// A save killed before its journal leaves the old pair and its half-made temporaries; the next
// open removes them, unless another process is saving the level (it holds the lock) right then.
TEST(SaveLVT, TheTemporariesOfASaveKilledBeforeItsJournalGoWithTheNextOpen) {
    test::TestContext ctx;
    TLevel L;
    MakeSample(L);
    int cuts = 0;
    for (int n = 0;; ++n) {
        test::TempDir dir;
        const std::string lvt = dir.Write("l.lvt", "old level");
        dir.Write("l.obt", "old objects");
        ASSERT_TRUE(test::KilledAt(n, [&](TFileSteps& s) { SaveLVT(ctx.Progress, L, lvt, &s); }));
        // From here on a cut save is finished by the next open and no longer dropped, so the later
        // steps are outside this test.
        if (std::filesystem::exists(LevelJournalPath(lvt))) break;
        if (CutSaveTemporaries(lvt).empty()) continue;
        ++cuts;
        // The pass with the second process has to come first: it must leave the temporaries alone,
        // and the pass without it then removes them. The other way round there would be nothing
        // left to keep.
        for (bool otherSaver : {true, false}) {
            pid_t holder = 0;
            // The pipe tells the parent when the lock is held. Without it the load could run
            // before the child has the lock, and it would then remove the temporaries.
            int ready[2];
            ASSERT_EQ(pipe(ready), 0);
            if (otherSaver && (holder = fork()) == 0) {
                TFileLock held(lvt);
                (void)!write(ready[1], "1", 1);
                // Holds the lock until the parent's SIGKILL. _exit would end the child without the
                // exit handlers of the test program it was forked from.
                pause();
                _exit(0);
            }
            char byte;
            // Has to stand before the TLevel named read, which hides the POSIX function for the
            // rest of the block.
            if (otherSaver) ASSERT_EQ(read(ready[0], &byte, 1), 1);
            test::TestContext reader;
            TLevel read;
            LoadLVT(reader, read, lvt);
            EXPECT_EQ(reader.Log.ErrorCount(), 0u) << n;
            EXPECT_EQ(CutSaveTemporaries(lvt).empty(), !otherSaver) << n;
            EXPECT_EQ(ReadPair(lvt), (TPair{"old level", "old objects"})) << n;
            if (otherSaver) {
                kill(holder, SIGKILL);
                // Waits until the child is really gone, and its lock with it, before the next pass
                // needs the lock to be free.
                waitpid(holder, nullptr, 0);
            }
            close(ready[0]);
            close(ready[1]);
        }
        EXPECT_EQ(dir.Names(), (std::vector<std::string>{"l.lvt", "l.obt"})) << n;
    }
    EXPECT_GE(cuts, 3) << "kills after each temporary's write and fsync";
}
