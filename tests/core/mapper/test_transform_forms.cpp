// Rotating, scaling, raising and making polygons after a form: the values asked, their checks
// and refusals, the modes they keep to, and the presets a form opens with.
#include "test_commands_fixture.h"

#include "mapper/map_commands.h"

#include <cmath>

using namespace dw;
using namespace dwtest;

namespace {

class TransformForms : public CommandTest {
protected:
    // Sector 0: square (0,0)-(64,64); sector 1 beside it; object 0 in sector 0 at (8, 8).
    void SetUp() override {
        CommandTest::SetUp();
        AddRow(2);
        AddObject(W.Doc().EditedLevel(), 8, 8, 0);
        Load();
    }
    void Answer(std::vector<std::string> fields) { Shell.FormAnswers.push_back(std::move(fields)); }
    const TFormField& Asked(std::size_t field) { return Shell.FormsAsked.back().Fields.at(field); }
};

} // namespace

TEST_F(TransformForms, RotateScaleAndRaiseTakeTheirValuesFromTheForm) {
    // Sector 0's corners are (0,0) (0,64) (64,64) (64,0); vertex 0 is the pivot.
    Answer({"90"});
    W.AskRotateSelection();
    EXPECT_EQ(Shell.FormsAsked.back().Caption, "Rotate sector");
    EXPECT_EQ(Asked(0).Text, "90");
    EXPECT_EQ(Vx(0, 1).X, -64); // (0,64) turned counter-clockwise about (0,0)
    EXPECT_EQ(Vx(0, 1).Z, 0);
    EXPECT_TRUE(W.Doc().Modified());

    Answer({" 0.5 "});
    W.AskScaleSelection();
    EXPECT_EQ(Vx(0, 1).X, -32);

    const double ceiling = W.Doc().Level().Sectors[0].CeilingY, floor = W.Doc().Level().Sectors[0].FloorY;
    Answer({"-2", "1"}); // the floor only
    W.AskRaiseSelection();
    EXPECT_EQ(W.Doc().Level().Sectors[0].FloorY, floor - 2);
    EXPECT_EQ(W.Doc().Level().Sectors[0].CeilingY, ceiling);

    // Each form opens with what was typed last.
    W.AskRaiseSelection(); // cancelled
    EXPECT_EQ(Asked(0).Text, "-2");
    EXPECT_EQ(Asked(1).Index, 1);
    EXPECT_EQ(W.Doc().Level().Sectors[0].FloorY, floor - 2);

    W.SetObjectMode();
    Answer({"4"});
    W.AskRaiseSelection();
    EXPECT_EQ(Shell.FormsAsked.back().Fields.size(), 1u); // objects have no part to choose
    EXPECT_EQ(W.Doc().Level().Objects[0].Y, 4);
    Answer({"90", "1"}); // the objects keep their facing
    W.AskRotateSelection();
    EXPECT_EQ(W.Doc().Level().Objects[0].Yaw, 0);
    Answer({"90", "0"});
    W.AskRotateSelection();
    EXPECT_EQ(W.Doc().Level().Objects[0].Yaw, 270); // a heading, clockwise
}

TEST_F(TransformForms, BadValuesAreRefusedAndChangeNothing) {
    const struct {
        void (TMapWindow::*Command)();
        std::vector<std::string> Fields;
        const char* Message;
    } cases[] = {
        {&TMapWindow::AskRotateSelection,
         {"ninety"},
         "Angle in degrees, counter-clockwise: \"ninety\" is not a number"},
        {&TMapWindow::AskRotateSelection, {""}, "Angle in degrees, counter-clockwise: \"\" is not a number"},
        {&TMapWindow::AskScaleSelection, {"0"}, "The factor must be above 0"},
        {&TMapWindow::AskScaleSelection, {"-1"}, "The factor must be above 0"},
        {&TMapWindow::AskScaleSelection, {"2 3"}, "Factor (2 doubles every distance): \"2 3\" is not a number"},
        {&TMapWindow::AskRaiseSelection, {"1e999", "0"}, "Height to add (negative lowers): \"1e999\" is not a number"},
        {&TMapWindow::AskPolygon, {"0", "2", "16", "0", "0"}, "A polygon has 3 to 1000 sides"},
        {&TMapWindow::AskPolygon, {"0", "6.5", "16", "0", "0"}, "A polygon has 3 to 1000 sides"},
        {&TMapWindow::AskPolygon, {"0", "6", "0", "0", "0"}, "The radius must be above 0"},
        {&TMapWindow::AskPolygon, {"0", "6", "16", "x", "0"}, "Centre X: \"x\" is not a number"},
    };
    for (const auto& c : cases) {
        Answer(c.Fields);
        (W.*c.Command)();
        ASSERT_FALSE(Ask.Asked.empty()) << c.Message;
        EXPECT_EQ(Ask.Asked.back().Text, c.Message);
        EXPECT_EQ(Ask.Asked.back().Icon, MsgIcon::Warning);
    }
    EXPECT_FALSE(W.Doc().Modified());
    EXPECT_EQ(W.Doc().Level().Sectors.Count(), 2);
}

TEST_F(TransformForms, APolygonOfAnyNumberOfSides) {
    PointAt(50, 60);
    Answer({"0", "6", "16", "300", "310"});
    W.AskPolygon();
    // It opens at the pointer when that is over the map, else in the middle of the view.
    EXPECT_EQ(Asked(3).Text, "50.00");
    EXPECT_EQ(Asked(4).Text, "60.00");
    ASSERT_EQ(W.Doc().Level().Sectors.Count(), 3);
    EXPECT_EQ(W.Doc().CurSC(), 2);
    const TSector& hex = W.Doc().Level().Sectors[2];
    ASSERT_EQ(hex.Walls.Count(), 6);
    for (const TVertex& v : hex.Vertices) EXPECT_NEAR(std::hypot(v.X - 300, v.Z - 310), 16, 0.01);

    // A subsector of the hexagon: a gap in it and a sector in the gap, joined.
    Answer({"2", "3", "4", "300", "310"});
    W.AskPolygon();
    ASSERT_EQ(W.Doc().Level().Sectors.Count(), 4);
    EXPECT_EQ(W.Doc().Level().Sectors[2].Walls.Count(), 9);
    EXPECT_EQ(W.Doc().Level().Sectors[3].Walls[0].Adjoin, 2);

    PointAt(3000, 0);
    W.AskPolygon();
    EXPECT_EQ(Asked(3).Text, "0.00");
    EXPECT_EQ(Asked(1).Text, "3"); // as typed last

    W.SetObjectMode();
    W.AskPolygon();
    EXPECT_EQ(W.PanelText(), "Polygons are made in the sector, wall and vertex modes");
    EXPECT_EQ(Shell.FormsAsked.size(), 3u);
}

TEST_F(TransformForms, TheMenuFollowsTheModeAndTheLevel) {
    TTransformMenuState s = W.TransformMenuState();
    EXPECT_TRUE(s.Rotate && s.Scale && s.Raise && s.Polygon && s.LayerAll);
    EXPECT_FALSE(s.PutOnFloor || s.PutOnCeiling || s.LayerSelected);

    W.SetWallMode();
    s = W.TransformMenuState();
    EXPECT_TRUE(s.Rotate && s.Polygon);
    EXPECT_FALSE(s.Raise);
    Answer({"8"});
    W.AskRaiseSelection();
    EXPECT_EQ(W.PanelText(), "Raising works on sectors and objects");
    EXPECT_TRUE(Shell.FormsAsked.empty());

    W.SetObjectMode();
    s = W.TransformMenuState();
    EXPECT_TRUE(s.PutOnFloor && s.PutOnCeiling && s.LayerSelected && s.Raise);
    EXPECT_FALSE(s.Polygon);

    W.Doc().SetLoaded(false);
    s = W.TransformMenuState();
    EXPECT_FALSE(s.Rotate || s.LayerAll || s.Polygon);
}
