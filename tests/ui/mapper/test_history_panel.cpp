// The History panel on the real form: View > History shows it, its rows follow every change, a
// click on a row jumps there, and a long history is rows of a model, not items of a widget.
#include "form_context.h"
#include "history_model.h"
#include "history_panel.h"
#include "map_form.h"
#include "new_level_form.h"
#include "qt_app.h"

#include <QAction>
#include <QFont>
#include <QListView>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace dw;

namespace {

class HistoryPanelForm : public test::NewLevelForm {
protected:
    void SetUp() override {
        NewLevelForm::SetUp();
        L().SelectSector(0);
    }
    QListView* View() { return Form->History().View(); }
    THistoryModel* Model() { return Form->History().Model(); }
    QString Text(int row) { return Model()->index(row).data().toString(); }
    bool Bold(int row) { return Model()->index(row).data(Qt::FontRole).value<QFont>().bold(); }
    bool Grey(int row) { return Model()->index(row).data(Qt::ForegroundRole).isValid(); }
    void ClickRow(int row) {
        const QRect r = View()->visualRect(Model()->index(row));
        ASSERT_TRUE(r.isValid()) << row;
        QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, r.center());
        Settle();
    }
    double X() { return L().Doc().Level().Sectors[0].Vertices[0].X; }
};

} // namespace

TEST_F(HistoryPanelForm, ViewHistoryShowsThePanelAndItsRowsFollowTheEdits) {
    EXPECT_FALSE(Form->History().isVisible());
    EXPECT_FALSE(Form->Menu.ViewHistory->isChecked());
    Form->Menu.ViewHistory->trigger();
    Settle();
    EXPECT_TRUE(Form->History().isVisible());
    EXPECT_TRUE(Form->Menu.ViewHistory->isChecked());

    const double x0 = X();
    for (int i = 0; i < 3; ++i) L().MoveSelection(8, 0);
    L().Undo();
    Settle();
    ASSERT_EQ(Model()->rowCount(), 4);
    EXPECT_TRUE(Text(0).startsWith("Opened level"));
    EXPECT_EQ(Text(2), "Move sector");
    EXPECT_TRUE(Bold(2));
    EXPECT_FALSE(Bold(3));
    EXPECT_TRUE(Grey(3));
    EXPECT_FALSE(Grey(2));
    EXPECT_EQ(View()->currentIndex().row(), 2);

    ClickRow(0);
    EXPECT_EQ(L().Doc().History().Position(), 0);
    EXPECT_EQ(X(), x0);
    EXPECT_EQ(View()->currentIndex().row(), 0);
    EXPECT_TRUE(Grey(1));
    ClickRow(3);
    EXPECT_EQ(L().Doc().History().Position(), 3);
    EXPECT_EQ(X(), x0 + 24);
    EXPECT_TRUE(Bold(3));
    EXPECT_FALSE(Form->Menu.EditRedo->isEnabled()); // the form synced after the jump

    // Closing the dock unchecks the item.
    Form->History().close();
    Settle();
    EXPECT_FALSE(Form->Menu.ViewHistory->isChecked());
}

TEST_F(HistoryPanelForm, TenThousandStepsAreRowsOfTheModelNotItemsOfTheWidget) {
    Form->Menu.ViewHistory->trigger();
    for (int i = 0; i < 10000; ++i) L().MoveSelection(1, 0);
    Settle();
    EXPECT_EQ(Model()->rowCount(), 10001);
    EXPECT_EQ(View()->model(), Model());
    EXPECT_TRUE(Form->History().findChildren<QListWidget*>().isEmpty());
    // The panel is the view, its scroll bars and frame: no widget per row.
    EXPECT_LT(Form->History().findChildren<QWidget*>().size(), 20);
    EXPECT_EQ(View()->currentIndex().row(), 10000);
    EXPECT_TRUE(View()->visualRect(Model()->index(10000)).intersects(View()->viewport()->rect()));

    View()->scrollToTop();
    ClickRow(1);
    EXPECT_EQ(L().Doc().History().Position(), 1);
    EXPECT_EQ(Model()->rowCount(), 10001);
    EXPECT_TRUE(Grey(10000));
}
