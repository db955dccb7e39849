/*
 * Checks in which order the program's data directory is looked for, both with the candidates
 * passed in and with them taken from the environment. A candidate counts once it holds a DWDATA
 * folder, so the tests build a temporary tree, add that folder to one place after another and
 * compare the answer after each step. The last test goes on to find a file inside the chosen
 * directory.
 */
#include "base/dirs.h"
#include "base/values.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace dw {
namespace {

namespace fs = std::filesystem;

// One tree holding a build-like bin/, an installed prefix and two XDG data directories.
struct DataTree {
    // Must stay the first member, since bin is built from its path.
    test::TempDir root;
    std::string bin = root.Dir() + "prefix/bin/";
    // bin/ has to exist on disk, because a path such as bin/../share can be resolved only through
    // a real bin directory.
    DataTree() { fs::create_directories(bin); }
    void MakeData(const std::string& dir) { fs::create_directories(dir + "DWDATA"); }
};

// Candidates gain data from the lowest rank to the highest, and earlier ones keep theirs, so each
// check shows the new one winning over those below it.
TEST(AppDataDir, BuildTreeThenPrefixThenXdgHomeThenXdgDirs) {
    DataTree t;
    const std::string share = t.bin + "../share/dustwork/";
    const std::string home = t.root.Dir() + "home";
    const std::string sys1 = t.root.Dir() + "sys1", sys2 = t.root.Dir() + "sys2/";
    // sys1 has no trailing slash and sys2 has one; both must give a result with a single slash
    // before dustwork/.
    const std::string dirs = sys1 + "::" + sys2; // an empty entry is skipped

    EXPECT_EQ(FindAppDataDir(t.bin, home, dirs), t.bin); // nothing anywhere: the program's directory
    t.MakeData(sys2 + "dustwork/");
    EXPECT_EQ(FindAppDataDir(t.bin, home, dirs), sys2 + "dustwork/");
    t.MakeData(sys1 + "/dustwork/");
    EXPECT_EQ(FindAppDataDir(t.bin, home, dirs), sys1 + "/dustwork/");
    t.MakeData(home + "/dustwork/");
    EXPECT_EQ(FindAppDataDir(t.bin, home, dirs), home + "/dustwork/");
    t.MakeData(share);
    EXPECT_EQ(FindAppDataDir(t.bin, home, dirs), share);
    t.MakeData(t.bin);
    EXPECT_EQ(FindAppDataDir(t.bin, home, dirs), t.bin);
}

// Sets a variable for the test's lifetime and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : FName(name) {
        // The old value is copied, because the pointer from getenv may not survive the setenv
        // below.
        if (const char* old = std::getenv(name)) FOld = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { FOld ? setenv(FName, FOld->c_str(), 1) : unsetenv(FName); }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* FName;
    std::optional<std::string> FOld;
};

TEST(AppDataDir, EnvironmentGivesTheXdgDirectoriesAndHomeStandsInForDataHome) {
    DataTree t;
    const std::string home = t.root.Dir() + "home/";
    t.MakeData(home + ".local/share/dustwork/");
    ScopedEnv dirs("XDG_DATA_DIRS", "/nonexistent"), h("HOME", home.c_str());
    {
        ScopedEnv dataHome("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(FindAppDataDirFromEnvironment(t.bin), home + ".local/share/dustwork/");
    }
    // HOME still leads to a directory with data, yet the answer is bin: HOME stands in only while
    // XDG_DATA_HOME is unset.
    ScopedEnv dataHome("XDG_DATA_HOME", t.root.Dir().c_str()); // holds no dustwork/
    EXPECT_EQ(FindAppDataDirFromEnvironment(t.bin), t.bin);
}

TEST(AppDataDir, DataFilesComeFromTheDataDirectory) {
    DataTree t;
    const std::string share = t.bin + "../share/dustwork/";
    t.MakeData(share);
    std::ofstream(share + "DWDATA/usrlevel.chk") << "x";
    TAppDirs dirs{t.bin, "", FindAppDataDir(t.bin, "", "/nonexistent")};
    EXPECT_EQ(FindDataFile(dirs, "", "USRLEVEL.CHK"), share + "DWDATA/usrlevel.chk");
}

} // namespace
} // namespace dw
