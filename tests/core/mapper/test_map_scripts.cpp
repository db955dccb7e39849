// The map window's way to the script and mission editors: key I, the menu commands.
#include "map_fixture.h"

#include "containers/cache.h"
#include "containers/game_resources.h"
#include "core/containers/container_bytes.h"
#include "levelio/lvt.h"
#include "mapper/map_keys.h"
#include "mapper/map_project.h"
#include "support/temp_dir.h"

#include <filesystem>

using namespace dw;
using namespace dwtest;

namespace {

// Writes each call as one line, so a single comparison covers the target, the arguments and the
// order. A mission call gives the directory with its closing slash, a blank, then the level's
// name.
struct RecordingShell : TMapShellPort {
    std::vector<std::string> Calls;
    void OpenScript(const std::string& path) override { Calls.emplace_back("script " + path); }
    void ShowScriptEditor() override { Calls.emplace_back("editor"); }
    void ShowMissionEditor(const std::string& dir, const std::string& level) override {
        Calls.emplace_back("mission " + dir + " " + level);
    }
};

class MapScriptsTest : public MapTest {
protected:
    test::TempDir Tmp;
    RecordingShell Shell;
    void SetUp() override {
        MapTest::SetUp();
        // Lets paths of the form lab>entry be read through the context, as opening a level inside
        // a LAB needs.
        Ctx.Files.SetEntryOpener(&OpenContainerEntry);
        Ctx.Dirs.ProgramDir = Tmp.Dir();
        W.SetShellPort(&Shell);
    }
    void TearDown() override {
        // The window comes from the base fixture and outlives Shell, so it must let go of the
        // pointer first.
        W.SetShellPort(nullptr);
        FreeContainerCache();
        MapTest::TearDown();
    }
    std::string SaveSmallLevel(const std::string& path) {
        TLevel l;
        l.Clear();
        l.SetDefaultShades();
        AddSquare(l, 0, 0, 64);
        // The callers name subdirectories that do not exist yet, and the level is saved straight
        // into them.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        SaveLVT(Ctx.Progress, l, path);
        return path;
    }
};

} // namespace

TEST_F(MapScriptsTest, KeyIOpensTheSavedLevelsInfAndTheMissionEditorGetsItsProject) {
    // Neither command may reach the shell without a level; the exact list at the end would show an
    // extra call.
    W.KeyReleased('I', 0); // no level yet
    W.ShowMissionEditor();
    const std::string lvt = SaveSmallLevel(Tmp.Path("canyon/CANYON.lvt"));
    W.OpenLevel(lvt);
    W.KeyReleased('I', 0);
    W.ShowMissionEditor();
    W.ShowScriptEditor();
    // The script path keeps the level's letter case and changes only the extension, while the
    // mission editor gets directory and bare name apart.
    EXPECT_EQ(Shell.Calls, (std::vector<std::string>{"script " + Tmp.Dir() + "canyon/CANYON.inf",
                                                     "mission " + Tmp.Dir() + "canyon/ CANYON", "editor"}));
}

TEST_F(MapScriptsTest, AnUnsavedLevelHasAnInfOnlyInsideItsContainer) {
    W.Project().StartNewLevel("fresh");
    W.KeyReleased('I', 0);
    W.ShowMissionEditor();
    EXPECT_TRUE(Shell.Calls.empty());

    const std::string src = SaveSmallLevel(Tmp.Path("src/town.lvt"));
    const std::string lab =
        Tmp.Write("town.lab", test::MakeLAB({{"town.lvt", test::TempDir::Read(src)},
                                             {"town.obt", test::TempDir::Read(ChangeFileExt(src, ".obt"))}}));
    W.OpenLevel(lab + ">town.lvt");
    // A level opened from a container counts as unsaved, which blocks the mission editor but not
    // the script.
    ASSERT_TRUE(W.Project().NotYetSaved());
    W.KeyReleased('I', 0);
    W.ShowMissionEditor(); // not before the level is saved
    // Only the entry's extension changes; the container part stays, so the script is looked for in
    // the same LAB.
    EXPECT_EQ(Shell.Calls, std::vector<std::string>{"script " + lab + ">town.inf"});
}
