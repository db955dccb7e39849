// The picker windows over a small game: the groups and names shown, a click previewed off the
// GUI thread, thumbnails arriving in the grid, the filter, and the message search.
#include "app/help_viewer.h"
#include "core/resources/game_fixture.h"
#include "qt_app.h"
#include "resources/msg_picker_form.h"
#include "resources/res_name_model.h"
#include "resources/res_picker_form.h"
#include "support/fake_prompts.h"
#include "support/temp_dir.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace dw {
namespace {

struct PickerFormTest : ::testing::Test {
    PickerFormTest() { test::QtApp(); }
    test::GameFixture G;
};

// Runs the event loop until cond holds (the QTRY macros report to QTest, not to GoogleTest).
bool WaitFor(const std::function<bool()>& cond) { return QTest::qWaitFor(cond, 5000); }

QModelIndex Row(TResPickerForm& f, const std::string& name) {
    for (int r = 0; r < f.Names().rowCount(); ++r)
        if (f.Names().index(r).data().toString().toStdString() == name) return f.Names().index(r);
    return {};
}

TEST_F(PickerFormTest, ClickPreviewsAndOkAnswersTheName) {
    TResPickerForm form(G.Ctx.Context, G.Files, nullptr);
    form.Begin({TPickKind::Texture, "b.pcx", {}}, {"B.PCX"});
    form.show();
    EXPECT_EQ(form.TVGroups->topLevelItemCount(), 3); // oltex.lab, olpatch2.lab, Project Directory
    EXPECT_EQ(form.Names().rowCount(), 3);
    EXPECT_EQ(form.ResList->currentIndex().row(), 1);                      // the preset, found whatever its case
    EXPECT_TRUE(form.Names().index(1).data(Qt::BackgroundRole).isValid()); // used in the level
    EXPECT_FALSE(form.Names().index(0).data(Qt::BackgroundRole).isValid());

    const QModelIndex a = Row(form, "A.PCX");
    ASSERT_TRUE(a.isValid());
    form.ResList->selectionModel()->setCurrentIndex(a, QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(form.EBResName->text(), "A.PCX");
    ASSERT_TRUE(WaitFor([&] { return !form.PreviewPixmap().isNull(); }));
    EXPECT_EQ(form.LBDetails->text(), "Width 2 height 2");

    // A text: the memo shows it, the picture goes.
    form.ResList->selectionModel()->setCurrentIndex(Row(form, "c.atx"), QItemSelectionModel::ClearAndSelect);
    ASSERT_TRUE(WaitFor([&] { return form.Memo->isVisibleTo(&form); }));
    EXPECT_EQ(form.Memo->toPlainText(), "FRAMES 1\n");
    EXPECT_FALSE(form.BMPreview->isVisibleTo(&form));
    EXPECT_EQ(form.Finish(true), "c.atx");
}

// F1 in the picker opens its help page, as its Help button does.
TEST_F(PickerFormTest, F1OpensThePickersHelp) {
    test::TempDir dir;
    dir.Write("Hlp_Resource_Picker.html", "<title>The resource picker</title>");
    test::FakePrompts prompts;
    THelpViewer help(prompts, dir.Write("Dustwork.html", "contents"));
    TResPickerForm form(G.Ctx.Context, G.Files, &help);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_F1);
    EXPECT_TRUE(help.isVisible());
    EXPECT_EQ(help.windowTitle().toStdString(), "Dustwork Help - The resource picker");
    EXPECT_TRUE(prompts.Asked.empty());
    help.hide();
    form.hide();
}

TEST_F(PickerFormTest, GridThumbnailsArriveAndFilterNarrows) {
    TResPickerForm form(G.Ctx.Context, G.Files, nullptr);
    form.Begin({TPickKind::Texture, "", {}}, {});
    form.show();
    ASSERT_TRUE(form.CBThumbnails->isChecked()); // textures open on the grid
    auto thumb = [&form](const char* name) {
        return form.Names().data(Row(form, name), Qt::DecorationRole).value<QPixmap>();
    };
    // Decoded, no longer the empty frame: small pictures grow by whole pixels, keeping their shape.
    ASSERT_TRUE(WaitFor([&] { return form.Names().HasThumbnail(Row(form, "b.pcx").row()); }));
    EXPECT_EQ(thumb("b.pcx").size(), QSize(64, 32));
    EXPECT_EQ(thumb("b.pcx").toImage().pixel(0, 0), 0xFFC86432u);
    ASSERT_TRUE(WaitFor([&] { return form.Names().HasThumbnail(Row(form, "A.PCX").row()); }));
    EXPECT_EQ(thumb("A.PCX").size(), QSize(64, 64));
    QTest::keyClicks(form.EBFilter, "pc");
    EXPECT_EQ(form.Names().rowCount(), 2);
    QTest::keyClick(form.EBFilter, Qt::Key_Return); // the first name left, not a confirmation
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.EBResName->text(), "A.PCX");
    form.EBFilter->clear();
    EXPECT_EQ(form.Names().rowCount(), 3);
    form.Finish(false);
}

TEST_F(PickerFormTest, MissingNamePreviewsAnErrorAndTheNextWorks) {
    TResPickerForm form(G.Ctx.Context, G.Files, nullptr);
    G.Root.Write("project/gone.pcx", "");
    form.Begin({TPickKind::Texture, "", {}}, {});
    form.show();
    for (int i = 0; i < form.TVGroups->topLevelItemCount(); ++i)
        if (form.TVGroups->topLevelItem(i)->text(0) == "Project Directory")
            form.TVGroups->setCurrentItem(form.TVGroups->topLevelItem(i));
    std::filesystem::remove(G.Root.Path("project/gone.pcx"));
    form.ResList->selectionModel()->setCurrentIndex(Row(form, "gone.pcx"), QItemSelectionModel::ClearAndSelect);
    EXPECT_TRUE(WaitFor([&] { return form.LBDetails->text() == "Exception in thread: gone.pcx not found"; }))
        << form.LBDetails->text().toStdString();
    form.TVGroups->setCurrentItem(form.TVGroups->topLevelItem(0));
    form.ResList->selectionModel()->setCurrentIndex(Row(form, "b.pcx"), QItemSelectionModel::ClearAndSelect);
    EXPECT_TRUE(WaitFor([&] { return form.LBDetails->text() == "Width 4 height 2"; }))
        << form.LBDetails->text().toStdString();
    form.Finish(false);
}

TEST_F(PickerFormTest, MessageSearchRunsOnAndSaysWhenNothingIsLeft) {
    G.Root.Write("project/local.msg", "1 0 the red key\n2 0 a door\n3 0 red door\n");
    TMsgPicker logic(G.Files, G.Ctx.Log, G.Ctx.Settings.GameDir);
    TMsgPickerForm form(logic, G.Ctx.Prompts);
    form.Begin(2);
    EXPECT_EQ(form.MsgList->count(), 3);
    EXPECT_EQ(form.MsgList->currentRow(), 1);
    EXPECT_EQ(form.LBDetails->text(), "ID: 2");
    form.show();
    form.EBFind->setText("RED");
    QTest::keyClick(form.EBFind, Qt::Key_Return); // searches, and does not confirm
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.MsgList->currentRow(), 2);
    EXPECT_EQ(form.LBDetails->text(), "ID: 3");
    form.BNFindClick();
    ASSERT_EQ(G.Ctx.Prompts.Asked.size(), 1u);
    EXPECT_EQ(G.Ctx.Prompts.Asked[0].Text, "Text not found");
    EXPECT_EQ(form.Finish(true), 3);
    form.hide();
}

} // namespace
} // namespace dw
