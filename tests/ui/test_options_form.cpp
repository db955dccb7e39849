/*
 * Runs the options dialog as a user would and checks what reaches the settings and the store. The
 * dialog is modal, so the tests that run it queue their clicks with WhenShown before calling
 * ReadAtStartUp, and record inside the callback whatever cannot be seen once it has closed. The
 * other tests fill the controls or the grid directly and look at them without running the dialog.
 */
#include "app/help_viewer.h"
#include "app/options_form.h"
#include "base/memory_store.h"

#include "qt_app.h"
#include "support/fake_prompts.h"
#include "support/temp_dir.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

using namespace dw;

namespace {

// What the window system delivers for a double click: press, release, double click, release.
void DoubleClick(QWidget* w, QPoint at) {
    // Sends all four events, since QTest's mouseDClick is used here for the second press only.
    QTest::mousePress(w, Qt::LeftButton, {}, at);
    QTest::mouseRelease(w, Qt::LeftButton, {}, at);
    QTest::mouseDClick(w, Qt::LeftButton, {}, at);
    QTest::mouseRelease(w, Qt::LeftButton, {}, at);
}

// app comes first so that the QApplication exists before the widgets among the members are built.
// form refers to the settings, store, prompts and help, so it is declared last and destroyed
// first.
struct OptionsFormTest : ::testing::Test {
    QApplication& app = test::QtApp();
    test::TempDir game;
    test::FakePrompts prompts;
    TMemorySettingsStore store;
    TSettings settings;
    THelpViewer help{prompts, ""};
    TOptionsForm form{settings, store, prompts, help};

    // Runs what the user does once the modal dialog is up.
    void WhenShown(std::function<void()> act) { QTimer::singleShot(0, &form, std::move(act)); }
};

} // namespace

TEST_F(OptionsFormTest, FirstStartShowsOutlawsPageAndCancelWritesNothing) {
    // Starts on another page, so that finding Outlaws later shows the start-up call switched to
    // it.
    form.Pages()->setCurrentIndex(static_cast<int>(TOptionsPage::Confirms));
    // Stays -1 if the queued action never runs, which the check below would catch.
    int page = -1;
    WhenShown([&] {
        page = form.Pages()->currentIndex();
        form.BNCancel()->click();
    });
    EXPECT_FALSE(form.Logic().ReadAtStartUp());
    EXPECT_EQ(page, static_cast<int>(TOptionsPage::Outlaws));
    EXPECT_FALSE(settings.SaveAtExit);
    EXPECT_EQ(store.Writes(), 0);
}

TEST_F(OptionsFormTest, OKRefusesAGameDirectoryWithoutTheExecutable) {
    // The file is in capitals while the message below says Olwin.exe, so on a case-sensitive file
    // system the directory passes only if the name is matched whatever its case.
    game.Write("OLWIN.EXE", "MZ");
    test::TempDir empty;
    bool stillOpenAfterRefusal = false;
    // Both presses of OK belong in one action: the refused one leaves the dialog up, and only the
    // accepted one lets ReadAtStartUp return.
    WhenShown([&] {
        form.DirList()->setText(QString::fromStdString(empty.Dir()));
        form.BNOK()->click();
        stillOpenAfterRefusal = form.isVisible();
        form.DirList()->setText(QString::fromStdString(game.Dir()));
        form.FixErrors()->button(2)->click();
        form.CBLogTest()->setChecked(true);
        // Blanks at both ends are dropped on saving; the quotes stay, as they hold together a
        // program path with a space in it.
        form.EBGameLauncher()->setText("  \"/opt/my wine/wine\" --quiet ");
        // A directory that does not exist yet is accepted: it is trimmed, given a closing slash
        // and stored, but not created.
        form.EBProjectsDir()->setText(QString::fromStdString(" " + empty.Dir() + "levels/not/made/yet "));
        form.CBCD()->setText(QString::fromStdString(empty.Dir()));
        form.BNOK()->click();
    });
    EXPECT_TRUE(form.Logic().ReadAtStartUp());
    EXPECT_TRUE(stillOpenAfterRefusal);
    ASSERT_EQ(prompts.Asked.size(), 1u);
    EXPECT_EQ(prompts.Asked[0].Text, "Cannot locate Outlaws executable " + empty.Dir() + "Olwin.exe");
    EXPECT_EQ(store.ReadString("GameDir"), game.Dir());
    // The box takes the CD's root and the stored path has Outlaws/ added; the next test shows the
    // reverse, /media/cdrom/Outlaws/ shown as /media/cdrom/.
    EXPECT_EQ(store.ReadString("CD Dir"), empty.Dir() + "Outlaws/");
    EXPECT_EQ(store.ReadInteger("cc_FixErrors"), 2);
    EXPECT_EQ(store.ReadInteger("LogTestSession"), 1);
    EXPECT_EQ(store.ReadString("GameLauncher"), "\"/opt/my wine/wine\" --quiet");
    EXPECT_EQ(store.ReadString("ProjectsDir"), empty.Dir() + "levels/not/made/yet/");
    EXPECT_FALSE(std::filesystem::exists(empty.Dir() + "levels")) << "made only by a save";
}

TEST_F(OptionsFormTest, ControlsShowTheStoredSettings) {
    settings.GameDir = game.Dir();
    settings.CDDir = "/media/cdrom/Outlaws/";
    settings.LevTextures = 1;
    settings.ScriptOnTop = true;
    settings.ScriptFont.Name = "DejaVu Sans Mono";
    settings.GameLauncher = "";
    // The dialog is not run here, so the settings are brought into the controls by these two
    // calls, in this order.
    form.Logic().LoadControls();
    form.FillControls();
    EXPECT_EQ(form.DirList()->text().toStdString(), game.Dir());
    EXPECT_EQ(form.CBCD()->text(), "/media/cdrom/");
    EXPECT_EQ(form.LEVTextures()->checkedId(), 1);
    EXPECT_EQ(form.FixErrors()->checkedId(), 0);
    EXPECT_TRUE(form.CBScrEditOnTop()->isChecked());
    EXPECT_FALSE(form.CBLogTest()->isChecked());
    EXPECT_EQ(form.EBGameLauncher()->text(), ""); // empty: the game is started directly
    EXPECT_EQ(form.EBProjectsDir()->text(), "");  // empty: the documents folder's Dustwork
    EXPECT_EQ(form.BNScrEditFont()->text(), "DejaVu Sans Mono");
    EXPECT_EQ(form.windowTitle(), "Options");
    EXPECT_EQ(form.Pages()->tabText(0), "Outlaws");
    EXPECT_EQ(form.Pages()->tabText(1), "Misc");
    EXPECT_EQ(form.Pages()->tabText(2), "Confirmations");
}

TEST_F(OptionsFormTest, DoubleClickOnARowTogglesItsSwitch) {
    form.FillGrid();
    form.Pages()->setCurrentIndex(static_cast<int>(TOptionsPage::Confirms));
    form.show();
    // The cell rectangles used below need a window that has been laid out and shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTableWidget* grid = form.SGConfirms();
    EXPECT_EQ(grid->item(0, 1)->text(), "Confitm it?");
    // Row 0 of the table holds the headings as ordinary cells, so the switches start at row 1.
    EXPECT_EQ(grid->item(5, 0)->text(), "Wall delete");
    EXPECT_EQ(grid->item(5, 1)->text(), "No");

    // visualItemRect answers in the viewport's coordinates, so the clicks go to the viewport and
    // not to the table. Column 0 is clicked and column 1 changes: the whole row acts as the
    // switch.
    QRect cell = grid->visualItemRect(grid->item(5, 0));
    DoubleClick(grid->viewport(), cell.center());
    EXPECT_EQ(grid->item(5, 1)->text(), "Yes");
    // The setting changes with the double click itself, without OK being pressed.
    EXPECT_TRUE(settings.ConfirmationOn(TConfirm::WallDelete));

    QRect header = grid->visualItemRect(grid->item(0, 0));
    // The headings row has no switch behind it, so a double click there must change nothing.
    DoubleClick(grid->viewport(), header.center());
    EXPECT_EQ(grid->item(0, 1)->text(), "Confitm it?");
    form.hide();
}
