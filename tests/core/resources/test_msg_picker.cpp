// The message file and the message picker: the lines as listed, the preselection, the answer
// and the search that runs on from the selection.
#include "game_fixture.h"
#include "resources/msg_picker.h"
#include "resources/resource_lists.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

struct MsgPickerTest : ::testing::Test {
    test::GameFixture G;
    TMsgPicker Picker{G.Files, G.Ctx.Log, G.Ctx.Settings.GameDir};

    void Msg(const std::string& text) { G.Root.Write("project/local.msg", text); }
};

TEST_F(MsgPickerTest, LinesListWithTheirNumbers) {
    Msg("# header comment\n"
        "MSGS 3\n"
        "  100 0 Welcome to town   \n"
        "\n"
        "101\t2\tTabbed\n"
        "x7 5 Not a number\n"
        "42\n");
    Picker.Load();
    const auto& items = Picker.Items();
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].ID, 0); // a header-like line lists with ID 0
    EXPECT_EQ(items[1].ID, 100);
    EXPECT_EQ(items[1].Text, " Welcome to town"); // from the blank after the second number
    EXPECT_EQ(items[2].Second, 2);
    EXPECT_EQ(items[2].Text, "\tTabbed");
    EXPECT_EQ(items[3].ID, 0);
    EXPECT_EQ(items[3].Second, 5);
    EXPECT_EQ(items[4].ID, 42);
    EXPECT_EQ(items[4].Text, "");
}

TEST_F(MsgPickerTest, PickSelectsTheNumberAndAnswersIt) {
    Msg("100 0 Welcome\n101 0 Closed\n101 0 Twice\n");
    Picker.Load();
    Picker.Begin(101);
    EXPECT_EQ(Picker.Selected(), 1);
    EXPECT_EQ(Picker.Details(), "ID: 101");
    Picker.Select(0);
    EXPECT_EQ(Picker.Finish(true), 100);
    Picker.Begin(555); // no such message: the first is selected, cancel keeps the number
    EXPECT_EQ(Picker.Selected(), 0);
    EXPECT_EQ(Picker.Finish(false), 555);
}

TEST_F(MsgPickerTest, FindRunsOnFromTheSelectionWithoutWrapping) {
    Msg("1 0 the red key\n2 0 a door\n3 0 The RED door\n");
    Picker.Load();
    Picker.Select(-1);
    EXPECT_TRUE(Picker.FindNext("RED"));
    EXPECT_EQ(Picker.Selected(), 0);
    EXPECT_TRUE(Picker.FindNext("red"));
    EXPECT_EQ(Picker.Selected(), 2);
    EXPECT_FALSE(Picker.FindNext("red")); // the last selected: not found at once
    EXPECT_EQ(Picker.Selected(), 2);
}

TEST_F(MsgPickerTest, MissingFileWarnsOnceAndTheGamesLooseCopyServes) {
    Picker.Load();
    Picker.Load();
    EXPECT_TRUE(Picker.Items().empty());
    EXPECT_EQ(G.Ctx.Logged(), (std::vector<std::string>{"Warning: local.msg not found"}));
    Picker.Begin(3);
    EXPECT_EQ(Picker.Finish(true), 3);
    G.Root.Write("game/LOCAL.MSG", "9 0 from the game\n");
    Picker.Load();
    ASSERT_EQ(Picker.Items().size(), 1u);
    EXPECT_EQ(Picker.Items()[0].ID, 9);
}

TEST_F(MsgPickerTest, AHugeFileIsRefusedWithAWarning) {
    Msg("1 0 x\n" + std::string(MaxResourceTextBytes, 'x'));
    Picker.Load();
    EXPECT_TRUE(Picker.Items().empty());
    ASSERT_EQ(G.Ctx.Logged().size(), 1u);
    EXPECT_NE(G.Ctx.Logged()[0].find("local.msg is too large for a message file"), std::string::npos);
}

} // namespace
} // namespace dw
