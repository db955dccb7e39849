#include "base/atomic_file.h"
#include "base/copy_targets.h"
#include "base/errors.h"
#include "base/file_lock.h"
#include "base/paths.h"

#include "support/file_steps.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace dw;

namespace {

void Replace(const std::string& target, TFileSteps& steps) {
    TAtomicFile f(target, &steps);
    f.Write("new content");
    f.Commit(target + "~");
}

} // namespace

TEST(AtomicFile, ReplacesKeepingModeAndBackup) {
    test::TempDir dir;
    std::string a = dir.Write("a.txt", "old");
    ::chmod(a.c_str(), 0640);
    dir.Write("a.txt~", "older");
    TAtomicFile f(a);
    f.Write("new");
    EXPECT_EQ(test::TempDir::Read(a), "old"); // nothing replaced before the commit
    f.Commit(a + "~");
    EXPECT_EQ(test::TempDir::Read(a), "new");
    EXPECT_EQ(test::TempDir::Read(a + "~"), "old");
    struct stat st {};
    ::stat(a.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"a.txt", "a.txt~"}));

    // A new name, and a temporary dropped without a commit.
    {
        TAtomicFile g(dir.Path("b.txt"));
        g.Write("b");
        g.Commit();
    }
    {
        TAtomicFile h(dir.Path("c.txt"));
        h.Write("c");
    }
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"a.txt", "a.txt~", "b.txt"}));
}

TEST(AtomicFile, EveryFailedStepLeavesTheOldFileAndNoTemporary) {
    int steps = 0;
    for (int n = 0;; ++n) {
        test::TempDir dir;
        std::string a = dir.Write("a.txt", "old");
        bool failed = test::FailedAt(n, [&](TFileSteps& s) { Replace(a, s); });
        std::string now = test::TempDir::Read(a);
        if (!failed) {
            EXPECT_EQ(now, "new content");
            break;
        }
        ++steps;
        // Only the last step (the directory's fsync) comes after the rename.
        EXPECT_TRUE(now == "old" || now == "new content") << n;
        auto files = dir.Names();
        EXPECT_TRUE(files == std::vector<std::string>{"a.txt"} ||
                    files == (std::vector<std::string>{"a.txt", "a.txt~"}))
            << n << ": " << files.size();
        if (std::filesystem::exists(a + "~")) {
            EXPECT_EQ(test::TempDir::Read(a + "~"), "old") << n;
        }
    }
    EXPECT_GE(steps, 6); // create, write, fsync, link and rename of the backup, rename, ...
}

TEST(AtomicFile, AKillAtAnyStepLeavesTheOldOrTheNewFileWhole) {
    for (int n = 0;; ++n) {
        test::TempDir dir;
        std::string a = dir.Write("a.txt", "old");
        bool killed = test::KilledAt(n, [&](TFileSteps& s) { Replace(a, s); });
        std::string now = test::TempDir::Read(a);
        EXPECT_TRUE(now == "old" || now == "new content") << n << ": " << now;
        if (!killed) {
            EXPECT_EQ(now, "new content");
            EXPECT_EQ(test::TempDir::Read(a + "~"), "old");
            break;
        }
    }
}

TEST(AtomicFile, NeverWritesThroughALinkAtTheTemporaryName) {
    test::TempDir dir;
    std::string a = dir.Write("a.txt", "old"), victim = dir.Write("victim", "safe");
    std::string temp = dir.Path("a.txt.tmp");
    std::filesystem::create_symlink(victim, temp);
    {
        // A given temporary name is the caller's own: a stale entry there is removed, not followed.
        TAtomicFile f(a, nullptr, temp);
        f.Write("new");
        f.Commit();
    }
    EXPECT_EQ(test::TempDir::Read(a), "new");
    EXPECT_EQ(test::TempDir::Read(victim), "safe");
}

namespace {

// A temporary of target as a writer with that pid would name it.
std::string TempOfPid(const std::string& target, long pid) {
    std::string p = TempPathBeside(target);
    const std::string head = target + "new";
    std::ostringstream hex;
    hex << std::hex << ((static_cast<unsigned long long>(pid) << TempCounterBits) | 7);
    return head + hex.str() + p.substr(p.rfind('.'));
}

// The pid of a process that has ended.
long DeadPid() {
    pid_t pid = fork();
    if (pid == 0) _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

} // namespace

TEST(AtomicFile, TheNameOfATemporaryHoldsItsWritersWholePid) {
    const std::string target = "/levels/a.lvt";
    EXPECT_EQ(TempWriterPid(target, ExtractFileName(TempPathBeside(target))), getpid());
    // Pids above 20 bits (pid_max reaches 4194304) survive whole.
    EXPECT_EQ(TempWriterPid(target, ExtractFileName(TempOfPid(target, 4194303))), 4194303);
    for (const char* other : {"a.lvtnew.lvt", "a.lvtnewxyz.lvt", "a.lvtnew1f0000.obt", "b.lvtnew1f0000.lvt", "a.lvt"})
        EXPECT_EQ(TempWriterPid(target, other), 0) << other;
}

// A writer killed before its rename leaves a temporary; the next write or lock of the same file
// removes it, but never one whose writer still runs (another process's, or this one's).
TEST(AtomicFile, TemporariesOfKilledWritersGoWithTheNextWriteOrLock) {
    struct Next {
        const char* how;
        std::function<void(const std::string&)> run;
    } nexts[] = {
        {"write",
         [](const std::string& a) {
             TAtomicFile f(a);
             f.Write("new");
             f.Commit();
         }},
        {"lock", [](const std::string& a) { TFileLock lock(a); }},
        {"copy over it",
         [](const std::string& a) {
             TCopyTargets out;
             out.Land(out.Create(a));
         }},
        {"several files in one pass",
         [](const std::string& a) {
             const std::string journal = TempOfPid(a + ".journal", DeadPid());
             std::ofstream(journal) << "x";
             RemoveStaleTemporaries(std::vector<std::string>{a + ".journal", a});
             EXPECT_FALSE(std::filesystem::exists(journal));
         }},
    };
    for (const Next& next : nexts) {
        SCOPED_TRACE(next.how);
        test::TempDir dir;
        const std::string a = dir.Write("a.txt", "old");
        ASSERT_TRUE(test::KilledAt(2, [&](TFileSteps& s) { Replace(a, s); })) << "killed after its write";
        const std::string killed = dir.Names().back();
        ASSERT_GT(TempWriterPid(a, killed), 0) << killed;
        const std::string dead = TempOfPid(a, DeadPid());
        const std::string live = TempOfPid(a, 1); // init runs as long as the machine
        const std::string own = TempOfPid(a, getpid());
        const std::string otherFile = TempOfPid(dir.Path("b.txt"), DeadPid());
        for (const std::string& p : {dead, live, own, otherFile}) std::ofstream(p) << "x";

        next.run(a);
        auto names = dir.Names();
        EXPECT_EQ(std::count(names.begin(), names.end(), killed), 0);
        EXPECT_FALSE(std::filesystem::exists(dead));
        for (const std::string& p : {live, own, otherFile}) EXPECT_TRUE(std::filesystem::exists(p)) << p;
    }
}

// A temporary that cannot be made is told under the name the user asked for.
TEST(AtomicFile, AFailedCreateNamesTheTargetNotItsTemporary) {
    test::TempDir dir;
    const std::string target = dir.Path("missing/a.txt");
    const std::function<void()> writes[] = {
        [&] { TAtomicFile(target).Write("x"); },
        [&] { TCopyTargets().Create(target); },
    };
    for (const auto& write : writes) {
        try {
            write();
            ADD_FAILURE() << "written into a directory that does not exist";
        } catch (const EInOutError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(target + ": cannot create (", 0), 0u) << e.what();
        }
    }
}
