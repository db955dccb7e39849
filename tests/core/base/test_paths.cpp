/*
 * Checks how paths split into directory, name and extension, and how extensions and trailing
 * slashes are changed. Both slash styles and drive letters are understood on any platform, and '>'
 * separates a container from its entry.
 */
#include "base/paths.h"

#include <gtest/gtest.h>

#include <utility>

using namespace dw;

// The name keeps container and entry together, but the extension is looked for only after the last
// separator, '>' included.
TEST(PathParts, SplitAtEitherSlashAndADriveColon) {
    // Each case: the path, then its directory, name and extension joined by '|'.
    const std::pair<const char*, const char*> cases[] = {
        {"/a/b/c.lvt", "/a/b/|c.lvt|.lvt"},
        {"C:\\GAMES\\x.lab", "C:\\GAMES\\|x.lab|.lab"},
        {"mixed/dir\\x.Lab", "mixed/dir\\|x.Lab|.Lab"},
        {"C:x.gob", "C:|x.gob|.gob"},
        {"1:x.gob", "|1:x.gob|.gob"}, // no letter, no drive
        {"/a.b/readme", "/a.b/|readme|"},
        {"/p/.hidden", "/p/|.hidden|.hidden"},
        {"x.lab>entry", "|x.lab>entry|"}, // the dot belongs to the container
        {"x.lab>e.pcx", "|x.lab>e.pcx|.pcx"},
        {"dir/", "dir/||"},
        {"", "||"},
    };
    for (const auto& [path, parts] : cases)
        EXPECT_EQ(ExtractFilePath(path) + "|" + ExtractFileName(path) + "|" + ExtractFileExt(path), parts) << path;
}

TEST(PathParts, ChangeExtensionAndTrailingSlash) {
    EXPECT_EQ(ChangeFileExt("/p/level.lvt", ".obt"), "/p/level.obt");
    EXPECT_EQ(ChangeFileExt("/p.d/readme", ".txt"), "/p.d/readme.txt");
    // The entry has no extension, so the new one is appended and the container's ".lab" stays.
    EXPECT_EQ(ChangeFileExt("x.lab>level", ".obt"), "x.lab>level.obt");
    EXPECT_EQ(ChangeFileExt("x.lab>level.lvt", ".obt"), "x.lab>level.obt");
    EXPECT_EQ(ChangeFileExt("a.b.c", ""), "a.b");
    EXPECT_EQ(WithTrailingSlash("/games"), "/games/");
    EXPECT_EQ(WithTrailingSlash("/games/"), "/games/");
    EXPECT_EQ(WithTrailingSlash("C:\\games\\"), "C:\\games\\");
    // An empty path stays empty; a slash would turn it into the root directory.
    EXPECT_EQ(WithTrailingSlash(""), "");
}
