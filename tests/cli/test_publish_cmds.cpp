/*
 * Publishes a small project directory into a LAB and checks the printed entry list, the packed
 * bytes, the mission files copied beside the LAB, and the warnings. Each test builds its own
 * Project, whose level and output directories are separate, so anything that appears in Out came
 * from the command. The entries are packed first and the mission is copied afterwards: a failed
 * LAB therefore leaves no copy, while a failed copy leaves a complete LAB. Warnings keep exit code
 * 0, failures give 1 and bad usage gives 2.
 */
#include "cli_run.h"

#include "containers/cache.h"

#include "support/read_all.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

using dw::test::Cli;
using dw::test::CliRun;
namespace fs = std::filesystem;

namespace {

// A project directory: the level, a mission, a picture in upper case, and files left out.
struct Project {
    // Must stay the first member: members are initialized in the order they are declared, and the
    // paths below are built from Tmp.
    dw::test::TempDir Tmp;
    std::string Dir = Tmp.Dir() + "proj/";
    std::string Level = Dir + "town.lvt";
    std::string Out = Tmp.Dir() + "out/";
    Project() {
        fs::create_directories(Dir);
        fs::create_directories(Out);
        // The first entry spells out std::pair to set the element type for the braced entries
        // after it.
        for (auto [name, bytes] : {std::pair{"town.lvt", "LVT 1.0\n"},
                                   {"Town.OBT", "OBT"},
                                   {"SKY.PCX", "picture"},
                                   {"town.~lv", "backup"},
                                   {"town.rcs", "mission"},
                                   {"readme.doc", "no"}})
            Tmp.Write("proj/" + std::string(name), bytes);
    }
};

} // namespace

TEST(PublishCommand, PrintsTheEntriesWritesALabThatReadsBackAndCopiesTheMissionBeside) {
    Project p;
    const std::string lab = p.Out + "town.lab";
    CliRun r = Cli({"publish", p.Level, lab});
    ASSERT_EQ(r.Code, 0) << r.Err;
    // Sorted without regard to letter case, with each name printed as it is on disk. The backup,
    // the document and the mission are not packed.
    EXPECT_EQ(r.Out, "SKY.PCX\ntown.lvt\nTown.OBT\n");
    EXPECT_EQ(r.Err, "");

    auto c = dw::OpenContainer(lab);
    std::vector<std::string> names;
    for (const dw::TFileEntry& e : c->ListFiles()) {
        names.push_back(e.Name);
        // Compares each entry with its source file, so a right list with wrong contents would
        // still fail.
        EXPECT_EQ(dw::test::ReadAll(*c->OpenFilebyFI(e.Info.get())), dw::test::TempDir::Read(p.Dir + e.Name));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"SKY.PCX", "town.lvt", "Town.OBT"}));
    EXPECT_EQ(dw::test::TempDir::Read(p.Out + "town.rcs"), "mission");

    // Published beside the level, nothing is copied.
    r = Cli({"publish", p.Level, p.Dir + "town.lab"});
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "SKY.PCX\ntown.lvt\nTown.OBT\n");
}

TEST(PublishCommand, MissingMissionAndSecurityFilesAreWarnedAboutOnStandardError) {
    Project p;
    fs::remove(p.Dir + "town.rcs");
    CliRun r = Cli({"publish", p.Level, p.Out + "a.lab"});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Err, "warning: Your level does not have RCS, RCA or RCM file! Use Mission editor to create one "
                     "(\"Mission\" button in \"Level\" tab).\n");

    // With this file the level has a mission again, now a multi player one, so the first warning
    // gives way to the one about ITM and CHK.
    p.Tmp.Write("proj/TOWN.RCM", "multi");
    r = Cli({"publish", p.Level, p.Out + "b.lab"});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Err, "warning: Your multi player level does not have security files: ITM and CHK! Use Mission "
                     "editor to create them (\"Mission\" button in \"Level\" tab).\n");
    EXPECT_EQ(dw::test::TempDir::Read(p.Out + "TOWN.RCM"), "multi");

    // The level's ITM, whatever its letter case, and the CHK it preloads complete the mission.
    p.Tmp.Write("proj/Town.ITM", "PRELOAD: town.chk\n");
    p.Tmp.Write("proj/TOWN.CHK", "check");
    r = Cli({"publish", p.Level, p.Out + "c.lab"});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
    // Unlike the mission file, the ITM and CHK are packed into the LAB.
    EXPECT_EQ(r.Out, "SKY.PCX\nTOWN.CHK\nTown.ITM\ntown.lvt\nTown.OBT\n");
}

TEST(PublishCommand, BadUsageExitsTwoAndFailuresOneWithNothingHalfWritten) {
    Project p;
    // In turn: no arguments, no output, an output that is not a .lab, and one argument too many.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"publish"},
                                                {"publish", p.Level},
                                                {"publish", p.Level, p.Out + "x.gob"},
                                                {"publish", p.Level, p.Out + "x.lab", "more"}}) {
        CliRun r = Cli(bad);
        EXPECT_EQ(r.Code, 2) << bad.size();
        EXPECT_EQ(r.Err, "usage: dustwork-cli publish LEVEL.lvt OUT.lab\n");
    }
    EXPECT_TRUE(fs::is_empty(p.Out));

    CliRun r = Cli({"publish", p.Dir + "none.lvt", p.Out + "x.lab"});
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Err.find("none.lvt"), std::string::npos) << r.Err;
    EXPECT_TRUE(fs::is_empty(p.Out));

    // A full disk: the old LAB stays whole, no temporary is left, nothing is copied.
    p.Tmp.Write("proj/big.pcx", std::string(4000, 'x'));
    p.Tmp.Write("out/town.lab", "old");
    r = dw::test::CliWithFullDisk(1000, {"publish", p.Level, p.Out + "town.lab"});
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(r.Err.rfind(p.Out + "town.lab: ", 0), 0u) << r.Err;
    EXPECT_EQ(dw::test::TempDir::Read(p.Out + "town.lab"), "old");
    // The one entry is the old town.lab, so town.rcs was not copied.
    EXPECT_EQ(std::distance(fs::directory_iterator(p.Out), fs::directory_iterator()), 1);

    // A copy that fails is an error, while the LAB is complete.
    fs::remove(p.Dir + "big.pcx");
    // A directory already bearing the mission's name makes the copy fail, while the LAB itself can
    // still be written.
    fs::create_directories(p.Out + "town.rcs");
    r = Cli({"publish", p.Level, p.Out + "town.lab"});
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(r.Out, "SKY.PCX\ntown.lvt\nTown.OBT\n");
    EXPECT_NE(r.Err.find("Could not copy " + p.Dir + "town.rcs to " + p.Out + "town.rcs"), std::string::npos) << r.Err;
    EXPECT_EQ(dw::OpenContainer(p.Out + "town.lab")->ListFiles().Count(), 3);
}

TEST(PublishCommand, HelpListsIt) {
    CliRun r = Cli({"help"});
    EXPECT_NE(r.Out.find("  publish LEVEL.lvt OUT.lab\n"), std::string::npos) << r.Out;
}
