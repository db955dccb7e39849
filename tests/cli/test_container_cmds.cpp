#include "cli/cli.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

using dw::cli::RunCli;

namespace {

struct CliResult {
    int code;
    std::string out, err;
};

CliResult Cli(std::vector<std::string> args) {
    std::ostringstream out, err;
    int code = RunCli(args, out, err);
    return {code, out.str(), err.str()};
}

} // namespace

TEST(ContainerCommands, CreateListExtractRoundTripForEachWritableKind) {
    dw::test::TempDir dir;
    std::string a = dir.Write("wall.pcx", std::string("PCX\0\xff", 5));
    std::string b = dir.Write("notes.txt", "some notes");
    for (const char* kind : {"gob", "lab", "lfd"}) {
        SCOPED_TRACE(kind);
        std::string c = dir.Path(std::string("t.") + kind);
        CliResult made = Cli({"create", c, a, b});
        ASSERT_EQ(made.code, 0) << made.err;
        CliResult listed = Cli({"list", c});
        ASSERT_EQ(listed.code, 0) << listed.err;
        std::string pcx = kind == std::string("lfd") ? "wall.PCXX" : "wall.pcx";
        std::string txt = kind == std::string("lfd") ? "notes.TEXT" : "notes.txt";
        std::string expect = pcx + "\t5\n" + txt + "\t10\n";
        if (kind == std::string("lfd")) expect = "resource.RMAP\t32\n" + expect;
        EXPECT_EQ(listed.out, expect + (kind == std::string("lfd") ? "3" : "2") + " files\n");
        std::string out = dir.Dir() + "out_" + kind;
        CliResult ex = Cli({"extract", c, out});
        ASSERT_EQ(ex.code, 0) << ex.err;
        EXPECT_EQ(dw::test::TempDir::Read(out + "/" + pcx), std::string("PCX\0\xff", 5));
        EXPECT_EQ(dw::test::TempDir::Read(out + "/" + txt), "some notes");
    }
}

TEST(ContainerCommands, LFDAddThenDeleteKeepsOneDirectoryAndEveryResource) {
    dw::test::TempDir dir;
    std::string lfd = dir.Path("menu.lfd");
    ASSERT_EQ(Cli({"create", lfd, dir.Write("a.anm", "AAAA"), dir.Write("b.fon", "BB"), dir.Write("c.voc", "C")}).code, 0);
    CliResult added = Cli({"add", lfd, dir.Write("d.txt", "DDD")});
    ASSERT_EQ(added.code, 0) << added.err;
    EXPECT_TRUE(std::filesystem::exists(dir.Path("menu.~lf")));
    CliResult deleted = Cli({"delete", lfd, "b.font"});
    ASSERT_EQ(deleted.code, 0) << deleted.err;
    EXPECT_EQ(Cli({"list", lfd}).out, "resource.RMAP\t48\na.ANIM\t4\nc.VOIC\t1\nd.TEXT\t3\n4 files\n");
    std::string out = dir.Dir() + "out";
    ASSERT_EQ(Cli({"extract", lfd, out, "A.anim", "d.text"}).code, 0);
    EXPECT_EQ(dw::test::TempDir::Read(out + "/a.ANIM"), "AAAA");
    EXPECT_EQ(dw::test::TempDir::Read(out + "/d.TEXT"), "DDD");
    EXPECT_FALSE(std::filesystem::exists(out + "/c.VOIC"));  // only the named entries
}

TEST(ContainerCommands, ErrorsExitOneWithTheMessageAndBadUsageTwo) {
    dw::test::TempDir dir;
    std::string lab = dir.Path("x.lab");
    ASSERT_EQ(Cli({"create", lab, dir.Write("a.pcx", "a")}).code, 0);
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"list", dir.Path("none.gob")}, dir.Path("none.gob") + " not found\n"},
        {{"list", dir.Write("bad.gob", "nope")}, dir.Path("bad.gob") + " is not a GOB file\n"},
        {{"extract", lab, dir.Dir() + "o", "b.pcx"}, "File not found: b.pcx\n"},
        {{"delete", lab, "b.pcx"}, "File not found: b.pcx\n"},
        {{"add", lab, dir.Path("missing.pcx")}, dir.Path("missing.pcx") + " not found\n"},
        {{"create", dir.Path("x.txt"), lab}, dir.Path("x.txt") + " is not a container\n"},
    };
    for (const Case& c : cases) {
        CliResult r = Cli(c.args);
        EXPECT_EQ(r.code, 1) << c.args[0];
        EXPECT_EQ(r.err, c.message) << c.args[0];
    }
    EXPECT_EQ(Cli({"list", lab}).out, "a.pcx\t1\n1 files\n");  // the failed add and delete changed nothing
    for (std::vector<std::string> bad : {std::vector<std::string>{"list"}, {"extract", lab}, {"add", lab}, {"delete", lab}, {"create"}}) {
        CliResult r = Cli(bad);
        EXPECT_EQ(r.code, 2) << bad[0];
        EXPECT_EQ(r.err.rfind("usage: dustwork-cli " + bad[0], 0), 0u) << r.err;
    }
}

TEST(ContainerCommands, ContainerPathsReachOtherCommandsThroughOpenFileRead) {
    dw::test::TempDir dir;
    std::string src = dir.Path("src.gob");
    ASSERT_EQ(Cli({"create", src, dir.Write("x.pcx", "inner")}).code, 0);
    // A new container built from an entry of another.
    std::string lab = dir.Path("copy.lab");
    ASSERT_EQ(Cli({"create", lab, src + ">X.PCX"}).code, 0);
    EXPECT_EQ(Cli({"list", lab}).out, "X.PCX\t5\n1 files\n");
}
