// Import of Dark Forces levels and FixUp files in the map window.
#include "map_fixture.h"

#include "containers/cache.h"
#include "core/containers/container_bytes.h"
#include "levelio/lvt.h"
#include "support/saved_level.h"
#include "support/temp_dir.h"

#include <filesystem>

using namespace dw;
using namespace dwtest;
namespace fs = std::filesystem;

namespace {

// Checks the map window's import of a level and of a FixUp file by what each leaves behind: the
// objects' sectors, the project's names and paths, the undo history and the editor reloads.
// ImportTest points the program, documents and game directories into one temporary tree. Dialog
// answers are queued in Prompts before the call under test; with nothing queued a dialog counts as
// cancelled. Where the whole level matters, its saved text is taken before the step and compared
// after it.
const std::string kFixtures = std::string(DW_FIXTURES_DIR) + "/import/";

class ImportTest : public MapTest {
protected:
    test::TempDir Tmp;
    // Tmp has to stay declared above Prog, because members are initialised in declaration order
    // and this initialiser calls Tmp.Dir().
    std::string Prog = Tmp.Dir() + "prog/";

    void SetUp() override {
        MapTest::SetUp();
        Ctx.Files.SetEntryOpener(&OpenContainerEntry);
        Ctx.Dirs.ProgramDir = Prog;
        Ctx.Dirs.DocumentsDir = Tmp.Dir() + "docs/";
        Ctx.Settings.GameDir = Tmp.Dir() + "game/";
    }
    // The cache is not a member of the fixture, so it has to be emptied by hand between tests. Tmp
    // is destroyed only after TearDown, so its files still exist at this point.
    void TearDown() override {
        FreeContainerCache();
        MapTest::TearDown();
    }
    int Unlayered() const {
        int n = 0;
        for (const TOB& o : W.Doc().Level().Objects) n += o.Sector == -1;
        return n;
    }
};

} // namespace

TEST_F(ImportTest, AnImportedLevelIsANewProjectWithItsObjectsLayeredInOneStep) {
    const std::string lev = kFixtures + "outpost.lev";
    Prompts.OpenFiles.push_back({lev});
    W.ImportLevel();
    ASSERT_EQ(Prompts.FileDialogs.size(), 1u);
    EXPECT_EQ(Prompts.FileDialogs[0].Filter, "DF files(*.gob;*.lev)|*.gob;*.lev");

    ASSERT_EQ(W.Doc().Level().Sectors.Count(), 2);
    ASSERT_EQ(W.Doc().Level().Objects.Count(), 2);
    EXPECT_EQ(Unlayered(), 0);
    EXPECT_EQ(W.PanelText(), "2 objects layered");
    EXPECT_EQ(W.Project().LevelTitle(), lev);
    EXPECT_EQ(W.Project().Caption(), "Dustwork - " + lev);
    EXPECT_TRUE(W.Project().NotYetSaved());
    // The proposal uses the level's stem twice, as folder and as file name: outpost.lev becomes
    // outpost/outpost.lvt.
    EXPECT_EQ(W.Project().ProjectFile(), Tmp.Dir() + "docs/Dustwork/outpost/outpost.lvt");
    EXPECT_FALSE(W.Project().MissionEnabled());
    EXPECT_EQ(W.Project().MissionHint(), "Diabled - save level first");
    EXPECT_TRUE(W.Doc().Loaded());

    // The layering is the one step of the new history: undone, the level is as imported.
    EXPECT_TRUE(W.Doc().Modified());
    EXPECT_EQ(W.HistoryMenuState().UndoText, "Undo Layer objects");
    W.Undo();
    EXPECT_EQ(Unlayered(), 2);
    EXPECT_FALSE(W.Doc().Modified());
    EXPECT_FALSE(W.HistoryMenuState().Undo);
}

TEST_F(ImportTest, AnEntryOfAGobIsNamedByTheContainerPathAndProposedByTheEntrysName) {
    // The object file goes in under the level's stem, since the two objects expected below are
    // read from it.
    const std::string gob =
        Tmp.Write("dark.gob", test::MakeGOB({{"secbase.lev", test::TempDir::Read(kFixtures + "outpost.lev")},
                                             {"secbase.o", test::TempDir::Read(kFixtures + "outpost.o")}}));
    W.ImportDFLevel(gob + ">secbase.lev");
    EXPECT_EQ(W.Project().LevelTitle(), gob + ">secbase.lev");
    EXPECT_EQ(W.Project().ProjectFile(), Tmp.Dir() + "docs/Dustwork/secbase/secbase.lvt");
    EXPECT_EQ(W.Doc().Level().Objects.Count(), 2);
    EXPECT_EQ(Unlayered(), 0);
}

TEST_F(ImportTest, ALevelWithNothingToLayerStaysUnmodifiedAndAMissingFileChangesNothing) {
    fs::copy_file(kFixtures + "outpost.lev", Tmp.Path("far.lev"));
    std::string o = test::TempDir::Read(kFixtures + "outpost.o");
    // Each string searched for is 8 characters long, and an X of 9999 puts the object outside both
    // sectors. If the fixture lost one of these strings, find would give npos and replace would
    // throw.
    for (const char* x : {"X: 10.00", "X: 40.00"}) o.replace(o.find(x), 8, "X: 9999");
    Tmp.Write("far.o", o);
    W.ImportDFLevel(Tmp.Path("far.lev"));
    EXPECT_EQ(W.Doc().Level().Objects.Count(), 2);
    EXPECT_EQ(Unlayered(), 2);
    EXPECT_EQ(W.PanelText(), "0 objects layered");
    EXPECT_FALSE(W.Doc().Modified());

    // The save question comes first; a cancel there keeps the level.
    {
        // The braces end the edit before the import is asked for; the changed floor makes the
        // level modified, which brings up the save question.
        TLevelEdit edit(W.Doc(), "Raise floor");
        edit.Sector(0);
        W.Doc().EditedLevel().Sectors[0].FloorY += 1;
    }
    Prompts.Answers.push_back(MsgResult::Cancel);
    W.ImportLevel();
    ASSERT_EQ(Prompts.Asked.size(), 1u);
    EXPECT_EQ(Prompts.Asked[0].Caption, "Import");
    EXPECT_TRUE(Prompts.FileDialogs.empty());

    EXPECT_ANY_THROW(W.ImportDFLevel(Tmp.Path("none.lev")));
    // The import has to fail before the open level is replaced: far.lev is still the title and its
    // edit is still unsaved.
    EXPECT_EQ(W.Project().LevelTitle(), Tmp.Path("far.lev"));
    EXPECT_TRUE(W.Doc().Modified());
}

TEST_F(ImportTest, FixUpOffersTheLevelsFileAppliesItAsOneStepAndAlwaysReloadsTheEditor) {
    W.ImportDFLevel(kFixtures + "outpost.lev");
    // Taken after the automatic layering, so undoing the FixUp must come back to the layered level
    // and not to the raw import.
    const std::string before = test::Saved(W.Doc().Level());
    Editor.Loads.clear();

    W.ApplyFixUpFile(); // cancelled
    ASSERT_EQ(Prompts.FileDialogs.size(), 1u);
    const FileDialogOptions& d = Prompts.FileDialogs[0];
    EXPECT_EQ(d.Title, "Select the fixup file to apply");
    EXPECT_EQ(d.Filter, "FixUp for this Level (outpost.nfu)|outpost.nfu|FixUp Files (*.nfu)|*.nfu");
    EXPECT_EQ(d.FileName, Ctx.Settings.GameDir + "outpost.nfu");
    EXPECT_EQ(d.DefaultExt, "nfu");
    EXPECT_TRUE(d.MustExist);
    EXPECT_EQ(W.HistoryMenuState().UndoText, "Undo Layer objects");
    EXPECT_EQ(Editor.Loads.size(), 1u);

    Prompts.OpenFiles.push_back({kFixtures + "outpost.nfu"});
    W.ApplyFixUpFile();
    EXPECT_EQ(W.HistoryMenuState().UndoText, "Undo Apply FixUp outpost.nfu");
    EXPECT_NE(test::Saved(W.Doc().Level()), before);
    EXPECT_EQ(Editor.Loads.size(), 2u);
    W.Undo();
    EXPECT_EQ(test::Saved(W.Doc().Level()), before);

    // A file that cannot be read changes nothing, and the editor is reloaded all the same.
    Prompts.OpenFiles.push_back({Tmp.Path("none.nfu")});
    EXPECT_ANY_THROW(W.ApplyFixUpFile());
    EXPECT_EQ(test::Saved(W.Doc().Level()), before);
    EXPECT_EQ(Editor.Loads.size(), 4u); // once after the undo, once now
}
