/*
 * Checks how the command that starts the game is split into words, how its program is found, and
 * how the setting that holds it is stored. The splitter knows blanks and double quotes but expands
 * nothing, and the search walks a PATH-like list passed in as text. The default launcher comes
 * from the same search, and a stored empty value must stay distinct from a missing one.
 */
#include "base/memory_store.h"
#include "base/process_launcher.h"
#include "base/prompts.h"
#include "base/settings.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace dw;
namespace fs = std::filesystem;

namespace {

std::string Executable(const test::TempDir& dir, const std::string& name) {
    std::string p = dir.Write(name, "#!/bin/sh\n");
    // The execute permission set here is what tells "wine" from the "plain" file; the script
    // itself is not run.
    fs::permissions(p, fs::perms::owner_all);
    return p;
}

} // namespace

TEST(ProcessLauncher, CommandWordsSplitAtBlanksAndKeepQuotedOnesWhole) {
    struct Case {
        const char* Text;
        std::vector<std::string> Words;
    };
    const Case cases[] = {
        {"", {}},
        {"   ", {}},
        {"wine", {"wine"}},
        {"  env  WINEDEBUG=-all\twine ", {"env", "WINEDEBUG=-all", "wine"}},
        {"\"/opt/my games/run\" --fast", {"/opt/my games/run", "--fast"}},
        {"a\"b c\"d", {"ab cd"}},
        {"x \"\" y", {"x", "", "y"}},
        // Nothing a shell would do: no variables, no globs, no separators.
        {"$HOME/w *; rm", {"$HOME/w", "*;", "rm"}},
    };
    // Quotes group text without ending a word, so a"b c"d is one word, and a quoted nothing still
    // counts as an empty word.
    for (const Case& c : cases) EXPECT_EQ(SplitCommandWords(c.Text), c.Words) << c.Text;
}

TEST(ProcessLauncher, ExecutablesAreFoundOnThePathOrByTheirOwnPath) {
    test::TempDir a, b;
    const std::string wine = Executable(b, "wine");
    b.Write("plain", "not executable");
    // The first directory has no program and the entry between the colons is empty; the search
    // must pass both to reach the second directory.
    const std::string path = a.Dir() + "::" + b.Dir();

    EXPECT_EQ(FindExecutable("wine", path), b.Dir() + "wine");
    EXPECT_EQ(FindExecutable("plain", path), std::nullopt);
    EXPECT_EQ(FindExecutable("absent", path), std::nullopt);
    EXPECT_EQ(FindExecutable("wine", ""), std::nullopt);
    // A word with a '/' is the file itself, wherever PATH points.
    EXPECT_EQ(FindExecutable(wine, ""), wine);
    // Naming a file directly does not lift the need for execute permission.
    EXPECT_EQ(FindExecutable(b.Dir() + "plain", path), std::nullopt);
    EXPECT_EQ(FindExecutable(b.Dir(), path), std::nullopt); // a directory is no program

    // The default is the bare word, not the path found, and it is empty when the search finds
    // nothing.
    EXPECT_EQ(DefaultGameLauncher(path), "wine");
    EXPECT_EQ(DefaultGameLauncher(a.Dir()), "");
}

TEST(ProcessLauncher, TheLauncherSettingKeepsAnEmptyValueAndDefaultsWhenNotStored) {
    TSilentPrompts quiet;
    TSettings a;
    a.GameLauncher = "";
    TMemorySettingsStore store;
    a.WriteSettings(store);
    TSettings b;
    // A value other than the stored one, so the check fails if reading skips the empty string.
    b.GameLauncher = "wine";
    ASSERT_TRUE(b.ReadSettings(store, quiet));
    EXPECT_EQ(b.GameLauncher, ""); // empty means: start the game directly

    // The quotes are part of the setting and must come back unchanged, since splitting the text
    // depends on them.
    a.GameLauncher = "\"/opt/x y/run\" -v";
    a.WriteSettings(store);
    ASSERT_TRUE(b.ReadSettings(store, quiet));
    EXPECT_EQ(b.GameLauncher, a.GameLauncher);

    // With the value gone from the store, reading must leave what the constructor set.
    store.Remove("GameLauncher");
    TSettings c;
    const std::string byDefault = c.GameLauncher;
    EXPECT_EQ(byDefault, DefaultGameLauncher(ProcessPath()));
    c.ReadSettings(store, quiet);
    EXPECT_EQ(c.GameLauncher, byDefault);
}
