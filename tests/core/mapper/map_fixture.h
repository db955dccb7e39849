#pragma once
// A map window on a recording canvas and a recording form, with small levels built in code.
#include "mapper/map_window.h"
#include "recording_canvas.h"
#include "support/level_builder.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>

namespace dw {

// Failure messages name a mode by its number.
inline std::ostream& operator<<(std::ostream& o, TMapMode m) { return o << static_cast<int>(m); }

} // namespace dw

namespace dwtest {

class RecordingForm : public dw::TMapFormPort {
public:
    int Repaints = 0, Drawn = 0, Controls = 0;
    bool Pending = false; // user input waiting
    int PointerX = 0, PointerY = 0;
    void Changed(dw::TMapChanges what) override {
        Repaints += what.Has(dw::TMapChange::Repaint);
        Drawn += what.Has(dw::TMapChange::Drawn);
        Controls += what.Has(dw::TMapChange::Controls);
    }
    std::optional<dw::TPoint> PointerPos() override { return dw::TPoint{PointerX, PointerY}; }
    bool UserInputPending() override { return Pending; }
};

class RecordingEditor : public dw::TMapEditorPort {
public:
    std::vector<std::string> Loads;
    void LoadSector(int sc) override { Loads.push_back("SC " + std::to_string(sc)); }
    void LoadWall(int sc, int wl) override { Loads.push_back("WL " + std::to_string(sc) + "," + std::to_string(wl)); }
    void LoadVertex(int sc, int vx) override { Loads.push_back("VX " + std::to_string(sc) + "," + std::to_string(vx)); }
    void LoadObject(int ob) override { Loads.push_back("OB " + std::to_string(ob)); }
};

// Walls run corner i to i+1; list the corners clockwise (Z up) so the inside is on the right.
inline int AddSector(dw::TLevel& l, std::initializer_list<std::pair<double, double>> corners, int layer = 1) {
    return dw::test::AddPolygon(l, corners, {.Layer = layer});
}

inline int AddSquare(dw::TLevel& l, double x0, double z0, double side, int layer = 1) {
    return dw::test::AddSquare(l, x0, z0, side, {.Layer = layer});
}

inline int AddObject(dw::TLevel& l, double x, double z, int sector, double y = 0) {
    return dw::test::AddObject(l, x, y, z, {.Sector = sector});
}

// The map window on a 200 x 200 paint box: map (0, 0) is drawn at pixel (100, 100) at zoom 1.
// Its services are the test's own.
class MapTest : public ::testing::Test {
protected:
    dw::test::TestContext Ctx;
    dw::test::FakePrompts& Prompts = Ctx.Prompts;
    dw::TMapWindow W{Ctx};
    RecordingCanvas Canvas;
    RecordingForm Form;
    RecordingEditor Editor;

    void SetUp() override {
        W.SetCanvas(&Canvas);
        W.SetFormPort(&Form);
        W.SetEditorPort(&Editor);
        W.View().UpdateViewSize(200, 200);
        W.Doc().EditedLevel().Clear();
    }
    // What a loaded level starts with, then the view centred on the origin.
    void Load() {
        W.Doc().SetLoaded(true);
        W.ResetViewForLevel();
        W.View().SetMapCenterX(0);
        W.View().SetMapCenterZ(0);
    }
    void Paint() {
        Canvas.Calls.clear();
        W.PaintNow();
    }
    // Pixel of a map point at the current view.
    int SX(double x) const { return W.View().MapToScreenX(x); }
    int SY(double z) const { return W.View().MapToScreenY(z); }
};

} // namespace dwtest
