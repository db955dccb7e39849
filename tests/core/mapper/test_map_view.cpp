// The view: transforms, zoom, grid, snapping, scrolling, centring and layers.
#include "map_fixture.h"

#include <cmath>

using namespace dw;
using dwtest::MapTest;

using MapView = MapTest;

TEST_F(MapView, TransformsRoundHalvesToEvenAndInvert) {
    W.UpdateViewSize(101, 51); // centre (50, 25)
    EXPECT_EQ(W.ScreenCenterX, 50);
    EXPECT_EQ(W.ScreenCenterY, 25);
    struct {
        double x;
        int sx;
    } cases[] = {{0.5, 50}, {1.5, 52}, {-0.5, 50}, {-1.5, 48}, {2.4, 52}, {2.6, 53}};
    for (auto c : cases) EXPECT_EQ(W.MapToScreenX(c.x), c.sx) << c.x;
    EXPECT_EQ(W.MapToScreenY(0.5), 24);  // 24.5 to even
    EXPECT_EQ(W.MapToScreenY(-1.5), 26); // 26.5 to even

    W.Zoom = 2;
    W.MapCenterX = 10;
    W.MapCenterZ = -4;
    EXPECT_DOUBLE_EQ(W.ScreenToMapX(60), 15);
    EXPECT_DOUBLE_EQ(W.ScreenToMapZ(5), 6);
    EXPECT_EQ(W.MapToScreenX(15), 60);
    EXPECT_EQ(W.MapToScreenY(6), 5);
}

TEST_F(MapView, OnScreenIsLeftTopInclusiveRightBottomExclusive) {
    // Pixel (0, 0) is map (-100, 100); pixel (199, 199) is map (99, -99).
    EXPECT_TRUE(W.IsOnScreen(-100, 100));
    EXPECT_TRUE(W.IsOnScreen(99, -99));
    EXPECT_FALSE(W.IsOnScreen(100, 0));
    EXPECT_FALSE(W.IsOnScreen(0, -100));
    EXPECT_FALSE(W.IsOnScreen(-101, 0));
    EXPECT_FALSE(W.IsOnScreen(0, 101));
}

TEST_F(MapView, ZoomStepsBySquareRootOfTwoWithinLimits) {
    const char* texts[] = {"1.414 ", "2.000 ", "2.828 ", "4.000 "};
    for (const char* t : texts) {
        W.ZoomIn();
        EXPECT_EQ(W.PanelZoomText(), t);
    }
    for (int i = 0; i < 4; ++i) W.ZoomIn();
    EXPECT_NEAR(W.Zoom, 16, 1e-9);
    EXPECT_EQ(W.SmallStep(), 2); // trunc(25 / 16 + 1)
    EXPECT_EQ(W.LargeStep(), 7); // trunc(100 / 16 + 1)
    EXPECT_EQ(W.HScrollBar.SmallChange, 2);
    EXPECT_EQ(W.VScrollBar.LargeChange, 7);

    W.ZoomNone();
    EXPECT_EQ(W.Zoom, 1.0);
    EXPECT_EQ(W.SmallStep(), 26);
    EXPECT_EQ(W.LargeStep(), 101);

    W.SetZoom(256);
    int repaints = Form.Repaints;
    W.ZoomIn();
    EXPECT_EQ(W.Zoom, 256);
    W.SetZoom(0.05);
    W.ZoomOut();
    EXPECT_EQ(W.Zoom, 0.05);
    W.SetZoom(0.05); // the same value: nothing at all
    EXPECT_EQ(Form.Repaints, repaints + 1);
    W.SetZoom(0.0501);
    W.ZoomOut();
    EXPECT_NEAR(W.Zoom, 0.0501 / std::sqrt(2.0), 1e-12);
}

TEST_F(MapView, ZoomKeepsTheMapCentre) {
    W.SetMapCenterX(40);
    W.SetMapCenterZ(-7);
    W.ZoomIn();
    EXPECT_EQ(W.MapCenterX, 40);
    EXPECT_EQ(W.MapCenterZ, -7);
    EXPECT_DOUBLE_EQ(W.ScreenToMapX(100), 40);
}

TEST_F(MapView, SetGridClampsAndRepaintsOnlyWhenShown) {
    W.SetGrid(1000);
    EXPECT_EQ(W.GridSize, 256);
    EXPECT_EQ(W.PanelGridText(), "256");
    W.SetGrid(0.1);
    EXPECT_EQ(W.GridSize, 0.25);
    EXPECT_EQ(W.PanelGridText(), "0.25");
    W.GridIn();
    EXPECT_EQ(W.PanelGridText(), "0.5");
    EXPECT_EQ(Form.Repaints, 0); // grid off

    W.SetGrid(256);
    W.ToggleGrid();
    int repaints = Form.Repaints, controls = Form.Controls;
    W.GridIn();
    EXPECT_EQ(W.GridSize, 256);
    EXPECT_EQ(Form.Repaints, repaints);
    EXPECT_EQ(Form.Controls, controls);
    W.GridOut();
    EXPECT_EQ(W.PanelGridText(), "128");
    EXPECT_EQ(Form.Repaints, repaints + 1);
}

TEST_F(MapView, SnapToGridRoundsHalvesUpAndNegativesDown) {
    double x = 3.9, z = 3.9;
    EXPECT_FALSE(W.SnapToGrid(x, z));
    EXPECT_EQ(x, 3.9);

    W.ToggleGrid();
    struct {
        double v, snapped;
    } cases[] = {{3.9, 0}, {4, 8}, {-4, 0}, {-4.1, -8}, {-12, -16}, {-5, -8}, {11.9, 8}, {12, 16}, {0, 0}};
    for (auto c : cases) {
        double sx = c.v, sz = c.v;
        EXPECT_TRUE(W.SnapToGrid(sx, sz));
        EXPECT_EQ(sx, c.snapped) << c.v;
        EXPECT_EQ(sz, c.snapped) << c.v;
    }
}

TEST_F(MapView, ScrollingStopsAtTheLimitWithAMessage) {
    W.SetMapCenterX(31990);
    W.ScrollX(10);
    EXPECT_EQ(W.MapCenterX, 32000);
    EXPECT_TRUE(Prompts.Asked.empty());
    W.ScrollX(1);
    EXPECT_EQ(W.MapCenterX, 32000);
    ASSERT_EQ(Prompts.Asked.size(), 1u);
    EXPECT_EQ(Prompts.Asked[0].Text, "Scroll Limit Reached !");

    EXPECT_FALSE(W.SetMapCenterZ(-32001));
    EXPECT_EQ(W.MapCenterZ, 0);
    EXPECT_TRUE(W.SetMapCenterZ(-32000));
    // The vertical bar holds -z and widens to include it.
    EXPECT_EQ(W.VScrollBar.Position, 32000);
    EXPECT_EQ(W.VScrollBar.Max, 32000);
    EXPECT_EQ(W.HScrollBar.Max, 32000);
}

TEST_F(MapView, ScrollBarLineStepAtTheEndScrollsBeyondTheRange) {
    W.HScrollBar = {-50, 50, -50, 26, 101};
    W.MapCenterX = -50;
    W.HScrollBarScroll(TScrollCode::LineUp, -50);
    EXPECT_EQ(W.MapCenterX, -76);
    EXPECT_EQ(W.HScrollBar.Min, -76);
    W.HScrollBarScroll(TScrollCode::Track, 20);
    EXPECT_EQ(W.MapCenterX, 20);
    W.HScrollBarScroll(TScrollCode::EndScroll, 0);
    EXPECT_EQ(W.MapCenterX, 20);

    // Vertical: position -z; a line up at the top moves north.
    W.VScrollBar = {-10, 10, -10, 26, 101};
    W.MapCenterZ = 10;
    W.VScrollBarScroll(TScrollCode::LineUp, -10);
    EXPECT_EQ(W.MapCenterZ, 36);
    EXPECT_EQ(W.VScrollBar.Min, -36);
    W.VScrollBarScroll(TScrollCode::PageDown, 5);
    EXPECT_EQ(W.MapCenterZ, -5);
    W.MapCenterZ = -10;
    W.VScrollBarScroll(TScrollCode::LineDown, 10);
    EXPECT_EQ(W.MapCenterZ, -36);
}

TEST_F(MapView, CenterOnLevelSetsCentreAndBars) {
    dwtest::AddSquare(W.Level, -10, 5, 31);  // x -10..21, z 5..36
    dwtest::AddObject(W.Level, 40.6, -3, 0); // widens x and z
    W.CenterOnLevel();
    EXPECT_EQ(W.MapCenterX, 15); // 15.3
    EXPECT_EQ(W.MapCenterZ, 16); // 16.5 to even
    EXPECT_EQ(W.HScrollBar.Min, -10);
    EXPECT_EQ(W.HScrollBar.Max, 41);
    EXPECT_EQ(W.HScrollBar.Position, 15);
    EXPECT_EQ(W.VScrollBar.Min, -36);
    EXPECT_EQ(W.VScrollBar.Max, 3);
    EXPECT_EQ(W.VScrollBar.Position, -16);

    // An empty level centres on the origin rather than on its inverted box.
    W.Level.Clear();
    W.CenterOnLevel();
    EXPECT_EQ(W.MapCenterX, 0);
    EXPECT_LE(W.HScrollBar.Min, W.HScrollBar.Max);
}

TEST_F(MapView, CenterOnMouseAndOnSelection) {
    dwtest::AddSquare(W.Level, 30, 40, 8);
    Form.PointerX = 110;
    Form.PointerY = 80;
    W.CenterOnMouse();
    EXPECT_EQ(W.MapCenterX, 10);
    EXPECT_EQ(W.MapCenterZ, 20);
    W.MapMode = MM_WL;
    W.CurWL = 1; // from (30, 48)
    W.CenterOnSelection();
    EXPECT_EQ(W.MapCenterX, 30);
    EXPECT_EQ(W.MapCenterZ, 48);
}

TEST_F(MapView, SetLayerClampsToTheLevelsLayers) {
    dwtest::AddSquare(W.Level, 0, 0, 8, -2);
    dwtest::AddSquare(W.Level, 0, 0, 8, 3);
    W.Level.ComputeLimits();
    W.SetLayer(99);
    EXPECT_EQ(W.CurrentLayer, 3);
    EXPECT_EQ(W.PanelLayerText(), "3");
    W.LayerUp();
    EXPECT_EQ(W.CurrentLayer, 3);
    W.SetLayer(-9);
    EXPECT_EQ(W.CurrentLayer, -2);
    W.LayerUp();
    EXPECT_EQ(W.CurrentLayer, -1);
}

TEST_F(MapView, ShadowLayersOutsideThePopupAlwaysShow) {
    W.ToggleShadowLayer(-3);
    EXPECT_FALSE(W.ShadowLayerShown(-3));
    EXPECT_TRUE(W.ShadowLayerShown(-2));
    W.ToggleShadowLayer(12); // no popup item
    EXPECT_TRUE(W.ShadowLayerShown(12));
    EXPECT_TRUE(W.ShadowLayerShown(500));
    W.ToggleShadowLayer(-3);
    EXPECT_TRUE(W.ShadowLayerShown(-3));
}

TEST_F(MapView, ALoadedLevelStartsFromTheSameView) {
    dwtest::AddSquare(W.Level, 0, 0, 64, 1);
    W.SetZoom(4);
    W.SetGrid(32);
    W.MultiselMode = '-';
    W.ToggleGrid(); // on; kept across loads
    W.LevelLoaded = true;
    W.ResetViewForLevel();
    EXPECT_EQ(W.Zoom, 1.0);
    EXPECT_EQ(W.PanelZoomText(), "1.000 ");
    EXPECT_EQ(W.GridSize, 8.0);
    EXPECT_TRUE(W.GridOn);
    EXPECT_TRUE(W.Shadow);
    EXPECT_TRUE(W.ObjectShadow);
    EXPECT_EQ(W.CurrentLayer, 1);
    EXPECT_EQ(W.MultiselMode, 'T');
    EXPECT_EQ(W.MapCenterX, 32);
    EXPECT_EQ(W.HScrollBar.SmallChange, 26);
}
