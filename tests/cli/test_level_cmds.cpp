/*
 * Runs the stats and resave commands on whole, damaged, cut and missing levels, then tests how a
 * level is written: on a full disk, and over itself while another process holds its lock. A level
 * is a pair, the .lvt and an .obt of the same base name beside it, so the tests look at both. A
 * damaged level still gives output along with exit code 1, while a missing one gives none. The
 * last test forks a real second writer, because the lock works between processes.
 */
#include "cli_run.h"

#include "base/file_lock.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

using dw::test::Cli;
using dw::test::CliRun;

namespace {

const std::string kRanch = DW_FIXTURES_DIR "/levelio/ranch.lvt";

} // namespace

TEST(CliLevel, Stats) {
    CliRun r = Cli({"stats", kRanch});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "Sectors: 2\nVertices: 3\nWalls: 3\nObjects: 3\nTextures: 3\nPalettes: 1\nColormaps: 1\n"
                     "MinX:  0.00\nMaxX: 32.00\nMinY: -2.00\nMaxY: 16.00\nMinZ: -16.50\nMaxZ:  2.00\n"
                     "MinLayer: 2\nMaxLayer: 2\n");
    EXPECT_EQ(r.Err, "");
}

// The fixture is not compared with a, since the first save may lay the text out differently. Only
// the second save has to repeat the first byte for byte.
TEST(CliLevel, ResaveIsStableOnItsOwnOutput) {
    dw::test::TempDir dir;
    const std::string a = dir.Path("a.lvt"), b = dir.Path("b.lvt");
    CliRun r = Cli({"resave", kRanch, a});
    EXPECT_EQ(r.Code, 0) << r.Err;
    r = Cli({"resave", a, b});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(dw::test::TempDir::Read(a), dw::test::TempDir::Read(b));
    EXPECT_EQ(dw::test::TempDir::Read(dir.Path("a.obt")), dw::test::TempDir::Read(dir.Path("b.obt")));
    EXPECT_NE(dw::test::TempDir::Read(dir.Path("b.obt")).find(" NAME: LAMP ID: 42 SECTOR: 2B "), std::string::npos);
}

TEST(CliLevel, ErrorsGiveExitOneAndUsageTwo) {
    dw::test::TempDir dir;
    // The bad value stands on the fourth line, the number that the message must give.
    std::string bad = dir.Write("bad.lvt", "LVT 1.1\nNUMSECTORS 1\nSECTOR 1\n AMBIENT 1x\n LAYER 1\n");
    dir.Write("bad.obt", "OBT 1.0\n");
    CliRun r = Cli({"resave", bad, dir.Path("out.lvt")});
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(r.Err, "Error: Invalid integer at line 4 in file " + bad + ": 1x\n");
    // The error does not stop the command: what could be read is still written, and only the exit
    // code tells the caller.
    EXPECT_NE(dw::test::TempDir::Read(dir.Path("out.lvt")).find("NUMSECTORS 1"), std::string::npos);

    r = Cli({"stats", bad});
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Out.find("Sectors: 1\n"), std::string::npos);

    r = Cli({"stats", dir.Path("missing.lvt")});
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Err.find("missing.lvt"), std::string::npos);
    r = Cli({"resave", dir.Path("missing.lvt"), dir.Path("x.lvt")});
    EXPECT_EQ(r.Code, 1);
    EXPECT_FALSE(std::filesystem::exists(dir.Path("x.lvt")));

    // A level cut at a line's end: what was read is written, and the cut is said.
    std::string cut = dir.Write("cut.lvt", "LVT 1.1\nNUMSECTORS 2\nSECTOR 1\n LAYER 1\n VERTICES 0\n WALLS 0\n");
    dir.Write("cut.obt", "OBT 1.0\n");
    r = Cli({"resave", cut, dir.Path("cut2.lvt")});
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(r.Err, "Error: File " + cut + " ends inside the sectors: 1 of 2 read\n");
    // The count written is that of the sectors read, 1, and not the 2 the cut file announced.
    EXPECT_NE(dw::test::TempDir::Read(dir.Path("cut2.lvt")).find("NUMSECTORS 1"), std::string::npos);

    EXPECT_EQ(Cli({"stats"}).Code, 2);
    EXPECT_EQ(Cli({"resave", kRanch}).Code, 2);
}

TEST(CliLevel, AFullDiskExitsOneLeavingTheOldPairAndNoTemporary) {
    dw::test::TempDir dir;
    const std::string a = dir.Write("a.lvt", "old level"), obt = dir.Write("a.obt", "old objects");
    // The first target replaces an existing level and the second is new. The same checks serve
    // both, so a failed new level must leave no file at all.
    for (const std::string& target : {a, dir.Path("fresh.lvt")}) {
        CliRun r = dw::test::CliWithFullDisk(200, {"resave", kRanch, target});
        EXPECT_EQ(r.Code, 1) << target;
        // rfind with position 0 matches only at the start, so this tests for a prefix.
        EXPECT_EQ(r.Err.rfind(target + ": write error", 0), 0u) << r.Err;
        EXPECT_EQ(dw::test::TempDir::Read(a), "old level");
        EXPECT_EQ(dw::test::TempDir::Read(obt), "old objects");
        EXPECT_EQ(dir.Names(), (std::vector<std::string>{"a.lvt", "a.obt"}));
    }
}

// A level written over itself is one read-modify-write under one lock: a writer that holds the
// lock when the command starts is waited for, and its level is what the command reads and
// writes (not lost under the old one read before it). The command takes its lock once.
TEST(CliLevel, WritingALevelOverItselfWaitsForTheWriterBeforeReading) {
    struct Case {
        const char* name;
        std::vector<std::string> args; // the level's path is added at each "@"
    } cases[] = {
        {"resave", {"resave", "@", "@"}},
        {"check --fix --out", {"check", "--fix", "always", "--out", "@", "@"}},
        {"fixup", {"fixup", "@", "%", "@"}}, // "%": a FixUp file with nothing to fix
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dw::test::TempDir dir;
        const std::string a = dir.Path("a.lvt");
        ASSERT_EQ(Cli({"resave", kRanch, a}).Code, 0);
        std::string obt = dw::test::TempDir::Read(dir.Path("a.obt"));
        // The new name marks the other writer's objects, so the end of the test can tell whose
        // level survived. 10 is the length of "NAME: LAMP".
        obt.replace(obt.find("NAME: LAMP"), 10, "NAME: LANTERN");
        const std::string newLvt = dir.Write("new.lvt", dw::test::TempDir::Read(a));
        const std::string newObt = dir.Write("new.obt", obt);

        // The child sends a byte through the pipe once it has the lock. Without it the command
        // could run first and the test would prove nothing.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t pid = fork();
        if (pid == 0) {
            // Another saver: holds the level's lock, then renames its new pair in.
            dw::TFileLock held(a);
            (void)!write(ready[1], "1", 1);
            // The lock is held long enough for the command to start and meet it.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            std::rename(newObt.c_str(), dir.Path("a.obt").c_str());
            std::rename(newLvt.c_str(), a.c_str());
            // _exit runs no destructors, so the child does not tear down its copies of the test's
            // objects, such as dir.
            _exit(0);
        }
        char byte;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        std::vector<std::string> argv;
        const std::string nothingToFix = dir.Write("nothing.nfu", "FixUp with nothing to fix\n");
        for (const std::string& arg : c.args) argv.push_back(arg == "@" ? a : arg == "%" ? nothingToFix : arg);
        const auto start = std::chrono::steady_clock::now();
        CliRun r = Cli(argv);
        const auto took = std::chrono::steady_clock::now() - start;
        waitpid(pid, nullptr, 0);
        close(ready[0]);
        close(ready[1]);
        EXPECT_EQ(r.Err.find("in use"), std::string::npos) << r.Err;
        // The other writer accounts for about 0.3 seconds; a much longer time means that the
        // command blocked on a lock it already held.
        EXPECT_LT(took, std::chrono::seconds(5)) << "the command waited for its own lock";
        // Had the command read the level before getting the lock, it would have written LAMP back.
        EXPECT_NE(dw::test::TempDir::Read(dir.Path("a.obt")).find("NAME: LANTERN"), std::string::npos)
            << "the other writer's level was lost";
    }
}
