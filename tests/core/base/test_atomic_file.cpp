#include "base/atomic_file.h"
#include "base/errors.h"

#include "support/file_steps.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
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

TEST(AtomicFileSet, LandsEveryFileAtCommitAndNoneWithout) {
    test::TempDir dir;
    auto names = [&] {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(dir.Dir())) found.push_back(e.path().filename());
        std::sort(found.begin(), found.end());
        return found;
    };
    dir.Write("b.txt", "old");
    {
        TAtomicFileSet set;
        for (const char* n : {"a.txt", "b.txt"}) {
            int fd = set.Create(dir.Path(n));
            ASSERT_EQ(::write(fd, n, 1), 1);
            set.Close(fd);
        }
        // Not committed: the temporaries go, the old file stays.
    }
    EXPECT_EQ(names(), std::vector<std::string>{"b.txt"});
    EXPECT_EQ(test::TempDir::Read(dir.Path("b.txt")), "old");
    TAtomicFileSet set;
    for (const char* n : {"a.txt", "b.txt"}) {
        int fd = set.Create(dir.Path(n));
        ASSERT_EQ(::write(fd, n, 2), 2);
    }
    set.Commit(); // closes what is still open
    EXPECT_EQ(names(), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(test::TempDir::Read(dir.Path("a.txt")), "a.");
    EXPECT_EQ(test::TempDir::Read(dir.Path("b.txt")), "b.");
}
