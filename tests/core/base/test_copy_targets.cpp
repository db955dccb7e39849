#include "base/copy_targets.h"
#include "base/errors.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace dw;

namespace {

// What is at a name before a copy lands there.
enum class Before { Nothing, File, Link };

} // namespace

// Landed, the copy is under its name (a link there is replaced, never written through) and an
// existing file's mode is kept. Not landed, the name holds what it held and nothing is left.
TEST(CopyTargets, LandsUnderTheNameOrLeavesItAsItWas) {
    for (Before before : {Before::Nothing, Before::File, Before::Link}) {
        for (bool land : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << "before " << static_cast<int>(before) << (land ? " landed" : " dropped"));
            test::TempDir dir;
            const std::string victim = dir.Write("victim", "safe"), target = dir.Path("a.pcx");
            if (before == Before::File) {
                dir.Write("a.pcx", "old");
                ::chmod(target.c_str(), 0640);
            }
            if (before == Before::Link) std::filesystem::create_symlink(victim, target);
            const auto names = dir.Names();
            {
                TCopyTargets out;
                const int fd = out.Create(target);
                ASSERT_EQ(::write(fd, "new", 3), 3);
                if (land) out.Land(fd);
            }
            EXPECT_EQ(test::TempDir::Read(victim), "safe");
            if (!land) {
                EXPECT_EQ(dir.Names(), names);
                if (before == Before::File) {
                    EXPECT_EQ(test::TempDir::Read(target), "old");
                }
                if (before == Before::Link) {
                    EXPECT_TRUE(std::filesystem::is_symlink(target));
                }
                continue;
            }
            EXPECT_EQ(dir.Names(), (std::vector<std::string>{"a.pcx", "victim"}));
            EXPECT_FALSE(std::filesystem::is_symlink(target));
            EXPECT_EQ(test::TempDir::Read(target), "new");
            struct stat st {};
            ASSERT_EQ(::stat(target.c_str(), &st), 0);
            if (before == Before::File) {
                EXPECT_EQ(st.st_mode & 07777, 0640u);
            }
        }
    }
}

// Failures name the target, never a temporary; a directory at the name stays where it is.
TEST(CopyTargets, FailuresNameTheTargetAndLeaveADirectoryInPlace) {
    test::TempDir dir;
    const std::string missing = dir.Path("missing/a.pcx");
    try {
        TCopyTargets().Create(missing);
        ADD_FAILURE() << "written into a directory that does not exist";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(missing + ": cannot create (", 0), 0u) << e.what();
    }
    const std::string folder = dir.Path("a.pcx");
    std::filesystem::create_directory(folder);
    dir.Write("a.pcx/inside", "kept");
    try {
        TCopyTargets out;
        out.Land(out.Create(folder));
        ADD_FAILURE() << "a directory was replaced";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(folder + ": cannot replace (", 0), 0u) << e.what();
    }
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.pcx"});
    EXPECT_EQ(test::TempDir::Read(dir.Path("a.pcx/inside")), "kept");
}
