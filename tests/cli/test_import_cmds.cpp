/*
 * Runs the import-df, fixup and image commands through Cli and checks the exit code, the text on
 * both streams and the files written. Converted levels are loaded back with LoadLVT, so the checks
 * are on level data and not on file text. Failures fall in two groups: exit code 2 for a wrong
 * command line, 1 for input that cannot be read. Inputs are fixtures or small files built in a
 * TempDir, and the last test reads its inputs from inside a container.
 */
#include "cli_run.h"

#include "base/files.h"
#include "levelio/lvt.h"
#include "model/level.h"

#include "support/temp_dir.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

using dw::test::Cli;
using dw::test::CliRun;

namespace {

const std::string kFixtures = std::string(DW_FIXTURES_DIR) + "/import/";

} // namespace

TEST(ImportCommands, ImportDfWritesTheConvertedLevel) {
    dw::test::TestContext ctx;
    dw::test::TempDir dir;
    const std::string lvt = dir.Path("outpost.lvt");
    CliRun r = Cli({"import-df", kFixtures + "outpost.lev", lvt, "--textures", "2"});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Err, "");

    dw::TLevel level;
    dw::LoadLVT(ctx, level, lvt);
    // An ASSERT, because the lines below index Sectors[0].
    ASSERT_EQ(level.Sectors.Count(), 2);
    EXPECT_EQ(level.Sectors[0].CeilingTx.Name, "WALL01.PCX");
    EXPECT_DOUBLE_EQ(level.Sectors[0].CeilingY, 16);
    EXPECT_EQ(level.Objects.Count(), 2);
    // The objects are given the sectors they stand in, as the editor's import does.
    for (const dw::TOB& o : level.Objects) EXPECT_NE(o.Sector, -1) << o.Name;

    // Without --textures every texture is DEFAULT.PCX, as the setting's default.
    EXPECT_EQ(Cli({"import-df", kFixtures + "outpost.lev", lvt}).Code, 0);
    dw::LoadLVT(ctx, level, lvt);
    EXPECT_EQ(level.Sectors[0].CeilingTx.Name, "DEFAULT.PCX");
}

TEST(ImportCommands, UsageAndFailures) {
    dw::test::TempDir dir;
    // The files named here do not exist, yet the code is 2 and not 1: the arguments are checked
    // before a file is opened.
    EXPECT_EQ(Cli({"import-df", "a.lev"}).Code, 2);
    EXPECT_EQ(Cli({"import-df", "a.lev", "b.lvt", "--textures", "3"}).Code, 2);
    EXPECT_EQ(Cli({"import-df", "a.lev", "b.lvt", "--textures"}).Code, 2);
    EXPECT_EQ(Cli({"fixup", "a.lvt", "b.nfu"}).Code, 2);
    EXPECT_EQ(Cli({"image", "a.pcx"}).Code, 2);

    // A LEV that cannot be opened writes nothing.
    CliRun r = Cli({"import-df", dir.Path("none.lev"), dir.Path("out.lvt")});
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Err.find("none.lev"), std::string::npos) << r.Err;
    EXPECT_FALSE(dw::FileExists(dir.Path("out.lvt")));

    // A damaged picture is a clear error.
    std::string bad = dir.Write("bad.nwx", "WAXF");
    // The file holds just the four bytes "WAXF", so reading fails after the signature.
    r = Cli({"image", bad, dir.Path("out.bmp")});
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Err.find("bad.nwx"), std::string::npos) << r.Err;
}

TEST(ImportCommands, FixUpAppliesToTheImportedLevel) {
    dw::test::TestContext ctx;
    dw::test::TempDir dir;
    const std::string lvt = dir.Path("outpost.lvt"), fixed = dir.Path("fixed.lvt");
    ASSERT_EQ(Cli({"import-df", kFixtures + "outpost.lev", lvt, "--textures", "1"}).Code, 0);
    CliRun r = Cli({"fixup", lvt, kFixtures + "outpost.nfu", fixed});
    EXPECT_EQ(r.Code, 0) << r.Err; // warnings only
    // A FixUp entry for a missing wall is only reported; the checks on the reloaded level below
    // show that the other entries were still applied.
    EXPECT_NE(r.Err.find("Warning: Couldn't find wall with ID 99"), std::string::npos) << r.Err;

    dw::TLevel level;
    dw::LoadLVT(ctx, level, fixed);
    ASSERT_EQ(level.Sectors.Count(), 2);
    EXPECT_EQ(level.Sectors[0].Walls[1].Top.Name, "TOP.PCX");
    EXPECT_DOUBLE_EQ(level.Sectors[0].Walls[1].Top.OffsetY, 2);
    EXPECT_EQ(level.Sectors[1].FloorSound, "GRAVEL");

    r = Cli({"fixup", lvt, dir.Path("none.nfu"), fixed});
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Err.find("none.nfu"), std::string::npos) << r.Err;
}

TEST(ImportCommands, ImageWritesABmp) {
    dw::test::TempDir dir;
    // A 3 x 2 PCX: one run per row, palette marker 12.
    std::string pcx(128, '\0');
    // Bytes 8 and 10 hold the last column and row, counted from 0, so 2 and 1 mean 3 x 2. Byte 66
    // is the stored row length, 4, one more than the width.
    pcx[0] = 10, pcx[1] = 5, pcx[2] = 1, pcx[3] = 8, pcx[8] = 2, pcx[10] = 1, pcx[65] = 1, pcx[66] = 4;
    // A byte from C0 up is a run whose low six bits are the length: C4 01 is four pixels of 1, one
    // whole stored row.
    pcx += std::string("\xC4\x01\xC4\x02", 4);
    pcx += '\x0C';
    pcx += std::string(768, '\x10');
    const std::string bmp = dir.Path("out.bmp");
    CliRun r = Cli({"image", dir.Write("tex.PCX", pcx), bmp});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "Width: 3\nHeight: 2\n");
    std::string bytes = dw::test::TempDir::Read(bmp);
    // The pixels start after 14 + 40 header bytes and a 1024-byte palette, at 1078. Each 3-pixel
    // row is padded to 4 bytes.
    ASSERT_EQ(bytes.size(), 1078u + 2 * 4);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(bytes.substr(1078), std::string("\x02\x02\x02\x00\x01\x01\x01\x00", 8)); // bottom row first
}

TEST(ImportCommands, LevelsAndPicturesInsideAContainer) {
    dw::test::TestContext ctx;
    dw::test::TempDir dir;
    std::string pcx(128, '\0');
    // The last column and row stay 0, which makes a 1 x 1 picture.
    pcx[0] = 10, pcx[1] = 5, pcx[2] = 1, pcx[3] = 8, pcx[65] = 1, pcx[66] = 2;
    pcx += std::string("\x07\x00", 2);
    pcx += '\x0C';
    pcx += std::string(768, '\x20');
    const std::string gob = dir.Path("dark.gob");
    ASSERT_EQ(Cli({"create", gob, kFixtures + "outpost.lev", kFixtures + "outpost.o", dir.Write("TEX.PCX", pcx)}).Code,
              0);

    // The entry was added as outpost.lev and is asked for in upper case, and TEX.PCX below in
    // lower case: entry names match in any letter case.
    CliRun r = Cli({"import-df", gob + ">OUTPOST.LEV", dir.Path("out.lvt"), "--textures", "1"});
    EXPECT_EQ(r.Code, 0) << r.Err;
    dw::TLevel level;
    dw::LoadLVT(ctx, level, dir.Path("out.lvt"));
    EXPECT_EQ(level.Sectors.Count(), 2);
    EXPECT_EQ(level.Objects.Count(), 2); // the .O entry beside it

    r = Cli({"image", gob + ">tex.pcx", dir.Path("tex.bmp")});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "Width: 1\nHeight: 1\n");
    EXPECT_EQ(dw::test::TempDir::Read(dir.Path("tex.bmp")).substr(1078), std::string("\x07\x00\x00\x00", 4));
}
