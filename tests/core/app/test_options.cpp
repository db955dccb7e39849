/*
 * Drives the options logic without a real dialog: a scripted view stands in for the user, changes
 * the controls and presses OK or cancels. Values travel from the settings into the controls, and
 * on acceptance back into the settings and the store, while refusals arrive as recorded prompts.
 * The tests follow a first start, a quiet later start, cancelled and refused dialogs, the mapping
 * between a CD drive and its folder, the grid of confirmations and the choice of a font.
 */
#include "app/options.h"
#include "base/memory_store.h"

#include "support/fake_prompts.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace dw;

namespace {

// A dialog driven by a script: each showing runs the next step, which plays the user.
struct ScriptedView : TOptionsView {
    std::vector<TOptionsPage> Pages;
    // Until a test sets its own step, a showing ends as if cancelled.
    std::function<bool(TOptions&)> Step = [](TOptions&) { return false; };
    TOptions* Owner = nullptr;
    bool Execute(TOptionsPage page) override {
        Pages.push_back(page);
        // Owner is dereferenced here without a check, so it must be set before the view is shown.
        return Step(*Owner);
    }
};

struct OptionsTest : ::testing::Test {
    test::TempDir game;
    test::FakePrompts prompts;
    TMemorySettingsStore store;
    TSettings settings;
    // Members are built in the order they are declared, so settings, store and prompts have to
    // stand above options, whose constructor takes them.
    TOptions options{settings, store, prompts};
    ScriptedView view;

    // Ties the two objects in both directions: options shows the view, and the view passes options
    // back to the step.
    OptionsTest() {
        view.Owner = &options;
        options.SetView(&view);
    }

    // Plays "&OK" until the dialog accepts it, or gives up as "&Cancel" would.
    static bool PressOK(TOptions& o) { return o.Accept(); }
};

} // namespace

TEST_F(OptionsTest, FirstStartCancelledEndsWithoutWriting) {
    view.Step = [](TOptions&) { return false; };
    EXPECT_FALSE(options.ReadAtStartUp());
    EXPECT_EQ(view.Pages, std::vector<TOptionsPage>{TOptionsPage::Outlaws});
    EXPECT_FALSE(settings.SaveAtExit);
    // Called although SaveAtExit is false: the flag alone must keep the store free of writes and
    // of its key.
    settings.WriteAtExit(store);
    EXPECT_EQ(store.Writes(), 0);
    EXPECT_FALSE(store.KeyExists());
}

TEST_F(OptionsTest, FirstStartAcceptsAnUpperCaseExecutableThenStartsQuietly) {
    // The refusal message elsewhere spells the name Olwin.exe, so on a case-sensitive file system
    // this passes only if the lookup ignores case.
    game.Write("OLWIN.EXE", "MZ");
    view.Step = [this](TOptions& o) {
        o.Controls.OutlawsDir = game.Dir();
        o.Controls.FixErrors = 2;
        o.Controls.LogTest = true;
        return PressOK(o);
    };
    EXPECT_TRUE(options.ReadAtStartUp());
    EXPECT_TRUE(prompts.Asked.empty());
    EXPECT_TRUE(settings.SaveAtExit);
    EXPECT_EQ(store.ReadString("GameDir"), game.Dir());
    EXPECT_EQ(store.ReadInteger("cc_FixErrors"), 2);
    EXPECT_EQ(store.ReadInteger("LogTestSession"), 1);

    // The next start finds the settings and shows nothing.
    TSettings next;
    // Works on a fresh settings object and shares the store with the first run, so the directory
    // and the 2 in FixErrors can only have come back through that store.
    TOptions nextOptions(next, store, prompts);
    ScriptedView nextView;
    nextOptions.SetView(&nextView);
    EXPECT_TRUE(nextOptions.ReadAtStartUp());
    EXPECT_TRUE(nextView.Pages.empty());
    EXPECT_EQ(next.GameDir, game.Dir());
    EXPECT_EQ(nextOptions.Controls.OutlawsDir, game.Dir());
    EXPECT_EQ(nextOptions.Controls.FixErrors, 2);
}

TEST_F(OptionsTest, DirectoryWithoutExecutableIsRefused) {
    game.Write("olwin.txt", "");
    // No dialog is shown here, so the test itself fills the controls from the settings before
    // changing one and calling Accept.
    options.LoadControls();
    std::string dir = game.Dir();
    dir.pop_back(); // the slash is added before the check
    options.Controls.OutlawsDir = dir;
    EXPECT_FALSE(options.Accept());
    ASSERT_EQ(prompts.Asked.size(), 1u);
    EXPECT_EQ(prompts.Asked[0].Text, "Cannot locate Outlaws executable " + game.Dir() + "Olwin.exe");
    EXPECT_EQ(prompts.Asked[0].Caption, "Error");
    EXPECT_EQ(prompts.Asked[0].Buttons, MsgButtons::OK);
    EXPECT_EQ(settings.GameDir, "");
    EXPECT_EQ(store.Writes(), 0);

    // The user then adds the executable and tries again: accepted.
    game.Write("Olwin.exe", "MZ");
    // The controls still hold the directory typed before the refusal, so nothing is entered again.
    // The stored GameDir ends with the slash that the typed text lacked.
    EXPECT_TRUE(options.Accept());
    EXPECT_EQ(settings.GameDir, game.Dir());
}

TEST_F(OptionsTest, FirstStartRetriesUntilTheDirectoryHoldsTheGame) {
    test::TempDir wrong;
    game.Write("olwin.exe", "MZ");
    // Both presses happen within one showing. If the wrong directory were accepted, the early
    // return would leave no prompt recorded and the count of 1 below would fail.
    view.Step = [&](TOptions& o) {
        o.Controls.OutlawsDir = wrong.Dir();
        if (PressOK(o)) return true; // refused: the dialog stays open
        o.Controls.OutlawsDir = game.Dir();
        return PressOK(o);
    };
    EXPECT_TRUE(options.ReadAtStartUp());
    EXPECT_EQ(prompts.Asked.size(), 1u);
    EXPECT_EQ(settings.GameDir, game.Dir());
}

TEST_F(OptionsTest, CDDirectoryGetsTheOutlawsFolder) {
    test::TempDir cd, isoCd;
    std::filesystem::create_directory(isoCd.Path("OUTLAWS"));
    // An empty disc gets the default spelling "Outlaws", while a folder already on the disc keeps
    // its own, here "OUTLAWS".
    EXPECT_EQ(CDDirOfDrive(cd.Dir()), cd.Dir() + "Outlaws/");
    EXPECT_EQ(CDDirOfDrive(isoCd.Dir()), isoCd.Dir() + "OUTLAWS/");
    EXPECT_EQ(CDDirOfDrive(""), "");
    // The reverse mapping strips the folder in either case and leaves a path without it unchanged.
    EXPECT_EQ(DriveOfCDDir("/media/cdrom/Outlaws/"), "/media/cdrom/");
    EXPECT_EQ(DriveOfCDDir("/media/cdrom/OUTLAWS/"), "/media/cdrom/");
    EXPECT_EQ(DriveOfCDDir("/elsewhere/"), "/elsewhere/");

    game.Write("Olwin.exe", "MZ");
    options.LoadControls();
    options.Controls.OutlawsDir = game.Dir();
    options.Controls.CDDrive = cd.Dir();
    ASSERT_TRUE(options.Accept());
    EXPECT_EQ(store.ReadString("CD Dir"), cd.Dir() + "Outlaws/");
    // Loading turns the stored folder back into the drive. If the folder stayed in the control,
    // the next Accept would append it a second time.
    options.LoadControls();
    EXPECT_EQ(options.Controls.CDDrive, cd.Dir());
}

TEST_F(OptionsTest, GridShowsAndTogglesSwitches) {
    // The arguments are column, then row: column 0 holds the captions, column 1 the answers, and
    // row 0 is the header. Switches therefore start at row 1, and row 4 is SectorDelete.
    EXPECT_EQ(options.GridCell(0, 0), "Action:");
    EXPECT_EQ(options.GridCell(1, 0), "Confitm it?");
    EXPECT_EQ(options.GridCell(0, 1), "Multiple delete");
    EXPECT_EQ(options.GridCell(1, 1), "Yes");
    EXPECT_EQ(options.GridCell(0, 10), "Vertex order fix");
    EXPECT_EQ(options.GridCell(1, 4), "No");
    options.ToggleConfirmation(4);
    EXPECT_EQ(options.GridCell(1, 4), "Yes");
    EXPECT_TRUE(settings.ConfirmationOn(TConfirm::SectorDelete));
    options.ToggleConfirmation(1);
    EXPECT_FALSE(settings.ConfirmationOn(TConfirm::MultipleDelete));
    options.ToggleConfirmation(0); // the header row is no switch
    EXPECT_EQ(options.GridCell(0, 0), "Action:");
}

TEST_F(OptionsTest, ShowOptionsStartsFromTheCurrentSettings) {
    settings.LogTestSession = true;
    settings.LevTextures = 7; // out of range in the store: the radio group shows its last item
    int shown = 0;
    view.Step = [&](TOptions& o) {
        ++shown;
        EXPECT_TRUE(o.Controls.LogTest);
        EXPECT_EQ(o.Controls.LevTextures, 2);
        o.Controls.LogTest = false; // then "&Cancel"
        return false;
    };
    // As lower layers open it: through the options port.
    TOptionsPort& port = options;
    EXPECT_FALSE(port.ShowOptions(TOptionsPage::Misc));
    // The second showing repeats the check that LogTest is true, which proves that the edit
    // cancelled in the first did not stay in the controls.
    EXPECT_FALSE(port.ShowOptions(TOptionsPage::Misc));
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(view.Pages, (std::vector<TOptionsPage>{TOptionsPage::Misc, TOptionsPage::Misc}));
    EXPECT_TRUE(settings.LogTestSession);
    EXPECT_FALSE(TNoOptions().ShowOptions(TOptionsPage::Keep)); // a run without the dialog
}

TEST_F(OptionsTest, FontChoiceIsStoredAtOnce) {
    int notified = 0;
    options.OnScriptFontChanged = [&] { ++notified; };
    // Neither a dialog nor Accept is involved: the one call changes the settings and runs the
    // callback once.
    options.SetScriptFont({"Liberation Mono", 12, fsUnderline});
    EXPECT_EQ(settings.ScriptFont.Name, "Liberation Mono");
    EXPECT_EQ(notified, 1);
}
