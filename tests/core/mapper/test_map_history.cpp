// Undo and redo in the map window: each step gives back the saved bytes of the level and the
// selection of its moment, the modified state follows the saved point, a drag still open is
// committed before it is undone, and a new edit drops what could be redone.
#include "core/editors/level_files.h"
#include "test_commands_fixture.h"

#include "mapper/map_commands.h"
#include "mapper/map_history_list.h"

#include <functional>
#include <sstream>
#include <string>

using namespace dw;
using dwtest::CommandTest;
using dwtest::Snapshot;

namespace {

// The mode, the current items and the four multiselections.
std::string Selected(const TMapDocument& d) {
    std::ostringstream o;
    o << static_cast<int>(d.Mode()) << ' ' << d.CurSC() << ',' << d.CurWL() << ',' << d.CurVX() << ',' << d.CurOB();
    for (const TMultiSelection* m : {&d.SCMultiSel(), &d.WLMultiSel(), &d.VXMultiSel(), &d.OBMultiSel()}) {
        o << " |";
        for (int k = 0; k < m->Count(); ++k) o << ' ' << m->Strings(k);
    }
    return o.str();
}

} // namespace

class MapHistory : public CommandTest {
protected:
    // Three adjoined squares in a row, an object above the floor in each.
    void SetUp() override {
        CommandTest::SetUp();
        AddRow(3);
        for (int i = 0; i < 3; ++i) dwtest::AddObject(W.Doc().EditedLevel(), 64 * i + 32, 32, i, 5);
        Load();
    }
    TLevel& Level() { return W.Doc().EditedLevel(); }
    // Ctrl held from the press in sector sc's middle to the release dx pixels to the right.
    void CtrlDrag(int sc, int dx, bool release = true) {
        const int x = SX(64 * sc + 32), y = SY(32);
        W.MouseDown(TMouseButton::Left, ssCtrl | ssLeft, x, y);
        for (int i = 1; i <= dx; ++i) W.MouseMove(ssCtrl | ssLeft, x + i, y);
        if (release) W.MouseUp(TMouseButton::Left, ssCtrl, x + dx, y);
    }
};

TEST_F(MapHistory, ADragUndoneAndRedoneGivesTheBytesOfBeforeAndAfter) {
    W.SelectSector(1);
    W.Doc().SCMultiSel().AddSector(2);
    const std::string before = Snapshot(Level());
    const std::string selected = Selected(W.Doc());
    CtrlDrag(1, 12);
    const std::string after = Snapshot(Level());
    ASSERT_NE(after, before);
    ASSERT_TRUE(W.Doc().Modified());
    W.SetWallMode(); // the selection of later moments is not the step's
    W.Doc().SetCurWL(2);
    W.PaintNow();

    const int repaints = Form.Repaints, controls = Form.Controls;
    Editor.Loads.clear();
    W.Undo();
    EXPECT_EQ(Snapshot(Level()), before);
    EXPECT_EQ(Selected(W.Doc()), selected);
    EXPECT_FALSE(W.Doc().Modified());
    // Told once, with the editor and the picture made from the level as it is now.
    EXPECT_EQ(Form.Repaints, repaints + 1);
    EXPECT_EQ(Form.Controls, controls + 1);
    EXPECT_EQ(Editor.Loads, std::vector<std::string>{"SC 1"});
    EXPECT_FALSE(W.Painter().Cache().Fresh(W.Doc().Level()));
    EXPECT_TRUE(W.CanClose());
    EXPECT_TRUE(Prompts.Asked.empty());

    W.Redo();
    EXPECT_EQ(Snapshot(Level()), after);
    EXPECT_EQ(Selected(W.Doc()), selected);
    EXPECT_TRUE(W.Doc().Modified());
    Prompts.Answers.push_back(MsgResult::Cancel);
    EXPECT_FALSE(W.CanClose());
    EXPECT_EQ(Prompts.Asked.size(), 1u);

    // Nothing further either way: the level stays.
    W.Redo();
    EXPECT_EQ(Snapshot(Level()), after);
    W.Undo();
    W.Undo();
    EXPECT_EQ(Snapshot(Level()), before);
}

TEST_F(MapHistory, ANewEditAfterAnUndoDropsTheRedo) {
    W.SelectSector(0);
    W.MoveSelection(8, 0);
    const std::string moved = Snapshot(Level());
    W.MoveSelection(0, 8);
    W.Undo();
    ASSERT_EQ(Snapshot(Level()), moved);
    ASSERT_TRUE(W.Doc().History().CanRedo());

    W.SelectSector(2);
    W.MoveSelection(-8, 0);
    const std::string last = Snapshot(Level());
    EXPECT_FALSE(W.Doc().History().CanRedo());
    W.Redo();
    EXPECT_EQ(Snapshot(Level()), last);
    W.Undo();
    EXPECT_EQ(Snapshot(Level()), moved);
}

TEST_F(MapHistory, TheModifiedStateFollowsTheSavedPoint) {
    W.SelectSector(0);
    W.MoveSelection(8, 0);
    W.Doc().MarkSaved();
    W.MoveSelection(8, 0);
    EXPECT_TRUE(W.Doc().Modified());
    W.Undo();
    EXPECT_FALSE(W.Doc().Modified());
    W.Undo(); // before the saved point is not the saved level either
    EXPECT_TRUE(W.Doc().Modified());
    W.Redo();
    EXPECT_FALSE(W.Doc().Modified());

    // Once the steps leading back to it are dropped, the saved level cannot come back.
    W.Undo();
    W.MoveSelection(0, 8);
    W.Undo();
    EXPECT_TRUE(W.Doc().Modified());
    W.Redo();
    EXPECT_TRUE(W.Doc().Modified());
}

TEST_F(MapHistory, ANewLevelStartsWithNothingToUndo) {
    W.SelectSector(0);
    W.MoveSelection(8, 0);
    ASSERT_TRUE(W.Doc().History().CanUndo());
    Prompts.Answers.push_back(MsgResult::No); // not saved
    Prompts.Inputs.emplace_back("Field");
    W.NewProject();
    ASSERT_EQ(Level().Sectors.Count(), 1);
    EXPECT_FALSE(W.Doc().History().CanUndo());
    EXPECT_FALSE(W.Doc().Modified());
    const std::string fresh = Snapshot(Level());
    W.Undo();
    EXPECT_EQ(Snapshot(Level()), fresh);
}

// The bound of the settings holds for the level opened or made next.
TEST_F(MapHistory, TheHistoryBoundComesFromTheSettings) {
    Ctx.Settings.UndoMemoryMiB = 0;
    Prompts.Answers.push_back(MsgResult::No);
    Prompts.Inputs.emplace_back("Field");
    W.NewProject();
    EXPECT_EQ(W.Doc().History().LimitBytes(), 0u);
    W.SelectSector(0);
    W.MoveSelection(8, 0);
    EXPECT_FALSE(W.Doc().History().CanUndo()); // no step fits in nothing
    EXPECT_TRUE(W.Doc().Modified());           // and the level is still not the saved one

    Ctx.Settings.UndoMemoryMiB = 1;
    Prompts.Answers.push_back(MsgResult::No);
    Prompts.Inputs.emplace_back("Yard");
    W.NewProject();
    EXPECT_EQ(W.Doc().History().LimitBytes(), std::size_t{1} << 20);
}

// Each command undone gives the bytes and the selection of before; redone, those of after.
TEST_F(MapHistory, EveryKindOfCommandIsUndoneAndRedone) {
    const struct {
        const char* Name;
        std::function<void(TMapWindow&)> Prepare, Run;
    } cases[] = {
        {"delete sectors",
         [](TMapWindow& w) {
             w.SelectSector(0);
             w.Doc().SCMultiSel().AddSector(2);
         },
         [](TMapWindow& w) { w.DeleteSectors(); }},
        {"split a wall", [](TMapWindow& w) { w.SelectWall(1, 0); }, [](TMapWindow& w) { w.SplitCurrentWall(1, 0); }},
        {"extrude a wall",
         [](TMapWindow& w) {
             w.SetWallMode();
             for (int wl = 0; wl < 4; ++wl)
                 if (w.Doc().Level().Sectors[0].Walls[wl].Adjoin == -1) w.SelectWall(0, wl);
         },
         [](TMapWindow& w) { w.ExtrudeCurrentWall(); }},
        {"paste sectors",
         [](TMapWindow& w) {
             w.SelectSector(1);
             w.CopySectors();
         },
         [](TMapWindow& w) { w.PasteSectorsAt(300, 300); }},
        {"objects on the floor",
         [](TMapWindow& w) {
             w.SetObjectMode();
             w.SelectObject(1);
             w.Doc().OBMultiSel().AddObject(2);
         },
         [](TMapWindow& w) { w.PutObjectsOnFloor(); }},
        {"delete objects",
         [](TMapWindow& w) {
             w.SetObjectMode();
             w.SelectObject(0);
         },
         [](TMapWindow& w) { w.DeleteObjects(); }},
        {"duplicate sectors", [](TMapWindow& w) { w.SelectSector(2); },
         [](TMapWindow& w) { w.DuplicateSectors(-200, 0); }},
        {"rotate sectors", [](TMapWindow& w) { w.SelectSector(1); },
         [](TMapWindow& w) { w.RotateSelection(false, 30); }},
        {"unadjoin walls",
         [](TMapWindow& w) {
             w.SetWallMode();
             w.SelectWall(1, 0);
         },
         [](TMapWindow& w) { w.UnAdjoinWalls(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Prepare(W);
        const std::string before = Snapshot(Level()), selectedBefore = Selected(W.Doc());
        c.Run(W);
        const std::string after = Snapshot(Level()), selectedAfter = Selected(W.Doc());
        ASSERT_NE(after, before);
        W.Undo();
        EXPECT_EQ(Snapshot(Level()), before);
        EXPECT_EQ(Selected(W.Doc()), selectedBefore);
        W.Redo();
        EXPECT_EQ(Snapshot(Level()), after);
        EXPECT_EQ(Selected(W.Doc()), selectedAfter);
        W.Undo(); // the next case starts from the fixture again
        W.Doc().ClearMultiSelections();
        W.SetSectorMode();
    }
}

TEST_F(MapHistory, UndoDuringADragCommitsTheDragFirst) {
    W.SelectSector(0);
    W.MoveSelection(0, 8);
    const std::string before = Snapshot(Level());
    CtrlDrag(1, 10, false);
    const std::string dragged = Snapshot(Level());
    ASSERT_NE(dragged, before);
    EXPECT_EQ(W.HistoryMenuState().UndoText, "Undo Drag sector");

    W.Undo();
    EXPECT_EQ(Snapshot(Level()), before);
    EXPECT_EQ(W.Doc().History().RedoCaption(), "Drag sector");
    // The rest of the gesture moves nothing.
    W.MouseMove(ssCtrl | ssLeft, SX(96) + 20, SY(32));
    W.MouseUp(TMouseButton::Left, ssCtrl, SX(96) + 20, SY(32));
    EXPECT_EQ(Snapshot(Level()), before);
    W.Redo();
    EXPECT_EQ(Snapshot(Level()), dragged);
    W.Undo();
    W.Undo();
    EXPECT_FALSE(W.Doc().History().CanUndo());

    // Redo leaves a drag to go on: committing it would drop what is to be redone.
    W.Redo();
    CtrlDrag(1, 4, false);
    const std::string redone = W.Doc().History().RedoCaption();
    W.Redo();
    EXPECT_EQ(W.Doc().History().RedoCaption(), redone);
    EXPECT_TRUE(W.Mouse().DragOpen());
    EXPECT_FALSE(W.HistoryMenuState().Redo);
    W.MouseUp(TMouseButton::Left, ssCtrl, SX(96) + 4, SY(32));
    EXPECT_FALSE(W.Doc().History().CanRedo());
}

TEST_F(MapHistory, TheEditMenuItemsAndTheKeys) {
    THistoryMenuState s = W.HistoryMenuState();
    EXPECT_FALSE(s.Undo);
    EXPECT_FALSE(s.Redo);
    EXPECT_EQ(s.UndoText, "Undo");
    EXPECT_EQ(s.RedoText, "Redo");

    W.SelectSector(0);
    W.Doc().SCMultiSel().AddSector(1);
    W.MoveSelection(8, 0);
    const std::string moved = Snapshot(Level());
    s = W.HistoryMenuState();
    EXPECT_TRUE(s.Undo);
    EXPECT_EQ(s.UndoText, "Undo Move 2 sectors");
    EXPECT_FALSE(s.Redo);

    W.KeyReleased('Z', ssCtrl);
    s = W.HistoryMenuState();
    EXPECT_FALSE(s.Undo);
    EXPECT_EQ(s.UndoText, "Undo");
    EXPECT_TRUE(s.Redo);
    EXPECT_EQ(s.RedoText, "Redo Move 2 sectors");
    W.KeyReleased('Y', ssCtrl);
    EXPECT_EQ(Snapshot(Level()), moved);

    // With the menu in place its shortcuts run these on the press.
    W.SetMenuShortcutsActive(true);
    W.KeyReleased('Z', ssCtrl);
    EXPECT_EQ(Snapshot(Level()), moved);
}

// The history panel's rows: what each shows, and how a view must catch up after each change.
TEST_F(MapHistory, ThePanelRowsMarkTheCurrentSavedAndUndoneSteps) {
    TMapHistoryList list(W);
    list.Update();
    ASSERT_EQ(list.RowCount(), 1);
    EXPECT_EQ(list.Row(0).Text, "Opened level  (saved)");
    EXPECT_TRUE(list.Row(0).Current);

    W.SelectSector(0);
    W.MoveSelection(8, 0);
    EXPECT_EQ(list.Update(), THistoryUpdate::Rows);
    W.Doc().MarkSaved();
    EXPECT_EQ(list.Update(), THistoryUpdate::Marks);
    W.Doc().SCMultiSel().AddSector(1);
    W.MoveSelection(0, 8);
    W.SetObjectMode();
    W.SelectObject(2);
    W.MoveSelection(4, 4);
    W.Undo();
    list.Update();
    EXPECT_EQ(list.Update(), THistoryUpdate::None);

    struct TExpected {
        std::string Text;
        bool Current, Saved, Undone;
    };
    const std::vector<TExpected> rows = {{"Opened level", false, false, false},
                                         {"Move sector  (saved)", false, true, false},
                                         {"Move 2 sectors", true, false, false},
                                         {"Move object", false, false, true}};
    ASSERT_EQ(list.RowCount(), static_cast<int>(rows.size()));
    for (int i = 0; i < list.RowCount(); ++i) {
        const THistoryRow r = list.Row(i);
        EXPECT_EQ(r.Text, rows[i].Text) << i;
        EXPECT_EQ(r.Current, rows[i].Current) << i;
        EXPECT_EQ(r.Saved, rows[i].Saved) << i;
        EXPECT_EQ(r.Undone, rows[i].Undone) << i;
    }
    EXPECT_EQ(list.CurrentRow(), 2);
    EXPECT_EQ(list.SavedRow(), 1);

    // The same number of steps, but another last one: the rows are read again.
    W.SetSectorMode();
    W.SelectSector(2);
    W.MoveSelection(-8, 0);
    EXPECT_EQ(list.Update(), THistoryUpdate::Rows);
    EXPECT_EQ(list.Row(3).Text, "Move 2 sectors");
    EXPECT_TRUE(list.Row(3).Current);

    // Once the steps leading to the saved level are gone, no row is saved.
    W.JumpToStep(0);
    W.MoveSelection(0, -8);
    list.Update();
    EXPECT_EQ(list.RowCount(), 2);
    EXPECT_EQ(list.SavedRow(), -1);
    EXPECT_FALSE(list.Row(0).Saved || list.Row(1).Saved);
}

TEST_F(MapHistory, AClickOnARowJumpsThereInOneGoEitherWay) {
    TMapHistoryList list(W);
    std::vector<std::string> levels = {Snapshot(Level())};
    W.SelectSector(0);
    for (int i = 0; i < 4; ++i) {
        W.MoveSelection(8, 0);
        levels.push_back(Snapshot(Level()));
    }
    W.Doc().MarkSaved();
    W.PaintNow();

    // From the saved end to the start, forward past the middle, and back to the saved end.
    for (int row : {0, 3, 1, 4}) {
        const int repaints = Form.Repaints, controls = Form.Controls;
        Editor.Loads.clear();
        list.Click(row);
        EXPECT_EQ(Snapshot(Level()), levels[row]) << row;
        EXPECT_EQ(list.CurrentRow(), row);
        EXPECT_EQ(W.Doc().Modified(), row != 4) << row;
        EXPECT_EQ(Form.Repaints, repaints + 1) << row;
        EXPECT_EQ(Form.Controls, controls + 1) << row;
        EXPECT_EQ(Editor.Loads, std::vector<std::string>{"SC 0"}) << row;
        EXPECT_FALSE(W.Painter().Cache().Fresh(W.Doc().Level()));
        W.PaintNow();
    }
    // The current row, or one past the end, changes nothing and tells nobody.
    const int repaints = Form.Repaints;
    list.Click(4);
    list.Click(9);
    EXPECT_EQ(Form.Repaints, repaints);
    EXPECT_EQ(Snapshot(Level()), levels[4]);
}

TEST_F(MapHistory, AClickDuringADragGoesBackLikeUndoAndNotForward) {
    W.SelectSector(0);
    W.MoveSelection(0, 8);
    const std::string moved = Snapshot(Level());
    W.MoveSelection(0, 8);
    W.Undo();
    TMapHistoryList list(W);

    // Forward would drop the drag's own step: the drag goes on.
    CtrlDrag(1, 6, false);
    list.Click(2);
    EXPECT_TRUE(W.Mouse().DragOpen());
    EXPECT_EQ(W.Doc().History().RedoCaption(), "Move sector");

    // Back: the drag is committed, then undone with the rest.
    const std::string dragged = Snapshot(Level());
    list.Click(1);
    EXPECT_FALSE(W.Mouse().DragOpen());
    EXPECT_EQ(Snapshot(Level()), moved);
    EXPECT_EQ(list.RowCount(), 3);
    EXPECT_EQ(list.Row(2).Text, "Drag sector");
    list.Click(2);
    EXPECT_EQ(Snapshot(Level()), dragged);
}
