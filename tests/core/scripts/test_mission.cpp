/*
 * Runs the mission editor against real temporary folders and checks both its state and the files
 * it leaves. Show looks at a project folder for a level, Tick writes the files of a mode from
 * templates, and Clear deletes after a question. The button states and the paths behind them
 * follow from what the folder holds. Show comes first in each test, since it gives the editor the
 * folder and level that the other calls work on.
 */
#include "scripts/mission_editor.h"

#include "base/app_context.h"
#include "base/errors.h"
#include "support/temp_dir.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

using namespace dw;
using namespace dw::test;

namespace {

// The editor is built on ctx and so is declared after it. The folders come first, which makes them
// the last to go.
struct MissionFixture : testing::Test {
    TempDir program, project;
    TestContext ctx;
    TMissionEditor ed{ctx};
    MissionFixture() {
        ctx.Dirs.ProgramDir = program.Dir();
        std::filesystem::create_directory(program.Path("DWDATA"));
        // The template for new check lists; ticking multiplayer copies it unchanged, and the last
        // test removes it to make that step fail.
        program.Write("DWDATA/usrlevel.chk", "1346918739 default.phy\r\n");
    }
    // The order is Rcs, Rca, Rcm, Itm, Chk, so {true, false, false, false, false} means that only
    // the RCS button is enabled.
    std::vector<bool> Buttons() const {
        std::vector<bool> r;
        for (auto b :
             {TMissionButton::Rcs, TMissionButton::Rca, TMissionButton::Rcm, TMissionButton::Itm, TMissionButton::Chk})
            r.push_back(ed.Enabled(b));
        return r;
    }
};

// A mode is ticked by the extension alone, in any letter case: story.RCS counts although the level
// is CANYON.
TEST_F(MissionFixture, ShowTicksWhatThereIs) {
    project.Write("story.RCS", "RCP 1.0");
    ed.Show(project.Dir(), "CANYON");
    EXPECT_TRUE(ed.Ticked(TMissionMode::Solo));
    EXPECT_FALSE(ed.Ticked(TMissionMode::Historic));
    EXPECT_FALSE(ed.Ticked(TMissionMode::Multi));
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(ed.ButtonFile(TMissionButton::Rcs), project.Dir() + "story.RCS");

    project.Write("x.rcm", "RCP 1.0");
    ed.Show(project.Dir(), "CANYON");
    // The ITM and CHK buttons come on with the RCM, though the folder holds neither file.
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, false, true, true, true}));
}

TEST_F(MissionFixture, TickingMultiplayerWritesTheListTheItemsAndTheCheckList) {
    ed.Show(project.Dir(), "CANYON");
    ed.Tick(TMissionMode::Multi);
    EXPECT_EQ(project.Names(), (std::vector<std::string>{"CANYON.chk", "CANYON.itm", "CANYON.rcm"}));
    EXPECT_EQ(TempDir::Read(project.Path("CANYON.rcm")), MissionTemplate(TMissionMode::Multi, "CANYON"));
    const std::string rcm = TempDir::Read(project.Path("CANYON.rcm"));
    // 24 characters are the two lines with their CR LF, 9 and 14, and the "#" that opens the next.
    EXPECT_EQ(rcm.substr(0, 24), "RCP 1.0\r\nNAME: CANYON\r\n#");
    EXPECT_NE(rcm.find("\r\nMODES:\tCKMD\r\n\r\nSTORY:\r\nBEGIN\r\nLEVEL: CANYON\r\nEND"), std::string::npos);
    // The template ends without a line break.
    EXPECT_EQ(rcm.substr(rcm.size() - 3), "END");
    EXPECT_EQ(TempDir::Read(project.Path("CANYON.itm")),
              "ITEM 1.0\r\nNAME CANYON\r\nFUNC NULL\r\nANIM NULL\r\nPRELOAD: CANYON.chk\r\nDATA 1");
    EXPECT_EQ(TempDir::Read(project.Path("CANYON.chk")), "1346918739 default.phy\r\n");
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, true, true, true}));
    EXPECT_EQ(ed.ButtonFile(TMissionButton::Chk), project.Dir() + "CANYON.chk");
    EXPECT_EQ(ed.ButtonFile(TMissionButton::Itm), project.Dir() + "CANYON.itm");
}

// The ITM's own PRELOAD line decides which check list counts. The commented line is passed over,
// the key is read in any letter case and the trailing comment is cut, which leaves mine.chk. As
// that file exists, no CANYON.chk is written.
TEST_F(MissionFixture, AnExistingItmAndTheCheckListItNamesStay) {
    project.Write("CANYON.itm", "ITEM 1.0\r\n# PRELOAD: no.chk\r\npreload: mine.chk # comment\r\n");
    project.Write("MINE.CHK", "mine");
    ed.Show(project.Dir(), "CANYON");
    ed.Tick(TMissionMode::Multi);
    EXPECT_EQ(project.Names(), (std::vector<std::string>{"CANYON.itm", "CANYON.rcm", "MINE.CHK"}));
    EXPECT_EQ(ed.ButtonFile(TMissionButton::Chk), project.Dir() + "MINE.CHK"); // in any letter case

    // A named check list that is missing is made under the level's name.
    std::filesystem::remove(project.Path("MINE.CHK"));
    // The ITM still names mine.chk, but the file made is CANYON.chk.
    ed.Tick(TMissionMode::Multi);
    EXPECT_EQ(TempDir::Read(project.Path("CANYON.chk")), "1346918739 default.phy\r\n");
}

TEST_F(MissionFixture, SoloAndHistoricTemplates) {
    project.Write("town.RCA", "old");
    ed.Show(project.Dir(), "TOWN");
    ed.Tick(TMissionMode::Historic);
    EXPECT_EQ(ed.FileOf(TMissionMode::Historic), "town.RCA"); // replaced in its own letter case
    EXPECT_EQ(TempDir::Read(project.Path("town.RCA")),
              "RCP 1.0\r\nNAME:   Marshal Training\r\nFLAGS:  0\r\n\r\nSTORY:\r\nBEGIN\r\nLEVEL: "
              "TOWN\r\nEND\r\n\r\nPATHS:  0");
    ed.Tick(TMissionMode::Solo);
    // 32 characters are the first two lines with their CR LF, 9 and 23.
    EXPECT_EQ(TempDir::Read(project.Path("TOWN.rcs")).substr(0, 32), "RCP 1.0\r\nNAME:   Outlaws Story\r\n");
    // These are town.RCA and TOWN.rcs.
    EXPECT_EQ(project.Names().size(), 2u); // no ITM or CHK outside multiplayer
}

// The answer No must leave the file, the tick and the button as they were; only Yes changes them.
TEST_F(MissionFixture, ClearingAsksBeforeDeleting) {
    project.Write("a.rcs", "RCP 1.0");
    ed.Show(project.Dir(), "A");
    ctx.Prompts.Answers = {MsgResult::No};
    ed.Clear(TMissionMode::Solo);
    // at() throws if no question was asked, where [] would read past the end.
    EXPECT_EQ(ctx.Prompts.Asked.at(0).Text, "Do you really want to delete a.rcs?");
    EXPECT_EQ(ctx.Prompts.Asked.at(0).Caption, "Confirm");
    EXPECT_TRUE(ed.Ticked(TMissionMode::Solo));
    EXPECT_TRUE(ed.Enabled(TMissionButton::Rcs));
    EXPECT_EQ(project.Names(), std::vector<std::string>{"a.rcs"});

    ctx.Prompts.Answers = {MsgResult::Yes};
    ed.Clear(TMissionMode::Solo);
    EXPECT_FALSE(ed.Ticked(TMissionMode::Solo));
    EXPECT_FALSE(ed.Enabled(TMissionButton::Rcs));
    EXPECT_TRUE(project.Names().empty());
}

// The tick and the button are separate states: after a failed write the box is ticked while the
// button stays off, as there is no file to open.
TEST_F(MissionFixture, FailuresRaiseAndTheBoxStaysTicked) {
    // This folder is never made, so the write has nowhere to go.
    ed.Show(project.Dir() + "gone/", "A");
    EXPECT_THROW(ed.Tick(TMissionMode::Solo), EInOutError);
    EXPECT_TRUE(ed.Ticked(TMissionMode::Solo));
    EXPECT_FALSE(ed.Enabled(TMissionButton::Rcs));

    // No ITM: asking for its check list raises; no template: ticking multiplayer raises.
    ed.Show(project.Dir(), "A");
    // The check list's name is read from the ITM, so without one there is no path to give.
    EXPECT_THROW(ed.ButtonFile(TMissionButton::Chk), EInOutError);
    std::filesystem::remove(program.Path("DWDATA/usrlevel.chk"));
    EXPECT_THROW(ed.Tick(TMissionMode::Multi), EInOutError);
}

} // namespace
