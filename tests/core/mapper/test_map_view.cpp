// The view: transforms, zoom, grid, snapping, scrolling, centring and layers.
#include "map_fixture.h"

#include <cmath>

using namespace dw;
using dwtest::MapTest;

using MapView = MapTest;

TEST_F(MapView, TransformsRoundHalvesToEvenAndInvert) {
    W.View().UpdateViewSize(101, 51); // centre (50, 25)
    EXPECT_EQ(W.View().ScreenCenterX(), 50);
    EXPECT_EQ(W.View().ScreenCenterY(), 25);
    // At zoom 1 the pixel is 50 + x before rounding: 0.5 gives 50.5 and goes to 50, 1.5 gives 51.5
    // and goes to 52. Rounding halves up would give 51 for the first.
    struct {
        double x;
        int sx;
    } cases[] = {{0.5, 50}, {1.5, 52}, {-0.5, 50}, {-1.5, 48}, {2.4, 52}, {2.6, 53}};
    for (auto c : cases) EXPECT_EQ(W.View().MapToScreenX(c.x), c.sx) << c.x;
    EXPECT_EQ(W.View().MapToScreenY(0.5), 24);  // 24.5 to even
    EXPECT_EQ(W.View().MapToScreenY(-1.5), 26); // 26.5 to even

    W.View().SetZoom(2);
    W.View().SetMapCenterX(10);
    W.View().SetMapCenterZ(-4);
    // With zoom 2 and centre (10, -4), x is 10 + (60 - 50) / 2 = 15. Pixel rows run against z, so
    // z is -4 + (25 - 5) / 2 = 6.
    EXPECT_DOUBLE_EQ(W.View().ScreenToMapX(60), 15);
    EXPECT_DOUBLE_EQ(W.View().ScreenToMapZ(5), 6);
    EXPECT_EQ(W.View().MapToScreenX(15), 60);
    EXPECT_EQ(W.View().MapToScreenY(6), 5);
}

TEST_F(MapView, OnScreenIsLeftTopInclusiveRightBottomExclusive) {
    // Pixel (0, 0) is map (-100, 100); pixel (199, 199) is map (99, -99).
    EXPECT_TRUE(W.View().IsOnScreen(-100, 100));
    EXPECT_TRUE(W.View().IsOnScreen(99, -99));
    // Each of the four points misses by a single pixel: column 200, row 200, column -1 and row -1.
    EXPECT_FALSE(W.View().IsOnScreen(100, 0));
    EXPECT_FALSE(W.View().IsOnScreen(0, -100));
    EXPECT_FALSE(W.View().IsOnScreen(-101, 0));
    EXPECT_FALSE(W.View().IsOnScreen(0, 101));
}

TEST_F(MapView, ZoomStepsBySquareRootOfTwoWithinLimits) {
    // The panel text has three decimals and a trailing blank, which is part of the comparison.
    const char* texts[] = {"1.414 ", "2.000 ", "2.828 ", "4.000 "};
    for (const char* t : texts) {
        W.View().ZoomIn();
        EXPECT_EQ(W.View().PanelZoomText(), t);
    }
    for (int i = 0; i < 4; ++i) W.View().ZoomIn();
    // Four more steps from 4 multiply by the root of two four times, so by 4. The result is
    // compared with a tolerance because the root is not exact in floating point.
    EXPECT_NEAR(W.View().Zoom(), 16, 1e-9);
    EXPECT_EQ(W.View().SmallStep(), 2); // trunc(25 / 16 + 1)
    EXPECT_EQ(W.View().LargeStep(), 7); // trunc(100 / 16 + 1)
    EXPECT_EQ(W.View().HScrollBar().SmallChange, 2);
    EXPECT_EQ(W.View().VScrollBar().LargeChange, 7);

    W.View().ZoomNone();
    EXPECT_EQ(W.View().Zoom(), 1.0);
    EXPECT_EQ(W.View().SmallStep(), 26);
    EXPECT_EQ(W.View().LargeStep(), 101);

    W.View().SetZoom(256);
    // Counted after the jump to 256. Of the calls up to the check only SetZoom(0.05) changes the
    // zoom; both refused steps and the repeated value must not repaint.
    int repaints = Form.Repaints;
    W.View().ZoomIn();
    EXPECT_EQ(W.View().Zoom(), 256);
    W.View().SetZoom(0.05);
    W.View().ZoomOut();
    EXPECT_EQ(W.View().Zoom(), 0.05);
    W.View().SetZoom(0.05); // the same value: nothing at all
    EXPECT_EQ(Form.Repaints, repaints + 1);
    // The limit is tested on the zoom before the step, not on the result: 0.0501 is still above
    // 0.05, so one step goes through and lands near 0.0354.
    W.View().SetZoom(0.0501);
    W.View().ZoomOut();
    EXPECT_NEAR(W.View().Zoom(), 0.0501 / std::sqrt(2.0), 1e-12);
}

TEST_F(MapView, ZoomKeepsTheMapCentre) {
    W.View().SetMapCenterX(40);
    W.View().SetMapCenterZ(-7);
    W.View().ZoomIn();
    EXPECT_EQ(W.View().MapCenterX(), 40);
    EXPECT_EQ(W.View().MapCenterZ(), -7);
    // Pixel 100 is the middle column of the 200 pixel view, so it must still show the centre after
    // zooming.
    EXPECT_DOUBLE_EQ(W.View().ScreenToMapX(100), 40);
}

TEST_F(MapView, SetGridClampsAndRepaintsOnlyWhenShown) {
    W.View().SetGrid(1000);
    EXPECT_EQ(W.View().GridSize(), 256);
    EXPECT_EQ(W.View().PanelGridText(), "256");
    W.View().SetGrid(0.1);
    EXPECT_EQ(W.View().GridSize(), 0.25);
    EXPECT_EQ(W.View().PanelGridText(), "0.25");
    // GridIn doubles the grid size, 0.25 to 0.5, and GridOut halves it.
    W.View().GridIn();
    EXPECT_EQ(W.View().PanelGridText(), "0.5");
    EXPECT_EQ(Form.Repaints, 0); // grid off

    W.View().SetGrid(256);
    W.View().ToggleGrid();
    // Taken after the toggle, so its own repaint is not counted. At the upper limit GridIn must
    // neither repaint nor refresh the controls.
    int repaints = Form.Repaints, controls = Form.Controls;
    W.View().GridIn();
    EXPECT_EQ(W.View().GridSize(), 256);
    EXPECT_EQ(Form.Repaints, repaints);
    EXPECT_EQ(Form.Controls, controls);
    W.View().GridOut();
    EXPECT_EQ(W.View().PanelGridText(), "128");
    EXPECT_EQ(Form.Repaints, repaints + 1);
}

TEST_F(MapView, SnapToGridRoundsHalvesUpAndNegativesDown) {
    double x = 3.9, z = 3.9;
    // With the grid off the result is false and the coordinates stay untouched.
    EXPECT_FALSE(W.View().SnapToGrid(x, z));
    EXPECT_EQ(x, 3.9);

    W.View().ToggleGrid();
    // The grid is 8. Halves go up at 4, 12 and -4 (to 8, 16 and 0), but -12 goes down to -16, so
    // the rule is not symmetric around zero.
    struct {
        double v, snapped;
    } cases[] = {{3.9, 0}, {4, 8}, {-4, 0}, {-4.1, -8}, {-12, -16}, {-5, -8}, {11.9, 8}, {12, 16}, {0, 0}};
    for (auto c : cases) {
        double sx = c.v, sz = c.v;
        EXPECT_TRUE(W.View().SnapToGrid(sx, sz));
        EXPECT_EQ(sx, c.snapped) << c.v;
        EXPECT_EQ(sz, c.snapped) << c.v;
    }
}

TEST_F(MapView, ScrollingStopsAtTheLimitWithAMessage) {
    W.View().SetMapCenterX(31990);
    W.View().ScrollX(10);
    EXPECT_EQ(W.View().MapCenterX(), 32000);
    EXPECT_TRUE(Prompts.Asked.empty());
    // The limit itself can be reached, as 31990 + 10 shows; only a step past it brings the
    // message.
    W.View().ScrollX(1);
    EXPECT_EQ(W.View().MapCenterX(), 32000);
    ASSERT_EQ(Prompts.Asked.size(), 1u);
    EXPECT_EQ(Prompts.Asked[0].Text, "Scroll Limit Reached !");

    // A target out of range is refused rather than clamped: the centre stays at 0 and does not
    // move to -32000.
    EXPECT_FALSE(W.View().SetMapCenterZ(-32001));
    EXPECT_EQ(W.View().MapCenterZ(), 0);
    EXPECT_TRUE(W.View().SetMapCenterZ(-32000));
    // The vertical bar holds -z and widens to include it.
    EXPECT_EQ(W.View().VScrollBar().Position, 32000);
    EXPECT_EQ(W.View().VScrollBar().Max, 32000);
    EXPECT_EQ(W.View().HScrollBar().Max, 32000);
}

TEST_F(MapView, ScrollBarLineStepAtTheEndScrollsBeyondTheRange) {
    // Bars over x -50..50 and z -10..10 at zoom 1: line 26, page 101.
    dwtest::AddSector(W.Doc().EditedLevel(), {{-50, -10}, {-50, 10}, {50, 10}, {50, -10}});
    W.CenterOnLevel();
    W.View().SetMapCenterX(-50);
    ASSERT_EQ(W.View().HScrollBar().Min, -50);
    ASSERT_EQ(W.View().HScrollBar().SmallChange, 26);
    // The position passed is already the bar's minimum, so the view takes the line step itself:
    // -50 - 26 = -76. The bar's range then widens to hold the new centre.
    W.View().ScrollHorizontally(TScrollCode::LineUp, -50);
    EXPECT_EQ(W.View().MapCenterX(), -76);
    EXPECT_EQ(W.View().HScrollBar().Min, -76);
    W.View().ScrollHorizontally(TScrollCode::Track, 20);
    EXPECT_EQ(W.View().MapCenterX(), 20);
    // The end of a scroll carries position 0, which must be ignored or the view would jump back to
    // the origin.
    W.View().ScrollHorizontally(TScrollCode::EndScroll, 0);
    EXPECT_EQ(W.View().MapCenterX(), 20);

    // Vertical: position -z; a line up at the top moves north.
    W.View().SetMapCenterZ(10);
    ASSERT_EQ(W.View().VScrollBar().Min, -10);
    ASSERT_EQ(W.View().VScrollBar().Position, -10);
    // The bar holds -z, so -10 - 26 = -36 puts the centre at z 36.
    W.View().ScrollVertically(TScrollCode::LineUp, -10);
    EXPECT_EQ(W.View().MapCenterZ(), 36);
    EXPECT_EQ(W.View().VScrollBar().Min, -36);
    // Position 5 is not at an end of the bar, so it is taken as it is, with no page of 101 added:
    // z becomes -5.
    W.View().ScrollVertically(TScrollCode::PageDown, 5);
    EXPECT_EQ(W.View().MapCenterZ(), -5);
    W.View().SetMapCenterZ(-10); // the bottom end of the bar
    W.View().ScrollVertically(TScrollCode::LineDown, 10);
    EXPECT_EQ(W.View().MapCenterZ(), -36);
}

TEST_F(MapView, CenterOnLevelSetsCentreAndBars) {
    dwtest::AddSquare(W.Doc().EditedLevel(), -10, 5, 31);  // x -10..21, z 5..36
    dwtest::AddObject(W.Doc().EditedLevel(), 40.6, -3, 0); // widens x and z
    // The object stretches the box to x -10..40.6 and z -3..36, whose middles are 15.3 and 16.5.
    // The vertical bar holds -z, so its range is -36..3.
    W.CenterOnLevel();
    EXPECT_EQ(W.View().MapCenterX(), 15); // 15.3
    EXPECT_EQ(W.View().MapCenterZ(), 16); // 16.5 to even
    EXPECT_EQ(W.View().HScrollBar().Min, -10);
    EXPECT_EQ(W.View().HScrollBar().Max, 41);
    EXPECT_EQ(W.View().HScrollBar().Position, 15);
    EXPECT_EQ(W.View().VScrollBar().Min, -36);
    EXPECT_EQ(W.View().VScrollBar().Max, 3);
    EXPECT_EQ(W.View().VScrollBar().Position, -16);

    // An empty level centres on the origin rather than on its inverted box.
    W.Doc().EditedLevel().Clear();
    W.CenterOnLevel();
    EXPECT_EQ(W.View().MapCenterX(), 0);
    EXPECT_LE(W.View().HScrollBar().Min, W.View().HScrollBar().Max);
}

TEST_F(MapView, CenterOnMouseAndOnSelection) {
    dwtest::AddSquare(W.Doc().EditedLevel(), 30, 40, 8);
    Form.PointerX = 110;
    Form.PointerY = 80;
    W.CenterOnMouse();
    // In a 200 by 200 view the pointer is 10 pixels right of the centre and 20 above it, which at
    // zoom 1 is map (10, 20).
    EXPECT_EQ(W.View().MapCenterX(), 10);
    EXPECT_EQ(W.View().MapCenterZ(), 20);
    W.Doc().SetMode(TMapMode::Wall);
    W.Doc().SetCurWL(1); // from (30, 48)
    W.CenterOnSelection();
    // The centre goes to the wall's first vertex, not to the middle of the wall.
    EXPECT_EQ(W.View().MapCenterX(), 30);
    EXPECT_EQ(W.View().MapCenterZ(), 48);
}

TEST_F(MapView, SetLayerClampsToTheLevelsLayers) {
    dwtest::AddSquare(W.Doc().EditedLevel(), 0, 0, 8, -2);
    dwtest::AddSquare(W.Doc().EditedLevel(), 0, 0, 8, 3);
    // The squares were added directly to the level, so its layer range has to be brought up to
    // date before SetLayer can clamp to -2..3.
    W.Doc().EditedLevel().ComputeLimits();
    W.View().SetLayer(99);
    EXPECT_EQ(W.View().CurrentLayer(), 3);
    EXPECT_EQ(W.View().PanelLayerText(), "3");
    W.View().LayerUp();
    EXPECT_EQ(W.View().CurrentLayer(), 3);
    W.View().SetLayer(-9);
    EXPECT_EQ(W.View().CurrentLayer(), -2);
    W.View().LayerUp();
    // Stepping goes by one layer even when the next one is empty: no sector lies on -1.
    EXPECT_EQ(W.View().CurrentLayer(), -1);
}

TEST_F(MapView, ShadowLayersOutsideThePopupAlwaysShow) {
    W.View().ToggleShadowLayer(-3);
    EXPECT_FALSE(W.View().ShadowLayerShown(-3));
    EXPECT_TRUE(W.View().ShadowLayerShown(-2));
    // Toggling a layer without a popup item has no effect, so such a layer cannot be hidden.
    W.View().ToggleShadowLayer(12); // no popup item
    EXPECT_TRUE(W.View().ShadowLayerShown(12));
    EXPECT_TRUE(W.View().ShadowLayerShown(500));
    W.View().ToggleShadowLayer(-3);
    EXPECT_TRUE(W.View().ShadowLayerShown(-3));
}

TEST_F(MapView, ALoadedLevelStartsFromTheSameView) {
    dwtest::AddSquare(W.Doc().EditedLevel(), 0, 0, 64, 1);
    // Zoom, grid size and selection rule are moved away from their starting values first;
    // otherwise the checks would pass without any reset.
    W.View().SetZoom(4);
    W.View().SetGrid(32);
    W.SetMultiSelectionRule(TMultiSelectRule::Subtract);
    W.View().ToggleGrid(); // on; kept across loads
    W.Doc().SetLoaded(true);
    W.ResetViewForLevel();
    EXPECT_EQ(W.View().Zoom(), 1.0);
    EXPECT_EQ(W.View().PanelZoomText(), "1.000 ");
    EXPECT_EQ(W.View().GridSize(), 8.0);
    EXPECT_TRUE(W.View().GridOn());
    EXPECT_TRUE(W.View().Shadow());
    EXPECT_TRUE(W.View().ObjectShadow());
    // The only sector is on layer 1, so the view starts there rather than on layer 0.
    EXPECT_EQ(W.View().CurrentLayer(), 1);
    EXPECT_EQ(W.Doc().MultiselMode(), TMultiSelectRule::Toggle);
    EXPECT_EQ(W.View().MapCenterX(), 32);
    // The line step is trunc(25 / 1 + 1) again, so the bars have followed the zoom back from 4.
    EXPECT_EQ(W.View().HScrollBar().SmallChange, 26);
}
