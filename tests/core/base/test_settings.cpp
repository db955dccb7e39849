/*
 * Checks how settings travel between a TSettings object and a store: defaults, reading, writing,
 * and several instances sharing one store. Reading fills an object from the store and keeps the
 * default where a value is missing or has the wrong type. It also marks the point from which later
 * writes are measured: an instance writes what it changed since then, and the recent list is
 * merged with the stored one. Most tests prepare a store through WrittenStore, alter it by hand
 * and read it into a fresh object.
 */
#include "base/memory_store.h"
#include "base/prompts.h"
#include "base/settings.h"

#include "support/fake_prompts.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace dw;

namespace {

// Shared by the tests that expect no question; it answers without recording, so tests about
// messages use FakePrompts instead.
TSilentPrompts Quiet;

// A store as a previous run leaves it.
TMemorySettingsStore WrittenStore(const TSettings& s) {
    TMemorySettingsStore store;
    s.WriteSettings(store);
    return store;
}

struct FakeWindow : TWindowGeometry {
    TBounds B{10, 20, 300, 200};
    // Counts the calls, so a test can tell bounds that were refused from bounds that were set.
    int Sets = 0;
    TBounds GetBounds() const override { return B; }
    void SetBounds(const TBounds& b) override {
        B = b;
        ++Sets;
    }
};

} // namespace

TEST(Settings, DefaultsAndFirstStart) {
    TSettings s;
    EXPECT_EQ(s.GameDir, "");
    EXPECT_EQ(s.FixErrors, 0);
    EXPECT_FALSE(s.LogTestSession);
    EXPECT_TRUE(s.SaveAtExit);
    EXPECT_EQ(s.AutosaveMinutes, 5);
    EXPECT_EQ(s.UndoMemoryMiB, 256);
    // Confirmation defaults by row, as the Options grid lists them.
    const bool expected[] = {true, true, true, false, false, false, false, false, false, true};
    // Rows count from 1 and the array from 0. Rows 0 and 11 lie outside and give an empty result,
    // so the row must be checked before it is dereferenced.
    for (int row = 1; row <= 10; ++row) EXPECT_EQ(s.ConfirmationOn(*ConfirmAtRow(row)), expected[row - 1]) << row;
    EXPECT_FALSE(ConfirmAtRow(0));
    EXPECT_FALSE(ConfirmAtRow(11));
    EXPECT_STREQ(ConfirmationOf(TConfirm::WallExtrude).Name, "WLExtrude");

    TMemorySettingsStore empty;
    s.GameDir = "/keep/";
    // A store without settings is reported as false, leaves the object as it was and is not
    // written to.
    EXPECT_FALSE(s.ReadSettings(empty, Quiet));
    EXPECT_EQ(s.GameDir, "/keep/");
    EXPECT_EQ(empty.Writes(), 0);
}

TEST(Settings, WriteThenReadKeepsEveryValue) {
    // A real directory whose path already ends in a slash, so reading gives back the same text.
    test::TempDir game;
    TSettings a;
    a.GameDir = game.Dir();
    a.CDDir = "/media/cd/Outlaws/";
    a.MapperPos = {1, 2, 640, 480};
    // A negative position is valid, as a window may lie partly off the screen.
    a.ToolsPos = {-5, 7, 100, 50};
    a.WallEditOnTop = true;
    a.ScriptOnTop = true;
    a.LogTestSession = true;
    a.FixErrors = 2;
    a.LevTextures = 1;
    // Zero must come back as a stored value and not be taken for a missing one, which would give
    // 5.
    a.AutosaveMinutes = 0;
    a.UndoMemoryMiB = 64;
    a.ProjectsDir = "/home/u/Levels/";
    a.SetConfirmation(TConfirm::MultipleDelete, false);
    a.SetConfirmation(TConfirm::WallExtrude, true);
    a.Recent = {"/a/x.lvt", "/b/y.lvt", "/c/z.lvt"};
    a.ScriptFont = {"DejaVu Sans Mono", 11, fsBold | fsItalic};

    TMemorySettingsStore store = WrittenStore(a);
    EXPECT_TRUE(store.Has("CD Dir"));
    EXPECT_TRUE(store.Has("MapperPos.width"));
    EXPECT_TRUE(store.Has("script.ontop")); // names compare without regard to case

    TSettings b;
    ASSERT_TRUE(b.ReadSettings(store, Quiet));
    EXPECT_EQ(b.GameDir, a.GameDir);
    EXPECT_EQ(b.CDDir, a.CDDir);
    EXPECT_EQ(b.MapperPos, a.MapperPos);
    EXPECT_EQ(b.ToolsPos, a.ToolsPos);
    // Never set in the first object, so it stays all zero after the round trip.
    EXPECT_EQ(b.SectorEditPos, TBounds{});
    EXPECT_TRUE(b.WallEditOnTop);
    EXPECT_FALSE(b.SectorEditOnTop);
    EXPECT_TRUE(b.ScriptOnTop);
    EXPECT_TRUE(b.LogTestSession);
    EXPECT_EQ(b.FixErrors, 2);
    EXPECT_EQ(b.LevTextures, 1);
    EXPECT_EQ(b.AutosaveMinutes, 0);
    EXPECT_EQ(b.UndoMemoryMiB, 64);
    EXPECT_EQ(b.ProjectsDir, a.ProjectsDir);
    EXPECT_EQ(b.Confirms, a.Confirms);
    EXPECT_EQ(b.Recent, a.Recent);
    EXPECT_EQ(b.ScriptFont, a.ScriptFont);
}

TEST(Settings, RecentSkipsMissingValuesAndDuplicates) {
    TMemorySettingsStore store = WrittenStore(TSettings{});
    store.WriteString("Recent0", "/l/zero.lvt");
    store.WriteString("Recent1", "/l/one.lvt");
    // Recent2 is left out on purpose: a gap must not end the list.
    store.WriteString("Recent3", "/l/three.lvt");
    TSettings s;
    ASSERT_TRUE(s.ReadSettings(store, Quiet));
    EXPECT_EQ(s.Recent, (std::vector<std::string>{"/l/zero.lvt", "/l/one.lvt", "/l/three.lvt"}));

    // Now four values are stored, but this one repeats Recent0, so three remain.
    store.WriteString("Recent2", "/l/zero.lvt");
    TSettings t;
    t.ReadSettings(store, Quiet);
    EXPECT_EQ(t.Recent.size(), 3u);

    // However many recent entries there are, all are written.
    TSettings u;
    u.Recent = {"a", "b", "c", "d", "e"};
    TMemorySettingsStore out = WrittenStore(u);
    EXPECT_EQ(out.ReadString("Recent4"), "e");
}

TEST(Settings, AddRecentKeepsFourAndIgnoresRepeats) {
    std::vector<std::string> list;
    for (auto p : {"1", "2", "3", "4"}) EXPECT_TRUE(AddRecent(list, p));
    // A repeat returns false and does not move the entry to the end.
    EXPECT_FALSE(AddRecent(list, "2"));
    EXPECT_EQ(list, (std::vector<std::string>{"1", "2", "3", "4"}));
    // New entries go to the end, so the fifth pushes out "1" at the front.
    EXPECT_TRUE(AddRecent(list, "5"));
    EXPECT_EQ(list, (std::vector<std::string>{"2", "3", "4", "5"}));
}

TEST(Settings, MistypedOrMissingValuesKeepTheirDefaults) {
    TSettings defaults;
    struct Case {
        const char* Name;
        std::function<bool(const TSettings&)> KeptDefault;
    };
    // Each case pairs a stored name with a test that the matching field still has its default.
    const Case cases[] = {
        {"cc_FixErrors", [](const TSettings& s) { return s.FixErrors == 0; }},
        {"lev_textures", [](const TSettings& s) { return s.LevTextures == 0; }},
        {"AutosaveMinutes", [](const TSettings& s) { return s.AutosaveMinutes == 5; }},
        {"UndoMemoryMiB", [](const TSettings& s) { return s.UndoMemoryMiB == 256; }},
        {"MDelete", [](const TSettings& s) { return s.ConfirmationOn(TConfirm::MultipleDelete); }},
        {"VXOrderFix", [](const TSettings& s) { return s.ConfirmationOn(TConfirm::VertexOrderFix); }},
        {"LogTestSession", [](const TSettings& s) { return !s.LogTestSession; }},
        {"MapperPos.width", [](const TSettings& s) { return s.MapperPos.Width == 0; }},
        {"Tools.OnTop", [](const TSettings& s) { return !s.ToolsOnTop; }},
    };
    for (const auto& c : cases) {
        // Each field tested is first moved off its default, so finding the default after reading
        // proves that the damaged value was not used.
        TSettings changed;
        changed.FixErrors = 1;
        changed.LevTextures = 2;
        changed.AutosaveMinutes = 1;
        changed.UndoMemoryMiB = 32;
        changed.SetConfirmation(TConfirm::MultipleDelete, false);
        changed.SetConfirmation(TConfirm::VertexOrderFix, false);
        changed.LogTestSession = true;
        changed.MapperPos = {5, 5, 99, 99};
        changed.ToolsOnTop = true;
        TMemorySettingsStore store = WrittenStore(changed);

        // Both halves work on their own copy, so the mistyped value does not reach the test of the
        // missing one.
        TMemorySettingsStore mistyped = store;
        // Puts text where a number or a flag is expected; reading must still succeed as a whole.
        mistyped.WriteString(c.Name, "two");
        TSettings a;
        ASSERT_TRUE(a.ReadSettings(mistyped, Quiet));
        EXPECT_TRUE(c.KeptDefault(a)) << "mistyped " << c.Name;

        TMemorySettingsStore missing = store;
        missing.Remove(c.Name);
        TSettings b;
        ASSERT_TRUE(b.ReadSettings(missing, Quiet));
        EXPECT_TRUE(c.KeptDefault(b)) << "missing " << c.Name;
    }
}

TEST(Settings, MissingFontSizeIsReportedAndTheStartGoesOn) {
    test::TempDir game;
    game.Write("OUTLAWS.LAB", "x");
    TSettings written;
    written.GameDir = game.Dir();
    written.ScriptFont = {"Mono", 10, fsItalic};
    TMemorySettingsStore store = WrittenStore(written);
    // The font is read as name, size, style. Without a size, reading stops after the name, which
    // is why the style below is 0 although italic was stored.
    store.Remove("ScriptFont.Size");

    test::FakePrompts prompts;
    TSettings s;
    EXPECT_TRUE(s.ReadSettings(store, prompts));

    // A missing font size is reported to the user, unlike the plain values of the test above, but
    // only once.
    ASSERT_EQ(prompts.Asked.size(), 1u);
    EXPECT_EQ(prompts.Asked[0].Text, "Invalid data type for 'ScriptFont.Size'");
    EXPECT_EQ(s.ScriptFont.Name, "Mono"); // read before the failure
    EXPECT_EQ(s.ScriptFont.Style, 0);     // not read after it
    // The lab paths are still derived after the font failed, so the program can start with its
    // game files.
    EXPECT_EQ(s.LabPath(0), game.Path("OUTLAWS.LAB"));
}

TEST(Settings, LabPathsComeFromGameDirElseCD) {
    ASSERT_STREQ(LabPathNames[5], "olgeo.lab");
    ASSERT_STREQ(LabPathNames[8], "olpatch2.lab");
    test::TempDir game, cd;
    // Both directories have this file, so it also shows that the game directory is preferred.
    game.Write("OUTLAWS.LAB", "x"); // the letter case of the file does not matter
    game.Write("olTex.Lab", "x");
    cd.Write("outlaws.lab", "x");
    cd.Write("OLPATCH2.LAB", "x");
    TSettings written;
    written.GameDir = game.Dir();
    written.CDDir = cd.Dir();
    TMemorySettingsStore store = WrittenStore(written);

    TSettings s;
    ASSERT_TRUE(s.ReadSettings(store, Quiet));
    // The path carries the name as it is spelled on disk, not as listed in LabPathNames.
    EXPECT_EQ(s.LabPath(0), game.Path("OUTLAWS.LAB"));
    EXPECT_EQ(s.LabPath(1), game.Path("olTex.Lab"));
    // Missing from the game directory, so the CD's copy is taken.
    EXPECT_EQ(s.LabPath(8), cd.Path("OLPATCH2.LAB"));
    EXPECT_EQ(s.LabPath(5), cd.Dir() + "olgeo.lab"); // nowhere: the CD's path

    TSettings none;
    // With neither directory set the path is empty, not a bare file name that would point into the
    // current directory.
    none.DeriveLabPaths();
    EXPECT_EQ(none.LabPath(5), "");
}

TEST(Settings, DirectoriesReadWithTrailingSlash) {
    TMemorySettingsStore store = WrittenStore(TSettings{});
    store.WriteString("GameDir", "/games/outlaws");
    TSettings s;
    s.ReadSettings(store, Quiet);
    EXPECT_EQ(s.GameDir, "/games/outlaws/");
    // An empty directory gets no slash, so it still reads as not set.
    EXPECT_EQ(s.CDDir, "");
}

TEST(Settings, SaveAtExitDecidesTheLastWrite) {
    TSettings s;
    TMemorySettingsStore store;
    s.SaveAtExit = false;
    s.WriteAtExit(store);
    // Not even the key is created when saving at exit is off.
    EXPECT_FALSE(store.KeyExists());
    s.SaveAtExit = true;
    s.WriteAtExit(store);
    EXPECT_TRUE(store.KeyExists());
}

TEST(Settings, BoundsApplyOnlyWithAWidth) {
    FakeWindow w;
    // A width of 0 means that no bounds were stored; the other numbers are ignored and the window
    // is left alone.
    EXPECT_FALSE(ApplyBounds(w, TBounds{50, 60, 0, 400}));
    EXPECT_EQ(w.Sets, 0);
    EXPECT_EQ(w.B, (TBounds{10, 20, 300, 200}));
    EXPECT_TRUE(ApplyBounds(w, TBounds{50, 60, 640, 400}));
    EXPECT_EQ(w.B, (TBounds{50, 60, 640, 400}));
    TBounds rec;
    SaveBounds(w, rec);
    EXPECT_EQ(rec, w.B);
}

// Two running instances over one store: each writes only what it changed, and the recent
// list is merged with what the other stored, whichever exits first.
TEST(Settings, TwoInstancesKeepEachOthersValues) {
    // Both orders are tried, since the result must not depend on who writes last, except for the
    // order of the two new paths.
    for (bool firstExitsFirst : {true, false}) {
        TSettings before;
        before.GameDir = "/games/outlaws/";
        before.Recent = {"/l/1.lvt", "/l/2.lvt", "/l/3.lvt"};
        before.MapperPos = {0, 0, 800, 600};
        TMemorySettingsStore store = WrittenStore(before);

        TSettings a, b;
        ASSERT_TRUE(a.ReadSettings(store, Quiet));
        // Both read before either writes, so they start from the same state and neither knows of
        // the other's change.
        ASSERT_TRUE(b.ReadSettings(store, Quiet));
        AddRecent(a.Recent, "/l/a.lvt");
        // One instance changes only the bounds and the other only FixErrors, besides the lists; if
        // either wrote all its values, it would undo the other's change.
        a.MapperPos = {10, 20, 1024, 768};
        AddRecent(b.Recent, "/l/b.lvt");
        b.FixErrors = 2;

        if (firstExitsFirst) {
            a.WriteSettings(store);
            b.WriteSettings(store);
        } else {
            b.WriteSettings(store);
            a.WriteSettings(store);
        }
        TSettings next;
        ASSERT_TRUE(next.ReadSettings(store, Quiet));
        const std::string order = firstExitsFirst ? "a then b" : "b then a";
        EXPECT_EQ(next.MapperPos, (TBounds{10, 20, 1024, 768})) << order;
        EXPECT_EQ(next.FixErrors, 2) << order;
        EXPECT_EQ(next.GameDir, "/games/outlaws/") << order;
        // The path of the instance that writes last ends up last. The three old paths and the two
        // new ones make five, one more than the four kept, so "/l/1.lvt" is the one that goes.
        const std::string second = firstExitsFirst ? "/l/b.lvt" : "/l/a.lvt";
        const std::string first = firstExitsFirst ? "/l/a.lvt" : "/l/b.lvt";
        // Four are read at a start: the oldest gave way, both new ones are there.
        EXPECT_EQ(next.Recent, (std::vector<std::string>{"/l/2.lvt", "/l/3.lvt", first, second})) << order;
    }
}

TEST(Settings, AnInstanceThatChangedNothingWritesNothing) {
    TSettings before;
    before.Recent = {"/l/1.lvt"};
    TMemorySettingsStore store = WrittenStore(before);
    TSettings idle;
    ASSERT_TRUE(idle.ReadSettings(store, Quiet));
    // Taken after reading, so that the counts below cover only what follows.
    const int writes = store.Writes();
    store.WriteString("Recent1", "/l/other.lvt"); // meanwhile, another instance
    store.WriteInteger("cc_FixErrors", 1);
    idle.WriteAtExit(store);
    // The two extra writes are the test's own, made just above; the idle instance added none and
    // so left the other's values alone.
    EXPECT_EQ(store.Writes(), writes + 2);
    EXPECT_EQ(store.ReadString("Recent1"), "/l/other.lvt");
    EXPECT_EQ(store.ReadInteger("cc_FixErrors"), 1);

    // A second write tells only what changed since the first.
    idle.LevTextures = 2;
    idle.WriteSettings(store);
    // One write for LevTextures alone. The idle object still holds the old FixErrors, and writing
    // it would replace the stored 1.
    EXPECT_EQ(store.Writes(), writes + 3);
    EXPECT_EQ(store.ReadInteger("cc_FixErrors"), 1);
}

TEST(Settings, AProjectDroppedByOneInstanceLeavesTheStoredList) {
    TSettings before;
    before.Recent = {"/l/1.lvt", "/l/2.lvt", "/l/3.lvt", "/l/4.lvt"};
    TMemorySettingsStore store = WrittenStore(before);
    // The instance never sees this fifth entry, so it must not mistake it for one that was
    // removed.
    store.WriteString("Recent4", "/l/5.lvt"); // beyond what a start reads
    TSettings a;
    ASSERT_TRUE(a.ReadSettings(store, Quiet));
    // Drops "/l/2.lvt". The write has to take this removal into the stored list rather than merge
    // the old entry back in.
    a.Recent.erase(a.Recent.begin() + 1); // say a project that no longer exists
    a.WriteSettings(store);
    EXPECT_EQ(store.ReadString("Recent0"), "/l/1.lvt");
    EXPECT_EQ(store.ReadString("Recent1"), "/l/3.lvt");
    // The entries behind the removed one move up: 1, 3, 4, 5 now fill Recent0 to Recent3, and the
    // former last slot has to be deleted.
    EXPECT_EQ(store.ReadString("Recent3"), "/l/5.lvt");
    EXPECT_FALSE(store.Has("Recent4")); // nothing stale is left to be read again
}
