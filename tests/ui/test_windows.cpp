/*
 * Drives the program's windows without a user, by calling their methods and triggering their
 * actions, then reads back texts, values and visibility. The message and progress windows are fed
 * by separate objects, a log and a progress counter. The message window follows its log only when
 * events are processed, so those tests run the event loop before reading it, whereas the progress
 * window is read straight after each call.
 */
#include "app/about_box.h"
#include "app/help_viewer.h"
#include "app/msg_form.h"
#include "app/progress_form.h"
#include "app/qt_prompts.h"
#include "base/log.h"
#include "base/prompts.h"
#include "mapper/map_form.h"

#include "form_context.h"
#include "qt_app.h"
#include "support/fake_prompts.h"
#include "support/temp_dir.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTextBrowser>

#include <gtest/gtest.h>

using namespace dw;

TEST(MsgForm, ShowsTheLogNewestFirstAndClears) {
    test::QtApp();
    TSilentPrompts prompts;
    TMessageLog log(prompts);
    TMsgForm form(log);
    EXPECT_EQ(form.windowTitle(), "Messages");
    EXPECT_TRUE(form.Memo()->isReadOnly());
    log.AddMessageLine("Warning: first");
    log.AddMessageLine("Error: second");
    QCoreApplication::processEvents(); // the window catches up when the program is idle
    EXPECT_EQ(form.Memo()->toPlainText(), "Error: second\nWarning: first");

    EXPECT_EQ(form.ClearAction()->text(), "&Clear");
    EXPECT_EQ(form.ClearAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    form.ClearAction()->trigger();
    QCoreApplication::processEvents();
    // Clearing empties the log itself and not just the view, so the old lines cannot return at the
    // next refresh.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(form.Memo()->toPlainText(), "");

    form.show();
    EXPECT_EQ(form.HideAction()->text(), "Hide this window");
    form.HideAction()->trigger();
    EXPECT_FALSE(form.isVisible());
}

TEST(MsgForm, ManyLinesInARowRefreshOnce) {
    test::QtApp();
    TSilentPrompts prompts;
    TMessageLog log(prompts);
    TMsgForm form(log);
    for (int i = 0; i < 1500; ++i) log.AddMessageLine("line " + std::to_string(i));
    EXPECT_EQ(form.Memo()->toPlainText(), ""); // not yet: the window waits for the idle loop
    QCoreApplication::processEvents();
    // The window shows at most 1000 of the 1500 lines. The newest stands on top, so the cut falls
    // on the older ones.
    EXPECT_EQ(form.Memo()->document()->blockCount(), 1000);
    EXPECT_TRUE(form.Memo()->toPlainText().startsWith("line 1499\n"));
}

// The viewer tells a missing help file through the prompts it was given, and opens a present one
// at the topic.
TEST(HelpViewer, MissingFileIsToldAndPresentOneOpensAtTheTopic) {
    test::QtApp();
    test::TempDir dir;
    test::FakePrompts prompts;
    THelpViewer missing(prompts, dir.Path("none.html"));
    missing.ShowTopic("Hlp_Options");
    // Stops the test here if nothing was told, since the next line reads the first entry.
    ASSERT_EQ(prompts.Asked.size(), 1u);
    EXPECT_EQ(prompts.Asked[0].Text, "Cannot open the help file " + dir.Path("none.html"));
    EXPECT_FALSE(missing.isVisible());

    THelpViewer present(prompts, dir.Write("help.html", "<a name=\"Hlp_Options\"></a>Options"));
    present.ShowTopic("Hlp_Options");
    // Both viewers share the same prompts, so a count still at 1 means the second one had nothing
    // to complain about.
    EXPECT_EQ(prompts.Asked.size(), 1u);
    EXPECT_TRUE(present.isVisible());
    // The topic becomes the part of the address after the # sign, which names the anchor in the
    // page.
    EXPECT_EQ(present.Browser()->source().fragment(), "Hlp_Options");
}

// Help asked for again comes back into sight even when the user had minimized its window.
TEST(HelpViewer, AskedForAgainComesBackFromMinimized) {
    test::QtApp();
    test::TempDir dir;
    test::FakePrompts prompts;
    THelpViewer help(prompts, dir.Write("help.html", "<a name=\"Hlp_Options\"></a>Options"));
    help.ShowTopic("Hlp_Options");
    help.showMinimized();
    ASSERT_TRUE(help.isMinimized());
    help.ShowTopic("Hlp_Options");
    EXPECT_FALSE(help.isMinimized());
    EXPECT_TRUE(help.isVisible());
}

TEST(ProgressForm, FollowsTheProgressRules) {
    test::QtApp();
    std::int64_t now = 0;
    TProgressForm form;
    TProgress p;
    p.SetDisplay(&form);
    // The clock reads a local variable, so the test moves time forward by assigning to it and
    // never has to wait.
    p.SetClock([&] { return now; });

    p.ResetProgress(6000);
    p.SetProgressTitle("Loading");
    EXPECT_EQ(form.windowTitle(), "Progress - Loading");
    EXPECT_EQ(form.Bar()->maximum(), 300);
    p.AdvanceProgress(3000);
    // The bar has 300 steps whatever the total is: 3000 of 6000 is half, so 150.
    EXPECT_EQ(form.Bar()->value(), 150);
    // No time has passed on the clock yet, so the window stays hidden although the work is half
    // done.
    EXPECT_FALSE(form.isVisible());

    now = 2001;
    // Advances add up: 3000 + 300 = 3300 of 6000, which is 55 % and step 165 of 300. It is this
    // call, made with the clock at 2001, that brings the window into sight.
    p.AdvanceProgress(300);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.Bar()->value(), 165);
    EXPECT_EQ(form.Label()->text(), "55 %");

    p.HideProgress();
    EXPECT_FALSE(form.isVisible());
    // Hiding also drops the title, so the next job does not start under the old one.
    EXPECT_EQ(form.windowTitle(), "Progress - ");
}

TEST(MapForm, ShellMenuWithLevelCommandsDisabled) {
    test::FormContext ctx;
    TMapForm map(ctx, ctx.Help);
    EXPECT_EQ(map.windowTitle(), "Dustwork");
    QStringList tops;
    for (QAction* a : map.menuBar()->actions()) tops << a->text();
    // The comparison covers order as well as names. The ampersand marks the Alt letter: Map takes
    // M, so Mode uses its o.
    EXPECT_EQ(tops, (QStringList{"&Project", "&Edit", "&Map", "M&ode", "&View", "&Tools", "&Help"}));

    for (QAction* a : map.Menu.LevelCommands()) EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    // These commands must work with no level open, as they create or open one, or do not concern a
    // level.
    for (QAction* a : {map.Menu.ProjectNew, map.Menu.ProjectOpen, map.Menu.ImportMenu, map.Menu.Messagewindow1,
                       map.Menu.ViewOptions, map.Menu.HelpAbout, map.Menu.HelpContents, map.Menu.ProjectExit})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    EXPECT_EQ(map.Menu.Messagewindow1->text(), "&Message window");
    EXPECT_EQ(map.Menu.HelpAbout->text(), "&About Dustwork...");
    EXPECT_EQ(map.Menu.ProjectOpen->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(map.Menu.Scripteditor1->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));

    map.Menu.SetLevelCommandsEnabled(true);
    EXPECT_TRUE(map.Menu.ProjectSave->isEnabled());
    // A submenu is enabled through the action that stands for it in the menu bar.
    EXPECT_TRUE(map.Menu.MapMenu->menuAction()->isEnabled());

    bool closed = false;
    QObject::connect(&map, &TMapForm::Closed, [&] { closed = true; });
    map.show();
    map.Menu.ProjectExit->trigger();
    // The signal is delivered directly within one thread, so the flag is set before trigger
    // returns.
    EXPECT_TRUE(closed);
}

TEST(AboutBox, NamesTheProductAndVersion) {
    test::QtApp();
    TAboutBox box;
    EXPECT_EQ(box.windowTitle(), "About Dustwork");
    EXPECT_EQ(box.ProductLabel()->text(), "Dustwork");
    EXPECT_EQ(box.VersionLabel()->text(), "Version 1.0 beta 3");
    EXPECT_TRUE(box.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST(QtPrompts, FiltersBecomeQtFilters) {
    // The input alternates label and patterns, split by bars. The pattern list in the label is
    // replaced by one built from the patterns, with semicolons turned into spaces, and the entries
    // are joined by two semicolons.
    EXPECT_EQ(QtFilterOf("Outlaws files(*.lab;*.lvt)|*.lab;*.lvt|LAB Files(*.lab)|*.lab|Levels(*.lvt)|*.lvt"),
              "Outlaws files (*.lab *.lvt);;LAB Files (*.lab);;Levels (*.lvt)");
    EXPECT_EQ(QtFilterOf("Outlaws levels (*.lvt)|*.lvt"), "Outlaws levels (*.lvt)");
    // The index counts from 1, so 2 picks B; an index past the last entry gives an empty string.
    EXPECT_EQ(QtFilterAt("A|*.a|B|*.b", 2), "B (*.b)");
    EXPECT_EQ(QtFilterAt("A|*.a", 3), "");
    EXPECT_EQ(QtFilterOf(""), "");
}
