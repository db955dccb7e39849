// Every change of the level is one edit: the form hears of a command once, a drag commits at
// its release, a change of nothing leaves the level unmodified, and a failure puts it back.
#include "test_commands_fixture.h"

#include "model/multi_selection.h"

#include <functional>
#include <sstream>
#include <string>

using namespace dw;
using dwtest::CommandTest;

namespace {

// Each vertex and object position in the level as one string, with the sector of each object, so
// two states compare in a single check. Walls and adjoins are not in it: a change to those alone
// leaves the string the same.
std::string Places(const TLevel& l) {
    std::ostringstream o;
    for (const TSector& s : l.Sectors)
        for (const TVertex& v : s.Vertices) o << v.X << ',' << v.Z << ' ';
    for (const TOB& ob : l.Objects) o << ob.X << ',' << ob.Y << ',' << ob.Z << ',' << ob.Sector << ' ';
    return o.str();
}

// A wall of sector 0 that is adjoined, or one that is not.
int WallOfSector0(const TMapWindow& w, bool adjoined) {
    // Gives the first wall that fits, or -1 if none does. Adjoin is -1 on a wall with nothing
    // across it.
    const TSector& s = w.Doc().Level().Sectors[0];
    for (int wl = 0; wl < s.Walls.Count(); ++wl)
        if ((s.Walls[wl].Adjoin != -1) == adjoined) return wl;
    return -1;
}

// The captions of the steps committed while it listens.
class CaptionLog : public TMapDocumentListener {
public:
    // Listens from construction to destruction, so the document must outlive it.
    explicit CaptionLog(TMapDocument& d) : Doc(d) { Doc.AddListener(this); }
    ~CaptionLog() override { Doc.RemoveListener(this); }
    void LevelEdited(const TLevelChange& c) override { Captions.push_back(c.Caption()); }
    // The prefixes keep a change put back or stepped through from passing for a committed one when
    // the captions are compared.
    void LevelRestored(const TLevelChange& c) override { Captions.push_back("undone: " + c.Caption()); }
    void LevelStepped(const TLevelChange& c, bool undo) override {
        Captions.push_back((undo ? "stepped back: " : "stepped forward: ") + c.Caption());
    }
    TMapDocument& Doc;
    std::vector<std::string> Captions;
};

} // namespace

class MapEdit : public CommandTest {
protected:
    // Four adjoined squares in a row, an object in each of the first three.
    void SetUp() override {
        CommandTest::SetUp();
        AddRow(4);
        // The objects stand at x 32, 96 and 160, the middles of 64-wide squares; the fourth square
        // stays empty.
        for (int i = 0; i < 3; ++i) dwtest::AddObject(W.Doc().EditedLevel(), 64 * i + 32, 32, i);
        Load();
    }
    // Running totals, so a test takes them before a command and checks the difference.
    struct TTold {
        int Repaints, Controls, Edits;
    };
    TTold Told() const { return {Form.Repaints, Form.Controls, W.Doc().CommittedEdits()}; }
};

TEST_F(MapEdit, ACommandOnManyItemsTellsTheFormOnce) {
    // The cases share one window and run in order: rotate and delete have an empty Prepare and
    // work on the selection the move left.
    const struct {
        const char* Name;
        std::function<void(TMapWindow&)> Prepare, Run;
    } cases[] = {
        {"move 3 sectors",
         [](TMapWindow& w) {
             w.Doc().SCMultiSel().AddSector(1);
             w.Doc().SCMultiSel().AddSector(2);
         },
         [](TMapWindow& w) { w.MoveSelection(8, 0); }},
        {"rotate 3 sectors", [](TMapWindow&) {}, [](TMapWindow& w) { w.RotateSelection(false, 90); }},
        {"delete 2 sectors", [](TMapWindow&) {}, [](TMapWindow& w) { w.DeleteSectors(); }},
        // Copies, then layers and puts them on the floor in scopes of their own, folded into this one.
        {"duplicate 2 objects",
         [](TMapWindow& w) {
             w.SetObjectMode();
             w.Doc().OBMultiSel().AddObject(1);
         },
         [](TMapWindow& w) { w.DuplicateObjects(300, 300); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Prepare(W);
        // Saving after Prepare makes Modified answer for this command alone, and the totals taken
        // next leave out what Prepare told the form.
        W.Doc().MarkSaved();
        const TTold before = Told();
        c.Run(W);
        EXPECT_TRUE(W.Doc().Modified());
        EXPECT_EQ(W.Doc().CommittedEdits(), before.Edits + 1);
        EXPECT_EQ(Form.Repaints, before.Repaints + 1);
        EXPECT_EQ(Form.Controls, before.Controls + 1);
    }
    // Two of the four sectors are deleted. Their objects stay in the level, so the three there
    // were and two copies make 5.
    EXPECT_EQ(W.Doc().Level().Sectors.Count(), 2);
    EXPECT_EQ(W.Doc().Level().Objects.Count(), 5);
}

TEST_F(MapEdit, ADragIsOneEditFromTheFirstMoveToTheRelease) {
    W.Doc().SCMultiSel().AddSector(1);
    auto at = [&](double x, double z) { return std::pair{SX(x), SY(z)}; };
    auto [px, py] = at(32, 32);
    W.MouseDown(TMouseButton::Left, ssCtrl | ssLeft, px, py);
    // Read after the press, so the checks below cover just the moves and the release.
    const int edits = W.Doc().CommittedEdits();
    for (int i = 1; i <= 10; ++i) {
        auto [x, y] = at(32 + i, 32);
        W.MouseMove(ssCtrl | ssLeft, x, y);
    }
    // Ten moves of one unit add up to 10: the pressed square goes from 0 to 10, and square 1, in
    // the multiselection, from 64 to 74.
    EXPECT_EQ(Vx(0, 0).X, 10);
    EXPECT_EQ(Vx(1, 0).X, 74);
    EXPECT_EQ(W.Doc().CommittedEdits(), edits);
    auto [rx, ry] = at(42, 32);
    W.MouseUp(TMouseButton::Left, ssCtrl, rx, ry);
    EXPECT_EQ(W.Doc().CommittedEdits(), edits + 1);
    EXPECT_TRUE(W.Doc().Modified());
    EXPECT_EQ(Editor.Loads.back(), "SC 0");

    // Back where it began: the drag changed nothing.
    W.Doc().MarkSaved();
    const std::string places = Places(W.Doc().Level());
    W.MouseDown(TMouseButton::Left, ssCtrl | ssLeft, rx, ry);
    // Offsets from the press point, not from the step before: x goes to 47, 51 and back to 42. The
    // level did change on the way, so it is the end result that decides whether the release
    // commits.
    for (int d : {5, 9, 0}) {
        auto [x, y] = at(42 + d, 32);
        W.MouseMove(ssCtrl | ssLeft, x, y);
    }
    W.MouseUp(TMouseButton::Left, ssCtrl, rx, ry);
    EXPECT_EQ(Places(W.Doc().Level()), places);
    EXPECT_EQ(W.Doc().CommittedEdits(), edits + 1);
    EXPECT_FALSE(W.Doc().Modified());
}

TEST_F(MapEdit, ACommandThatChangesNothingLeavesTheLevelUnmodified) {
    // The mode carries over from case to case: unadjoin and raise still run in the wall mode set
    // by the adjoin case.
    const struct {
        const char* Name;
        std::function<void(TMapWindow&)> Run;
    } cases[] = {
        {"move by nothing", [](TMapWindow& w) { w.MoveSelection(0, 0); }},
        {"adjoin a wall adjoined already",
         [](TMapWindow& w) {
             w.SetWallMode();
             w.Doc().SetCurWL(WallOfSector0(w, true));
             w.AdjoinWalls();
         }},
        {"unadjoin an outer wall",
         [](TMapWindow& w) {
             w.Doc().SetCurWL(WallOfSector0(w, false));
             w.UnAdjoinWalls();
         }},
        {"raise walls", [](TMapWindow& w) { w.RaiseSelection(TRaisedPart::FloorAndCeiling, 3); }},
        {"layer objects in their sectors",
         [](TMapWindow& w) {
             w.SetObjectMode();
             w.LayerAllObjects(true);
         }},
    };
    const std::string places = Places(W.Doc().Level());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const int edits = W.Doc().CommittedEdits();
        c.Run(W);
        EXPECT_FALSE(W.Doc().Modified());
        EXPECT_EQ(W.Doc().CommittedEdits(), edits);
    }
    EXPECT_EQ(Places(W.Doc().Level()), places);
    // Text left by the last case: the command went through all three objects although it had
    // nothing to change.
    EXPECT_EQ(W.PanelText(), "3 objects layered");
}

TEST_F(MapEdit, AFailingChangePutsTheLevelAndTheSelectionBack) {
    // The vertices listed move one by one: the stale entry fails after the first have moved.
    W.SetVertexMode();
    W.Doc().VXMultiSel().AddVertex(0, 0);
    W.Doc().VXMultiSel().AddVertex(0, 1);
    W.Doc().VXMultiSel().AddVertex(9, 0);
    W.Doc().SetCurVX(2);
    const std::string places = Places(W.Doc().Level());
    const TMultiSelection selected = W.Doc().VXMultiSel();
    // Painting first makes the cache fresh, so finding it stale after the failure shows that
    // putting the level back invalidated it.
    W.PaintNow();
    const int repaints = Form.Repaints;

    EXPECT_THROW(W.MoveSelection(4, 4), EListError);
    EXPECT_EQ(Places(W.Doc().Level()), places);
    EXPECT_FALSE(W.Doc().Modified());
    EXPECT_EQ(W.Doc().VXMultiSel().Count(), selected.Count());
    EXPECT_EQ(Form.Repaints, repaints + 1);
    EXPECT_FALSE(W.Painter().Cache().Fresh(W.Doc().Level())); // painted afresh next time

    // A drag step that fails puts back the whole drag, earlier steps included.
    W.Doc().VXMultiSel().Clear();
    const double x = Vx(0, 2).X;
    W.MouseDown(TMouseButton::Left, ssCtrl | ssLeft, SX(0), SY(64));
    W.MouseMove(ssCtrl | ssLeft, SX(3), SY(64));
    // The first step must have taken effect, or finding the old places later would prove nothing.
    ASSERT_EQ(Vx(0, 2).X, x + 3);
    W.Doc().VXMultiSel().AddVertex(9, 0);
    EXPECT_THROW(W.MouseMove(ssCtrl | ssLeft, SX(5), SY(64)), EListError);
    EXPECT_EQ(Places(W.Doc().Level()), places);
    // The stale entry was added after the press, so it goes too: the selection returns to that of
    // the drag's start.
    EXPECT_EQ(W.Doc().VXMultiSel().Count(), 0);
    // The failure ended the drag, so this release has nothing left to commit.
    W.MouseUp(TMouseButton::Left, ssCtrl, SX(5), SY(64));
    EXPECT_FALSE(W.Doc().Modified());
}

TEST_F(MapEdit, EachStepIsNamedForWhatItDid) {
    CaptionLog log(W.Doc());
    W.Doc().SCMultiSel().AddSector(1);
    // The current sector 0 counts along with the two listed, hence 3 in the captions.
    W.Doc().SCMultiSel().AddSector(2);
    W.MoveSelection(8, 0);
    W.DuplicateSectors(500, 0);
    W.SetWallMode();
    W.Doc().WLMultiSel().Clear();
    // The wall index found next is one of sector 0, so that sector has to be current before it is
    // used.
    W.Doc().SetCurSC(0);
    W.Doc().SetCurWL(WallOfSector0(W, false));
    W.ExtrudeCurrentWall();
    W.SetVertexMode();
    W.MouseDown(TMouseButton::Left, ssCtrl | ssLeft, SX(0), SY(0));
    // Two moves before the release still give a single "Drag vertex".
    W.MouseMove(ssCtrl | ssLeft, SX(2), SY(0));
    W.MouseMove(ssCtrl | ssLeft, SX(4), SY(0));
    W.MouseUp(TMouseButton::Left, ssCtrl, SX(4), SY(0));
    W.SetObjectMode();
    W.Doc().OBMultiSel().AddObject(2);
    W.DeleteObjects();
    const std::vector<std::string> expected = {"Move 3 sectors", "Duplicate 3 sectors", "Extrude wall", "Drag vertex",
                                               "Delete 2 objects"};
    // The whole list is compared, so a mode or selection change that committed a step of its own
    // would fail here.
    EXPECT_EQ(log.Captions, expected);
}
