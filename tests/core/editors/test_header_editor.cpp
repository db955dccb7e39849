/*
 * Tests the level header editor: Load gives the stored values as text, Accept checks the boxes and
 * writes them to the host's level, and PickMusic asks a picker for a music name. Recording fakes
 * let the tests count the steps and messages that a call leaves behind.
 */
#include "editors/header_editor.h"

#include "core/editors/editor_fixture.h"

#include <gtest/gtest.h>

using namespace dw;
using namespace dw::test;

namespace {

struct HeaderCase {
    THeaderFields Typed;
    bool Accepted;
    const char* Message; // "" when none
    // This and the coordinates below are the level's values after Accept; a refused row expects
    // those from before, CUE and 1024.
    std::string Music;
    double X, Y;
};

TEST(HeaderEditor, AcceptStoresTheBoxesOrRefusesWithTheFieldsMessage) {
    // Blank music is stored as NULL, but spaces round a real name are kept. An empty parallax box
    // counts as 0, while 1,5 is refused for its comma.
    const HeaderCase cases[] = {
        {{"OUTLAWS_2", "512", "256.5"}, true, "", "OUTLAWS_2", 512, 256.5},
        {{"", "1024", "1024"}, true, "", "NULL", 1024, 1024},
        {{"  \t ", "", ""}, true, "", "NULL", 0, 0},
        {{" TRACK ", "1", "2"}, true, "", " TRACK ", 1, 2},
        {{"X", "1", "1,5"}, false, "Invalid value for Parallax Y", "CUE", 1024, 1024},
        {{"X", "abc", "1"}, false, "Invalid value for Parallax X", "CUE", 1024, 1024},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.Typed.Music + "|" + c.Typed.ParallaxX + "|" + c.Typed.ParallaxY);
        RecordingHost host;
        host.L.Music = "CUE";
        FakePrompts prompts;
        TNoPicker picker;
        THeaderEditor editor(host, prompts, picker);
        EXPECT_EQ(editor.Load().Music, "CUE");
        EXPECT_EQ(editor.Load().ParallaxX, "1024");
        EXPECT_EQ(editor.Accept(c.Typed), c.Accepted);
        EXPECT_EQ(host.Steps.size(), c.Accepted ? 1u : 0u);
        if (*c.Message) {
            ASSERT_EQ(prompts.Asked.size(), 1u);
            EXPECT_EQ(prompts.Asked[0].Text, c.Message);
            EXPECT_EQ(prompts.Asked[0].Caption, "Error");
        } else {
            EXPECT_TRUE(prompts.Asked.empty());
        }
        EXPECT_EQ(host.L.Music, c.Music);
        EXPECT_EQ(host.L.ParallaxX, c.X);
        EXPECT_EQ(host.L.ParallaxY, c.Y);
    }
}

TEST(HeaderEditor, TheMusicButtonAsksThePickerOrSaysItIsMissing) {
    RecordingHost host;
    FakePrompts prompts;
    ScriptedPicker picker;
    picker.Answer = "OUTLAWS_5";
    EXPECT_EQ(THeaderEditor(host, prompts, picker).PickMusic("NULL"), "OUTLAWS_5");
    ASSERT_EQ(picker.Asked.size(), 1u);
    EXPECT_EQ(picker.Asked[0].Kind, TPickKind::Music);
    EXPECT_EQ(picker.Asked[0].Value, "NULL");
    TNoPicker none;
    // With no picker the value passed in comes back, so the caller can use the result either way.
    EXPECT_EQ(THeaderEditor(host, prompts, none).PickMusic("NULL"), "NULL");
    EXPECT_EQ(prompts.Asked.size(), 1u);
}

} // namespace
