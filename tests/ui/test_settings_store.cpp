/*
 * Checks that settings written through a QSettings-backed store come back through another store
 * opened on the same path. Each test keeps its Dustwork.conf in its own temporary directory,
 * declared first so that it outlives the stores using it. Writers mostly sit in an inner scope, so
 * they are destroyed before the reader opens the file.
 */
#include "app/qt_settings_store.h"
#include "base/prompts.h"
#include "base/settings.h"

#include "qt_app.h"
#include "support/temp_dir.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <gtest/gtest.h>

using namespace dw;

namespace {
QString FileIn(const test::TempDir& dir) { return QString::fromStdString(dir.Path("Dustwork.conf")); }
} // namespace

TEST(QtSettingsStore, ReadingAFirstStartWritesNothing) {
    test::TempDir dir;
    {
        TQtSettingsStore store(FileIn(dir));
        EXPECT_FALSE(store.KeyExists());
        EXPECT_EQ(store.ReadString("GameDir"), std::nullopt);
        TSettings s;
        TSilentPrompts quiet;
        // With nothing stored, ReadSettings answers false, which is how a first start is told from
        // a later one.
        EXPECT_FALSE(s.ReadSettings(store, quiet));
    }
    // Looked at only after the store is gone, because QSettings writes pending changes when it is
    // destroyed; a stray write would show up here.
    EXPECT_FALSE(QFileInfo::exists(FileIn(dir)));
}

TEST(QtSettingsStore, TypedValuesByNameWhateverTheirCase) {
    test::TempDir dir;
    {
        TQtSettingsStore store(FileIn(dir));
        store.WriteString("CD Dir", "/media/cd/Outlaws/");
        store.WriteInteger("MapperPos.width", -640);
        store.WriteString("cc_FixErrors", "two");
        store.Flush();
    }
    TQtSettingsStore store(FileIn(dir));
    EXPECT_TRUE(store.KeyExists());
    EXPECT_EQ(store.ReadString("cd dir"), "/media/cd/Outlaws/");
    EXPECT_EQ(store.ReadInteger("MAPPERPOS.WIDTH"), -640);
    // Text that is not a number reads as no value, the same answer as for a missing name, and not
    // as 0.
    EXPECT_EQ(store.ReadInteger("cc_FixErrors"), std::nullopt); // mistyped
    EXPECT_EQ(store.ReadInteger("lev_textures"), std::nullopt); // missing

    // A value written under another letter case replaces the old one.
    store.WriteInteger("mapperpos.width", 12);
    // The store is still alive, so its change must be flushed before a second QSettings reads the
    // file.
    store.Flush();
    QSettings raw(FileIn(dir), QSettings::IniFormat);
    EXPECT_FALSE(raw.contains("MapperPos.width"));
    EXPECT_EQ(raw.value("mapperpos.width").toInt(), 12);
}

TEST(QtSettingsStore, SettingsSurviveTheRoundTrip) {
    test::TempDir dir;
    TSettings a;
    a.GameDir = "/games/outlaws/";
    a.ToolsPos = {3, 4, 500, 300};
    a.FixErrors = 1;
    a.SetConfirmation(TConfirm::VertexOrderFix, false);
    a.Recent = {"/l/a.lvt", "/l/b.lvt"};
    a.ScriptFont = {"Monospace", 9, fsStrikeOut};
    {
        TQtSettingsStore store(FileIn(dir));
        a.WriteSettings(store);
    }
    TQtSettingsStore store(FileIn(dir));
    // A fresh object, so whatever equals a below has come through the store.
    TSettings b;
    TSilentPrompts quiet;
    ASSERT_TRUE(b.ReadSettings(store, quiet));
    EXPECT_EQ(b.GameDir, a.GameDir);
    EXPECT_EQ(b.ToolsPos, a.ToolsPos);
    EXPECT_EQ(b.FixErrors, 1);
    EXPECT_FALSE(b.ConfirmationOn(TConfirm::VertexOrderFix));
    EXPECT_EQ(b.Recent, a.Recent);
    EXPECT_EQ(b.ScriptFont, a.ScriptFont);
}

// Two instances, each with its own QSettings over the user's one file, exit one after the other.
TEST(QtSettingsStore, TwoInstancesExitingLeaveBothRecentProjects) {
    test::TempDir dir;
    TSilentPrompts quiet;
    {
        TSettings first;
        first.GameDir = "/games/outlaws/";
        first.Recent = {"/l/old.lvt"};
        TQtSettingsStore store(FileIn(dir));
        first.WriteSettings(store);
    }
    // Both instances read the list before either writes, so each knows only old.lvt and its own
    // addition.
    TQtSettingsStore storeA(FileIn(dir)), storeB(FileIn(dir));
    TSettings a, b;
    ASSERT_TRUE(a.ReadSettings(storeA, quiet));
    ASSERT_TRUE(b.ReadSettings(storeB, quiet));
    AddRecent(a.Recent, "/l/a.lvt");
    a.MapperPos = {5, 6, 700, 500};
    AddRecent(b.Recent, "/l/b.lvt");
    b.WriteAtExit(storeB);
    // A holds old and a, while the file already holds old and b. Writing A's list as it stands
    // would lose b.lvt; the expected result is old, b, a, with the last one written at the end.
    a.WriteAtExit(storeA);

    TQtSettingsStore after(FileIn(dir));
    TSettings next;
    ASSERT_TRUE(next.ReadSettings(after, quiet));
    EXPECT_EQ(next.Recent, (std::vector<std::string>{"/l/old.lvt", "/l/b.lvt", "/l/a.lvt"}));
    EXPECT_EQ(next.MapperPos, (TBounds{5, 6, 700, 500}));
    EXPECT_EQ(next.GameDir, "/games/outlaws/");
}
