// The map window's form over its logic: the controls show the state and act on it, the
// mouse reaches the logic, and the map is painted into the image the widget shows.
#include "click_label.h"
#include "form_context.h"
#include "map_controller.h"
#include "map_form.h"
#include "map_widget.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace dw;

namespace {

// Appends a square sector whose corners run from (x0, z0) up in z first, then across in x, so
// Square(l, 10, 10, 30) has wall 0 from (10, 10) to (10, 40).
void Square(TLevel& l, double x0, double z0, double side, int layer = 1) {
    auto s = l.NewSector();
    s->Layer = layer;
    const double c[4][2] = {{x0, z0}, {x0, z0 + side}, {x0 + side, z0 + side}, {x0 + side, z0}};
    for (auto& p : c) {
        auto v = l.NewVertex();
        v->X = p[0];
        v->Z = p[1];
        s->Vertices.Add(std::move(v));
    }
    for (int i = 0; i < 4; ++i) {
        auto w = l.NewWall();
        w->V1 = i;
        // The modulo closes the outline: wall 3 runs from vertex 3 back to vertex 0.
        w->V2 = (i + 1) % 4;
        s->Walls.Add(std::move(w));
    }
    l.Sectors.Add(std::move(s));
}

class MapFormTest : public ::testing::Test {
protected:
    // The order of the squares fixes the sector numbers the tests rely on: 0 is around (-25, -25),
    // 1 around (25, 25), and 2, on layer 2, around (-25, 25).
    void SetUp() override {
        Form = std::make_unique<TMapForm>(Ctx, Ctx.Help);
        Form->resize(800, 600);
        Square(Form->Logic().Doc().EditedLevel(), -40, -40, 30);
        Square(Form->Logic().Doc().EditedLevel(), 10, 10, 30);
        Square(Form->Logic().Doc().EditedLevel(), -40, 10, 30, 2);
        Form->show();
        QCoreApplication::processEvents();
        Form->Controller().LevelShown();
        // Centred after LevelShown, so the tests start from map point (0, 0) wherever that call
        // leaves the view.
        Form->Logic().View().SetMapCenterX(0);
        Form->Logic().View().SetMapCenterZ(0);
        Settle();
    }
    // Runs several rounds because handling one event can queue another; call it before reading a
    // control that follows the logic.
    void Settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    TMapControls& C() { return Form->Controller().Controls(); }
    TMapWindow& L() { return Form->Logic(); }
    // Uses the view as it is now, so a pixel taken before a zoom or pan may stand for another map
    // point afterwards.
    QPoint Pixel(double x, double z) { return {L().View().MapToScreenX(x), L().View().MapToScreenY(z)}; }
    // Reads the canvas as last painted. The mask drops the alpha byte, leaving 0xRRGGBB to
    // compare.
    QRgb ImageAt(double x, double z) {
        QPoint p = Pixel(x, z);
        return C().Map->Canvas().Image().pixel(p) & 0xFFFFFF;
    }

    // Declared before Form so that it is destroyed after it: the form is built on this context.
    test::FormContext Ctx;
    std::unique_ptr<TMapForm> Form;
};

} // namespace

TEST_F(MapFormTest, ControlsShowTheView) {
    EXPECT_EQ(C().PanelZoom->text(), "1.000 ");
    EXPECT_EQ(C().PanelGrid->text(), "8");
    EXPECT_EQ(C().PanelMapLayer->text(), "1");
    EXPECT_TRUE(C().PanelMapLayer->styleSheet().contains("red")); // shadow is on
    EXPECT_TRUE(Form->Menu.ModeShadow->isChecked());
    EXPECT_TRUE(C().SpeedButtonSC->isChecked());
    EXPECT_TRUE(C().SpeedButtonZoomIn->isEnabled());
    EXPECT_EQ(C().PanelMultiMode->text(), "T");

    C().SpeedButtonZoomIn->click();
    C().SpeedButtonGridOnOff->click();
    Form->Menu.ModeShadow->trigger();
    Settle();
    // One zoom step multiplies by about the square root of 2, from 1.000 to 1.414.
    EXPECT_EQ(C().PanelZoom->text(), "1.414 ");
    EXPECT_TRUE(L().View().GridOn());
    EXPECT_TRUE(C().PanelGrid->styleSheet().contains("red"));
    EXPECT_TRUE(C().PanelMapLayer->styleSheet().contains("silver"));
    EXPECT_FALSE(Form->Menu.ModeShadow->isChecked());

    Form->Menu.MSSubtract->trigger();
    Settle();
    EXPECT_EQ(C().PanelMultiMode->text(), "-");
}

TEST_F(MapFormTest, TheMapIsPaintedIntoTheImageShown) {
    C().Map->RenderNow();
    EXPECT_EQ(ImageAt(-40, -40), 0xFF0000u); // vertex 0 of the current sector: the red disc
    // On wall 0 of sector 1, away from both its ends, so no vertex mark covers the pixel.
    EXPECT_EQ(ImageAt(10, 20), 0x00FF00u);   // a wall of the current layer
    EXPECT_EQ(ImageAt(-40, 20), 0x808080u);  // a wall of layer 2, in the shadow
    // The squares leave a gap from -10 to 10 on both axes, so the centre shows bare background.
    EXPECT_EQ(ImageAt(0, 0), 0x000000u);
    EXPECT_EQ(C().Map->Canvas().Width(), C().Map->width());
}

TEST_F(MapFormTest, MouseSelectsAndShowsTheMapPoint) {
    QTest::mouseMove(C().Map, Pixel(25, 25));
    QTest::mouseClick(C().Map, Qt::LeftButton, Qt::NoModifier, Pixel(25, 25));
    Settle();
    EXPECT_EQ(L().Doc().CurSC(), 1);
    EXPECT_EQ(C().PanelX->text(), "25.00");
    QTest::mouseClick(C().Map, Qt::LeftButton, Qt::ShiftModifier, Pixel(-25, -25));
    Settle();
    EXPECT_EQ(L().Doc().CurSC(), 0);
    // The Shift click makes sector 0 current and multiselects it alone; sector 1, current until
    // then, is not added.
    EXPECT_EQ(C().PanelMulti->text(), "1");
    QTest::mouseClick(C().Map, Qt::RightButton, Qt::NoModifier, Pixel(25, 25));
    // A right click over sector 1 must leave the current sector as it was.
    EXPECT_EQ(L().Doc().CurSC(), 0);
}

TEST_F(MapFormTest, TheWheelZoomsAndTheMiddleButtonPans) {
    const QPoint at = Pixel(25, 25);
    // An angle delta of 120 is one notch of an ordinary wheel, hence one zoom step.
    QWheelEvent wheel(at, C().Map->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(C().Map, &wheel);
    Settle();
    EXPECT_GT(L().View().Zoom(), 1.4);
    // The map point under the mouse stays there while zooming; the tolerance allows for whole
    // pixels and a whole-numbered centre.
    EXPECT_NEAR(L().View().ScreenToMapX(at.x()), 25, 0.5);
    EXPECT_EQ(C().PanelZoom->text().trimmed(), "1.414");

    const int centre = L().View().MapCenterX();
    QTest::mousePress(C().Map, Qt::MiddleButton, Qt::NoModifier, at);
    // A move event names no button of its own; the middle one is passed as held, which marks this
    // as a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(at + QPoint(40, 0)), C().Map->mapToGlobal(QPointF(at + QPoint(40, 0))),
                     Qt::NoButton, Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(C().Map, &move);
    QTest::mouseRelease(C().Map, Qt::MiddleButton, Qt::NoModifier, at + QPoint(40, 0));
    // Dragging right moves the centre left: 40 / 1.414 is 28.28, so 28 whole map units.
    EXPECT_EQ(L().View().MapCenterX(), centre - 28); // 40 pixels at zoom 1.414
}

TEST_F(MapFormTest, ScrollBarsFollowTheLogic) {
    QScrollBar* h = C().HScrollBar;
    EXPECT_EQ(h->value(), 0);
    h->setValue(h->minimum());
    // The bar already stands at its minimum and Qt would keep it there, so going further depends
    // on the logic widening the range.
    h->triggerAction(QAbstractSlider::SliderSingleStepSub); // past the start: one more step
    // Read after the first step past the start, so the second is measured from the range as
    // already widened.
    const int min = L().View().HScrollBar().Min;
    h->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(L().View().MapCenterX(), min - 26);
    EXPECT_EQ(h->minimum(), min - 26);
    EXPECT_EQ(h->value(), min - 26);

    C().VScrollBar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // The vertical bar runs against z: a value of 50 means a centre at z -50.
    EXPECT_EQ(L().View().MapCenterZ(), -C().VScrollBar->value());
}

TEST_F(MapFormTest, LayerPanelAndItsPopup) {
    // Stepping this bar down raises the layer, here from 1 to 2.
    C().LScrollBar1->triggerAction(QAbstractSlider::SliderSingleStepSub);
    Settle();
    EXPECT_EQ(L().View().CurrentLayer(), 2);
    EXPECT_EQ(C().PanelMapLayer->text(), "2");
    QAction* minusOne = nullptr;
    for (QAction* a : C().ShadowLayerItems)
        if (a->text() == "-1") minusOne = a;
    // Stops the test here if no item has that text, before the pointer is used.
    ASSERT_NE(minusOne, nullptr);
    EXPECT_TRUE(minusOne->isChecked());
    minusOne->trigger();
    Settle();
    EXPECT_FALSE(L().View().ShadowLayerShown(-1));
    EXPECT_FALSE(minusOne->isChecked());

    QTest::mouseClick(C().PanelMapLayer, Qt::LeftButton);
    // The shadow was on from the start, so one left click turns it off.
    EXPECT_FALSE(L().View().Shadow());
    QTest::mouseClick(C().PanelMapLayer, Qt::RightButton);
    EXPECT_TRUE(C().PopupMenuShadowLayers->isVisible());
    // An open popup takes over mouse and keyboard input, so it is closed before the test ends.
    C().PopupMenuShadowLayers->hide();
}

TEST_F(MapFormTest, ModeButtonsAndMapTypes) {
    C().SpeedButtonVX->click();
    Settle();
    EXPECT_EQ(L().Doc().Mode(), TMapMode::Vertex);
    // The menu item and the buttons both follow the one mode in the logic, whichever of them set
    // it.
    EXPECT_TRUE(Form->Menu.ModeVertices->isChecked());
    EXPECT_FALSE(C().SpeedButtonSC->isChecked());
    C().MapTypeLights->trigger();
    C().DiffHard->trigger();
    Settle();
    // Map type and difficulty are separate choices: picking Hard afterwards leaves Lights in
    // place.
    EXPECT_EQ(L().View().MapType(), TMapType::Lights);
    EXPECT_EQ(L().View().Difficulty(), TDifficulty::Hard);
    EXPECT_TRUE(C().DiffHard->isChecked());
}
