// The map window's commands on the real form: key releases reach the key table (presses do
// not), menu shortcuts act once per press, Alt keys of the table are not taken by the menu
// bar, the Edit menu's rules, copy and paste through the Qt clipboard, and the map popup.
#include "form_context.h"
#include "input_peek.h"
#include "map_command_link.h"
#include "map_controller.h"
#include "map_form.h"
#include "map_form_fixture.h"
#include "map_widget.h"
#include "mapper/map_keys.h"
#include "model/clipboard.h"
#include "qt_app.h"
#include "qt_clipboard.h"
#include "support/temp_dir.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

using namespace dw;

namespace {

// Takes the place of the find windows and counts the requests that reach it, so a test can tell a
// command that ran once from one that ran on both press and release. Only the sector search is
// counted for Find Next, so the map has to be in sector mode, as it is on a new level.
class CountingFind : public TMapFindPort {
public:
    int Shown = 0, Next = 0;
    void ShowFind(TMapMode) override { ++Shown; }
    void FindNextSector(int) override { ++Next; }
};

class MapCommandsForm : public test::MapFormTest {
protected:
    // The system clipboard outlives a test, and sectors copied by an earlier one would enable
    // Paste where it is expected to be off. The application already runs here, started by the
    // context member.
    void SetUp() override {
        QGuiApplication::clipboard()->clear();
        MapFormTest::SetUp();
    }
};

} // namespace

TEST_F(MapCommandsForm, KeysActWhenReleasedAndOnlyOnceALevelIsLoaded) {
    // A whole click, press and release, so only the lack of a level can keep the mode from
    // changing.
    QTest::keyClick(Map(), Qt::Key_W);
    EXPECT_EQ(L().Doc().Mode(), TMapMode::Sector); // no level yet

    NewLevel();
    QTest::keyPress(Map(), Qt::Key_W);
    EXPECT_EQ(L().Doc().Mode(), TMapMode::Sector);
    QTest::keyRelease(Map(), Qt::Key_W);
    EXPECT_EQ(L().Doc().Mode(), TMapMode::Wall);

    // A held key repeats its press, and its release comes once at the end.
    QKeyEvent repeated(QEvent::KeyRelease, Qt::Key_O, Qt::NoModifier, QString(), true);
    // The event is marked as an auto-repeat. Were it taken for a real release, O would switch to
    // object mode.
    QApplication::sendEvent(Map(), &repeated);
    EXPECT_EQ(L().Doc().Mode(), TMapMode::Wall);

    // Keys released over any control of the window go to the table, not to the control.
    QTest::keyClick(Form->Controller().Controls().HScrollBar, Qt::Key_V);
    EXPECT_EQ(L().Doc().Mode(), TMapMode::Vertex);
    // The modifiers are part of the key looked up: a plain S would have gone to sector mode.
    QTest::keyClick(Map(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(L().Doc().Mode(), TMapMode::Vertex);
}

TEST_F(MapCommandsForm, TheKeypadIsApartFromTheMainKeyboard) {
    NewLevel();
    // Both plus keys have the same key code; only the keypad modifier tells them apart, so the
    // main one must leave the zoom at 1.0.
    QTest::keyClick(Map(), Qt::Key_Plus);
    EXPECT_EQ(L().View().Zoom(), 1.0);
    QTest::keyClick(Map(), Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_GT(L().View().Zoom(), 1.4);
    QTest::keyClick(Map(), Qt::Key_Asterisk, Qt::KeypadModifier);
    EXPECT_EQ(L().View().Zoom(), 1.0);
}

TEST_F(MapCommandsForm, AltKeysOfTheTableAreNotTakenByTheMenuBar) {
    NewLevel();
    const bool shadow = L().View().ObjectShadow();
    QTest::keyClick(Map(), Qt::Key_O, Qt::AltModifier); // also the Mode menu's mnemonic
    Settle();
    EXPECT_EQ(L().View().ObjectShadow(), !shadow);
    // An open Mode menu would be the active popup here, which would mean the mnemonic took the
    // key.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(Map(), Qt::Key_G, Qt::AltModifier);
    EXPECT_TRUE(L().View().GridOn());
}

TEST_F(MapCommandsForm, MenuShortcutsActOncePerPress) {
    NewLevel();
    CountingFind find;
    // The form keeps a pointer to this local object, so it has to be taken back before the test
    // ends; the form is destroyed only later, in TearDown.
    L().SetFindPort(&find);
    QTest::keyClick(Map(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(Map(), Qt::Key_G, Qt::ControlModifier);
    // Each shortcut was pressed and released once. A count of 2 would mean that the key table
    // acted on the release as well.
    EXPECT_EQ(find.Shown, 1);
    EXPECT_EQ(find.Next, 1);
    QTest::keyClick(Map(), Qt::Key_Q); // Q is no shortcut: it acts on release
    EXPECT_EQ(find.Shown, 2);
    auto* query = Form->findChild<QToolButton*>("SpeedButtonQuery");
    ASSERT_NE(query, nullptr);
    query->click();
    EXPECT_EQ(find.Shown, 3);
    L().SetFindPort(nullptr);
}

TEST_F(MapCommandsForm, ReleasingCtrlBeforeTheKeyDoesOneThing) {
    NewLevel();
    // Puts the one sector on the clipboard, so each paste adds exactly one to the count.
    QTest::keyClick(Map(), Qt::Key_C, Qt::ControlModifier);
    // Ctrl+V goes down (the menu pastes), Ctrl comes up, then V: no switch to vertex mode.
    QTest::keyPress(Map(), Qt::Key_Control);
    QTest::keyPress(Map(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyRelease(Map(), Qt::Key_Control);
    // With Ctrl already up, this release looks like a plain V, the key for vertex mode. It must be
    // ignored because its press was used by the menu.
    QTest::keyRelease(Map(), Qt::Key_V);
    EXPECT_EQ(L().Doc().Level().Sectors.Count(), 2);
    EXPECT_EQ(L().Doc().Mode(), TMapMode::Sector);

    // Alt+S the same way: shadow switched once, and no sector mode from a plain S.
    L().SetWallMode();
    const bool shadow = L().View().Shadow();
    QTest::keyPress(Map(), Qt::Key_S, Qt::AltModifier);
    QTest::keyRelease(Map(), Qt::Key_S);
    EXPECT_EQ(L().View().Shadow(), !shadow);
    // Wall mode was set beforehand so that a stray S, which selects sector mode, would show.
    EXPECT_EQ(L().Doc().Mode(), TMapMode::Wall);
}

TEST_F(MapCommandsForm, AShortcutPressedWhileTheMapPaintsRunsOnceAfterwards) {
    NewLevel();
    QTest::keyClick(Map(), Qt::Key_C, Qt::ControlModifier);
    TInputPeek& peek = Form->Controller().Controls().Map->Peek();
    // The events are posted to the native window, where real keyboard input arrives, so they pass
    // the peek before any widget sees them.
    QWindow* window = Form->windowHandle();
    ASSERT_NE(window, nullptr);
    // Ctrl+V goes down during the paint; Ctrl comes up before V.
    peek.Begin();
    // postEvent takes ownership of the events, so they are made with new and not deleted here.
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier));
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier));
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, Qt::Key_V, Qt::NoModifier));
    QCoreApplication::processEvents();
    EXPECT_EQ(L().Doc().Level().Sectors.Count(), 1); // held back
    // Ending the peek lets the held events go on in their order; the paste itself happens while
    // Settle runs the event loop.
    peek.End();
    Settle();
    EXPECT_EQ(L().Doc().Level().Sectors.Count(), 2);
    EXPECT_EQ(L().Doc().Mode(), TMapMode::Sector);
}

TEST_F(MapCommandsForm, TheTransformItemsAskTheirValuesInAForm) {
    NewLevel();
    TMapMenu& m = Form->Menu;
    // The items are enabled or disabled when the menu is about to show. Emitting the signal runs
    // that step without opening a popup, and aboutToHide ends it.
    emit m.EditMenu->aboutToShow();
    EXPECT_TRUE(m.EditRotate->isEnabled());
    EXPECT_TRUE(m.EditPolygon->isEnabled());
    EXPECT_FALSE(m.ObjectsOnCeiling->isEnabled()); // object mode only
    emit m.EditMenu->aboutToHide();

    // The form is filled in as a user would, and its OK runs the command.
    QTimer::singleShot(0, [] {
        // Runs inside the dialog's own event loop, since trigger below does not return until the
        // dialog is closed. An ASSERT in here leaves only the lambda, not the test.
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), "New polygon");
        auto edits = d->findChildren<QLineEdit*>();
        ASSERT_EQ(edits.size(), 4);
        edits[0]->setText("5"); // sides
        d->accept();
    });
    m.EditPolygon->trigger();
    ASSERT_EQ(L().Doc().Level().Sectors.Count(), 2);
    // Five sides typed give five walls; the boxes left alone keep the values the form offered.
    EXPECT_EQ(L().Doc().Level().Sectors[1].Walls.Count(), 5);

    const double x = L().Doc().Level().Sectors[1].Vertices[1].X;
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); }); // cancelled
    m.EditScale->trigger();
    // Closing the form counts as cancelling: the coordinates are exactly the same and the panel
    // reports nothing.
    EXPECT_EQ(L().Doc().Level().Sectors[1].Vertices[1].X, x);
    EXPECT_EQ(L().PanelText(), "");

    QTest::keyClick(Map(), Qt::Key_O);
    emit m.EditMenu->aboutToShow();
    EXPECT_TRUE(m.ObjectsOnCeiling->isEnabled());
    EXPECT_FALSE(m.EditPolygon->isEnabled());
    emit m.EditMenu->aboutToHide();
    m.ObjectsOnCeiling->trigger();
    // The player put there by the new level is the one object counted.
    EXPECT_EQ(L().PanelText(), "1 OBJECT(S) PUT ON CEILING");
}

TEST_F(MapCommandsForm, EveryEnabledMenuItemHasAHandler) {
    NewLevel();
    // Joined where the program starts, beside the windows they open.
    const QSet<QString> joinedAtStart = {"Messagewindow1", "ViewOptions", "HelpContents", "HelpAbout"};
    // Counts the items really checked, so that a walk which finds no menus fails at the end
    // instead of passing.
    int items = 0;
    std::vector<QMenu*> menus;
    for (QAction* top : Form->menuBar()->actions())
        if (top->menu()) menus.push_back(top->menu());
    // The vector serves as a stack: submenus found on the way are pushed and visited later, so
    // nesting may go to any depth.
    while (!menus.empty()) {
        QMenu* menu = menus.back();
        menus.pop_back();
        emit menu->aboutToShow(); // items are enabled as they are when shown
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) continue;
            if (a->menu()) {
                menus.push_back(a->menu());
                continue;
            }
            // A disabled item cannot be chosen in this state, so it is not required to have a
            // handler.
            if (!a->isEnabled() || joinedAtStart.contains(a->objectName())) continue;
            ++items;
            // Taking the handlers away tells whether there were any.
            EXPECT_TRUE(QObject::disconnect(a, &QAction::triggered, nullptr, nullptr))
                << a->objectName().toStdString() << " \"" << a->text().toStdString() << "\" does nothing";
        }
        emit menu->aboutToHide();
    }
    EXPECT_GT(items, 40);
}

TEST_F(MapCommandsForm, TheEditMenuFollowsTheModeAndTheClipboard) {
    NewLevel();
    TMapMenu& m = Form->Menu;
    emit m.EditMenu->aboutToShow();
    EXPECT_TRUE(m.EditCopy->isEnabled());
    // The clipboard was emptied in SetUp, so the open menu has nothing to offer for pasting.
    EXPECT_FALSE(m.EditPaste->isEnabled());
    emit m.EditMenu->aboutToHide();
    EXPECT_TRUE(m.EditPaste->isEnabled()); // its shortcut keeps working while the menu is closed

    QTest::keyClick(Map(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData* d = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->hasFormat("application/x-qt-windows-mime;value=\"OLSECTORS\""));
    emit m.EditMenu->aboutToShow();
    EXPECT_TRUE(m.EditPaste->isEnabled());
    emit m.EditMenu->aboutToHide();

    // A centre away from the origin shows where a paste goes: the first vertex of the copy lands
    // on it, at 200, 100.
    L().View().SetMapCenterX(200);
    L().View().SetMapCenterZ(100);
    QTest::keyClick(Map(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(L().Doc().Level().Sectors.Count(), 2);
    EXPECT_EQ(L().PanelText(), "1 Sectors pasted");
    EXPECT_EQ(L().Doc().Level().Sectors[1].Vertices[0].X, 200);
    EXPECT_EQ(L().Doc().Level().Sectors[1].Vertices[0].Z, 100);
    // The logic has its panel text at once, but the label takes it over only when events are
    // processed.
    Settle();
    EXPECT_EQ(Form->Controller().Controls().PanelText->text(), "1 Sectors pasted");

    QTest::keyClick(Map(), Qt::Key_W);
    emit m.EditMenu->aboutToShow();
    // The sectors are still on the clipboard; it is wall mode that rules out both commands.
    EXPECT_FALSE(m.EditCopy->isEnabled());
    EXPECT_FALSE(m.EditPaste->isEnabled());
    emit m.EditMenu->aboutToHide();
}

TEST_F(MapCommandsForm, TheClipboardPortKeepsBytesAndFiles) {
    TQtClipboard clip;
    // Zeros in the middle and at the end, and values above 0x7F, would be lost or changed if the
    // data were handled as text anywhere on the way.
    const std::vector<std::uint8_t> bytes{1, 0, 0, 0, 0xFF, 0x80, 0};
    clip.SetBytes(CF_OLOBJECTS, bytes);
    EXPECT_TRUE(clip.HasFormat(CF_OLOBJECTS));
    EXPECT_FALSE(clip.HasFormat(CF_OLSECTORS));
    EXPECT_EQ(clip.GetBytes(CF_OLOBJECTS), bytes);
    // A format that is not there gives no value at all, which differs from an empty list of bytes.
    EXPECT_FALSE(clip.GetBytes(CF_OLSECTORS).has_value());
    EXPECT_EQ(MimeTypeOfFormat(CF_OLSECTORS).toStdString(), "application/x-qt-windows-mime;value=\"OLSECTORS\"");

    // The space in the first name checks that paths come back unescaped.
    clip.SetFiles({"/tmp/a b.lvt", "/tmp/c.obt"});
    EXPECT_FALSE(clip.HasFormat(CF_OLOBJECTS)); // a new content replaces the old
    EXPECT_TRUE(clip.HasFiles());
    EXPECT_EQ(clip.GetFiles(), (std::vector<std::string>{"/tmp/a b.lvt", "/tmp/c.obt"}));
}

TEST_F(MapCommandsForm, ThePopupShowsTheCommandsOfTheMode) {
    TMapCommandLink& c = Form->Commands();
    // Calls the step that prepares the popup without opening it. isVisible on an action tells
    // whether it would be listed, not whether it is on the screen.
    c.MapPopupPopup();
    EXPECT_TRUE(c.PopupNew->isVisible());
    EXPECT_TRUE(c.PopupOpen->isVisible());
    EXPECT_FALSE(c.PopupDelete->isVisible());

    NewLevel();
    QTest::keyClick(Map(), Qt::Key_W);
    c.MapPopupPopup();
    EXPECT_FALSE(c.PopupNew->isVisible());
    EXPECT_TRUE(c.PopupExtrude->isVisible());
    EXPECT_FALSE(c.PopupDuplicate->isVisible());
    c.PopupExtrude->trigger();
    // Extruding the wall adds a second sector and selects it, which is why the delete below takes
    // that one and leaves the first.
    EXPECT_EQ(L().Doc().Level().Sectors.Count(), 2);
    EXPECT_EQ(L().Doc().CurSC(), 1);

    QTest::keyClick(Map(), Qt::Key_S);
    c.MapPopupPopup();
    EXPECT_TRUE(c.PopupDuplicate->isVisible());
    EXPECT_FALSE(c.PopupSplit->isVisible());
    c.PopupDelete->trigger();
    EXPECT_EQ(L().Doc().Level().Sectors.Count(), 1);
}

// The items are named for the step they would take, and each shortcut acts once per press.
TEST_F(MapCommandsForm, UndoAndRedoItemsFollowTheHistory) {
    NewLevel();
    TMapMenu& m = Form->Menu;
    EXPECT_EQ(m.EditUndo->text(), "&Undo");
    EXPECT_FALSE(m.EditUndo->isEnabled());
    EXPECT_EQ(m.EditRedo->text(), "&Redo");
    EXPECT_FALSE(m.EditRedo->isEnabled());

    const double x = L().Doc().Level().Sectors[0].Vertices[0].X, z = L().Doc().Level().Sectors[0].Vertices[0].Z;
    // Reads the vertex afresh on each call and compares exactly: undo has to restore the very same
    // numbers, not close ones.
    auto at = [this](double ex, double ez) {
        const TVertex& v = L().Doc().Level().Sectors[0].Vertices[0];
        return v.X == ex && v.Z == ez;
    };
    // Two separate steps, so the corner goes from x, z to x + 8, z and then to x + 8, z + 8; the
    // checks below walk back and forth over these three places.
    L().MoveSelection(8, 0);
    L().MoveSelection(0, 8);
    emit m.EditMenu->aboutToShow(); // shown as the menu opens, before the controls catch up
    EXPECT_EQ(m.EditUndo->text(), "&Undo Move sector");
    EXPECT_TRUE(m.EditUndo->isEnabled());
    emit m.EditMenu->aboutToHide();

    QTest::keyClick(Map(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(at(x + 8, z));
    Settle();
    EXPECT_TRUE(m.EditUndo->isEnabled());
    EXPECT_EQ(m.EditRedo->text(), "&Redo Move sector");
    EXPECT_TRUE(m.EditRedo->isEnabled());
    // Ctrl+Shift+Z redoes, and must not also be taken for Ctrl+Z, which would leave the corner at
    // its start.
    QTest::keyClick(Map(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(at(x + 8, z + 8));
    Settle();
    EXPECT_FALSE(m.EditRedo->isEnabled());
    EXPECT_EQ(m.EditRedo->text(), "&Redo");

    QTest::keyClick(Map(), Qt::Key_Z, Qt::ControlModifier);
    Settle();
    QTest::keyClick(Map(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(at(x, z));
    // Back at the position where the level began, it no longer counts as modified.
    EXPECT_FALSE(L().Doc().Modified());
    Settle();
    EXPECT_FALSE(m.EditUndo->isEnabled());
    // Ctrl+Y is a second shortcut for redo; one press brings back the first step only.
    QTest::keyClick(Map(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(at(x + 8, z));
}

TEST_F(MapCommandsForm, TheTestButtonPublishesTheSavedLevelAndStartsTheGameInItsDirectory) {
    namespace fs = std::filesystem;
    test::TempDir tmp;
    const std::string game = tmp.Dir() + "Outlaws/";
    fs::create_directories(game);
    fs::copy_file(std::string(DW_FIXTURES_DIR) + "/publish/olwin.exe", game + "OLWIN.EXE");
    fs::create_directories(tmp.Path("proj"));
    Ctx.Fakes.Settings.GameDir = game;
    Ctx.Fakes.Settings.GameLauncher = ""; // the stand-in is started directly
    Ctx.Fakes.Settings.LogTestSession = true;
    const std::string record = tmp.Path("record.txt");
    ::setenv("OLWIN_RECORD", record.c_str(), 1);

    auto* button = Form->findChild<QToolButton*>("SpeedButtonTest");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled()); // no level yet
    NewLevel();
    QTest::mouseClick(button, Qt::LeftButton);
    // A level that was never saved is not started; the user is told instead.
    ASSERT_EQ(Prompts.Asked.size(), 1u);
    EXPECT_EQ(Prompts.Asked[0].Text, "Save the level first");

    // The answer for the save dialog has to be queued before the command asks for a file.
    Prompts.SaveFiles.emplace_back(tmp.Path("proj/field.lvt"));
    Form->Menu.ProjectSave->trigger();
    QTest::mouseClick(button, Qt::LeftButton);
    // Still the one prompt from the first click, so the second start raised no question or error.
    EXPECT_EQ(Prompts.Asked.size(), 1u) << Prompts.Asked.back().Text;
    EXPECT_TRUE(fs::exists(game + "field.lab"));
    std::string seen;
    // The game is a process of its own and writes its record in its own time, so the file is
    // polled for up to 500 x 10 ms, or 5 seconds. Waiting for the last line avoids comparing a
    // half-written record.
    for (int i = 0; i < 500 && !seen.ends_with("field.lvt\n"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        seen = test::TempDir::Read(record);
    }
    // The first line is the directory the program ran in, without a slash at the end; its
    // arguments follow, one on each line.
    EXPECT_EQ(seen, tmp.Dir() + "Outlaws\n/df\ntestlog.txt\nfield.lvt\n");
    ::unsetenv("OLWIN_RECORD");
}
