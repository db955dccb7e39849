// The Tools window on the real map form: the keys and the menu open it on their pages, its
// controls show and change its logic's values, its buttons run on the map window's level, and
// the Tools menu's stitch and distribute items run their keys once per press.
#include "map_form_fixture.h"
#include "model/geometry.h"
#include "qt_app.h"
#include "tools_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace dw;

namespace {

class ToolsForm : public test::MapFormTest {
protected:
    TToolsForm& T() { return Form->Tools(); }
    TWall& Wall(int wl) { return L().Doc().EditedLevel().Sectors[0].Walls[wl]; }
};

} // namespace

TEST_F(ToolsForm, KeysAndTheMenuOpenTheWindowOnTheirPages) {
    EXPECT_FALSE(Form->Menu.ToolsTools->isEnabled()); // no level yet
    QTest::keyClick(Map(), Qt::Key_F9);
    EXPECT_FALSE(T().isVisible());

    NewLevel();
    EXPECT_EQ(T().windowTitle(), "Tools");
    ASSERT_EQ(T().Pages->count(), 6);
    const char* captions[] = {"General", "Stitch", "Distribute", "Polygon", "Deform", "Offset"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(T().Pages->tabText(i).toStdString(), captions[i]);
    EXPECT_EQ(Form->Menu.ToolsTools->shortcut(), QKeySequence(Qt::Key_F9));

    QTest::keyClick(Map(), Qt::Key_D);
    EXPECT_TRUE(T().isVisible());
    EXPECT_EQ(T().Pages->currentIndex(), 4);
    QTest::keyClick(Map(), Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(T().Pages->currentIndex(), 5);
    T().Pages->setCurrentIndex(1); // the user turns to Stitch
    T().BNClose->click();
    EXPECT_FALSE(T().isVisible());
    for (auto [key, mods] : {std::pair{Qt::Key_F9, Qt::NoModifier}, std::pair{Qt::Key_T, Qt::ControlModifier},
                             std::pair{Qt::Key_W, Qt::AltModifier}}) {
        T().close();
        QTest::keyClick(Map(), key, mods);
        EXPECT_TRUE(T().isVisible());
        EXPECT_EQ(T().Pages->currentIndex(), 1);
    }
    T().close();
    Form->Menu.ToolsTools->trigger();
    EXPECT_TRUE(T().isVisible());
    EXPECT_EQ(L().Doc().Mode(), TMapMode::Sector); // Alt+W is no mode key
}

TEST_F(ToolsForm, ControlsShowAndChangeTheValues) {
    NewLevel();
    TToolsValues& v = T().Logic().Values();
    T().ShowPage(TToolsPage::Stitch);
    EXPECT_TRUE(T().CBHorizMid->isChecked());
    EXPECT_TRUE(T().RBFromStart->isChecked());
    EXPECT_TRUE(T().CBPin->isChecked());
    QTest::mouseClick(T().CBHorizMid, Qt::LeftButton); // the only ticked one of its group
    EXPECT_TRUE(T().CBHorizMid->isChecked());
    QTest::mouseClick(T().CBHorizTop, Qt::LeftButton);
    QTest::mouseClick(T().CBHorizMid, Qt::LeftButton);
    EXPECT_FALSE(T().CBHorizMid->isChecked());
    EXPECT_TRUE(v.HorizTop && !v.HorizMid);
    T().RBToEnd->click();
    EXPECT_EQ(v.HorizKind, TStitchKind::ToEnd);

    EXPECT_EQ(T().RBFloorsCeilings->text(), "Floors && Ceilings");
    T().RBCeilings->click();
    EXPECT_EQ(v.AltitudesOf, TAltitudes::Ceilings);

    L().View().SetMapCenterX(48);
    T().Pages->setCurrentIndex(3);
    EXPECT_EQ(T().EDPolyX->text(), "48");
    EXPECT_EQ(T().EBSides->text(), "4");
    EXPECT_TRUE(T().RBPolySubsector->isChecked());
    T().EDPolyRadius->selectAll();
    QTest::keyClicks(T().EDPolyRadius, "24.5");
    EXPECT_EQ(v.Radius, "24.5");
    T().Pages->setCurrentIndex(4);
    Settle();                                                                  // the page is laid out when first shown
    QTest::mouseClick(T().CBRotateOBOrient, Qt::LeftButton, {}, QPoint(8, 8)); // on the box, not the row's end
    EXPECT_FALSE(v.RotateObjects);
}

TEST_F(ToolsForm, StitchRunsOnTheLevelAndAnUnpinnedWindowCloses) {
    NewLevel();
    QTest::keyClick(Map(), Qt::Key_W);
    L().Doc().WLMultiSel().AddWall(0, 0);
    L().Doc().WLMultiSel().AddWall(0, 1);
    Wall(0).Mid.OffsetX = 2;
    const double length = WallLength(L().Doc().Level(), 0, 0);
    QTest::keyClick(Map(), Qt::Key_F9);
    T().Pages->setCurrentIndex(1);
    QTest::mouseClick(T().CBPin, Qt::LeftButton);
    T().BNStitch->click();
    Settle();
    EXPECT_DOUBLE_EQ(Wall(1).Mid.OffsetX, 2 + length);
    EXPECT_TRUE(L().Doc().Modified());
    EXPECT_FALSE(T().isVisible());
    EXPECT_TRUE(Prompts.Asked.empty());

    // A typed value refused keeps it open; Enter in the box runs its operation.
    QTest::keyClick(Map(), Qt::Key_D);
    T().EDScale->setText("");
    QTest::keyClicks(T().EDScale, "0");
    QTest::keyClick(T().EDScale, Qt::Key_Return);
    ASSERT_EQ(Prompts.Asked.size(), 1u);
    EXPECT_EQ(Prompts.Asked[0].Text, "Scaling Factor must be > 0");
    EXPECT_TRUE(T().isVisible());
}

TEST_F(ToolsForm, TheStitchAndDistributeItemsShowTheirKeysAndRunOncePerPress) {
    TMapMenu& m = Form->Menu;
    EXPECT_FALSE(m.ToolsStitch->menuAction()->isEnabled());
    NewLevel();
    EXPECT_TRUE(m.ToolsStitch->menuAction()->isEnabled());
    ASSERT_EQ(m.ToolsKeyItems.size(), 17u);
    auto* alt = Form->findChild<QAction*>("StitchVerticalTop");
    ASSERT_NE(alt, nullptr);
    EXPECT_EQ(alt->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F7));

    // In sector mode a stitch is refused: the message counts how often it ran.
    QTest::keyClick(Map(), Qt::Key_F5);
    EXPECT_EQ(Prompts.Asked.size(), 1u);
    alt->trigger();
    EXPECT_EQ(Prompts.Asked.size(), 2u);
    QTest::keyClick(Map(), Qt::Key_F8, Qt::ControlModifier);
    ASSERT_EQ(Prompts.Asked.size(), 3u);
    EXPECT_EQ(Prompts.Asked[2].Text, "You must be in Sectors mode and have multiselection of at least 3 sectors");
}

// The program reads its settings after it made the map form: the window starts from them all the same.
TEST_F(ToolsForm, OnTopAndPlaceAreKeptAndF1AsksForItsHelp) {
    Ctx.Fakes.Settings.ToolsOnTop = true;
    NewLevel();
    QTest::keyClick(Map(), Qt::Key_F9);
    EXPECT_TRUE(T().windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(T().CBOnTop->isChecked());
    QTest::mouseClick(T().CBOnTop, Qt::LeftButton);
    EXPECT_FALSE(T().windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(T().isVisible());
    T().close();
    EXPECT_FALSE(Ctx.Fakes.Settings.ToolsOnTop);
    EXPECT_GT(Ctx.Fakes.Settings.ToolsPos.Width, 0);

    QTest::keyClick(Map(), Qt::Key_F9);
    // Active, as when the user clicks it: the map window's own F1 item is not the window's then.
    QApplication::setActiveWindow(&T());
    QTest::keyClick(T().Pages, Qt::Key_F1);
    ASSERT_FALSE(Prompts.Asked.empty());
    EXPECT_NE(Prompts.Asked.back().Text.find("help file"), std::string::npos);
}
