/*
 * Drives create, list, extract, add and delete on real files in temporary directories and checks
 * the exit code, the text and what is left on disk. Code 1 means the command failed, 2 that its
 * arguments were incomplete. After a failed command the tests look for unchanged containers and
 * stray files as much as for the message. Two tests need POSIX: one forks writers onto one
 * container, and one caps the file size to make writes fail.
 */
#include "cli_run.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

using dw::test::Cli;
using dw::test::CliRun;

TEST(ContainerCommands, CreateListExtractRoundTripForEachWritableKind) {
    dw::test::TempDir dir;
    // The explicit length keeps the bytes after the NUL; without it the string would end at "PCX",
    // with 3 bytes instead of 5.
    std::string a = dir.Write("wall.pcx", std::string("PCX\0\xff", 5));
    std::string b = dir.Write("notes.txt", "some notes");
    for (const char* kind : {"gob", "lab", "lfd"}) {
        SCOPED_TRACE(kind);
        std::string c = dir.Path(std::string("t.") + kind);
        CliRun made = Cli({"create", c, a, b});
        ASSERT_EQ(made.Code, 0) << made.Err;
        CliRun listed = Cli({"list", c});
        ASSERT_EQ(listed.Code, 0) << listed.Err;
        // An LFD lists its entries under four-letter types, so .pcx becomes PCXX and .txt becomes
        // TEXT.
        std::string pcx = kind == std::string("lfd") ? "wall.PCXX" : "wall.pcx";
        std::string txt = kind == std::string("lfd") ? "notes.TEXT" : "notes.txt";
        std::string expect = pcx + "\t5\n" + txt + "\t10\n";
        // resource.RMAP is the LFD's own directory, 16 bytes for each resource, so two make 32. It
        // counts as a listed file, hence 3 and not 2.
        if (kind == std::string("lfd")) expect = "resource.RMAP\t32\n" + expect;
        EXPECT_EQ(listed.Out, expect + (kind == std::string("lfd") ? "3" : "2") + " files\n");
        // This directory does not exist yet, so extract has to make it.
        std::string out = dir.Dir() + "out_" + kind;
        CliRun ex = Cli({"extract", c, out});
        ASSERT_EQ(ex.Code, 0) << ex.Err;
        EXPECT_EQ(dw::test::TempDir::Read(out + "/" + pcx), std::string("PCX\0\xff", 5));
        EXPECT_EQ(dw::test::TempDir::Read(out + "/" + txt), "some notes");
    }
}

TEST(ContainerCommands, LFDAddThenDeleteKeepsOneDirectoryAndEveryResource) {
    dw::test::TempDir dir;
    std::string lfd = dir.Path("menu.lfd");
    ASSERT_EQ(Cli({"create", lfd, dir.Write("a.anm", "AAAA"), dir.Write("b.fon", "BB"), dir.Write("c.voc", "C")}).Code,
              0);
    CliRun added = Cli({"add", lfd, dir.Write("d.txt", "DDD")});
    ASSERT_EQ(added.Code, 0) << added.Err;
    EXPECT_TRUE(std::filesystem::exists(dir.Path("menu.~lf")));
    // Entry names match without regard to case: "b.font" removes the resource made from b.fon, and
    // "A.anim" below is extracted as a.ANIM, the stored name.
    CliRun deleted = Cli({"delete", lfd, "b.font"});
    ASSERT_EQ(deleted.Code, 0) << deleted.Err;
    // Three resources are left of four, so the directory is 3 * 16 = 48 bytes; a second
    // resource.RMAP would show up in this list.
    EXPECT_EQ(Cli({"list", lfd}).Out, "resource.RMAP\t48\na.ANIM\t4\nc.VOIC\t1\nd.TEXT\t3\n4 files\n");
    std::string out = dir.Dir() + "out";
    ASSERT_EQ(Cli({"extract", lfd, out, "A.anim", "d.text"}).Code, 0);
    EXPECT_EQ(dw::test::TempDir::Read(out + "/a.ANIM"), "AAAA");
    EXPECT_EQ(dw::test::TempDir::Read(out + "/d.TEXT"), "DDD");
    EXPECT_FALSE(std::filesystem::exists(out + "/c.VOIC")); // only the named entries
}

TEST(ContainerCommands, ErrorsExitOneWithTheMessageAndBadUsageTwo) {
    dw::test::TempDir dir;
    std::string lab = dir.Path("x.lab");
    ASSERT_EQ(Cli({"create", lab, dir.Write("a.pcx", "a")}).Code, 0);
    // bad.gob has a container's extension but not its contents, while x.txt does not exist yet, so
    // its name alone is what gets it refused.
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
        CliRun r = Cli(c.args);
        EXPECT_EQ(r.Code, 1) << c.args[0];
        EXPECT_EQ(r.Err, c.message) << c.args[0];
    }
    EXPECT_EQ(Cli({"list", lab}).Out, "a.pcx\t1\n1 files\n"); // the failed add and delete changed nothing
    for (std::vector<std::string> bad :
         {std::vector<std::string>{"list"}, {"extract", lab}, {"add", lab}, {"delete", lab}, {"create"}}) {
        CliRun r = Cli(bad);
        EXPECT_EQ(r.Code, 2) << bad[0];
        EXPECT_EQ(r.Err.rfind("usage: dustwork-cli " + bad[0], 0), 0u) << r.Err;
    }
}

TEST(ContainerCommands, ContainerPathsReachOtherCommandsThroughOpenFileRead) {
    dw::test::TempDir dir;
    std::string src = dir.Path("src.gob");
    ASSERT_EQ(Cli({"create", src, dir.Write("x.pcx", "inner")}).Code, 0);
    // A new container built from an entry of another.
    std::string lab = dir.Path("copy.lab");
    // The part after '>' names an entry inside src.gob; X.PCX finds x.pcx, and the new entry takes
    // the name as it was asked for.
    ASSERT_EQ(Cli({"create", lab, src + ">X.PCX"}).Code, 0);
    EXPECT_EQ(Cli({"list", lab}).Out, "X.PCX\t5\n1 files\n");
}

TEST(ContainerCommands, WritersAtOnceLoseNoReportedAdd) {
    dw::test::TempDir dir;
    std::string lab = dir.Path("x.lab");
    ASSERT_EQ(Cli({"create", lab, dir.Write("first.pcx", "0")}).Code, 0);
    constexpr int N = 12;
    std::vector<std::string> files;
    for (int i = 0; i < N; ++i) files.push_back(dir.Write("f" + std::to_string(i) + ".pcx", std::to_string(i)));
    std::vector<pid_t> kids;
    for (int i = 0; i < N; ++i) {
        pid_t pid = fork();
        // _exit ends the child without running the destructors and exit handlers it copied from
        // the parent; the exit code carries the result back.
        if (pid == 0) _exit(Cli({"add", lab, files[static_cast<std::size_t>(i)]}).Code);
        kids.push_back(pid);
    }
    std::vector<int> codes;
    // Waiting in the order of the forks makes codes[i] the result for files[i]; a child killed by
    // a signal counts as -1, a failure.
    for (pid_t pid : kids) {
        int status = 0;
        waitpid(pid, &status, 0);
        codes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    std::string listed = Cli({"list", lab}).Out;
    int ok = 0;
    for (int i = 0; i < N; ++i) {
        if (codes[static_cast<std::size_t>(i)] != 0) continue;
        ++ok;
        EXPECT_NE(listed.find("f" + std::to_string(i) + ".pcx\t"), std::string::npos) << i << " reported success";
    }
    // Each waits for the one before: with twelve small adds none runs out of time.
    EXPECT_EQ(ok, N);
    EXPECT_NE(listed.find("first.pcx\t1\n"), std::string::npos);
}

TEST(ContainerCommands, AFullDiskExitsOneLeavingTheOldFilesAndNoTemporary) {
    dw::test::TempDir dir;
    std::string lab = dir.Path("x.lab");
    ASSERT_EQ(Cli({"create", lab, dir.Write("a.pcx", "a"), dir.Write("b.pcx", "b")}).Code, 0);
    std::string big = dir.Write("big.pcx", std::string(4000, 'x'));
    std::string out = dir.Path("out");
    std::filesystem::create_directory(out);
    const std::string before = dw::test::TempDir::Read(lab);
    const auto names = dir.Names();
    struct Case {
        std::vector<std::string> args;
    } cases[] = {
        {{"create", lab, big}},
        {{"add", lab, big}},
        {{"create", dir.Path("new.gob"), big}},
        {{"extract", dir.Path("y.lab"), out}},
    };
    // A container holding the big file, to extract from.
    ASSERT_EQ(Cli({"create", dir.Path("y.lab"), big}).Code, 0);
    for (const Case& c : cases) {
        // The limit holds for each file: the 4000 bytes of big.pcx cannot fit in 1000, and with
        // SIGXFSZ ignored the write fails with an error instead of ending the test.
        CliRun r = dw::test::CliWithFullDisk(1000, c.args);
        EXPECT_EQ(r.Code, 1) << c.args[0] << " " << r.Err;
        // The message names the file asked for, not a temporary.
        EXPECT_TRUE(r.Err.rfind(c.args[0] == "extract" ? out + "/big.pcx: " : c.args[1] + ": ", 0) == 0) << r.Err;
        EXPECT_EQ(dw::test::TempDir::Read(lab), before) << c.args[0];
        // y.lab was made after names was taken, so it is left out before comparing; any other new
        // name is a leftover.
        auto now = dir.Names();
        now.erase(std::remove(now.begin(), now.end(), "y.lab"), now.end());
        EXPECT_EQ(now, names) << c.args[0];
        EXPECT_TRUE(std::filesystem::is_empty(out)) << c.args[0];
    }
    // Deleting writes the container anew, so it needs space too: even with b.pcx gone the result
    // is over 16 bytes.
    CliRun r = dw::test::CliWithFullDisk(16, {"delete", lab, "b.pcx"});
    EXPECT_EQ(r.Code, 1) << r.Err;
    EXPECT_EQ(dw::test::TempDir::Read(lab), before);
}

TEST(ContainerCommands, ExtractRefusesCaseCollisionsAndLinksWritingNothing) {
    dw::test::TempDir dir;
    std::filesystem::create_directories(dir.Path("one"));
    std::filesystem::create_directories(dir.Path("two"));
    std::string twins = dir.Path("twins.lab"), plain = dir.Path("plain.lab");
    // Two directories keep the sources apart even where file names ignore case; the entries keep
    // only the last part of the path, and so collide.
    ASSERT_EQ(Cli({"create", twins, dir.Write("one/A.PCX", "upper"), dir.Write("two/a.pcx", "lower")}).Code, 0);
    ASSERT_EQ(Cli({"create", plain, dir.Write("one/b.pcx", "b")}).Code, 0);

    std::string out = dir.Path("out");
    std::filesystem::create_directory(out);
    CliRun r = Cli({"extract", twins, out});
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(r.Err, "Cannot extract \"A.PCX\" and \"a.pcx\": their names are the same file without regard to case\n");
    EXPECT_TRUE(std::filesystem::is_empty(out));

    // A link at the entry's name, to a file, to a directory or to nothing, is never written through.
    std::string victim = dir.Write("victim", "safe");
    for (const std::string& to : {victim, dir.Path("one"), dir.Path("nowhere")}) {
        // remove takes away the link and not its target, and does nothing on the first pass, when
        // there is none yet; create_symlink would fail on a name in use.
        std::filesystem::remove(out + "/b.pcx");
        std::filesystem::create_symlink(to, out + "/b.pcx");
        CliRun l = Cli({"extract", plain, out});
        EXPECT_EQ(l.Code, 1) << to;
        EXPECT_EQ(l.Err, "Cannot extract \"b.pcx\": " + out + "/b.pcx is a symbolic link\n") << to;
        EXPECT_TRUE(std::filesystem::is_symlink(out + "/b.pcx"));
    }
    EXPECT_EQ(dw::test::TempDir::Read(victim), "safe");
    // A write through the dangling link would have created this file.
    EXPECT_FALSE(std::filesystem::exists(dir.Path("nowhere")));
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"one", "out", "plain.lab", "twins.lab", "two", "victim"}));
}
