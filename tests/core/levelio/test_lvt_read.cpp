/*
 * Runs LoadLVT on level texts and compares the filled level, the logged messages and the prompts
 * with what is expected. A fixture covers a plain read, a table of short texts covers damaged
 * input, and further tests cover the OBT and an LVT that has gone. Loaded writes the two texts to
 * a temporary directory, loads them and keeps the outcome, so most tests build one and look inside
 * it. The last test feeds rows in many spellings to both LoadLVT and ScanFormat and requires the
 * same values from both. Line numbers in expected messages count from the start of kHead where a
 * text begins with it.
 */
#include "base/log.h"
#include "base/prompts.h"
#include "levelio/lvt.h"
#include "model/level.h"

#include "level_helpers.h"
#include "support/fake_prompts.h"
#include "support/temp_dir.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace dw;

namespace {

// Loads texts written beside each other as t.lvt and t.obt, with the messages it gives.
struct Loaded {
    // Prompts refers to a part of Ctx, so Ctx has to be declared before it. A copy would still
    // refer to the context of the Loaded it came from, which is why the checks below take their
    // Loaded by reference.
    test::TempDir Dir;
    test::TestContext Ctx;
    test::FakePrompts& Prompts = Ctx.Prompts;
    TLevel L;
    std::string Lvt, Obt;
    std::vector<std::string> Messages;

    // Both files have to be on disk before the load starts. With std::nullopt no OBT is written,
    // yet Obt still holds its path, so a test can look for that path in a message. The default OBT
    // is a header line without objects and adds no message of its own.
    Loaded(const std::string& lvt, const std::optional<std::string>& obt = std::string("OBT 1.0\n")) {
        Lvt = Dir.Write("t.lvt", lvt);
        Obt = Dir.Path("t.obt");
        if (obt) Dir.Write("t.obt", *obt);
        Load(Lvt);
    }
    // May be called again on the same object. The log is emptied first, so Messages holds the
    // lines of the latest load, while L keeps what it had. The test of a level that cannot be
    // opened depends on that.
    void Load(const std::string& path) {
        Ctx.Log.Clear();
        LoadLVT(Ctx, L, path);
        Messages = Ctx.Logged();
    }
};

const std::string kHead = "LVT 1.1\nPALETTES 1\n PALETTE: P.PAL\nCMAPS 1\n CMAP: C.CMP\nTEXTURES 3\n TEXTURE: A.PCX\n"
                          " TEXTURE: B.PCX\n TEXTURE: C.PCX\n";

// mid is the texture row after MID: and tail is the end of the row from ADJOIN: on. TOP: and BOT:
// point at row 0, which is A.PCX under kHead, and OVERLAY: -1 is no texture. A test can drop or
// spoil the last labels by giving its own tail.
std::string Wall(const std::string& mid = "1", const std::string& tail = "ADJOIN: -1 MIRROR: -1 FLAGS: 0 0 LIGHT: 7") {
    return "  WALL: 30 V1: 0 V2: 1 MID: " + mid +
           " 0.00 0.00 TOP: 0 0.00 0.00 BOT: 0 0.00 0.00 OVERLAY: -1 0.00 0.00 " + tail + "\n";
}

} // namespace

TEST(LoadLVT, ReadsAHandMadeLevel) {
    test::TestContext ctx;
    TLevel L;
    LoadLVT(ctx, L, DW_FIXTURES_DIR "/levelio/ranch.lvt");
    // The silence is checked before the values: nothing in the fixture may be reported or asked
    // about, so the numbers below are ones the reader took without complaint.
    EXPECT_TRUE(ctx.Logged().empty());
    EXPECT_TRUE(ctx.Prompts.Asked.empty());

    EXPECT_EQ(L.LevelName, "RANCH");
    EXPECT_EQ(L.Music, "RANCH.MUS");
    EXPECT_EQ(L.ParallaxX, 512.0);
    EXPECT_EQ(L.ParallaxY, 256.5);
    ASSERT_EQ(L.Shades.Count(), 2);
    EXPECT_EQ(L.Shades[1].Red, 255);
    EXPECT_EQ(L.Shades[1].Level, 50);
    EXPECT_EQ(L.Shades[1].Kind, 'T');

    ASSERT_EQ(L.Sectors.Count(), 2);
    const TSector& s = L.Sectors[0];
    // Sector IDs are hexadecimal in the text, so this one is written 1A and is 26 in decimal.
    EXPECT_EQ(s.ID, 0x1Au);
    EXPECT_EQ(s.Name, "yard");
    EXPECT_EQ(s.Ambient, 31);
    EXPECT_EQ(s.Palette, "NIGHT.PAL");
    EXPECT_EQ(s.ColorMap, "RANCH.CMP");
    EXPECT_EQ(s.Gravity, -60.0);
    EXPECT_EQ(s.VelocityZ, -1.25);
    EXPECT_EQ(s.VAdjoin, -1);
    EXPECT_EQ(s.FloorSound, "STEPDIRT");
    EXPECT_EQ(s.FloorY, -2.0);
    EXPECT_EQ(s.FloorTx.Name, "ROCK.PCX");
    EXPECT_EQ(s.FloorTx.OffsetY, 0.25);
    EXPECT_EQ(s.FloorAngle, 45.0);
    EXPECT_EQ(s.FloorOverlay.Name, "");
    EXPECT_EQ(s.CeilingOverlay.Name, "SIGN.PCX");
    EXPECT_EQ(s.CeilingOverlayAngle, 90.0);
    EXPECT_EQ(s.Flags, 0xC0000000u); // written as -1073741824
    EXPECT_EQ(s.FloorSlope.Sector, -1);
    EXPECT_EQ(s.FloorSlope.Wall, -1);
    EXPECT_EQ(s.CeilingSlope.Wall, 2);
    EXPECT_EQ(s.CeilingSlope.Angle, 1024.0);
    EXPECT_EQ(s.Layer, 2);
    ASSERT_EQ(s.Vertices.Count(), 3);
    EXPECT_EQ(s.Vertices[2].Z, -16.5);
    ASSERT_EQ(s.Walls.Count(), 3);
    EXPECT_EQ(s.Walls[1].ID, 0x21u);
    EXPECT_EQ(s.Walls[1].Top.Name, "SIGN.PCX");
    EXPECT_EQ(s.Walls[1].Overlay.OffsetY, -1.0);
    EXPECT_EQ(s.Walls[1].Adjoin, 1);
    EXPECT_EQ(s.Walls[1].Flags, 0x80000001u);
    EXPECT_EQ(s.Walls[1].Light, 44); // 300 modulo 256
    EXPECT_EQ(s.Walls[2].Adjoin, 0); // no ADJOIN: in the row
    EXPECT_EQ(s.Walls[2].Mirror, 0);

    // A block with few fields: the rest reads as 0 or empty, not as the editor's defaults.
    const TSector& b = L.Sectors[1];
    EXPECT_EQ(b.Name, "barn");
    EXPECT_EQ(b.VAdjoin, 0);
    EXPECT_EQ(b.Palette, "");
    EXPECT_EQ(b.Friction, 0.0);
    EXPECT_EQ(b.CeilingY, 0.0);
    EXPECT_EQ(b.FloorTx.Name, "");
    EXPECT_EQ(b.Flags, 4u);
    EXPECT_EQ(b.Layer, 2); // 1.5 rounds to the even 2

    ASSERT_EQ(L.Objects.Count(), 3);
    EXPECT_EQ(L.Objects[0].Name, "PLAYER");
    EXPECT_EQ(L.Objects[0].Sector, 0);
    EXPECT_EQ(L.Objects[0].Flags2, 0xF0000000u);
    EXPECT_EQ(L.Objects[1].Sector, -1);
    EXPECT_EQ(L.Objects[1].Flags1, 0xFFFFFFFFu);
    EXPECT_EQ(L.Objects[2].Sector, 1);
    EXPECT_EQ(L.Objects[2].Rol, 3.0);
}

TEST(LoadLVT, TolerantReading) {
    // A check is a function of its own, so a failed ASSERT_ inside it leaves that check alone and
    // the loop goes on with the next case.
    struct Case {
        const char* name;
        std::string lvt;
        std::function<void(const Loaded&)> check;
    };
    const std::vector<Case> cases = {
        {"a comment line ends the sector block",
         kHead + "NUMSECTORS 1\nSECTOR 5\n NAME a\n# note\n AMBIENT 7\n LAYER 3\n",
         [](const Loaded& t) {
             // The block is over at "# note", so AMBIENT 7 and LAYER 3 belong to no sector and
             // both fields stay 0. The sector itself, named before that line, is kept.
             ASSERT_EQ(t.L.Sectors.Count(), 1);
             EXPECT_EQ(t.L.Sectors[0].Name, "a");
             EXPECT_EQ(t.L.Sectors[0].Ambient, 0);
             EXPECT_EQ(t.L.Sectors[0].Layer, 0);
         }},
        {"blank rows of a counted table still count",
         kHead + "NUMSECTORS 1\nSECTOR 5\n LAYER 1\n VERTICES 3\n  X: 1.00 Z: 2.00\n  X: 3.00 Z: 4.00\n\n WALLS 0\n",
         [](const Loaded& t) {
             // VERTICES 3 takes the next three lines whatever they hold: two points and the blank
             // line, which becomes a vertex at 0, 0. Skipping the blank line would make WALLS 0
             // the third row.
             ASSERT_EQ(t.L.Sectors[0].Vertices.Count(), 3);
             EXPECT_EQ(t.L.Sectors[0].Vertices[2].X, 0.0);
             EXPECT_EQ(t.L.Sectors[0].Vertices[2].Z, 0.0);
             EXPECT_TRUE(t.Messages.empty());
         }},
        {"a count past the end of the file stops at the end and says so",
         kHead + "NUMSECTORS 1\nSECTOR 5\n LAYER 1\n VERTICES 2000000000\n  X: 1.00 Z: 2.00\n",
         [](const Loaded& t) {
             // The vertex read before the end is kept, so the list holds the 1 row found and not
             // the number announced. The message carries both figures.
             EXPECT_EQ(t.L.Sectors[0].Vertices.Count(), 1);
             EXPECT_EQ(t.Messages,
                       std::vector<std::string>{"Error: File " + t.Lvt +
                                                " ends inside the vertices of sector 0: 1 of 2000000000 read"});
         }},
        {"a sector table cut before its count", kHead + "NUMSECTORS 3\nSECTOR 5\n LAYER 1\n VERTICES 0\n WALLS 0\n",
         [](const Loaded& t) {
             EXPECT_EQ(t.L.Sectors.Count(), 1);
             EXPECT_EQ(t.Messages,
                       std::vector<std::string>{"Error: File " + t.Lvt + " ends inside the sectors: 1 of 3 read"});
         }},
        {"more sector blocks than announced",
         kHead +
             "NUMSECTORS 2\nSECTOR 1\n LAYER 1\n VERTICES 1\n X: 1 Z: 1\nSECTOR 2\n LAYER 1\nSECTOR 3\n NAME third\n"
             " LAYER 1\n VERTICES 1\n X: 1 Z: 1\n WALLS 1\n" +
             Wall(),
         [](const Loaded& t) {
             // NUMSECTORS 2 does not keep the third block out: its head is read, as the name
             // shows, but its VERTICES 1 and WALLS 1 bring nothing in. Sector 0 has the same
             // vertex table within the announced count, and there it is read.
             ASSERT_EQ(t.L.Sectors.Count(), 3);
             EXPECT_EQ(t.L.Sectors[0].Vertices.Count(), 1);
             EXPECT_EQ(t.L.Sectors[2].Name, "third");
             EXPECT_EQ(t.L.Sectors[2].Vertices.Count(), 0);
             EXPECT_EQ(t.L.Sectors[2].Walls.Count(), 0);
         }},
        {"a texture row equal to the table size stops the level part",
         kHead + "NUMSECTORS 2\nSECTOR 1\n LAYER 1\n WALLS 2\n" + Wall("0") + Wall("3") + "SECTOR 2\n LAYER 1\n",
         [](const Loaded& t) {
             // Wall("0") is accepted and Wall("3") is one past the last row, 2. The first sector
             // therefore keeps one wall and SECTOR 2 is not reached. The error is both logged and
             // shown as a prompt.
             ASSERT_EQ(t.L.Sectors.Count(), 1);
             EXPECT_EQ(t.L.Sectors[0].Walls.Count(), 1);
             EXPECT_EQ(t.Messages, std::vector<std::string>{"Error: List index out of bounds"});
             ASSERT_EQ(t.Prompts.Asked.size(), 1u);
             EXPECT_EQ(t.Prompts.Asked[0].Caption, "Error");
             EXPECT_EQ(t.L.Objects.Count(), 1); // the objects are still read
         }},
        {"a texture row outside the table in a sector's head leaves that sector out",
         kHead + "NUMSECTORS 2\nSECTOR 1\n LAYER 1\nSECTOR 2\n FLOOR Y 1.00 7 0.00 0.00 0.00\n LAYER 1\n",
         [](const Loaded& t) {
             // Here row 7 is in the head of the second sector, and that sector is absent
             // altogether. In the case above the failing row was a wall and its sector stayed.
             // Together they fix the order: a sector joins the level after its head and before its
             // tables.
             ASSERT_EQ(t.L.Sectors.Count(), 1);
             EXPECT_EQ(t.L.Sectors[0].ID, 1u);
             EXPECT_EQ(t.Messages, std::vector<std::string>{"Error: List index out of bounds"});
         }},
        {"texture row -1 is no texture",
         kHead + "NUMSECTORS 1\nSECTOR 1\n FLOOR Y 1.00 -1 0.00 0.00 0.00\n LAYER 1\n WALLS 1\n" + Wall("-1"),
         [](const Loaded& t) {
             // -1 gives an empty name and no error, and the other values of the row are still
             // taken, as FloorY shows. Top comes from row 0 in Wall, so the same wall has a
             // texture there.
             EXPECT_EQ(t.L.Sectors[0].FloorTx.Name, "");
             EXPECT_EQ(t.L.Sectors[0].FloorY, 1.0);
             EXPECT_EQ(t.L.Sectors[0].Walls[0].Mid.Name, "");
             EXPECT_EQ(t.L.Sectors[0].Walls[0].Top.Name, "A.PCX");
         }},
        {"a bad count stops the level part and names the line",
         kHead + "NUMSECTORS 2\nSECTOR 1\n LAYER 1\n VERTICES x3\nSECTOR 2\n LAYER 1\n",
         [](const Loaded& t) {
             EXPECT_EQ(t.L.Sectors.Count(), 1);
             EXPECT_EQ(t.Messages, std::vector<std::string>{"Error: File " + t.Lvt +
                                                            ": Error at line 13: 'x3' is not a valid integer value"});
             EXPECT_EQ(t.L.Objects.Count(), 1);
         }},
        {"malformed values are reported and reading goes on",
         kHead +
             "VERSION 1,5\nNUMSECTORS 1\nSECTOR 1\n AMBIENT 1x\n FRICTION abc\n VELOCITY 1 a 2\n FLAGS 12x\n LAYER 4\n"
             " WALLS 1\n" +
             Wall("1", "ADJOIN: z MIRROR: -1 FLAGS: 7y 0 LIGHT: 1"),
         [](const Loaded& t) {
             const std::string f = " in file " + t.Lvt;
             EXPECT_EQ(t.Messages, (std::vector<std::string>{
                                       "Error: Invalid float at line 10" + f + ": 1,5",
                                       "Error: Invalid integer at line 13" + f + ": 1x",
                                       "Error: Invalid float at line 14" + f + ": abc",
                                       "Error: Conversion error at line 15" + f,
                                       "Error: Invalid dword at line 16" + f + ": 12x",
                                       "Error: Conversion error at line 19" + f,
                                       "Error: Invalid dword at line 19" + f + ": 7y",
                                   }));
             // One prompt for each of the seven errors: none of them is merely logged, and none
             // ends the reading.
             EXPECT_EQ(t.Prompts.Asked.size(), 7u);
             ASSERT_EQ(t.L.Sectors.Count(), 1);
             const TSector& s = t.L.Sectors[0];
             EXPECT_EQ(s.Ambient, 1); // the value converted so far
             // In VELOCITY 1 a 2 the middle value fails, but the third is still read into its own
             // field and does not move up.
             EXPECT_EQ(s.VelocityX, 1.0);
             EXPECT_EQ(s.VelocityZ, 2.0);
             EXPECT_EQ(s.Flags, 12u);
             EXPECT_EQ(s.Layer, 4);
             EXPECT_EQ(s.Walls[0].Flags, 7u);
             EXPECT_EQ(s.Walls[0].Light, 1);
         }},
        {"a table row without its label repeats the previous name",
         "TEXTURES 3\n\n TEXTURE: X.PCX\n junk\nNUMSECTORS 1\nSECTOR 1\n LAYER 1\n WALLS 1\n" +
             Wall("0", "FLAGS: 0 0 LIGHT: 0").replace(Wall().find("TOP: 0"), 6, "TOP: 2"),
         [](const Loaded& t) {
             // Row 0 is blank and takes the word TEXTURES left over from the count line, row 1 is
             // X.PCX, and row 2, junk, repeats X.PCX. The replace above looks up "TOP: 0" in a
             // default Wall(); the position fits because the rows "1" and "0" are equally long.
             EXPECT_EQ(t.L.Sectors[0].Walls[0].Mid.Name, "TEXTURES");
             EXPECT_EQ(t.L.Sectors[0].Walls[0].Top.Name, "X.PCX");
         }},
        {"tables before the first sector are ignored with a warning",
         kHead + "NUMSECTORS 1\n VERTICES 1\n  X: 1.00 Z: 2.00\nSECTOR 1\n LAYER 1\n",
         [](const Loaded& t) {
             // The early vertex must not end up in the sector that follows. The message is a
             // warning, and unlike an error it raises no prompt. Its wording after the prefix is
             // left open.
             ASSERT_EQ(t.L.Sectors.Count(), 1);
             EXPECT_EQ(t.L.Sectors[0].Vertices.Count(), 0);
             ASSERT_EQ(t.Messages.size(), 1u);
             EXPECT_EQ(t.Messages[0].rfind("Warning: ", 0), 0u);
             EXPECT_TRUE(t.Prompts.Asked.empty());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share an OBT with one object, so a case that stops inside the LVT can still
        // show that the object part ran.
        Loaded t(c.lvt, "OBT 1.0\nOBJECTS 1\n NAME: X ID: 50 SECTOR: 1\n");
        c.check(t);
    }
}

TEST(LoadLVT, ObjectFile) {
    {
        SCOPED_TRACE("no OBT beside the level");
        Loaded t(kHead + "NUMSECTORS 0\n", std::nullopt);
        EXPECT_EQ(t.L.Objects.Count(), 0);
        // NUMSECTORS 0 is itself a valid level without messages, so the single message is about
        // the OBT. It has to name the path, and the rest of its wording is free.
        ASSERT_EQ(t.Messages.size(), 1u);
        EXPECT_NE(t.Messages[0].find(t.Obt), std::string::npos) << t.Messages[0];
    }
    {
        SCOPED_TRACE("unknown sector IDs, a count past the end (said), labels missing");
        Loaded t(kHead + "NUMSECTORS 1\nSECTOR 1A\n LAYER 1\n",
                 "OBT 1.0\nLEVELNAME X\n\nOBJECTS 2000000000\n NAME: A ID: 50 SECTOR: 99 X: 1.00\n"
                 " NAME: B ID: 51 SECTOR: 1A FLAGS: 3\n\n");
        // Three rows come before the end: A, B and the blank line. SECTOR: 99 matches no sector
        // and gives -1, while 1A is the ID of sector 0. Labels a row lacks leave 0 without a
        // report, since the one message is about the count.
        ASSERT_EQ(t.L.Objects.Count(), 3);
        EXPECT_EQ(t.L.Objects[0].Sector, -1);
        EXPECT_EQ(t.L.Objects[0].X, 1.0);
        EXPECT_EQ(t.L.Objects[1].Sector, 0);
        EXPECT_EQ(t.L.Objects[1].Flags1, 3u);
        EXPECT_EQ(t.L.Objects[1].Flags2, 0u);
        EXPECT_EQ(t.L.Objects[2].ID, 0u); // a blank row is still an object
        EXPECT_EQ(t.Messages,
                  std::vector<std::string>{"Error: File " + t.Obt + " ends inside the objects: 3 of 2000000000 read"});
    }
    {
        SCOPED_TRACE("sectors sharing an ID: an object stands in the first of them, as SectorIndexFromID says");
        Loaded t(kHead +
                     "NUMSECTORS 4\nSECTOR 2\n LAYER 1\nSECTOR 1A\n LAYER 1\nSECTOR 2\n LAYER 1\nSECTOR 1A\n LAYER 1\n",
                 "OBJECTS 3\n NAME: A ID: 50 SECTOR: 1A\n NAME: B ID: 51 SECTOR: 2\n NAME: C ID: 52 SECTOR: 3\n");
        ASSERT_EQ(t.L.Objects.Count(), 3);
        // SECTOR: holds an ID, which the reader turns into an index. The IDs 2, 1A, 2, 1A stand at
        // 0 to 3, so 1A gives 1 and 2 gives 0, the lower index of each pair. ID 3 gives -1
        // although there is a sector at index 3.
        EXPECT_EQ(t.L.Objects[0].Sector, t.L.SectorIndexFromID(0x1A));
        EXPECT_EQ(t.L.Objects[0].Sector, 1);
        EXPECT_EQ(t.L.Objects[1].Sector, 0);
        EXPECT_EQ(t.L.Objects[2].Sector, -1);
    }
    {
        SCOPED_TRACE("a bad count in the OBT keeps the objects read so far");
        Loaded t(kHead, "OBJECTS 1\n NAME: A ID: 50\nOBJECTS many\n");
        // The object of the first table survives the failure of the second OBJECTS line. kHead
        // alone, without NUMSECTORS, adds no message.
        EXPECT_EQ(t.L.Objects.Count(), 1);
        EXPECT_EQ(t.Messages, std::vector<std::string>{"Error: File " + t.Obt +
                                                       ": Error at line 3: 'many' is not a valid integer value"});
    }
}

// The level may be cleared only once its file is open; clearing it earlier would lose the level in
// memory whenever an open fails. The second load runs on the same L with the LVT removed, so what
// it holds afterwards shows which parts ran.
TEST(LoadLVT, ALevelThatCannotBeOpenedIsNotCleared) {
    Loaded t(kHead + "NUMSECTORS 1\nSECTOR 1A\n LAYER 1\n", "OBJECTS 1\n NAME: A ID: 50 SECTOR: 1A\n");
    ASSERT_EQ(t.L.Sectors.Count(), 1);
    std::remove(t.Lvt.c_str());
    t.Load(t.Lvt);
    EXPECT_EQ(t.L.Sectors.Count(), 1);
    EXPECT_EQ(t.L.Objects.Count(), 2); // the OBT part still runs and appends
    ASSERT_EQ(t.Messages.size(), 1u);
    EXPECT_NE(t.Messages[0].find(t.Lvt), std::string::npos);
}

// Rows in the writer's form are read by a quicker way than others: every form must give what
// the general scan of the documented row formats gives, field for field and message for message.
TEST(LoadLVT, RowsOfAnyFormReadAsTheGeneralScanReadsThem) {
    // The reference for walls. IDs are %x, and the first flags value is %s because ValDword
    // converts it after the scan. The scan yields texture rows where the level holds names, so
    // textures repeats the names of kHead in its order.
    const std::string wallFormat = "WALL: %x V1: %d V2: %d MID: %d %f %f TOP: %d %f %f BOT: %d %f %f OVERLAY: %d %f "
                                   "%f ADJOIN: %d MIRROR: %d DADJOIN: %d DMIRROR: %d FLAGS: %s %u LIGHT: %d";
    const char* textures[] = {"A.PCX", "B.PCX", "C.PCX"};
    const std::string canonical = "WALL: 30 V1: 0 V2: 1 MID: 1 2.50 -0.25 TOP: 0 0.00 0.00 BOT: 2 1.00 3.00 OVERLAY: "
                                  "-1 0.00 0.00 ADJOIN: 4 MIRROR: 5 DADJOIN: -1 DMIRROR: -1 FLAGS: 8 0 LIGHT: 7";
    // The first row has the writer's form. The others leave it by tabs and bare decimals, numbers
    // too large for 32 bits, a missing MIRROR:, junk and half-valid numbers, an early end, an
    // empty FLAGS: and labels out of order. Texture rows have to stay between -1 and 2, since the
    // check below uses them as an index into textures.
    const std::vector<std::string> walls = {
        canonical,
        "WALL:\t30  V1:  0\tV2: 1 MID: 1 2.5 -.25 TOP: 0 0 0. BOT: 2 1 3 OVERLAY: -1 0 0 ADJOIN: 4 MIRROR: 5 "
        "DADJOIN: -1 DMIRROR: -1 FLAGS: 8 0 LIGHT: 7",
        "WALL: 123456789 V1: 9999999999 V2: 1 MID: 1 1e2 +1.5 TOP: 0 0.1234567890123456 0 BOT: 2 1 3 OVERLAY: -1 0 0 "
        "ADJOIN: 4 MIRROR: 5 DADJOIN: -1 DMIRROR: -1 FLAGS: 4294967295 4294967295 LIGHT: 300",
        "WALL: 30 V1: 0 V2: 1 MID: 1 2.50 -0.25 TOP: 0 0.00 0.00 BOT: 2 1.00 3.00 OVERLAY: -1 0.00 0.00 ADJOIN: 4 "
        "DADJOIN: -1 DMIRROR: -1 FLAGS: 8 0 LIGHT: 7",
        "WALL: 30 junk V1:0 V2: 1x MID: 1 2.50 -0.25 TOP: 0 0.00 0.00 BOT: 2 1.00 3.00 OVERLAY: -1 0.00 0.00 "
        "ADJOIN: $1F MIRROR: 5 DADJOIN: -1 DMIRROR: -1 FLAGS: 8x 0 LIGHT: 7x",
        "WALL: 30 V1: 0 V2: 1 MID: 1 2.50",
        "WALL: 30 V1: 0 V2: 1 MID: 1 2.50 -0.25 TOP: 0 0.00 0.00 BOT: 2 1.00 3.00 OVERLAY: -1 0.00 0.00 ADJOIN: 4 "
        "MIRROR: 5 DADJOIN: -1 DMIRROR: -1 FLAGS:",
        "V1: 3 WALL: 30 V2: 1 MID: 1 2.50 -0.25 TOP: 0 0.00 0.00 BOT: 2 1.00 3.00 OVERLAY: -1 0.00 0.00 ADJOIN: 4 "
        "MIRROR: 5 DADJOIN: -1 DMIRROR: -1 FLAGS: 8 0 LIGHT: 7",
    };
    for (const std::string& row : walls) {
        SCOPED_TRACE(row);
        Loaded t(kHead + "NUMSECTORS 1\nSECTOR 1\n LAYER 1\n WALLS 1\n  " + row + "\n");
        ASSERT_EQ(t.L.Sectors.Count(), 1);
        ASSERT_EQ(t.L.Sectors[0].Walls.Count(), 1);
        const TWall& w = t.L.Sectors[0].Walls[0];

        TWall e;
        // The expected wall starts from what LoadLVT gives for absent labels: 0 for adjoins and
        // mirrors, and below -1 for texture rows, which means no name. A row that ends after MID:
        // depends on these values.
        e.Adjoin = e.DAdjoin = e.Mirror = e.DMirror = 0;
        std::int32_t rows[4] = {-1, -1, -1, -1}, light = 0;
        // Takes up the second flags number so that the scan gets on to LIGHT:. It is not compared
        // with anything.
        std::uint32_t flags2 = 0;
        std::string flags;
        std::vector<std::string> messages;
        if (!ScanFormat(row, wallFormat,
                        {&e.ID,          &e.V1,          &e.V2,          &rows[0],           &e.Mid.OffsetX,
                         &e.Mid.OffsetY, &rows[1],       &e.Top.OffsetX, &e.Top.OffsetY,     &rows[2],
                         &e.Bot.OffsetX, &e.Bot.OffsetY, &rows[3],       &e.Overlay.OffsetX, &e.Overlay.OffsetY,
                         &e.Adjoin,      &e.Mirror,      &e.DAdjoin,     &e.DMirror,         &flags,
                         &flags2,        &light}))
            messages.push_back("Error: Conversion error at line 14 in file " + t.Lvt);
        bool ok;
        e.Flags = ValDword(flags, ok);
        if (!ok) messages.push_back("Error: Invalid dword at line 14 in file " + t.Lvt + ": " + flags);
        EXPECT_EQ(t.Messages, messages);
        // Equality is exact, without a tolerance. A quicker conversion that differs from the scan
        // in the last bit of 0.1234567890123456 fails here.
        EXPECT_EQ(std::vector<double>({w.Mid.OffsetX, w.Mid.OffsetY, w.Top.OffsetX, w.Top.OffsetY, w.Bot.OffsetX,
                                       w.Bot.OffsetY, w.Overlay.OffsetX, w.Overlay.OffsetY}),
                  std::vector<double>({e.Mid.OffsetX, e.Mid.OffsetY, e.Top.OffsetX, e.Top.OffsetY, e.Bot.OffsetX,
                                       e.Bot.OffsetY, e.Overlay.OffsetX, e.Overlay.OffsetY}));
        // In 64 bits the signed and unsigned fields compare by value. The scanned light is cut to
        // a byte as in the level, so LIGHT: 300 has to give 44.
        EXPECT_EQ(
            std::vector<std::int64_t>({w.ID, w.V1, w.V2, w.Adjoin, w.Mirror, w.DAdjoin, w.DMirror, w.Flags, w.Light}),
            std::vector<std::int64_t>({e.ID, e.V1, e.V2, e.Adjoin, e.Mirror, e.DAdjoin, e.DMirror, e.Flags,
                                       static_cast<std::uint8_t>(light)}));
        const TTexture* tx[] = {&w.Mid, &w.Top, &w.Bot, &w.Overlay};
        for (int k = 0; k < 4; ++k) EXPECT_EQ(tx[k]->Name, rows[k] < 0 ? "" : textures[rows[k]]);
    }

    // Sector head rows with several values; each starts from the zeroed sector.
    struct HeadRow {
        std::string Format, Row;
    };
    const std::vector<HeadRow> heads = {
        {"FLOOR Y %f %d %f %f %f", "FLOOR Y -7.00 2 6.75 0.00 45.50"},
        {"FLOOR Y %f %d %f %f %f", "FLOOR Y\t-7  2 6.75e0 +1 .5 trailing words"},
        {"FLOOR Y %f %d %f %f %f", "FLOOR  Y -7.00 2 6.75 0.00 45.50"},
        {"FLOOR Y %f %d %f %f %f", "FLOOR Y -7.00 2x 6.75"},
        {"FLOOR Y %f %d %f %f %f", "FLOOR Y 12345678901234567 1 0.1234567890123456789 -0 0"},
        {"CEILING Y %f %d %f %f %f", "CEILING Y 9.00 1 0.00 -3.25 0.00"},
        {"CEILING Y %f %d %f %f %f", "CEILING Y 9.00 -1 0.00"},
        {"F_OVERLAY %d %f %f %f", "F_OVERLAY 2 1.00 2.00 3.00"},
        {"F_OVERLAY %d %f %f %f", "F_OVERLAY $2 1,5 2.00 3.00"},
        {"C_OVERLAY %d %f %f %f", "C_OVERLAY 0 1.00 2.00 3.00\r"},
        {"C_OVERLAY %d %f %f %f", "C_OVERLAY -1 1.00 2.00"},
        {"VELOCITY %f %f %f", "VELOCITY 0.00 -1.25 3.50"},
        {"VELOCITY %f %f %f", "VELOCITY 1 2"},
        {"VELOCITY %f %f %f", "VELOCITY 1.0000000000000000001 2 inf"},
    };
    for (const HeadRow& h : heads) {
        SCOPED_TRACE(h.Row);
        Loaded t(kHead + "NUMSECTORS 1\nSECTOR 1\n " + h.Row + "\n LAYER 1\n");
        ASSERT_EQ(t.L.Sectors.Count(), 1);
        const TSector& s = t.L.Sectors[0];
        std::string ref = h.Row; // a CR before the line feed ends the line
        if (ref.back() == '\r') ref.pop_back();
        double y = 0, a = 0, b = 0, c = 0;
        // -1 stands for a texture row that was not read and matches the empty name of a zeroed
        // sector. Starting at 0 would expect A.PCX instead.
        std::int32_t row = -1;
        bool ok;
        std::vector<double> got;
        const TTexture* tx = nullptr;
        // The format picks the branch: V is VELOCITY, with three numbers and no texture; an
        // underscore in second place is an overlay, with a texture row and three numbers; the rest
        // are FLOOR Y and CEILING Y, with a height in front. Each branch fills got in the order of
        // its scan targets.
        if (h.Format[0] == 'V') {
            ok = ScanFormat(ref, h.Format, {&a, &b, &c});
            got = {s.VelocityX, s.VelocityY, s.VelocityZ};
        } else if (h.Format[1] == '_') {
            ok = ScanFormat(ref, h.Format, {&row, &a, &b, &c});
            const bool floor = h.Format[0] == 'F';
            tx = floor ? &s.FloorOverlay : &s.CeilingOverlay;
            got = {tx->OffsetX, tx->OffsetY, floor ? s.FloorOverlayAngle : s.CeilingOverlayAngle};
        } else {
            ok = ScanFormat(ref, h.Format, {&y, &row, &a, &b, &c});
            const bool floor = h.Format[0] == 'F';
            tx = floor ? &s.FloorTx : &s.CeilingTx;
            got = {floor ? s.FloorY : s.CeilingY, tx->OffsetX, tx->OffsetY, floor ? s.FloorAngle : s.CeilingAngle};
        }
        std::vector<double> want = {a, b, c};
        // Four values mean a floor or ceiling row, whose height goes to the front as it does in
        // got. The other kinds have no height, so y is left out for them.
        if (got.size() == 4) want.insert(want.begin(), y);
        EXPECT_EQ(got, want);
        if (tx) EXPECT_EQ(tx->Name, row < 0 ? "" : textures[row]);
        // Only whether something was reported is compared here, not the text of the message.
        EXPECT_EQ(t.Messages.empty(), ok);
    }

    // Unlike in a wall row, both flags are scanned as text. Each then goes through ValDword and
    // can give a message of its own.
    const std::string objectFormat =
        "NAME: %s ID: %x SECTOR: %x X: %f Y: %f Z: %f PCH: %f YAW: %f ROL: %f FLAGS: %s %s";
    const std::vector<std::string> objects = {
        "NAME: ROCK ID: 50 SECTOR: 1A X: 3.00 Y: -1.50 Z: 2.25 PCH: 0.00 YAW: 90.00 ROL: 1.00 FLAGS: 0 4026531840",
        "NAME:  ID: 50 SECTOR: 1A X: 3.00 Y: 0.00 Z: 3.00 PCH: 0.00 YAW: 0.00 ROL: 0.00 FLAGS: 0 4026531840",
        "NAME:\tROCK  ID: 1ADC1 SECTOR: 1a X: 3 Y: 1e1 Z: .5 PCH: 0 YAW: 0 ROL: 0 FLAGS: 4294967295 -1",
        "NAME: ROCK ID: 123456789 SECTOR: 1A X: 3.00 Y: 0.00 Z: 3.00 PCH: 0.00 YAW: 0.00 ROL: 0.00 FLAGS: 1 2 3",
        "NAME: ROCK ID: 50 SECTOR: 1A X: 3.00 Y: 0.00 Z: 3.00 PCH: 0.00 YAW: 0.00 ROL: 0.00 FLAGS: 1",
        "NAME: ROCK ID: 50 SECTOR: 1A X: 3.00 Y: 0.00 Z: 3.00 PCH: 0.00 YAW: 0.00 ROL: 0.00 FLAGS: 1x 2",
        "NAME: ROCK SECTOR: 1A ID: 50 X: 3.00 Y: 0.00 Z: 3.00 PCH: 0.00 YAW: 0.00 ROL: 0.00 FLAGS: 1 2",
        "NAME: ROCK ID: 5g SECTOR: 1A X: 3.00 Y: 0.00 Z: 3.00 PCH: 0.00 YAW: 0.00 ROL: 0.00 FLAGS: 1 2",
    };
    for (const std::string& row : objects) {
        SCOPED_TRACE(row);
        Loaded t(kHead + "NUMSECTORS 1\nSECTOR 1A\n LAYER 1\n", "OBJECTS 1\n " + row + "\n");
        ASSERT_EQ(t.L.Objects.Count(), 1);
        const TOB& o = t.L.Objects[0];
        TOB e;
        e.Flags2 = 0;
        std::uint32_t sector = 0;
        std::string name, f1, f2;
        std::vector<std::string> messages;
        if (!ScanFormat(row, objectFormat, {&name, &e.ID, &sector, &e.X, &e.Y, &e.Z, &e.Pch, &e.Yaw, &e.Rol, &f1, &f2}))
            messages.push_back("Error: Conversion error at line 2 in file " + t.Obt);
        e.Name = name;
        bool ok;
        // The flags are converted in row order after the scan, so a row with two bad ones would
        // expect two messages in that order, behind any conversion error.
        for (const std::string* f : {&f1, &f2}) {
            (f == &f1 ? e.Flags1 : e.Flags2) = ValDword(*f, ok);
            if (!ok) messages.push_back("Error: Invalid dword at line 2 in file " + t.Obt + ": " + *f);
        }
        EXPECT_EQ(t.Messages, messages);
        EXPECT_EQ(o.Name, e.Name);
        EXPECT_EQ(std::vector<double>({o.X, o.Y, o.Z, o.Pch, o.Yaw, o.Rol}),
                  std::vector<double>({e.X, e.Y, e.Z, e.Pch, e.Yaw, e.Rol}));
        // The scan gives the sector's ID and the level an index. The one sector has ID 1A, so 1A
        // and 1a both become 0 and anything else becomes -1.
        EXPECT_EQ(std::vector<std::int64_t>({o.ID, o.Flags1, o.Flags2, o.Sector}),
                  std::vector<std::int64_t>({e.ID, e.Flags1, e.Flags2, sector == 0x1A ? 0 : -1}));
    }

    // 9007199254740993 is 2 to the power of 53 plus 1, which a double cannot hold, so both
    // readings have to round to the same neighbour. The other rows vary blanks, label order,
    // exponents, missing labels, trailing letters and the number of digits.
    for (const char* row :
         {"X: 1.50 Z: -2.00", "X:1 Z:\t2", "Z: 3 X: 4", "X: 1e3 Z: 2", "X: abc Z: 2", "X: 5", "X: -0.00 Z: .25",
          "X: 1234567890123.45 Z: 12345678901234.56", "X: 1.50x Z: 1.505", "X: 9007199254740993.00 Z: 0.10"}) {
        SCOPED_TRACE(row);
        Loaded t(kHead + "NUMSECTORS 1\nSECTOR 1\n LAYER 1\n VERTICES 1\n  " + row + "\n");
        ASSERT_EQ(t.L.Sectors[0].Vertices.Count(), 1);
        double x = 0, z = 0;
        const bool ok = ScanFormat(row, "X: %f Z: %f", {&x, &z});
        EXPECT_EQ(t.L.Sectors[0].Vertices[0].X, x);
        EXPECT_EQ(t.L.Sectors[0].Vertices[0].Z, z);
        EXPECT_EQ(t.Messages.empty(), ok);
    }
}
