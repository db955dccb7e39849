// The find dialogs and the checker panel on the real form: F10 and the menu open the panel, a
// click on a line goes to its item, a fix is an edit the history undoes, the panel checks again
// after edits, and a confirmed find selects what it found.
#include "editors/checker_dock.h"
#include "editors/find_form.h"
#include "editors/find_link.h"
#include "form_context.h"
#include "map_form.h"
#include "model/level_edit.h"
#include "new_level_form.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

using namespace dw;

namespace {

class CheckerFindForm : public test::NewLevelForm {
protected:
    void SetUp() override {
        Ctx.Fakes.Settings.FixErrors = 1; // list only, so the lines stay to be clicked
        NewLevelForm::SetUp();
        // A second sector, and faults in both: a lowercase name and an empty MID texture.
        TLevelEdit edit(L().Doc(), "Test faults");
        edit.AllSectors();
        TLevel& l = L().Doc().EditedLevel();
        l.Sectors.Add(CopySector(l.Sectors[0]));
        l.Sectors[1].ID = l.NewID();
        for (TWall& w : l.Sectors[1].Walls) w.ID = l.NewID();
        l.Sectors[0].Name = "gate";
        l.Sectors[1].Name = "GATE";
        l.Sectors[1].Walls[2].Mid.Name.clear();
    }
    TCheckerDock& Dock() { return Form->Checker(); }
    int Row(const QString& start) {
        for (int i = 0; i < Dock().List()->count(); ++i)
            if (Dock().List()->item(i)->text().startsWith(start)) return i;
        return -1;
    }
    void Click(int row) {
        QListWidget* list = Dock().List();
        const QRect r = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        Settle();
    }
    // The re-check runs once edits pause and finishes on a worker thread.
    bool WaitForRow(const QString& start, bool present) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 5000) {
            QTest::qWait(20);
            if ((Row(start) != -1) == present) return true;
        }
        return false;
    }
};

} // namespace

TEST_F(CheckerFindForm, F10ListsTheFaultsAndAClickGoesToTheItem) {
    EXPECT_FALSE(Dock().isVisible());
    QTest::keyClick(Form.get(), Qt::Key_F10);
    Settle();
    ASSERT_TRUE(Dock().isVisible());
    const int mid = Row("Empty MID texture ID:");
    ASSERT_NE(mid, -1);
    EXPECT_NE(Row("Sector name in lowercase ID:"), -1);
    EXPECT_EQ(Dock().List()->currentRow(), 0);

    Click(mid);
    EXPECT_EQ(L().Doc().Mode(), TMapMode::Wall);
    EXPECT_EQ(L().Doc().CurSC(), 1);
    EXPECT_EQ(L().Doc().CurWL(), 2);
    EXPECT_TRUE(Dock().BNFix->isEnabled());
    EXPECT_TRUE(Ctx.Fakes.Prompts.Asked.empty());

    // Keys in the list move through the lines and leave the map where it is.
    const int z = L().View().MapCenterZ();
    Dock().List()->setFocus();
    QTest::keyClick(Dock().List(), Qt::Key_Down);
    Settle();
    EXPECT_EQ(Dock().List()->currentRow(), mid + 1);
    EXPECT_EQ(L().View().MapCenterZ(), z);
}

TEST_F(CheckerFindForm, AFixIsAnEditAndThePanelChecksAgainAfterEdits) {
    auto* checks = Form->findChild<QToolButton*>("SpeedButtonChecks");
    ASSERT_TRUE(checks);
    EXPECT_EQ(checks->text(), "Checks");
    QTest::mouseClick(checks, Qt::LeftButton);
    Settle();
    const int mid = Row("Empty MID texture ID:");
    ASSERT_NE(mid, -1);
    Dock().List()->setCurrentRow(mid);
    QTest::mouseClick(Dock().BNFix, Qt::LeftButton);
    Settle();
    EXPECT_EQ(L().Doc().Level().Sectors[1].Walls[2].Mid.Name, "DEFAULT.PCX");
    EXPECT_TRUE(L().Doc().Modified());
    EXPECT_TRUE(Dock().List()->item(mid)->text().startsWith("Empty MID texture(Fixed) ID:"));
    // The re-check no longer lists it; undoing the fix brings the line back.
    EXPECT_TRUE(WaitForRow("Empty MID texture", false));
    L().Undo();
    Settle();
    EXPECT_EQ(L().Doc().Level().Sectors[1].Walls[2].Mid.Name, "");
    EXPECT_TRUE(WaitForRow("Empty MID texture ID:", true));
    EXPECT_TRUE(Ctx.Fakes.Prompts.Asked.empty());
}

TEST_F(CheckerFindForm, AConfirmedFindSelectsItsHitsAndFindNextGoesOn) {
    TFindLink& find = Form->Find();
    TFindDialog& d = find.Dialog(TFindTarget::Sector);
    // What the form's value box hands to its logic when typed into.
    TFindForm& f = find.Form(TFindTarget::Sector);
    QTest::keyClicks(f.ValueBox(1), "GATE"); // "Name", "=" switched on by typing
    EXPECT_EQ(d.Query().Condition(1).Op, TFindOp::Equal);
    // A value that does not read is told and the box shows the stored value again.
    QLineEdit* layer = f.ValueBox(16);
    QTest::keyClicks(layer, "x");
    ASSERT_EQ(Ctx.Fakes.Prompts.Asked.size(), 1u);
    EXPECT_EQ(Ctx.Fakes.Prompts.Asked[0].Text, "x is not a valid integer");
    EXPECT_EQ(layer->text(), "0");
    EXPECT_EQ(f.OperatorBox(16)->currentText(), "Is");
    f.OperatorBox(16)->setCurrentIndex(0); // and back off
    EXPECT_EQ(d.Query().Condition(16).Op, TFindOp::None);
    Ctx.Fakes.Prompts.Asked.clear();

    d.Action = TFindAction::Add;
    find.RunFind(TFindTarget::Sector);
    EXPECT_EQ(L().Doc().SCMultiSel().Count(), 2);

    d.Action = TFindAction::Focus;
    L().SelectSector(1);
    find.RunFind(TFindTarget::Sector);
    EXPECT_EQ(L().Doc().CurSC(), 0);
    L().FindInMode(true); // Find Next
    EXPECT_EQ(L().Doc().CurSC(), 1);
    EXPECT_TRUE(Ctx.Fakes.Prompts.Asked.empty());
    L().FindInMode(true);
    EXPECT_EQ(L().Doc().CurSC(), 1);
    ASSERT_EQ(Ctx.Fakes.Prompts.Asked.size(), 1u);
    EXPECT_EQ(Ctx.Fakes.Prompts.Asked[0].Text, "No more hits!");
}

// F1 in a find dialog asks for the dialog's help, as its Help button does (the form's help has no
// file here, which the prompts tell).
TEST_F(CheckerFindForm, F1InTheFindDialogsAsksForHelp) {
    for (QWidget* w : {&Form->Find().Form(TFindTarget::Sector), &Form->Find().Form(TFindTarget::Object)}) {
        Ctx.Fakes.Prompts.Asked.clear();
        w->show();
        w->windowHandle()->requestActivate();
        ASSERT_TRUE(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }));
        QTest::keyClick(w->windowHandle(), Qt::Key_F1);
        ASSERT_EQ(Ctx.Fakes.Prompts.Asked.size(), 1u) << w->windowTitle().toStdString();
        EXPECT_EQ(Ctx.Fakes.Prompts.Asked[0].Text, "Cannot open the help file ");
        w->hide();
    }
}

// The flag properties' "..." reach the property editors' flag editor in every find dialog.
TEST_F(CheckerFindForm, EveryFlagPropertyCanBePicked) {
    for (auto [target, label] :
         {std::pair{TFindTarget::Sector, "Flags"}, std::pair{TFindTarget::Wall, "Flags"},
          std::pair{TFindTarget::Object, "Flags1:"}, std::pair{TFindTarget::Object, "Flags2:"}}) {
        const TFindDialog& d = Form->Find().Dialog(target);
        int field = -1;
        for (int i = 0; i < d.Count(); ++i)
            if (d.Fields()[static_cast<std::size_t>(i)].Label == label) field = i;
        ASSERT_GE(field, 0) << label;
        EXPECT_TRUE(d.CanPick(field)) << label;
    }
}

// A loaded level with nothing in it: find and the checker say so, never an internal error.
TEST_F(CheckerFindForm, AnEmptyLevelIsToldNotFailed) {
    {
        TLevelEdit edit(L().Doc(), "Empty the level");
        edit.AllSectors();
        edit.AllObjects();
        L().Doc().EditedLevel().Sectors.Clear();
        L().Doc().EditedLevel().Objects.Clear();
    }
    L().ClampSelection();
    Settle();
    for (TMapMode m : {TMapMode::Sector, TMapMode::Wall, TMapMode::Object}) {
        L().Doc().SetMode(m);
        L().FindInMode(true);
    }
    Form->Find().RunFind(TFindTarget::Wall);
    std::vector<std::string> told;
    for (const auto& a : Ctx.Fakes.Prompts.Asked) told.push_back(a.Text);
    EXPECT_EQ(told, (std::vector<std::string>{"No more hits!", "No more hits!", "No more hits!", "No hits!"}));

    Form->Menu.ProjectChecks->trigger();
    Settle();
    EXPECT_NE(Row("PLAYER object doesn't exist on all difficulties!"), -1);
    EXPECT_FALSE(Dock().BNGoto->isEnabled());
    EXPECT_EQ(Ctx.Fakes.Log.ErrorCount(), 0);
}
