/*
 * Runs the check command in process and holds it to its exit codes, its output and the files it
 * writes. Exit 2 is bad usage, 1 is a missing level or one with problems, even if some were fixed,
 * and 0 is a level without problems. Levels come from a fixture or are built in memory and saved
 * to a temporary directory; repaired copies are loaded again to show that the repair reached the
 * file.
 */
#include "cli_run.h"

#include "core/editors/broken_levels.h"
#include "core/editors/level_files.h"
#include "levelio/lvt.h"
#include "model/level.h"
#include "support/temp_dir.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

using dw::test::Cli;
using dw::test::CliRun;
using namespace dwtest;

namespace {

const std::string kFixtures = std::string(DW_FIXTURES_DIR) + "/check/";

std::string Joined(const std::vector<std::string>& lines) {
    std::string r;
    for (const std::string& s : lines) r += s + "\n";
    return r;
}

} // namespace

TEST(CheckCommand, BadUsage) {
    // In order: no level, an unknown --fix value, --fix and --out without their values, an unknown
    // option, and a second level.
    const std::vector<std::vector<std::string>> cases = {
        {"check"},
        {"check", kFixtures + "yard.lvt", "--fix", "sometimes"},
        {"check", kFixtures + "yard.lvt", "--fix"},
        {"check", kFixtures + "yard.lvt", "--out"},
        {"check", kFixtures + "yard.lvt", "--quiet"},
        {"check", kFixtures + "yard.lvt", kFixtures + "yard.lvt"},
    };
    for (const auto& argv : cases) {
        CliRun r = Cli(argv);
        EXPECT_EQ(r.Code, 2) << argv.back();
        EXPECT_NE(r.Err.find("usage: dustwork-cli check LEVEL.lvt"), std::string::npos);
    }
    // A well-formed command on a level that does not exist is a failure of the run, so the code is
    // 1 and not 2.
    CliRun missing = Cli({"check", kFixtures + "nowhere.lvt"});
    EXPECT_EQ(missing.Code, 1);
    EXPECT_NE(missing.Err.find("nowhere.lvt not found"), std::string::npos);
}

TEST(CheckCommand, ListsTheLinesInOrderAndRepairsIntoTheCopy) {
    const std::string original = dw::test::TempDir::Read(kFixtures + "yard.lvt");
    // Without --fix nothing is repaired, so the same five problems are listed with 0 fixed.
    CliRun never = Cli({"check", kFixtures + "yard.lvt"});
    EXPECT_EQ(never.Code, 1);
    EXPECT_EQ(never.Err, "");
    EXPECT_EQ(never.Out, "Sector name in lowercase ID: 20\n"
                         "Empty MID texture ID: 21\n"
                         "Less than 7 STARTPOS objects\n"
                         "Less than 8 FLAGSTAR objects\n"
                         "Less than 8 BALLSTAR objects\n"
                         "5 problems, 0 fixed\n");

    dw::test::TempDir dir;
    const std::string out = dir.Path("yard.lvt");
    CliRun always = Cli({"check", kFixtures + "yard.lvt", "--fix", "always", "--out", out});
    // Three of the five problems stay unrepaired even with "always", and the code is 1 as in the
    // run without --fix.
    EXPECT_EQ(always.Code, 1);
    EXPECT_EQ(always.Out, "Sector name in lowercase(Fixed) ID: 20\n"
                          "Empty MID texture(Fixed) ID: 21\n"
                          "Less than 7 STARTPOS objects\n"
                          "Less than 8 FLAGSTAR objects\n"
                          "Less than 8 BALLSTAR objects\n"
                          "5 problems, 2 fixed\n");
    EXPECT_EQ(dw::test::TempDir::Read(kFixtures + "yard.lvt"), original);

    dw::TLevel level;
    Reloaded r = Reload(level, out);
    EXPECT_EQ(r.Messages, 0u);
    ASSERT_EQ(level.Sectors.Count(), 1);
    EXPECT_EQ(level.Sectors[0].Name, "YARD");
    EXPECT_EQ(level.Sectors[0].Walls[0].Mid.Name, "DEFAULT.PCX");
    EXPECT_EQ(level.Objects.Count(), 1);
    // The first 28 characters are exactly the third line of the earlier lists, so the two repaired
    // problems no longer come before it.
    EXPECT_EQ(Cli({"check", out}).Out.substr(0, 28), "Less than 7 STARTPOS objects");
}

TEST(CheckCommand, CleanLevelExitsZero) {
    dw::test::TestContext ctx;
    dw::test::TempDir dir;
    dw::TLevel level;
    MakeClean(level);
    const std::string path = dir.Path("clean.lvt");
    dw::SaveLVT(ctx.Progress, level, path);
    CliRun r = Cli({"check", path, "--fix", "always"});
    EXPECT_EQ(r.Code, 0) << r.Out << r.Err;
    EXPECT_EQ(r.Out, "0 problems, 0 fixed\n");
}

// Broken levels repaired from the command line come out as files that load without a message.
TEST(CheckCommand, BrokenLevelsAreRepairedIntoLoadableFiles) {
    dw::test::TestContext ctx;
    for (const BrokenCase& c : BrokenCases()) {
        SCOPED_TRACE(c.Name);
        dw::test::TempDir dir;
        dw::TLevel level;
        c.Build(level);
        std::vector<std::string> expected = c.Lines(level, true);
        int fixed = 0;
        // Both spellings of the mark count as a repair; the total must equal the number in the
        // summary line, as 2 of 5 does for yard.lvt.
        for (const std::string& line : expected)
            if (line.find("(Fixed)") != std::string::npos || line.find("(fixed)") != std::string::npos) ++fixed;
        const std::string in = dir.Path("broken.lvt"), out = dir.Path("fixed.lvt");
        dw::SaveLVT(ctx.Progress, level, in);

        CliRun r = Cli({"check", in, "--fix", "always", "--out", out});
        EXPECT_EQ(r.Code, 1);
        EXPECT_EQ(r.Err, "");
        EXPECT_EQ(r.Out, Joined(expected) + std::to_string(expected.size()) + " problems, " + std::to_string(fixed) +
                             " fixed\n");
        dw::TLevel back;
        Reloaded loaded = Reload(back, out);
        EXPECT_EQ(loaded.Messages, 0u);
        EXPECT_EQ(loaded.Errors, 0u);
    }
}

TEST(CheckCommand, NeverFixDeclinesTheReordering) {
    dw::test::TestContext ctx;
    // Picked by position, so a case put in before the fourth would change what this test checks.
    const BrokenCase c = BrokenCases()[3]; // a self-loop wall among walls out of order
    dw::test::TempDir dir;
    dw::TLevel level;
    c.Build(level);
    const std::string in = dir.Path("broken.lvt"), out = dir.Path("same.lvt");
    dw::SaveLVT(ctx.Progress, level, in);
    CliRun r = Cli({"check", in, "--out", out});
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Out.find(SectorMsg(level, 1, "Bad Vertex Order") + "\n"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find(" problems, 0 fixed\n"), std::string::npos);
    // --out writes a copy even when nothing is repaired, and that copy must have the same contents
    // as the input.
    EXPECT_EQ(dw::test::TempDir::Read(out), dw::test::TempDir::Read(in));
}
