/*
 * Checks reading entries out of GOB and LAB containers through paths of the form container>entry,
 * and the cache that keeps opened containers for the whole process. Each test writes small
 * containers into a temporary directory, opens entries through Files or FindGameResource, and
 * compares the content; several then inspect CachedContainers. Because that cache is shared state,
 * the fixture empties it around each test.
 */
#include "base/errors.h"
#include "containers/cache.h"
#include "containers/game_resources.h"
#include "containers/paths.h"

#include "container_bytes.h"
#include "support/read_all.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace dw;
using dw::test::ReadAll;

namespace {

class ContainerCache : public ::testing::Test {
protected:
    // Containers left over from an earlier test would upset the exact counts and positions checked
    // below.
    void SetUp() override { FreeContainerCache(); }
    // Runs before the fixture's members are destroyed, so the cache lets go of the containers
    // while dir still exists.
    void TearDown() override { FreeContainerCache(); }
    test::TempDir dir;
    const TFileOpener Files{&OpenContainerEntry};
};

// Lists the file names in cache order, with a star after a shared container, as in "c0.gob*".
std::vector<std::string> CachedNames() {
    std::vector<std::string> r;
    for (const auto& c : CachedContainers()) r.push_back(PathName(c.Path) + (c.Shared ? "*" : ""));
    return r;
}

} // namespace

TEST_F(ContainerCache, OpenFileReadReachesIntoContainersInAnyCase) {
    std::string lab = dir.Write("OLTEX.LAB", test::MakeLAB({{"WOOD.PCX", "wood"}, {"a.lvt", "level"}}));
    auto f = Files.OpenFileRead(lab + ">wood.pcx");
    EXPECT_EQ(f->GetFullName(), lab + ">wood.pcx");
    EXPECT_EQ(ReadAll(*f), "wood");
    EXPECT_EQ(ReadAll(*Files.OpenFileRead(lab + ">sub\\A.LVT")), "level"); // the name after the last separator
    try {
        Files.OpenFileRead(lab + ">missing.pcx");
        ADD_FAILURE();
    } catch (const EDwError& e) {
        EXPECT_STREQ(e.what(), "File not found: missing.pcx");
    }
    try {
        Files.OpenFileRead(dir.Path("none.lab") + ">x");
        ADD_FAILURE();
    } catch (const EDwError& e) {
        EXPECT_EQ(e.what(), dir.Path("none.lab") + " not found");
    }
    // Container paths compare without regard to case: one directory object serves both.
    EXPECT_EQ(ReadAll(*Files.OpenFileRead(dir.Dir() + "oltex.lab>a.lvt")), "level");
    // The container that could not be opened has left no entry behind either.
    EXPECT_EQ(CachedContainers().size(), 1u);
}

TEST_F(ContainerCache, TheTwelfthContainerEvictsTheEarliestUnshared) {
    std::vector<std::string> paths;
    for (int i = 0; i < 12; ++i)
        paths.push_back(dir.Write("c" + std::to_string(i) + ".gob", test::MakeGOB({{"X", std::to_string(i)}})));
    // Pins c0 and drops the result at once; the pin has to hold without it, as the star on c0
    // shows later.
    OpenSharedContainer(paths[0]);
    for (int i = 1; i <= 10; ++i) Files.OpenFileRead(paths[static_cast<std::size_t>(i)] + ">x");
    // Eleven are held before anything is evicted.
    ASSERT_EQ(CachedContainers().size(), 11u);
    EXPECT_EQ(CachedNames()[1], "c1.gob");
    // The twelfth drops c1, the earliest one not pinned, and skips the pinned c0.
    EXPECT_EQ(ReadAll(*Files.OpenFileRead(paths[11] + ">x")), "11");
    std::vector<std::string> names = CachedNames();
    ASSERT_EQ(names.size(), 11u);
    EXPECT_EQ(names[0], "c0.gob*");
    EXPECT_EQ(names[1], "c2.gob");
    EXPECT_EQ(names.back(), "c11.gob");
    // The pinned container answers ContainerHasFile without a new directory object.
    EXPECT_TRUE(ContainerHasFile(paths[0], "x"));
    EXPECT_FALSE(ContainerHasFile(paths[0], "y"));
    EXPECT_EQ(CachedContainers().size(), 11u);
}

TEST_F(ContainerCache, ConcurrentReadersShareTheCacheSafely) {
    std::vector<std::string> paths;
    // Fourteen containers exceed the eleven the cache holds, so entries are evicted while other
    // threads read.
    for (int i = 0; i < 14; ++i)
        paths.push_back(dir.Write("t" + std::to_string(i) + ".lab", test::MakeLAB({{"a.pcx", std::to_string(i)}})));
    std::vector<std::thread> threads;
    std::atomic<int> bad{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int k = 0; k < 200; ++k) {
                // 5 and 14 share no factor, so each thread visits all 14 containers in every 14
                // steps; t shifts the starting point so that the threads are spread out.
                std::size_t i = static_cast<std::size_t>((k * 5 + t) % 14);
                if (ReadAll(*Files.OpenFileRead(paths[i] + ">A.PCX")) != std::to_string(i)) ++bad;
            }
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(bad.load(), 0);
    EXPECT_LE(CachedContainers().size(), 11u);
}

TEST_F(ContainerCache, FindGameResourceSearchesProjectThenLabsByExtension) {
    TGameLocations loc;
    std::string game = dir.Dir();
    for (int i = 0; i < GameLabCount; ++i)
        loc.Labs[static_cast<std::size_t>(i)] = game + GameLabName(static_cast<TGameLab>(i));
    // On disk in upper case: the lookup finds them whatever their letter case.
    dir.Write("OLPATCH2.LAB", test::MakeLAB({{"patched.pcx", "p2"}}));
    // The content names the lab it lies in, so the text read back tells which lab answered.
    dir.Write("OLTEX.LAB", test::MakeLAB({{"wood.pcx", "tex"}, {"patched.pcx", "tex"}, {"shared.itm", "tex"}}));
    dir.Write("OUTLAWS.LAB", test::MakeLAB({{"wood.pcx", "outlaws"}, {"shared.itm", "outlaws"}, {"x.inf", "outlaws"}}));
    dir.Write("OLPATCH1.LAB", test::MakeLAB({{"x.inf", "p1"}}));
    dir.Write("olobj.lab", test::MakeLAB({{"gun.itm", "obj"}}));
    dir.Write("olweap.lab", test::MakeLAB({{"gun.itm", "weap"}, {"gun.nwx", "weap"}}));
    dir.Write("olsfx.lab", test::MakeLAB({{"bang.wav", "sfx"}}));
    dir.Write("oltaunt.lab", test::MakeLAB({{"bang.wav", "taunt"}}));
    dir.Write("olgeo.lab", test::MakeLAB({}));
    loc.ProjectDir = dir.Dir() + "project/";
    std::filesystem::create_directory(loc.ProjectDir);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // lookups read it.
    std::ofstream(loc.ProjectDir + "Local.PCX") << "local";

    struct Case {
        const char* name;
        const char* content;
    } cases[] = {
        {"local.pcx", "local"},                         // the project directory first, in any case
        {"PATCHED.PCX", "p2"},                          // olpatch2 before oltex
        {"wood.pcx", "tex"},                            // oltex before outlaws
        {"gun.itm", "obj"},                             // olobj before olweap
        {"gun.nwx", "weap"},       {"bang.wav", "sfx"}, // olsfx before oltaunt
        {"x.inf", "p1"},                                // no row: olpatch2, olpatch1, outlaws
        {"shared.itm", "outlaws"},                      // its row finds nothing: the fallback reaches outlaws.lab
    };
    for (const Case& c : cases) {
        auto f = FindGameResource(loc, c.name);
        // A name found nowhere gives a null pointer, so this must stop the test before f is
        // dereferenced.
        ASSERT_NE(f, nullptr) << c.name;
        EXPECT_EQ(ReadAll(*f), c.content) << c.name;
    }
    EXPECT_EQ(FindGameResource(loc, "nowhere.pcx"), nullptr);

    // The file is still on disk, but an empty project directory is not searched and no lab holds
    // that name.
    loc.ProjectDir.clear();
    EXPECT_EQ(FindGameResource(loc, "local.pcx"), nullptr);
}

TEST_F(ContainerCache, FindGameResourceNamesAMissingLab) {
    TGameLocations loc;
    // The paths are set but no lab is written. A .wav name is looked for in olsfx before oltaunt,
    // so the error names olsfx.lab; an absent lab throws, whereas an absent entry gives null.
    for (int i = 0; i < GameLabCount; ++i)
        loc.Labs[static_cast<std::size_t>(i)] = dir.Path(GameLabName(static_cast<TGameLab>(i)));
    try {
        FindGameResource(loc, "a.wav");
        ADD_FAILURE();
    } catch (const EDwError& e) {
        EXPECT_EQ(e.what(), dir.Path("olsfx.lab") + " not found");
    }
}
