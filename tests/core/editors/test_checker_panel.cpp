#include "editors/checker_panel.h"

#include "base/format.h"
#include "core/editors/check_levels.h"
#include "model/edit_history.h"
#include "support/fake_prompts.h"
#include "support/level_builder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <utility>

using namespace dw;
using namespace dwtest;
using namespace dw::test;

namespace {

// A host that keeps its steps, as the map document does.
struct Host : TLevelEditHost {
    TLevel L;
    TSelectionState Sel;
    TEditHistory History;
    int Commits = 0;
    std::string LastCaption;

    TLevel& EditedLevel() override { return L; }
    TSelectionState SelectionState() const override { return Sel; }
    void RestoreSelectionState(const TSelectionState& s) override { Sel = s; }
    void EditCommitted(const TLevelChange& c) override {
        ++Commits;
        LastCaption = c.Caption();
        History.Record(c);
    }
    void EditRolledBack(const TLevelChange&) override {}
};

int LineOf(const TCheckerPanel& p, const std::string& start) {
    for (int i = 0; i < p.Count(); ++i)
        if (p.Lines()[static_cast<std::size_t>(i)].Text.rfind(start, 0) == 0) return i;
    return -1;
}

class CheckerPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        MakeClean(H.L);
        // Sector 0 loses its MID texture on wall 1 and gets a lowercase name.
        H.L.Sectors[0].Walls[1].Mid.Name.clear();
        H.L.Sectors[0].Name = "hall";
    }
    // current: the stamp the level has when the result comes back.
    bool RecheckAndWait(std::uint64_t stamp, std::uint64_t current) {
        if (!Panel.StartRecheck(H.L, "/l/TEST.LVT", stamp)) return false;
        while (Panel.RecheckBusy()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return Panel.PollRecheck(current);
    }

    Host H;
    FakePrompts Prompts;
    TSettings Settings;
    TCheckerPanel Panel{Prompts, Settings};
};

} // namespace

// Every value of "cc_FixErrors": 0 asks with the Part's question, 2 repairs, 1 and others list only.
TEST_F(CheckerPanelTest, ARunRepairsAsTheSettingSaysInOneEdit) {
    struct Case {
        int setting;
        std::deque<MsgResult> answers;
        bool repaired;
        int questions;
    } cases[] = {
        {0, {MsgResult::Yes, MsgResult::Yes}, true, 2},
        {0, {MsgResult::No, MsgResult::No}, false, 2},
        {1, {}, false, 0},
        {2, {}, true, 0},
        {7, {}, false, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        H.Commits = 0;
        Prompts.Asked.clear();
        Prompts.Answers = c.answers;
        Settings.FixErrors = c.setting;
        Panel.RunChecks(H, "/l/TEST.LVT");
        EXPECT_EQ(static_cast<int>(Prompts.Asked.size()), c.questions) << c.setting;
        if (c.questions > 0) {
            EXPECT_EQ(Prompts.Asked[0].Text, "Sector name in lowercase Fix?");
            EXPECT_EQ(Prompts.Asked[0].Caption, "Fix confirmation");
        }
        EXPECT_EQ(H.L.Sectors[0].Name, c.repaired ? "HALL" : "hall") << c.setting;
        EXPECT_EQ(H.L.Sectors[0].Walls[1].Mid.Name, c.repaired ? "DEFAULT.PCX" : "") << c.setting;
        EXPECT_EQ(H.Commits, c.repaired ? 1 : 0) << c.setting;
        const std::string mid =
            Format("Empty MID texture%s ID: %x", c.repaired ? "(Fixed)" : "", H.L.Sectors[0].Walls[1].ID);
        EXPECT_NE(LineOf(Panel, mid), -1) << c.setting;
        EXPECT_EQ(Panel.CanFix(LineOf(Panel, mid)), !c.repaired);
    }
    // The repairs of a run are one step of the history.
    ASSERT_TRUE(H.History.Undo(H));
    EXPECT_EQ(H.L.Sectors[0].Name, "hall");
    EXPECT_EQ(H.L.Sectors[0].Walls[1].Mid.Name, "");
}

TEST_F(CheckerPanelTest, FixingALineIsOneUndoableEditAndSaysWhenNothingIsLeft) {
    Settings.FixErrors = 1;
    Panel.RunChecks(H, "/l/TEST.LVT");
    const int line = LineOf(Panel, "Empty MID texture");
    ASSERT_TRUE(Panel.CanFix(line));
    EXPECT_EQ(Panel.Fix(H, line), TFixResult::Fixed);
    EXPECT_EQ(H.L.Sectors[0].Walls[1].Mid.Name, "DEFAULT.PCX");
    EXPECT_EQ(H.Commits, 1);
    EXPECT_EQ(Panel.Lines()[static_cast<std::size_t>(line)].Text,
              Format("Empty MID texture(Fixed) ID: %x", H.L.Sectors[0].Walls[1].ID));
    EXPECT_FALSE(Panel.CanFix(line));
    EXPECT_EQ(H.L.Sectors[0].Name, "hall"); // only that line's fault

    // The name was changed by hand since the run: nothing to fix, and the user is told.
    const int name = LineOf(Panel, "Sector name in lowercase");
    H.L.Sectors[0].Name = "HALL";
    Prompts.Asked.clear();
    EXPECT_EQ(Panel.Fix(H, name), TFixResult::NothingToFix);
    EXPECT_EQ(H.Commits, 1);
    ASSERT_EQ(Prompts.Asked.size(), 1u);

    ASSERT_TRUE(H.History.Undo(H));
    EXPECT_EQ(H.L.Sectors[0].Walls[1].Mid.Name, "");
}

TEST_F(CheckerPanelTest, FixesThatRenumberAndFixesOfItemsGone) {
    // A sector of two walls, listed and not deleted; fixing its line deletes it.
    Settings.FixErrors = 1;
    AddSector(H.L, {{20, 0}, {20, 8}}, {{0, 1}, {1, 0}});
    const std::uint32_t small = H.L.Sectors[1].ID;
    H.L.Objects[1].Flags2 = 0; // a STARTPOS
    Panel.RunChecks(H, "/l/TEST.LVT");
    const int less = LineOf(Panel, "Less than 3 walls in sector");
    ASSERT_NE(less, -1);
    H.Sel.CurSC = 1; // the sector about to go, its walls and itself multiselected
    H.Sel.CurWL = 1;
    H.Sel.SC.AddSector(1);
    H.Sel.WL.AddWall(1, 0);
    EXPECT_EQ(Panel.Fix(H, less), TFixResult::Fixed);
    EXPECT_EQ(H.L.SectorIndexFromID(small), -1);
    // The selection follows, as after a delete: nothing names the sector that is gone.
    EXPECT_EQ(H.Sel.CurSC, 0);
    EXPECT_TRUE(H.Sel.SC.Empty());
    EXPECT_TRUE(H.Sel.WL.Empty());

    // Going to the deleted sector's other lines tells the user and gives nothing.
    const int cycle = LineOf(Panel, "Cycle of less than 3 vertices");
    ASSERT_NE(cycle, -1);
    Prompts.Asked.clear();
    EXPECT_FALSE(Panel.Target(H.L, cycle));
    ASSERT_EQ(Prompts.Asked.size(), 1u);
    EXPECT_EQ(Prompts.Asked[0].Text, "No sector with this ID");

    // An object line leads to its object and is fixed there.
    const int flags = LineOf(Panel, "Incorrect flags on player start");
    ASSERT_NE(flags, -1);
    const std::optional<TConsistencyTarget> t = Panel.Target(H.L, flags);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Kind, TConsistencyErrorKind::Object);
    EXPECT_EQ(Panel.Fix(H, flags), TFixResult::Fixed);
    EXPECT_EQ(H.L.Objects[t->Object].Flags2, 0xF0000000u);
}

TEST_F(CheckerPanelTest, ARecheckListsACopyWithoutAskingOrRepairing) {
    Settings.FixErrors = 2; // the re-check repairs nothing whatever the setting
    Settings.Confirms[static_cast<int>(TConfirm::VertexOrderFix) - 1] = false;
    // A square whose walls are stored shuffled: a run with the confirmation off would reorder it.
    AddSector(H.L, {{20, 0}, {20, 8}, {28, 8}, {28, 0}}, {{2, 3}, {0, 1}, {3, 0}, {1, 2}});
    ASSERT_TRUE(RecheckAndWait(42, 42));
    EXPECT_EQ(Panel.Stamp(), 42u);
    EXPECT_TRUE(Prompts.Asked.empty());
    EXPECT_EQ(H.L.Sectors[0].Name, "hall");
    EXPECT_EQ(H.L.Sectors[1].Walls[0].V1, 2);
    const int order = LineOf(Panel, "Bad Vertex Order ID:");
    ASSERT_NE(order, -1);
    EXPECT_TRUE(Panel.CanFix(order));
    EXPECT_NE(LineOf(Panel, "Sector name in lowercase ID:"), -1);

    // Fixing the order line reorders the sector; the next re-check no longer lists it.
    EXPECT_EQ(Panel.Fix(H, order), TFixResult::Fixed);
    EXPECT_EQ(H.L.Sectors[1].Walls[0].V1, 0);
    ASSERT_TRUE(RecheckAndWait(43, 43));
    EXPECT_EQ(LineOf(Panel, "Bad Vertex Order"), -1);
    EXPECT_NE(LineOf(Panel, "Empty MID texture ID:"), -1);

    // A result about a level that has changed since is dropped: the lines stay.
    H.L.Sectors[0].Walls[1].Mid.Name = "WALL.PCX";
    EXPECT_FALSE(RecheckAndWait(44, 45));
    EXPECT_EQ(Panel.Stamp(), 43u);
    EXPECT_NE(LineOf(Panel, "Empty MID texture ID:"), -1);
}

// A run copies each item before its repair, in whatever order they come: a name fixed in a
// sector checked first and a sector deleted after it are one step that undo takes back whole.
TEST_F(CheckerPanelTest, ARunWithRepairsOfEveryReachUndoesWhole) {
    H.L.Clear();
    H.L.SetDefaultShades();
    H.L.Music = "";
    AddSector(H.L, {{20, 0}, {20, 8}}, {{0, 1}, {1, 0}}); // sector 0: two walls, deleted
    AddSquare(H.L, 0, 0);                                 // sector 1: checked first
    H.L.Sectors[1].Name = "hall";
    AddStarts(H.L, 1);
    H.L.Objects[1].Flags2 = 0;
    Settings.FixErrors = 2;
    Panel.RunChecks(H, "/l/TEST.LVT");
    EXPECT_EQ(H.Commits, 1);
    ASSERT_EQ(H.L.Sectors.Count(), 1);
    EXPECT_EQ(H.L.Sectors[0].Name, "HALL");
    EXPECT_EQ(H.L.Objects[0].Sector, 0); // renumbered with the sectors
    EXPECT_EQ(H.L.Objects[1].Flags2, 0xF0000000u);
    EXPECT_EQ(H.L.Music, "NULL");

    ASSERT_TRUE(H.History.Undo(H));
    ASSERT_EQ(H.L.Sectors.Count(), 2);
    EXPECT_EQ(H.L.Sectors[0].Walls.Count(), 2);
    EXPECT_EQ(H.L.Sectors[1].Name, "hall");
    EXPECT_EQ(H.L.Objects[0].Sector, 1);
    EXPECT_EQ(H.L.Objects[1].Flags2, 0u);
    EXPECT_EQ(H.L.Music, "");
}

// A re-check's lines may arrive while a fix asks its question (the dialog runs the event loop):
// the new list is left as it came, and the fix still happens.
TEST_F(CheckerPanelTest, LinesThatArriveDuringAFixAreLeftAsTheyCame) {
    struct HookedPrompts : FakePrompts {
        std::function<void()> During;
        MsgResult MessageBox(const std::string& t, const std::string& c, MsgButtons b, MsgIcon i) override {
            if (During) std::exchange(During, nullptr)();
            return FakePrompts::MessageBox(t, c, b, i);
        }
    } prompts;
    TCheckerPanel panel{prompts, Settings};
    Settings.FixErrors = 1;
    panel.RunChecks(H, "/l/TEST.LVT");
    const int name = LineOf(panel, "Sector name in lowercase");
    ASSERT_NE(name, -1);
    H.L.Sectors[0].Name = "HALL"; // fixed by hand: the fix will say there is nothing to do
    H.L.Sectors[0].Walls[1].Mid.Name = "";
    prompts.During = [&] {
        ASSERT_TRUE(panel.StartRecheck(H.L, "/l/TEST.LVT", 9));
        while (panel.RecheckBusy()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_TRUE(panel.PollRecheck(9));
    };
    EXPECT_EQ(panel.Fix(H, name), TFixResult::NothingToFix);
    // The re-check's list: no name line, the MID line still offering its fix.
    EXPECT_EQ(LineOf(panel, "Sector name in lowercase"), -1);
    const int mid = LineOf(panel, "Empty MID texture ID:");
    ASSERT_NE(mid, -1);
    EXPECT_TRUE(panel.CanFix(mid));
    for (const TConsistencyLine& l : panel.Lines()) EXPECT_EQ(l.Text.find("(Fixed)"), std::string::npos) << l.Text;
}
