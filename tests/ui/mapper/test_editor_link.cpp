// The property editors' windows on the map form: Tab and the mode bring the editor of the mode,
// what is typed into the grid reaches the level through one step on commit, a refused value
// leaves the level as it was, and the flag and header dialogs answer what was ticked and typed.
#include "editor_link.h"
#include "editors/field_grid.h"
#include "editors/flag_dialog.h"
#include "editors/header_dialog.h"
#include "editors/property_window.h"
#include "form_context.h"
#include "map_form.h"
#include "mapper/map_keys.h"
#include "support/level_builder.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace dw;

namespace {

// Drives the property editors through the map's logic rather than the mouse: a test selects an
// item, releases Tab to show its editor, types into the grid and commits. Results are read back
// from the level, the window titles, the settings and the recorded prompts. The level is built by
// hand from three squares, so sectors 0, 1 and 2 exist in each test.
class EditorLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Form = std::make_unique<TMapForm>(Ctx, Ctx.Help);
        TLevel& l = Form->Logic().Doc().EditedLevel();
        for (int k = 0; k < 3; ++k) test::AddSquare(l, 10.0 * k, 0);
        // No project command made this level, so it has to be declared loaded here; the key table
        // does nothing before that.
        Form->Logic().Doc().SetLoaded(true);
        Form->show();
        QCoreApplication::processEvents();
    }
    TEditorLink& Link() { return Form->Editors(); }
    TLevel& Level() { return Form->Logic().Doc().EditedLevel(); }
    // Types into the value cell of the row with the field id, as the in-place editor leaves it.
    void Type(TPropertyWindow& w, int fieldId, const QString& text) {
        // A field id is not a row number, since captions take up rows too, so the row is looked
        // up. The result is used unchecked: the id must belong to a field of this editor.
        const int row = w.Editor().Fields().FindField(fieldId)->Row();
        w.Grid().item(row, 1)->setText(text);
    }

    // Declared before Form, so it is destroyed after it: the form works on these services until
    // its end. Its construction also starts the application that the widgets need.
    test::FormContext Ctx;
    std::unique_ptr<TMapForm> Form;
};

TEST_F(EditorLinkTest, TabShowsTheEditorOfTheModeAndTheModeSwitchesIt) {
    Form->Logic().SelectSector(1);
    Form->Logic().KeyReleased(kTab, 0);
    TPropertyWindow& sc = Link().WindowOfMode(TMapMode::Sector);
    EXPECT_TRUE(sc.isVisible());
    EXPECT_EQ(sc.windowTitle().toStdString(), "SC 1 ID: " + FmtHex(Level().Sectors[1].ID));
    // No second Tab is needed: while editors are shown, a mode change hides one and shows the
    // other.
    Form->Logic().SetWallMode();
    EXPECT_FALSE(sc.isVisible());
    EXPECT_TRUE(Link().WindowOfMode(TMapMode::Wall).isVisible());
    Form->Logic().SelectWall(2, 3);
    EXPECT_TRUE(Link().WindowOfMode(TMapMode::Wall).windowTitle().startsWith("SC 2 WL: 3 "));
}

// Hiding an editor is what stores its place, so the settings are read only after the mode has
// changed.
TEST_F(EditorLinkTest, AWindowsPlaceAndStayOnTopAreKeptInTheSettings) {
    TSettings& s = Ctx.Fakes.Settings;
    Form->Logic().SetObjectMode();
    Form->Logic().KeyReleased(kTab, ssCtrl);
    TPropertyWindow& w = Link().WindowOfMode(TMapMode::Object);
    ASSERT_TRUE(w.isVisible());
    w.StayOnTopItem->trigger();
    w.setGeometry(120, 140, 260, 380);
    Form->Logic().SetSectorMode(); // the object editor hides
    EXPECT_FALSE(w.isVisible());
    // Compared with the size the window really has, as a minimum size or the window manager may
    // not grant the 260 by 380 asked for.
    EXPECT_EQ(s.ObjectEditPos.Width, w.width());
    EXPECT_EQ(s.ObjectEditPos.Height, w.height());
    EXPECT_TRUE(s.ObjectEditOnTop);
    // Each editor keeps its own flag; the sector editor now showing has not taken over the object
    // editor's.
    EXPECT_FALSE(s.SectorEditOnTop);
    // Closed by the user, the editors stay away on a mode change until Tab brings them back.
    Link().WindowOfMode(TMapMode::Sector).close();
    EXPECT_FALSE(s.EditorsVisible);
    Form->Logic().SetWallMode();
    EXPECT_FALSE(Link().WindowOfMode(TMapMode::Wall).isVisible());
    Form->Logic().KeyReleased(kTab, 0);
    EXPECT_TRUE(Link().WindowOfMode(TMapMode::Wall).isVisible());
    EXPECT_TRUE(s.EditorsVisible);
}

// An editor's first place is beside the map; when the window manager then moves the map window,
// the editor follows, unless the user has moved it meanwhile.
TEST_F(EditorLinkTest, AnEditorPlacedBesideTheMapFollowsItUntilTheUserMovesIt) {
    Form->Logic().KeyReleased(kTab, 0);
    TPropertyWindow& sc = Link().WindowOfMode(TMapMode::Sector);
    ASSERT_TRUE(sc.isVisible());
    // Worked out afresh on each call, so it serves before and after a move. With the map's right
    // edge at 799 and an editor 260 wide, the left edge is 799 - 260 - 24 = 515.
    const auto besideMap = [&] {
        return QPoint(Form->geometry().right() - sc.width() - 24, Form->geometry().top() + 90);
    };
    EXPECT_EQ(sc.pos(), besideMap());
    Form->move(Form->pos() + QPoint(150, 60));
    QCoreApplication::processEvents();
    EXPECT_EQ(sc.pos(), besideMap());

    // This move, not caused by the map, counts as the user's. Its events are handled before the
    // map moves again, so the editor already has a place of its own by then.
    sc.move(10, 20);
    QCoreApplication::processEvents();
    Form->move(Form->pos() + QPoint(-40, 10));
    QCoreApplication::processEvents();
    EXPECT_EQ(sc.pos(), QPoint(10, 20));
}

TEST_F(EditorLinkTest, TheCursorSkipsLabelsAndCaptionRows) {
    Form->Logic().SelectSector(0);
    Form->Logic().KeyReleased(kTab, 0);
    TPropertyWindow& w = Link().WindowOfMode(TMapMode::Sector);
    TFieldGrid& g = w.Grid();
    const int flags = w.Editor().Fields().FindField(80)->Row();
    g.setCurrentCell(flags, 1);
    QTest::keyClick(g.viewport(), Qt::Key_Down);
    EXPECT_EQ(g.currentRow(), flags + 2); // past "Floor Slope"
    EXPECT_EQ(g.currentColumn(), 1);
    // Column 0 holds the label; a click there must leave the cursor on the value cell it was in.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(flags, 0)).center());
    EXPECT_EQ(g.currentRow(), flags + 2);
    const int width = g.columnWidth(0);
    QTest::keyRelease(&g, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(g.columnWidth(0), width + 1);
    // Moving about and resizing the column must not count as typing, or the user would be asked to
    // commit nothing.
    EXPECT_FALSE(w.Editor().Fields().AnyChanged());
}

TEST_F(EditorLinkTest, F2InTheGridCommitsTheTypedRowsAsOneStep) {
    Form->Logic().SelectSector(2);
    Form->Logic().KeyReleased(kTab, 0);
    TPropertyWindow& w = Link().WindowOfMode(TMapMode::Sector);
    Type(w, 14, "-4");
    Type(w, 40, "GRASS.PCX");
    EXPECT_FALSE(Form->Logic().Doc().Modified()); // typed rows stay in the grid
    // Looks the cell up on each call, so the same check works before the commit and after it.
    auto bold = [&w](int fieldId) {
        return w.Grid().item(w.Editor().Fields().FindField(fieldId)->Row(), 1)->font().bold();
    };
    EXPECT_TRUE(bold(14)); // what Commit will write is marked
    EXPECT_TRUE(bold(40));
    EXPECT_FALSE(bold(50));
    QTest::keyRelease(&w.Grid(), Qt::Key_F2);
    EXPECT_EQ(Level().Sectors[2].FloorY, -4);
    EXPECT_EQ(Level().Sectors[2].FloorTx.Name, "GRASS.PCX");
    EXPECT_EQ(Level().Sectors[1].FloorY, 0);
    EXPECT_TRUE(Form->Logic().Doc().Modified());
    // Two fields were typed, yet the history names a single step for the sector.
    EXPECT_EQ(Form->Logic().HistoryMenuState().UndoText, "Undo Edit sector 2");
    EXPECT_FALSE(bold(14)); // committed: nothing is pending
    Form->Logic().Undo();
    EXPECT_EQ(Level().Sectors[2].FloorY, 0);
    // Undo has to refresh the open grid as well as the level, or the next commit could start from
    // an old value.
    EXPECT_EQ(w.Grid().item(w.Editor().Fields().FindField(14)->Row(), 1)->text(), "0");
}

TEST_F(EditorLinkTest, ARefusedValueLeavesTheLevelUnmodified) {
    Form->Logic().SelectSector(0);
    Form->Logic().KeyReleased(kTab, 0);
    TPropertyWindow& w = Link().WindowOfMode(TMapMode::Sector);
    Type(w, 14, "abc");
    w.Commit();
    // Stops the test here if nothing was asked, since back() on an empty list is undefined.
    ASSERT_FALSE(Ctx.Fakes.Prompts.Asked.empty());
    EXPECT_EQ(Ctx.Fakes.Prompts.Asked.back().Text, "abc is not a valid value for Floor     Y");
    EXPECT_FALSE(Form->Logic().Doc().Modified());
    // The refused text is replaced by the stored value, so it cannot be committed again by
    // accident.
    EXPECT_EQ(w.Grid().item(w.Editor().Fields().FindField(14)->Row(), 1)->text(), "0");
    // Escape drops what was typed.
    Type(w, 50, "99");
    QTest::keyRelease(&w.Grid(), Qt::Key_Escape);
    EXPECT_EQ(w.Grid().item(w.Editor().Fields().FindField(50)->Row(), 1)->text(), "8");
    EXPECT_FALSE(w.Editor().Fields().AnyChanged());
}

TEST_F(EditorLinkTest, TypedRowsAreAskedAboutBeforeAnotherItemIsShown) {
    Form->Logic().SelectSector(0);
    Form->Logic().KeyReleased(kTab, 0);
    TPropertyWindow& w = Link().WindowOfMode(TMapMode::Sector);
    Type(w, 14, "3");
    // Queued before the selection changes, because the question is asked and answered inside
    // SelectSector.
    Ctx.Fakes.Prompts.Answers = {MsgResult::Yes};
    Form->Logic().SelectSector(1);
    ASSERT_EQ(Ctx.Fakes.Prompts.Asked.size(), 1u);
    EXPECT_EQ(Ctx.Fakes.Prompts.Asked[0].Text, "Commit changes?");
    EXPECT_EQ(Level().Sectors[0].FloorY, 3); // the sector it was typed for
    EXPECT_EQ(Level().Sectors[1].FloorY, 0);
    EXPECT_TRUE(w.windowTitle().startsWith("SC 1 "));
    Type(w, 14, "5");
    Ctx.Fakes.Prompts.Answers = {MsgResult::No};
    Form->Logic().SetWallMode();
    EXPECT_EQ(Ctx.Fakes.Prompts.Asked.size(), 2u);
    EXPECT_EQ(Level().Sectors[1].FloorY, 0);
    // No drops the typed 5 for good: the level keeps 0 and no row stays pending.
    EXPECT_FALSE(w.Editor().Fields().AnyChanged());
}

TEST_F(EditorLinkTest, TheFlagDialogAnswersTheTickedBoxesOrNothing) {
    TFlagDialog& d = Link().FlagDialog();
    // Queued before the dialog opens: EditEntityMask returns only when the dialog closes, so the
    // timer has to fire in the dialog's own event loop.
    QTimer::singleShot(0, &d, [&d] {
        EXPECT_EQ(d.Bits[31]->text(), "Player");
        EXPECT_TRUE(d.Bits[0]->isChecked());
        d.Bits[3]->setChecked(true);
        d.accept();
    });
    TFlagEditor editor(d);
    // The mask given has bits 31 and 0 set; ticking box 3 adds 8, which makes 0x80000009.
    EXPECT_EQ(editor.EditEntityMask(0x80000001u), 0x80000009u);
    QTimer::singleShot(0, &d, [&d] {
        d.Bits[3]->setChecked(true);
        d.reject();
    });
    // The box was ticked again, but a rejected dialog gives back the mask it was handed.
    EXPECT_EQ(editor.EditEntityMask(0x80000001u), 0x80000001u);
}

TEST_F(EditorLinkTest, TheHeaderDialogStaysOpenOnABadParallax) {
    THeaderDialog& d = Link().HeaderDialog();
    Level().Music = "CUE";
    QTimer::singleShot(0, &d, [&d] {
        EXPECT_EQ(d.EBMusic->text(), "CUE");
        d.EBParallax_Y->setText("1,5");
        // The comma makes the number unreadable, so OK tells the user and keeps the dialog open.
        // The second OK, with 512, closes it and lets EditHeader return true.
        d.OkClicked();
        EXPECT_TRUE(d.isVisible());
        d.EBParallax_Y->setText("512");
        d.EBMusic->setText("");
        d.OkClicked();
    });
    EXPECT_TRUE(d.EditHeader());
    EXPECT_EQ(Ctx.Fakes.Prompts.Asked.at(0).Text, "Invalid value for Parallax Y");
    // An emptied music box is stored as the word NULL, not as an empty string.
    EXPECT_EQ(Level().Music, "NULL");
    EXPECT_EQ(Level().ParallaxY, 512);
    EXPECT_TRUE(Form->Logic().Doc().Modified());
}

} // namespace
