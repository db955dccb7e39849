// New, Open, Save, the recent projects and the questions before work is lost.
#include "map_fixture.h"
#include "test_commands_fixture.h"

#include "base/errors.h"
#include "base/log.h"
#include "base/values.h"
#include "containers/cache.h"
#include "containers/file_dialogs.h"
#include "containers/game_resources.h"
#include "core/containers/container_bytes.h"
#include "levelio/lvt.h"
#include "mapper/map_project.h"
#include "model/adjoins.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <functional>

using namespace dw;
using namespace dwtest;
namespace fs = std::filesystem;

namespace {

// The entry list of the open dialog, answered by picking one name.
class PickingForm : public TFileInsideForm {
public:
    // Drops the entries it is given and answers with fixed sizes, so the dialog can run without a
    // window.
    class NoList : public TDirListControl {
    public:
        int ClientWidth() const override { return 200; }
        int FontSize() const override { return 8; }
        void Clear() override {}
        void AddEntry(const std::string&, const std::string&, const TFileInfo*) override {}
    } List;
    // Has to be set before the dialog is shown, because ShowModal hands it to SelectEntry at once.
    std::string Pick;
    TDirListControl& DirList() override { return List; }
    // Plays the whole visit of a user in one call: it selects Pick and passes on what Accept says,
    // so an entry the dialog refuses comes back as a dialog that was not accepted.
    bool ShowModal(TGetFileOpen& d) override {
        d.SelectEntry(Pick);
        return d.Accept();
    }
};

// Runs the window W with its program and documents folders under Tmp, so a test can check on disk
// what was made and what was not. The user is played by the queues in Prompts: a test fills them
// before the call that asks. An empty queue of inputs or save files stands for a cancelled box,
// and several tests rely on that.
class ProjectTest : public MapTest {
protected:
    test::TempDir Tmp;
    std::string Prog, Projects;
    // Oldest first. The project gets the address of this list in SetUp and changes it in place, so
    // the tests can read the outcome here directly.
    std::vector<std::string> Recent;

    void SetUp() override {
        MapTest::SetUp();
        // Needed for names such as town.lab>town.lvt, where the level is an entry inside a
        // container and not a file of its own.
        Ctx.Files.SetEntryOpener(&OpenContainerEntry);
        Prog = Tmp.Dir() + "prog/";
        // Has to exist before the tests look into it: fs::is_empty throws on a path that is not
        // there. The documents folder is left unmade on purpose, so that its absence can be
        // checked.
        fs::create_directories(Prog);
        Ctx.Dirs.ProgramDir = Prog;
        Ctx.Dirs.DocumentsDir = Tmp.Dir() + "docs/"; // made only by a confirmed save
        // The default place of new projects, built from DocumentsDir. Each project is proposed a
        // folder of its own here, named like the level: docs/Dustwork/town/town.lvt.
        Projects = Tmp.Dir() + "docs/Dustwork/";
        W.Project().SetRecentList(&Recent);
    }
    void TearDown() override {
        // The cache is no member of the fixture, so containers opened by one test could otherwise
        // carry over into the next.
        FreeContainerCache();
        MapTest::TearDown();
    }

    // A two-sector level with a player, saved where asked.
    std::string SaveSmallLevel(const std::string& path, double floorY = 0) {
        TLevel l;
        l.Clear();
        l.SetDefaultShades();
        AddSquare(l, 0, 0, 64);
        AddSquare(l, 64, 0, 64, 2);
        l.Sectors[0].FloorY = floorY;
        AddObject(l, 8, 8, 0);
        l.Objects[0].Name = "PLAYER";
        fs::create_directories(fs::path(path).parent_path());
        SaveLVT(Ctx.Progress, l, path);
        return path;
    }
    // The bytes of a level's LVT and OBT, for packing into a container.
    std::pair<std::string, std::string> LevelBytes() {
        // Goes through the real writer, so the packed bytes are what the program itself would
        // save. The folder packed/ is used for nothing else and cannot be mistaken for a project
        // under test.
        std::string p = SaveSmallLevel(Tmp.Path("packed/lvl.lvt"));
        return {test::TempDir::Read(p), test::TempDir::Read(ChangeFileExt(p, ".obt"))};
    }
    // Raises the floor of sector 0 by 1, a change that reaches the saved file. Starting from 0,
    // one call gives 1 and a second gives 2, so successive saves differ in their bytes.
    void Modify() {
        // The edit object lives to the end of the function and so spans the change; the sector is
        // named to it before its floor is touched.
        TLevelEdit edit(W.Doc(), "Raise floor");
        edit.Sector(0);
        W.Doc().EditedLevel().Sectors[0].FloorY += 1;
    }
};

} // namespace

TEST_F(ProjectTest, NewProposesTheDocumentsFolderAndCutsTheNameToEight) {
    // The queued text answers the name box. Fifteen characters are cut to the eight of MyVeryLo,
    // which then names both the folder and the file.
    Prompts.Inputs.emplace_back("MyVeryLongLevel");
    W.NewProject();
    ASSERT_EQ(Prompts.InputCaptions, std::vector<std::string>{"Create a level"});
    EXPECT_EQ(W.Project().ProjectFile(), Projects + "MyVeryLo/MyVeryLo.lvt");
    EXPECT_FALSE(fs::exists(Projects)) << "nothing is made before a save";
    EXPECT_TRUE(fs::is_empty(Prog));
    EXPECT_EQ(W.Project().LevelTitle(), "MyVeryLo");
    EXPECT_EQ(W.Project().Caption(), "Dustwork - MyVeryLo");
    EXPECT_TRUE(W.Doc().Loaded());
    // These are two separate states. There is no file yet, so Save will have to ask for one; but
    // there is no edit either, so nothing would be lost by leaving the level.
    EXPECT_TRUE(W.Project().NotYetSaved());
    EXPECT_FALSE(W.Doc().Modified());
    EXPECT_FALSE(W.Project().MissionEnabled());
    EXPECT_EQ(W.Project().MissionHint(), "Diabled - save level first");
    EXPECT_EQ(W.Project().ProjectDirectory(), "");

    // A square 64 across around the origin, and the player in it.
    ASSERT_EQ(W.Doc().Level().Sectors.Count(), 1);
    const TSector& s = W.Doc().EditedLevel().Sectors[0];
    ASSERT_EQ(s.Vertices.Count(), 4);
    // Corners at plus or minus 32 give the 64 across. Comparing absolute values leaves open which
    // corner comes first and which way round they run.
    for (const TVertex& v : s.Vertices) {
        EXPECT_NEAR(std::abs(v.X), 32, 1e-9);
        EXPECT_NEAR(std::abs(v.Z), 32, 1e-9);
    }
    EXPECT_EQ(s.FloorY, 0.0);
    EXPECT_EQ(s.CeilingY, 8.0);
    ASSERT_EQ(W.Doc().Level().Objects.Count(), 1);
    const TOB& o = W.Doc().EditedLevel().Objects[0];
    EXPECT_EQ(o.Name, "PLAYER");
    EXPECT_EQ(o.Sector, 0);
    EXPECT_EQ(o.Flags2, 0xF0000000u);
    EXPECT_FALSE(W.Doc().Level().Shades.Empty());
}

TEST_F(ProjectTest, NewAsksFirstAndACancelAnywhereLeavesTheLevel) {
    std::string file = SaveSmallLevel(Tmp.Path("proj/a.lvt"));
    W.OpenLevel(file);
    Modify();

    // Cancel at the save question has to stop New before the name box, which is why no input
    // caption may have been recorded.
    Prompts.Answers.push_back(MsgResult::Cancel);
    W.NewProject();
    ASSERT_EQ(Prompts.Asked.size(), 1u);
    EXPECT_EQ(Prompts.Asked[0].Text, "Level has been modified. Do you want to SAVE ?");
    EXPECT_EQ(Prompts.Asked[0].Caption, "Dustwork - New Project");
    EXPECT_EQ(Prompts.Asked[0].Buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(Prompts.Asked[0].Icon, MsgIcon::Question);
    EXPECT_TRUE(Prompts.InputCaptions.empty());

    Prompts.Answers.push_back(MsgResult::No); // the name box is cancelled (no input queued)
    W.NewProject();
    // Answering No does not drop the edit at once. The level is replaced only after a name is
    // given, so cancelling the name box still finds both sectors, the file and the modified state
    // in place.
    EXPECT_EQ(W.Doc().Level().Sectors.Count(), 2);
    EXPECT_EQ(W.Project().ProjectFile(), file);
    EXPECT_TRUE(W.Doc().Modified());
}

TEST(NewLevelNameTest, TheFileNamePartOfTheFirstEightCharacters) {
    // Both / and > end a folder part: "lvl/town" is exactly eight characters long and leaves town,
    // "a>b.lab" leaves b.lab with its extension. Where no usable name is left, as with an empty
    // text, ".." or a closing slash, Untitled takes its place, so a project folder never gets an
    // empty name or that of the parent folder.
    const std::pair<const char*, const char*> cases[] = {
        {"MyVeryLongLevel", "MyVeryLo"},
        {"town", "town"},
        {"lvl/town", "town"},
        {"", "Untitled"},
        {"..", "Untitled"},
        {"abc/", "Untitled"},
        {"a>b.lab", "b.lab"},
    };
    for (auto [typed, name] : cases) EXPECT_EQ(NewLevelName(typed), name) << typed;
}

TEST_F(ProjectTest, ALevelFromALabIsSavedBesideItsScriptsCopiedOutOfTheLab) {
    auto [lvt, obt] = LevelBytes();
    // The script entries differ in case, TOWN.INF and town.itm, while the level is town.lvt. Both
    // must be found by the level's name, whatever the case.
    std::string lab = Tmp.Write(
        "town.lab",
        test::MakeLAB({{"town.lvt", lvt}, {"town.obt", obt}, {"TOWN.INF", "inf script"}, {"town.itm", "item script"}}));
    PickingForm form;
    form.Pick = "town.lvt";
    // The project is given the address of this dialog, and the dialog that of the form, so both
    // have to stay alive until OpenProject has returned.
    TGetFileOpen dialog(Ctx, &form);
    W.Project().SetOpenDialog(&dialog);
    // Opening takes two answers: the file dialog yields the lab, then the form picks the entry
    // inside it. Together they make the name lab>town.lvt.
    Prompts.OpenFiles.push_back({lab});
    W.OpenProject();

    EXPECT_EQ(Prompts.FileDialogs.at(0).Filter, LevelOpenFilter);
    EXPECT_EQ(W.Project().LevelTitle(), lab + ">town.lvt");
    // A level out of a container has no project file yet. It gets a proposed one under the
    // documents folder, and the mission attributes stay disabled until the level has been saved.
    EXPECT_TRUE(W.Project().NotYetSaved());
    EXPECT_EQ(W.Project().ProjectFile(), Projects + "town/town.lvt");
    EXPECT_FALSE(W.Project().MissionEnabled());
    EXPECT_EQ(W.Project().MissionHint(), "Diabled - save level first");
    EXPECT_EQ(W.Project().Caption(), "Dustwork - " + lab + ">town.lvt");
    EXPECT_EQ(W.Doc().Level().Sectors.Count(), 2);
    EXPECT_EQ(W.Doc().Level().Objects.Count(), 1);
    // The container and the entry are remembered together, in the form that OpenLevel accepts.
    EXPECT_EQ(Recent, std::vector<std::string>{lab + ">town.lvt"});

    Prompts.SaveFiles.emplace_back(Projects + "town/town.lvt"); // the proposed name, accepted
    W.SaveLevel();
    // Taken after the save, so back() is the save dialog; the open dialog is the one at index 0.
    const FileDialogOptions& save = Prompts.FileDialogs.back();
    EXPECT_EQ(save.Title, "Save Project As");
    EXPECT_EQ(save.Filter, "Outlaws levels (*.lvt)|*.lvt");
    EXPECT_EQ(save.DefaultExt, "lvt");
    EXPECT_TRUE(save.OverwritePrompt);
    EXPECT_EQ(save.FileName, Projects + "town/town.lvt");

    // The scripts arrive with the bytes they had in the lab, under the names that belong to the
    // saved level.
    EXPECT_EQ(test::TempDir::Read(Projects + "town/town.inf"), "inf script");
    EXPECT_EQ(test::TempDir::Read(Projects + "town/town.itm"), "item script");
    EXPECT_TRUE(fs::exists(Projects + "town/town.lvt"));
    EXPECT_TRUE(fs::exists(Projects + "town/town.obt"));
    EXPECT_FALSE(W.Project().NotYetSaved());
    EXPECT_FALSE(W.Doc().Modified());
    EXPECT_TRUE(W.Project().MissionEnabled());
    EXPECT_EQ(W.Project().MissionHint(), "Edit mission attributes");
    EXPECT_EQ(W.Project().LevelTitle(), Projects + "town/town.lvt");
    EXPECT_EQ(W.Project().Caption(), "Dustwork - " + Projects + "town/town.lvt");
    // The level's name follows the saved file without its extension.
    EXPECT_EQ(W.Doc().Level().LevelName, "town");
    EXPECT_EQ(Ctx.Locations.ProjectDir, Projects + "town/");
    // The saved project is a new entry behind the container's. It does not replace it, as the two
    // names lead to different data.
    EXPECT_EQ(Recent, (std::vector<std::string>{lab + ">town.lvt", Projects + "town/town.lvt"}));

    // What was saved reads back as the level it was.
    TLevel back;
    LoadLVT(Ctx, back, Projects + "town/town.lvt");
    EXPECT_EQ(back.Sectors.Count(), 2);
    EXPECT_EQ(back.Objects.Count(), 1);
    // Layer 2 was given to the second square by SaveSmallLevel, so it has come through the
    // packing, the opening and the save.
    EXPECT_EQ(back.Sectors[1].Layer, 2);
}

TEST_F(ProjectTest, AScriptMissingFromTheLabIsAWarningAndTheSaveGoesOn) {
    auto [lvt, obt] = LevelBytes();
    // There is no ITM entry here, and that is the script the warning is about. The INF is present
    // and still has to be copied.
    std::string lab =
        Tmp.Write("arena.lab", test::MakeLAB({{"ARENA.LVT", lvt}, {"ARENA.OBT", obt}, {"ARENA.INF", "i"}}));
    W.OpenLevel(lab + ">ARENA.LVT");
    // The proposed name keeps the case of the entry, in the folder as well as in the file.
    EXPECT_EQ(W.Project().ProjectFile(), Projects + "ARENA/ARENA.LVT");
    std::string target = Tmp.Path("elsewhere/arena.lvt");
    fs::create_directories(Tmp.Path("elsewhere"));
    Prompts.SaveFiles.emplace_back(target);
    // Emptied right before the save, so that the single line counted below comes from saving and
    // not from opening.
    Ctx.Log.Clear();
    W.SaveLevel();
    EXPECT_TRUE(fs::exists(target));
    EXPECT_EQ(test::TempDir::Read(Tmp.Path("elsewhere/arena.inf")), "i");
    ASSERT_EQ(Ctx.Log.Lines().size(), 1u);
    // rfind with position 0 can match only at the very start, so a result of 0 means that the line
    // begins with this prefix.
    EXPECT_EQ(Ctx.Log.Lines()[0].rfind("Warning: ", 0), 0u) << Ctx.Log.Lines()[0];
    EXPECT_TRUE(Prompts.Asked.empty()) << "a warning is only logged";
    EXPECT_FALSE(W.Doc().Modified());
    EXPECT_FALSE(fs::exists(Projects)) << "the proposed folder is not made for a save elsewhere";
}

TEST_F(ProjectTest, CancellingTheSaveDialogSavesNothing) {
    Prompts.Inputs.emplace_back("fresh");
    W.NewProject();
    Modify();
    W.SaveLevel(); // no file queued: cancelled
    EXPECT_TRUE(W.Project().NotYetSaved());
    EXPECT_TRUE(W.Doc().Modified());
    EXPECT_FALSE(fs::exists(Projects)) << "no folder is made before the user confirms";
    EXPECT_TRUE(fs::is_empty(Prog));

    // The setting names another place; the confirmed save makes its folders.
    Ctx.Settings.ProjectsDir = Tmp.Dir() + "levels";
    Prompts.Inputs.emplace_back("second");
    // The cancelled save left the first level modified, so New asks about it and needs an answer
    // queued.
    Prompts.Answers.push_back(MsgResult::No); // the first one is dropped
    W.NewProject();
    EXPECT_EQ(W.Project().ProjectFile(), Tmp.Dir() + "levels/second/second.lvt");
    Prompts.SaveFiles.emplace_back(W.Project().ProjectFile());
    W.SaveLevel();
    // The object file is written beside the level, so finding it shows that both new folders were
    // made and that the save ran to its second file.
    EXPECT_TRUE(fs::exists(Tmp.Dir() + "levels/second/second.obt"));
}

TEST_F(ProjectTest, TwoSavesLeaveThePreviousVersionAsBackups) {
    std::string file = SaveSmallLevel(Tmp.Path("proj/yard.lvt"));
    // Read before the first save, to have something to compare the backups with byte for byte.
    const std::string original = test::TempDir::Read(file);
    const std::string originalObt = test::TempDir::Read(Tmp.Path("proj/yard.obt"));
    W.OpenLevel(file);

    Modify();
    W.SaveLevel();
    EXPECT_TRUE(Prompts.FileDialogs.empty()) << "an existing project is saved without asking";
    // The backup keeps the name and changes the extension: .lvt becomes .~lv and .obt becomes
    // .~ob.
    EXPECT_EQ(test::TempDir::Read(Tmp.Path("proj/yard.~lv")), original);
    EXPECT_EQ(test::TempDir::Read(Tmp.Path("proj/yard.~ob")), originalObt);
    const std::string first = test::TempDir::Read(file);
    EXPECT_NE(first, original);

    // One generation is kept. The floor goes from 0 to 1 to 2: after the first save the backup
    // holds 0 and the file 1, after this one the backup holds 1 and the file 2.
    Modify();
    W.SaveLevel();
    EXPECT_EQ(test::TempDir::Read(Tmp.Path("proj/yard.~lv")), first);
    EXPECT_NE(test::TempDir::Read(file), first);
    // One opening and two saves of the same path still make a single entry.
    EXPECT_EQ(Recent, std::vector<std::string>{file});
}

TEST_F(ProjectTest, TheFifthProjectDropsTheOldestAndAKnownOneStaysInPlace) {
    std::vector<std::string> files;
    for (const char* n : {"a", "b", "c", "d", "e"})
        files.push_back(SaveSmallLevel(Tmp.Path(std::string(n) + "/" + n + ".lvt")));
    // Four levels fill the list as a, b, c, d. Opening b again moves nothing. Opening e then
    // pushes out a, the oldest, and leaves b, c, d, e.
    for (int i = 0; i < 4; ++i) W.OpenLevel(files[static_cast<std::size_t>(i)]);
    W.OpenLevel(files[1]);
    EXPECT_EQ(Recent, (std::vector<std::string>{files[0], files[1], files[2], files[3]}));
    W.OpenLevel(files[4]);
    EXPECT_EQ(Recent, (std::vector<std::string>{files[1], files[2], files[3], files[4]}));

    // A recent item opens its level after the save question.
    Modify();
    Prompts.Answers.push_back(MsgResult::No);
    // Index 0 is the oldest entry, which is b now that a has been dropped; hence files[1] below.
    W.OpenRecent(0);
    EXPECT_EQ(Prompts.Asked.at(0).Caption, "Open Project");
    EXPECT_EQ(W.Project().ProjectFile(), files[1]);
    EXPECT_FALSE(W.Doc().Modified());
}

TEST(RecentCaptionTest, ShortPathsWholeLongOnesShortened) {
    // Up to 20 characters a path stays whole. Beyond that the caption is at most 16 characters of
    // the folder part, three dots, and the last separator with the file name: "/home/designer/l",
    // "...", "/town.lvt". In the 21 character case the folder part has just 13 characters and is
    // kept, so its closing slash shows on both sides of the dots. For an entry in a container the
    // separator is >.
    const std::pair<const char*, const char*> cases[] = {
        {"/levels/abc/town.lvt", "/levels/abc/town.lvt"},       // 20 characters
        {"/levels/abcd/town.lvt", "/levels/abcd/.../town.lvt"}, // 21
        {"/home/designer/levels/town/town.lvt", "/home/designer/l.../town.lvt"},
        {"/games/outlaws/olpatch1.lab>town.lvt", "/games/outlaws/o...>town.lvt"},
    };
    for (auto [path, caption] : cases) EXPECT_EQ(RecentCaption(path), caption) << path;
}

TEST_F(ProjectTest, CancelOnExitKeepsTheProgramAndTheLevel) {
    std::string file = SaveSmallLevel(Tmp.Path("proj/keep.lvt"));
    const std::string saved = test::TempDir::Read(file);
    W.OpenLevel(file);
    EXPECT_TRUE(W.CanClose()) << "nothing to lose: no question";
    EXPECT_TRUE(Prompts.Asked.empty());

    Modify();
    Prompts.Answers.push_back(MsgResult::Cancel);
    EXPECT_FALSE(W.CanClose());
    ASSERT_EQ(Prompts.Asked.size(), 1u);
    EXPECT_EQ(Prompts.Asked[0].Caption, "Exit Mapper");
    EXPECT_EQ(Prompts.Asked[0].Text, "Level has been modified. Do you want to SAVE ?");
    EXPECT_EQ(Prompts.Asked[0].Buttons, MsgButtons::YesNoCancel);
    EXPECT_TRUE(W.Doc().Modified());
    // The floor was saved at 0 and raised by 1 in Modify, so 1 shows that the edit itself is still
    // there and not just the modified state.
    EXPECT_EQ(W.Doc().Level().Sectors[0].FloorY, 1.0);
    EXPECT_EQ(test::TempDir::Read(file), saved);

    // No lets the program close without writing, but does not clear the modified state. That is
    // why the next call asks again and can still be answered with Yes.
    Prompts.Answers.push_back(MsgResult::No);
    EXPECT_TRUE(W.CanClose());
    EXPECT_EQ(test::TempDir::Read(file), saved);

    Prompts.Answers.push_back(MsgResult::Yes);
    EXPECT_TRUE(W.CanClose());
    EXPECT_NE(test::TempDir::Read(file), saved);
    EXPECT_FALSE(W.Doc().Modified());
}

TEST_F(ProjectTest, YesOnExitWithTheSaveDialogCancelledKeepsTheProgram) {
    Prompts.Inputs.emplace_back("unsaved");
    W.NewProject();
    Modify();
    Prompts.Answers.push_back(MsgResult::Yes); // and the save dialog is cancelled
    // Yes is not enough to close: the save has to have gone through. With its dialog cancelled the
    // edit exists in memory alone, so closing is called off.
    EXPECT_FALSE(W.CanClose());
    EXPECT_TRUE(W.Doc().Modified());
}

TEST_F(ProjectTest, OpeningAsksFirstAndCancelStopsBeforeTheDialog) {
    std::string file = SaveSmallLevel(Tmp.Path("proj/one.lvt"));
    W.OpenLevel(file);
    Modify();
    Prompts.Answers.push_back(MsgResult::Cancel);
    W.OpenProject();
    EXPECT_EQ(Prompts.Asked.at(0).Caption, "Open Project");
    // No file dialog may be recorded, since the question about the current level comes before the
    // choice of the next.
    EXPECT_TRUE(Prompts.FileDialogs.empty());
    EXPECT_TRUE(W.Doc().Modified());
}

TEST_F(ProjectTest, ALevelThatCannotBeOpenedChangesNothing) {
    std::string file = SaveSmallLevel(Tmp.Path("proj/here.lvt"));
    W.OpenLevel(file);
    Modify();
    // The file is not there, and the error reaches the caller. The document, its project file and
    // the recent list must be as they were before the call, with the edit still counted as
    // unsaved.
    EXPECT_THROW(W.OpenLevel(Tmp.Path("proj/missing.lvt")), EInOutError);
    EXPECT_EQ(W.Project().ProjectFile(), file);
    EXPECT_TRUE(W.Doc().Modified());
    EXPECT_EQ(W.Doc().Level().Sectors.Count(), 2);
    EXPECT_EQ(Recent, std::vector<std::string>{file});
}

TEST_F(ProjectTest, AFileThatIsNoLevelIsNotOpened) {
    std::string file = SaveSmallLevel(Tmp.Path("proj/here.lvt"));
    W.OpenLevel(file);
    Modify();
    // Cleared so that a message found afterwards must come from this opening.
    Prompts.Asked.clear();
    const std::string notALevel = DW_FIXTURES_DIR "/levelio/notalevel.lvt";
    W.OpenLevel(notALevel);
    ASSERT_FALSE(Prompts.Asked.empty());
    // The last message is the one checked, because the reader may have put up messages of its own
    // before it.
    EXPECT_EQ(Prompts.Asked.back().Text,
              "No level could be read from " + notALevel + ": it holds no sectors. Nothing was opened.");
    EXPECT_EQ(W.Project().ProjectFile(), file);
    EXPECT_EQ(W.Project().Caption(), "Dustwork - " + file);
    EXPECT_TRUE(W.Doc().Modified());
    EXPECT_EQ(W.Doc().Level().Sectors.Count(), 2);
    EXPECT_EQ(Recent, std::vector<std::string>{file});
}

TEST_F(ProjectTest, NoLevelIsShownAsLoadedWhenNoneCouldBeRead) {
    W.OpenLevel(DW_FIXTURES_DIR "/levelio/notalevel.lvt");
    // With no earlier level to fall back on, the document stays unloaded. It must not present an
    // empty level as an opened one.
    EXPECT_FALSE(W.Doc().Loaded());
    EXPECT_TRUE(W.Doc().Level().Sectors.Empty());
    EXPECT_TRUE(Recent.empty());
    EXPECT_EQ(W.Project().Caption(), "Dustwork");
}

TEST_F(ProjectTest, ALevelReadInPartIsOpenedOnlyWhenAskedAndNeverSavedOverTheFile) {
    const std::string partial = DW_FIXTURES_DIR "/levelio/partial.lvt";
    Prompts.Answers = {MsgResult::OK, MsgResult::No}; // the reader's error, then the question
    W.OpenLevel(partial);
    ASSERT_EQ(Prompts.Asked.size(), 2u);
    EXPECT_EQ(Prompts.Asked[0].Caption, "Error"); // the reader's own message
    EXPECT_EQ(Prompts.Asked[1].Caption, "Open Project");
    EXPECT_EQ(Prompts.Asked[1].Icon, MsgIcon::Warning);
    // After No the document is as if nothing had been opened, and the file is not remembered as
    // recent.
    EXPECT_FALSE(W.Doc().Loaded());
    EXPECT_TRUE(Recent.empty());

    // The same file a second time, with fresh answers: OK closes the reader's message, Yes takes
    // what could be read.
    Prompts.Answers = {MsgResult::OK, MsgResult::Yes};
    W.OpenLevel(partial);
    EXPECT_TRUE(W.Doc().Loaded());
    EXPECT_EQ(W.Doc().Level().Sectors.Count(), 2);
    // The file exists, yet the level counts as not yet saved. This is the state that sends the
    // Save below to the dialog instead of straight to the file.
    EXPECT_TRUE(W.Project().NotYetSaved());
    EXPECT_EQ(W.Project().Caption(), "Dustwork - " + partial + " (read in part)");
    // Save asks for the file, so the part that could not be read is not lost unasked.
    W.SaveLevel();
    // No save file is queued, so the dialog is cancelled and the fixture on disk is not written.
    ASSERT_EQ(Prompts.FileDialogs.size(), 1u);
    EXPECT_EQ(Prompts.FileDialogs[0].FileName, partial);
    EXPECT_TRUE(Prompts.FileDialogs[0].OverwritePrompt);
}

TEST_F(ProjectTest, ALevelWithoutItsObjectFileOpensWholeWithNoObjects) {
    const std::string file = SaveSmallLevel(Tmp.Path("noobt/lvl.lvt"));
    // SaveLVT wrote both files, so the object file has to be taken away again.
    std::filesystem::remove(Tmp.Path("noobt/lvl.obt"));
    Prompts.Answers = {MsgResult::OK};
    W.OpenLevel(file);
    ASSERT_EQ(Prompts.Asked.size(), 1u); // the reader's message naming the missing file, no question
    EXPECT_EQ(Prompts.Asked[0].Caption, "Error");
    EXPECT_NE(Prompts.Asked[0].Text.find("lvl.obt"), std::string::npos) << Prompts.Asked[0].Text;
    EXPECT_TRUE(W.Doc().Loaded());
    EXPECT_TRUE(W.Doc().Level().Objects.Empty());
    // Here the level keeps its file as project file and its caption carries no note, unlike a
    // level read in part, although an error was shown in both cases.
    EXPECT_FALSE(W.Project().NotYetSaved());
    EXPECT_EQ(W.Project().Caption(), "Dustwork - " + file);
}

TEST_F(ProjectTest, OpeningResetsTheSelectionsAndTheView) {
    std::string file = SaveSmallLevel(Tmp.Path("proj/view.lvt"));
    W.SetPanelText("3 objects layered");
    W.OpenLevel(file);
    EXPECT_EQ(W.PanelText(), ""); // the last command's words belonged to the level shown before
    // From here on the mode, the selections and the view are moved away from what the second
    // opening should set: zoom from 4 back to 1, grid from 32 to 8, layer from 2 to 1. Without
    // this the checks would pass even if nothing were reset.
    W.SetWallMode();
    W.Doc().SetCurSC(1);
    W.Doc().SetCurWL(3);
    W.Doc().WLMultiSel().AddWall(1, 2);
    W.View().SetZoom(4);
    W.View().SetGrid(32);
    W.View().ToggleShadow();
    W.SetMultiSelectionRule(TMultiSelectRule::Add);
    W.View().SetLayer(2);

    // The same file is opened again, so the reset may not depend on the name having changed.
    W.OpenLevel(file);
    EXPECT_EQ(W.Doc().Mode(), TMapMode::Sector);
    EXPECT_EQ(W.Doc().CurSC(), 0);
    EXPECT_EQ(W.Doc().CurWL(), 0);
    EXPECT_TRUE(W.Doc().WLMultiSel().Empty());
    EXPECT_TRUE(W.Doc().SCMultiSel().Empty());
    EXPECT_EQ(W.View().Zoom(), 1.0);
    EXPECT_EQ(W.View().GridSize(), 8.0);
    EXPECT_TRUE(W.View().Shadow());
    EXPECT_TRUE(W.View().ObjectShadow());
    EXPECT_EQ(W.View().CurrentLayer(), 1);
    EXPECT_EQ(W.Doc().MultiselMode(), TMultiSelectRule::Toggle);
    EXPECT_EQ(W.Project().Caption(), "Dustwork - " + file);
    EXPECT_TRUE(W.Project().MissionEnabled());
    EXPECT_EQ(Ctx.Locations.ProjectDir, Tmp.Path("proj") + "/");
}

TEST_F(ProjectTest, TheCommandLineOpensALevelAndKeepsAContainer) {
    std::string file = SaveSmallLevel(Tmp.Path("cmd/START.LVT"));
    // No such lab is made: a container's name on the command line is only kept here, and no level
    // gets loaded.
    W.HandleCommandLine(Tmp.Path("cmd/game.lab"));
    EXPECT_EQ(W.Project().CommandLineContainer(), Tmp.Path("cmd/game.lab"));
    RecordingShell shell; // the container manager is asked to show it
    W.SetShellPort(&shell);
    W.HandleCommandLine(Tmp.Path("cmd/other.gob"));
    EXPECT_EQ(shell.Managers, std::vector<std::string>{Tmp.Path("cmd/other.gob")});
    // The shell is a local of this test, so its address is taken back once it has served.
    W.SetShellPort(nullptr);
    EXPECT_FALSE(W.Doc().Loaded());
    W.HandleCommandLine(Tmp.Path("cmd/notes.txt"));
    EXPECT_FALSE(W.Doc().Loaded());
    // A name relative to the working directory is remembered in full.
    const fs::path cwd = fs::current_path();
    // The working directory belongs to the whole process, so it is put back directly after the
    // call and before the checks.
    fs::current_path(Tmp.Path("cmd"));
    W.HandleCommandLine("./START.LVT");
    fs::current_path(cwd);
    EXPECT_TRUE(W.Doc().Loaded());
    // The leading ./ is gone and the folder is filled in, so the project stays valid after the
    // working directory changes.
    EXPECT_EQ(W.Project().ProjectFile(), file);
    EXPECT_FALSE(W.Project().NotYetSaved());
    EXPECT_EQ(Recent, std::vector<std::string>{file});
}

TEST_F(ProjectTest, TheSampleLevelOpensWithoutAMessage) {
    const std::string sample = DW_FIXTURES_DIR "/../../samples/sample.lvt";
    // The count may already stand above zero, so it is compared with its value from before the
    // opening.
    const unsigned long errors = Ctx.Log.ErrorCount();
    Ctx.Log.Clear();
    W.OpenLevel(sample);
    EXPECT_EQ(Ctx.Log.ErrorCount(), errors);
    // front() is evaluated only when the check fails, and then there is at least one line to show.
    EXPECT_TRUE(Ctx.Log.Lines().empty()) << Ctx.Log.Lines().front();
    EXPECT_TRUE(Prompts.Asked.empty());

    const TLevel& l = W.Doc().EditedLevel();
    ASSERT_EQ(l.Sectors.Count(), 4);
    int adjoins = 0, doors = 0, slopes = 0;
    for (int sc = 0; sc < l.Sectors.Count(); ++sc) {
        const TSector& s = l.Sectors[sc];
        doors += s.IsFlagSet(SF_DOOR);
        // A sector counts as sloped here only if its slope also refers to the sector itself.
        slopes += s.IsFlagSet(SF_FLOORSLOPED) && s.FloorSlope.Sector == sc;
        for (int w = 0; w < s.Walls.Count(); ++w) {
            EXPECT_TRUE(IsWallAdjoinValid(l, sc, w)) << sc << "," << w;
            // A negative adjoin means none. The count is per wall, so an opening between two
            // sectors counts twice, once from each side.
            adjoins += s.Walls[w].Adjoin >= 0;
        }
    }
    EXPECT_EQ(adjoins, 6);
    EXPECT_EQ(doors, 1);
    EXPECT_EQ(slopes, 1);
    int players = 0;
    for (const TOB& o : l.Objects) {
        EXPECT_TRUE(l.IsSectorIndexValid(o.Sector)) << o.Name;
        players += o.Name == "PLAYER";
    }
    EXPECT_EQ(players, 1);
    EXPECT_GT(l.Objects.Count(), 1);
}

TEST_F(ProjectTest, SaveAsWritesUnderTheNewNameAndACancelKeepsTheProject) {
    std::string file = SaveSmallLevel(Tmp.Path("proj/first.lvt"));
    W.OpenLevel(file);
    W.SaveLevelAs(); // cancelled
    EXPECT_FALSE(W.Project().NotYetSaved());
    EXPECT_EQ(W.Project().ProjectFile(), file);

    int told = 0;
    // Set after the opening, so that the notices of the opening itself are not counted.
    W.Project().SetOnChanged([&] { ++told; });
    Modify();
    const std::string copy = Tmp.Path("proj/second.lvt");
    Prompts.SaveFiles.emplace_back(copy);
    W.SaveLevelAs();
    // Save As proposes the current project file, even though that file exists and could be saved
    // without asking.
    EXPECT_EQ(Prompts.FileDialogs.back().FileName, file);
    EXPECT_EQ(W.Project().ProjectFile(), copy);
    EXPECT_EQ(W.Project().Caption(), "Dustwork - " + copy);
    EXPECT_FALSE(W.Project().NotYetSaved());
    EXPECT_FALSE(W.Doc().Modified());
    EXPECT_EQ(W.Doc().Level().LevelName, "second");
    EXPECT_TRUE(fs::exists(Tmp.Path("proj/second.obt")));
    EXPECT_FALSE(fs::exists(Tmp.Path("proj/first.~lv"))) << "a new name needs no backup";
    // The first project stays in the list; the copy is added behind it.
    EXPECT_EQ(Recent, (std::vector<std::string>{file, copy}));
    EXPECT_GT(told, 0);
}
