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

TEST(CopyTargets, AFailedCreateNamesTheTarget) {
    test::TempDir dir;
    const std::string target = dir.Path("missing/a.pcx");
    try {
        TCopyTargets().Create(target);
        ADD_FAILURE() << "written into a directory that does not exist";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(target + ": cannot create (", 0), 0u) << e.what();
    }
}
