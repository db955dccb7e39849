// Publish and Test in the map window: refusals, questions, the dialog, where the LAB goes and
// how the game is started.
#include "map_fixture.h"

#include "containers/cache.h"
#include "levelio/lvt.h"
#include "model/level_edit.h"
#include "support/recording_launcher.h"
#include "support/temp_dir.h"

#include <filesystem>

using namespace dw;
using namespace dwtest;
namespace fs = std::filesystem;

namespace {

// Compared whole against the window's text, so a change of wording must be made here too. Asked
// when the project has no RCS, RCA or RCM; the second question never follows it without an RCM.
const char* NoMissionQuestion = "Your level does not have RCS, RCA or RCM file! Use Mission editor to create one "
                                "(\"Mission\" button in \"Level\" tab). Publish anyway?";
// Asked once an RCM is present. An ITM alone does not satisfy it: the CHK must be there as well.
const char* NoSecurityQuestion = "Your multi player level does not have security files: ITM and CHK! Use Mission "
                                 "editor to create them (\"Mission\" button in \"Level\" tab). Publish anyway?";

class PublishTest : public MapTest {
protected:
    // Must stay the first member: Game and Proj are built from its path, and members are
    // initialised in the order of their declaration.
    test::TempDir Tmp;
    std::string Game = Tmp.Dir() + "game/";
    std::string Proj = Tmp.Dir() + "proj/";
    std::string Exe; // the game program, in the letter case of the installation
    test::RecordingLauncher Launcher;

    void SetUp() override {
        MapTest::SetUp();
        fs::create_directories(Game);
        fs::create_directories(Proj);
        // The name on disk is in capitals although the message for a missing program says
        // olwin.exe. The expected command lines use the path returned here, so the game must be
        // started under its real letter case.
        Exe = Tmp.Write("game/OLWIN.EXE", "");
        Ctx.Settings.GameDir = Game;
        Ctx.Settings.GameLauncher = "";
        TLevel l;
        l.Clear();
        l.SetDefaultShades();
        AddSquare(l, 0, 0, 64);
        SaveLVT(Ctx.Progress, l, Proj + "mylevel.lvt");
        // A backup beside the level, there to show that it stays out of the published LAB: the
        // exact file list checked later has no such name.
        Tmp.Write("proj/mylevel.~lv", "backup");
        Reset();
    }
    // The saved level open, nothing asked or started yet, the game as installed.
    void Reset() {
        // Opened before the lists are cleared, so that anything asked while loading is not counted
        // against the test.
        W.OpenLevel(Proj + "mylevel.lvt");
        Prompts.Asked.clear();
        Prompts.FileDialogs.clear();
        // Replacing the whole recorder drops the recorded starts and also a failing Answer set by
        // an earlier case.
        Launcher = {};
        Ctx.Settings.GameDir = Game;
        Ctx.Settings.GameLauncher = "";
        Tmp.Write("game/OLWIN.EXE", "");
        // A LAB left by an earlier case would hide whether this one published. A missing file is
        // no error here, but a directory with content would throw.
        fs::remove(Game + "mylevel.lab");
    }
    void TearDown() override {
        // The container cache belongs to no context, so containers opened by one test would
        // otherwise stay for the next.
        FreeContainerCache();
        MapTest::TearDown();
    }
    // Makes the open level count as modified. The sector is handed to the edit before its floor
    // changes, and the edit ends when the function returns.
    void Modify() {
        TLevelEdit edit(W.Doc(), "Raise floor");
        edit.Sector(0);
        W.Doc().EditedLevel().Sectors[0].FloorY += 1;
    }
    // Comparing the whole list checks the number and order of the prompts along with their words.
    std::vector<std::string> Texts() const {
        std::vector<std::string> r;
        for (const auto& a : Prompts.Asked) r.push_back(a.Text);
        return r;
    }
};

} // namespace

TEST_F(PublishTest, PublishAndTestRefuseALevelThatIsNotLoadedOrNotSaved) {
    struct Case {
        const char* What;
        std::function<void()> Make;
        const char* Text;
    };
    const Case cases[] = {
        {"modified", [this] { Modify(); }, "Save the level first"},
        {"not yet saved", [this] { W.Project().StartNewLevel("fresh"); }, "Save the level first"},
        {"nothing loaded", [this] { W.Doc().SetLoaded(false); }, "Load or create a level first"},
    };
    for (const Case& c : cases) {
        Reset();
        c.Make();
        // Making the state may ask something itself; only the two commands below are to be
        // counted.
        Prompts.Asked.clear();
        W.PublishLevel();
        W.TestLevel(Launcher);
        // One text from PublishLevel and one from TestLevel: both refuse with the same words and
        // ask nothing further.
        EXPECT_EQ(Texts(), (std::vector<std::string>{c.Text, c.Text})) << c.What;
        EXPECT_EQ(Prompts.Asked[0].Caption, "Dustwork") << c.What;
        EXPECT_TRUE(Prompts.FileDialogs.empty()) << c.What;
        EXPECT_TRUE(Launcher.Starts.empty()) << c.What;
        EXPECT_FALSE(fs::exists(Game + "mylevel.lab")) << c.What;
    }
}

TEST_F(PublishTest, PublishAsksAboutMissingMissionFilesThenForTheLabAndCopiesTheMissionBeside) {
    // No mission at all: only the first question (the second needs an RCM); No stops.
    Prompts.Answers.push_back(MsgResult::No);
    W.PublishLevel();
    EXPECT_EQ(Texts(), std::vector<std::string>{NoMissionQuestion});
    EXPECT_EQ(Prompts.Asked[0].Caption, "Confirm");
    EXPECT_EQ(Prompts.Asked[0].Buttons, MsgButtons::YesNo);
    EXPECT_TRUE(Prompts.FileDialogs.empty());

    // A multi-player mission whose ITM names a CHK that is missing.
    Tmp.Write("proj/Mission.RCM", "RCM");
    // The RCM settles the first question, and the ITM is found although its letter case differs
    // from the level's name. Only the missing CHK is left to ask about.
    Tmp.Write("proj/MYLEVEL.ITM", "PRELOAD: mylevel.chk\n");
    Prompts.Asked.clear();
    Prompts.Answers.push_back(MsgResult::No);
    W.PublishLevel();
    EXPECT_EQ(Texts(), std::vector<std::string>{NoSecurityQuestion});
    EXPECT_TRUE(Prompts.FileDialogs.empty());

    // Yes, then the dialog proposes the game directory; a cancel there writes nothing.
    Prompts.Asked.clear();
    // With no answer queued the question counts as Yes, and with no file queued the dialog counts
    // as cancelled.
    W.PublishLevel();
    ASSERT_EQ(Prompts.FileDialogs.size(), 1u);
    const FileDialogOptions& d = Prompts.FileDialogs[0];
    EXPECT_EQ(d.Title, "Save \"ready to go\" level as");
    EXPECT_EQ(d.Filter, "LAB files(*.lab)|*.lab");
    EXPECT_EQ(d.DefaultExt, "lab");
    EXPECT_TRUE(d.OverwritePrompt);
    EXPECT_EQ(d.FileName, Game + "mylevel.lab");
    EXPECT_FALSE(fs::exists(Game + "mylevel.lab"));

    // With its CHK the mission is complete: no question, and the chosen LAB is written.
    Tmp.Write("proj/mylevel.chk", "CHK");
    Prompts.Asked.clear();
    Prompts.SaveFiles.emplace_back(Game + "mylevel.lab");
    W.PublishLevel();
    // Calling front() on an empty list would be undefined, but the streamed text is evaluated only
    // when the check fails, and then there is an entry.
    EXPECT_TRUE(Prompts.Asked.empty()) << Texts().front();
    auto lab = OpenContainer(Game + "mylevel.lab");
    std::vector<std::string> names;
    for (const TFileEntry& e : lab->ListFiles()) names.push_back(e.Name);
    // The order ignores letter case: by plain character codes MYLEVEL.ITM would come first. Names
    // keep their case, and neither the backup nor Mission.RCM is inside.
    EXPECT_EQ(names, (std::vector<std::string>{"mylevel.chk", "MYLEVEL.ITM", "mylevel.lvt", "mylevel.obt"}));
    EXPECT_EQ(test::TempDir::Read(Game + "Mission.RCM"), "RCM");
}

TEST_F(PublishTest, PublishingIntoTheProjectDirectoryAsksFirstAndCopiesNothing) {
    Tmp.Write("proj/mission.rcs", "RCS");
    // The RCS alone avoids both mission questions, so the one left is about the directory. It can
    // come only after the dialog, which supplies the target.
    Prompts.SaveFiles.emplace_back(Proj + "mylevel.lab");
    Prompts.Answers.push_back(MsgResult::No);
    W.PublishLevel();
    ASSERT_EQ(Texts(), std::vector<std::string>{"You're trying to publish to your project directory. This isn't a "
                                                "good idea. Want to continue?"});
    EXPECT_EQ(Prompts.Asked[0].Caption, "Warning!");
    EXPECT_FALSE(fs::exists(Proj + "mylevel.lab"));

    Prompts.SaveFiles.emplace_back(Proj + "mylevel.lab");
    W.PublishLevel(); // Yes
    EXPECT_TRUE(fs::exists(Proj + "mylevel.lab"));
    // The game directory is still set, yet the mission is not copied there: it goes beside the
    // LAB, not to the configured directory.
    EXPECT_FALSE(fs::exists(Game + "mission.rcs"));
}

TEST_F(PublishTest, TestPublishesIntoTheGameDirectoryAndStartsTheGameWithTheLevelsCommandLine) {
    fs::create_directories(Tmp.Path("bin"));
    // The blank in the name is why the launcher setting needs quotes; unquoted, the path could not
    // be told from its arguments.
    const std::string wine = Tmp.Write("bin/my wine", "#!/bin/sh\n");
    fs::permissions(wine, fs::perms::owner_all);
    struct Case {
        std::string Launcher;
        bool Log;
        std::string Program;
        std::vector<std::string> Args;
    };
    // Without a launcher the game is the program. With one, the launcher becomes the program, and
    // its own arguments come first, then the game's path, then the log switch and the level:
    // --quiet, Exe, /df, testlog.txt, mylevel.lvt.
    const Case cases[] = {
        {"", false, Exe, {"mylevel.lvt"}},
        {"", true, Exe, {"/df", "testlog.txt", "mylevel.lvt"}},
        {"\"" + wine + "\" --quiet", true, wine, {"--quiet", Exe, "/df", "testlog.txt", "mylevel.lvt"}},
        {"\"" + wine + "\"", false, wine, {Exe, "mylevel.lvt"}},
    };
    for (const Case& c : cases) {
        Ctx.Settings.GameLauncher = c.Launcher;
        Ctx.Settings.LogTestSession = c.Log;
        Launcher.Starts.clear();
        fs::remove(Game + "mylevel.lab");
        W.TestLevel(Launcher);
        // The project has no mission files here, yet nothing is asked: Test skips the question
        // that Publish would put.
        EXPECT_TRUE(Prompts.Asked.empty()) << Texts().front();
        ASSERT_EQ(Launcher.Starts.size(), 1u) << c.Launcher;
        EXPECT_EQ(Launcher.Starts[0].Program, c.Program);
        EXPECT_EQ(Launcher.Starts[0].Args, c.Args) << c.Launcher << " " << c.Log;
        // The game directory even when a launcher from another directory is started, since the
        // level and log are passed as bare names.
        EXPECT_EQ(Launcher.Starts[0].WorkDir, Game);
        EXPECT_TRUE(fs::exists(Game + "mylevel.lab"));
    }
}

TEST_F(PublishTest, TestSaysWhatIsMissingOrFailedAndWhereToSetIt) {
    struct Case {
        const char* What;
        std::function<void()> Make;
        std::vector<std::string> Said; // parts of the message
        bool Published;
    };
    // The expected texts take Game and Exe while the table is built; the Make steps run later,
    // each after a Reset.
    const Case cases[] = {
        {"a launcher not on PATH",
         [this] { Ctx.Settings.GameLauncher = "dw-no-such-launcher --x"; },
         {"\"dw-no-such-launcher\" was not found", "Options", "\"Misc\""},
         false},
        {"no game program", [this] { fs::remove(Exe); }, {"no olwin.exe in " + Game, "Options"}, false},
        {"no game directory",
         [this] { Ctx.Settings.GameDir.clear(); },
         {"The Outlaws directory is not set", "Options"},
         false},
        {"a start that fails",
         [this] {
             Launcher.Answer = {false, "Permission denied"};
         },
         {"Cannot start the game: " + Exe + ": Permission denied", "Options"},
         true},
    };
    for (const Case& c : cases) {
        Reset();
        c.Make();
        W.TestLevel(Launcher);
        ASSERT_EQ(Prompts.Asked.size(), 1u) << c.What;
        EXPECT_EQ(Prompts.Asked[0].Caption, "Test") << c.What;
        for (const std::string& part : c.Said)
            EXPECT_NE(Prompts.Asked[0].Text.find(part), std::string::npos) << c.What << ": " << Prompts.Asked[0].Text;
        // The first three cases are found out before anything is written. A failing start comes
        // after publishing, so its LAB remains.
        EXPECT_EQ(fs::exists(Game + "mylevel.lab"), c.Published) << c.What;
    }
}

TEST_F(PublishTest, ATestWhoseLabCannotBeWrittenSaysSoAndStartsNothing) {
    // A directory with something in it occupies the LAB's name, so no file can be created there,
    // whatever the user's permissions.
    fs::create_directories(Game + "mylevel.lab/in-the-way");
    W.TestLevel(Launcher);
    const std::vector<std::string> said = Texts();
    ASSERT_EQ(said.size(), 2u);
    EXPECT_NE(said[0].find("mylevel.lab"), std::string::npos) << said[0]; // the error itself
    EXPECT_EQ(said[1], "Publishing failed - check free disk space");
    EXPECT_TRUE(Launcher.Starts.empty());
    // The direct call reports the same failure through its result, which is what keeps the game
    // from being started.
    EXPECT_FALSE(W.PublishTo(Game + "mylevel.lab"));
}
