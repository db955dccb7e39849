/*
 * Tests the scope that groups changes to a level into one step, the change record it produces, and
 * the copy and equality helpers for items. A test opens a TLevelEdit on a host, announces each
 * item or whole list through the scope before altering it, and lets the scope end. The host then
 * hears of one commit or one rollback, or of nothing if the level ended as it began. The
 * announcement must come first, because the state it finds is the one a rollback or an undo
 * returns to. Nested scopes feed the outermost one, which alone decides the outcome.
 */
#include "model/level_edit.h"

#include "support/level_builder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

using namespace dw;
using namespace dw::test;

namespace {

// A host that owns the level and the selection and counts the calls it receives. Last keeps the
// change of the latest commit or rollback, so a test can examine it after the scope is gone.
struct FakeHost : TLevelEditHost {
    TLevel L;
    TSelectionState Sel;
    int Commits = 0, RollBacks = 0, Restores = 0;
    TLevelChange Last;
    std::function<void()> OnCommit;

    TLevel& EditedLevel() override { return L; }
    TSelectionState SelectionState() const override { return Sel; }
    void RestoreSelectionState(const TSelectionState& s) override {
        Sel = s;
        ++Restores;
    }
    void EditCommitted(const TLevelChange& c) override {
        ++Commits;
        Last = c;
        // The hook runs after the count and Last are set: it can read the change, and if it
        // throws, the commit is still counted. A scope opened in the hook may re-enter this method
        // and overwrite Last.
        if (OnCommit) OnCommit();
    }
    void EditRolledBack(const TLevelChange& c) override {
        ++RollBacks;
        Last = c;
    }
};

// Three squares in a row, the middle one adjoined to both others, two objects, default shades.
void Build(TLevel& l) {
    Fresh(l);
    l.SetDefaultShades();
    l.LevelName = "TEST";
    for (int k = 0; k < 3; ++k) AddSquare(l, 8.0 * k, 0);
    // Each link is entered from both sides: wall 2 of one square names the next sector, and wall 0
    // of that one names the first.
    l.Sectors[0].Walls[2].Adjoin = 1;
    l.Sectors[1].Walls[0].Adjoin = 0;
    l.Sectors[1].Walls[2].Adjoin = 2;
    l.Sectors[2].Walls[0].Adjoin = 1;
    AddObject(l, 4, 0, 4, {0, "CHEST"});
    AddObject(l, 20, 0, 4, {2, "BARREL"});
}

void ExpectSameLevel(const TLevel& a, const TLevel& b) {
    // The counts are asserted so that the loop can't index past the shorter list. A failure here
    // leaves this helper, not the test that called it.
    ASSERT_EQ(a.Sectors.Count(), b.Sectors.Count());
    for (int i = 0; i < a.Sectors.Count(); ++i) EXPECT_TRUE(SameSector(a.Sectors[i], b.Sectors[i])) << "sector " << i;
    ASSERT_EQ(a.Objects.Count(), b.Objects.Count());
    for (int i = 0; i < a.Objects.Count(); ++i) EXPECT_TRUE(SameObject(a.Objects[i], b.Objects[i])) << "object " << i;
    EXPECT_TRUE(TLevelHeader::Of(a) == TLevelHeader::Of(b));
    // The ID counter is compared as well, so a restore must also take back the IDs handed out
    // since.
    EXPECT_EQ(a.LastID, b.LastID);
}

void SelectSomething(TSelectionState& s) {
    s.Mode = TMapMode::Object;
    s.CurSC = 2;
    s.CurOB = 1;
    s.SC.AddSector(1);
    s.OB.AddObject(0);
}

void ExpectSameSelection(const TSelectionState& a, const TSelectionState& b) {
    EXPECT_EQ(a.Mode, b.Mode);
    EXPECT_EQ(a.CurSC, b.CurSC);
    EXPECT_EQ(a.CurOB, b.CurOB);
    EXPECT_EQ(a.SC.Count(), b.SC.Count());
    EXPECT_EQ(a.OB.Count(), b.OB.Count());
}

} // namespace

TEST(LevelItems, CopiesAreDeepAndEqualityComparesWhatFilesHold) {
    TLevel l;
    Build(l);
    const TSector& s = l.Sectors[1];
    // The copy keeps the sector's ID; with a new one it would not be equal, as the first entry of
    // the table below shows.
    auto c = CopySector(s);
    EXPECT_TRUE(SameSector(s, *c));
    c->Walls[0].Mid.Name = "OTHER.PCX";
    c->Vertices[0].X = 99;
    EXPECT_EQ(s.Walls[0].Mid.Name, "DEFAULT.PCX");
    EXPECT_EQ(s.Vertices[0].X, 8);

    using Change = std::function<void(TSector&)>;
    // Each entry alters one thing on a fresh copy, so a field the comparison missed would be
    // reported by its label.
    const std::vector<std::pair<const char*, Change>> differ = {
        {"ID", [](TSector& x) { ++x.ID; }},
        {"Name", [](TSector& x) { x.Name = "N"; }},
        {"Ambient", [](TSector& x) { x.Ambient = 3; }},
        {"Palette", [](TSector& x) { x.Palette = "P"; }},
        {"Friction", [](TSector& x) { x.Friction = 0.5; }},
        {"VAdjoin", [](TSector& x) { x.VAdjoin = 2; }},
        {"FloorTx offset", [](TSector& x) { x.FloorTx.OffsetX = 1; }},
        {"CeilingOverlay", [](TSector& x) { x.CeilingOverlay.Name = "O"; }},
        {"CeilingOverlayAngle", [](TSector& x) { x.CeilingOverlayAngle = 1; }},
        {"FloorSlope hinge", [](TSector& x) { x.FloorSlope.Wall = 1; }},
        {"Layer", [](TSector& x) { x.Layer = 2; }},
        {"vertex Z", [](TSector& x) { x.Vertices[3].Z = 1; }},
        {"vertex count", [](TSector& x) { x.Vertices.Delete(3); }},
        {"wall Mirror", [](TSector& x) { x.Walls[2].Mirror = 0; }},
        {"wall DAdjoin", [](TSector& x) { x.Walls[1].DAdjoin = 0; }},
        {"wall Light", [](TSector& x) { x.Walls[1].Light = 9; }},
        {"wall Overlay", [](TSector& x) { x.Walls[3].Overlay.OffsetY = 2; }},
        {"wall count", [](TSector& x) { x.Walls.Delete(0); }},
    };
    for (const auto& [what, change] : differ) {
        auto d = CopySector(s);
        change(*d);
        EXPECT_FALSE(SameSector(s, *d)) << what;
    }
    // A vertex mark is the counterexample: it may differ and the sectors still count as equal.
    const std::vector<std::pair<const char*, Change>> same = {
        {"vertex mark", [](TSector& x) { x.Vertices[0].Mark = 5; }},
    };
    for (const auto& [what, change] : same) {
        auto d = CopySector(s);
        change(*d);
        EXPECT_TRUE(SameSector(s, *d)) << what;
    }

    const TOB& o = l.Objects[0];
    for (const auto& change : std::vector<std::function<void(TOB&)>>{
             [](TOB& x) { x.Sector = 1; }, [](TOB& x) { x.Y = 1; }, [](TOB& x) { x.Rol = 1; },
             [](TOB& x) { x.Flags2 = 0; }, [](TOB& x) { x.Name = "X"; }}) {
        auto d = CopyObject(o);
        change(*d);
        EXPECT_FALSE(SameObject(o, *d));
    }
    EXPECT_TRUE(SameObject(o, *CopyObject(o)));
}

TEST(LevelEdit, OneCommitPerOutermostScope) {
    FakeHost h;
    Build(h.L);
    {
        TLevelEdit edit(h, "Move 2 sectors");
        EXPECT_TRUE(edit.Outermost());
        EXPECT_TRUE(h.EditOpen());
        for (int sc : {0, 2}) {
            // Announced before the loop moves the vertices; afterwards the copy would already hold
            // the moved ones.
            edit.Sector(sc);
            for (TVertex& v : h.L.Sectors[sc].Vertices) v.X += 1;
        }
        edit.Sector(0); // a second call keeps the first copy
        h.L.Sectors[0].Vertices[0].X += 1;
        {
            // The inner scope joins the open edit: what it announces lands in the outer change,
            // while its captions are dropped.
            TLevelEdit inner(h, "Set object name");
            EXPECT_FALSE(inner.Outermost());
            inner.SetCaption("Ignored");
            inner.Object(1);
            h.L.Objects[1].Name = "BOX";
            inner.Header();
            // Shades are recorded with the header, so the Header() call above covers this change.
            h.L.Shades[0].Red = 1;
        }
        EXPECT_EQ(h.Commits, 0);
        // The caption can be replaced until the outermost scope ends; the commit carries the last
        // one.
        edit.SetCaption("Move 2 sectors and more");
    }
    EXPECT_FALSE(h.EditOpen());
    EXPECT_EQ(h.Commits, 1);
    EXPECT_EQ(h.RollBacks, 0);
    const TLevelChange& c = h.Last;
    EXPECT_EQ(c.Caption(), "Move 2 sectors and more");
    EXPECT_EQ(c.Sectors(), (std::vector<int>{0, 2}));
    EXPECT_EQ(c.Objects(), (std::vector<int>{1}));
    EXPECT_TRUE(c.HeaderChanged());
    EXPECT_FALSE(c.SectorCountChanged());
    // Vertex 0 went from 0 to 1 in the loop and to 2 after the second Sector(0) call. The record
    // shows 0 and 2, without the step between.
    EXPECT_EQ(c.SectorChanges().Runs()[0].Before[0]->Vertices[0].X, 0);
    EXPECT_EQ(c.SectorChanges().Runs()[0].After[0]->Vertices[0].X, 2);
    // A run begins at its first changed item, so entry 0 here is object 1 of the level.
    EXPECT_EQ(c.ObjectChanges().Runs()[0].Before[0]->Name, "BARREL");
    EXPECT_EQ(c.HeaderBefore()->Shades[0].Red, 200);
}

TEST(LevelEdit, ScopesThatChangeNothingCommitNothing) {
    const std::vector<std::pair<const char*, std::function<void(TLevelEdit&, TLevel&)>>> cases = {
        {"touches nothing", [](TLevelEdit&, TLevel&) {}},
        {"touches without changing",
         [](TLevelEdit& e, TLevel&) {
             e.Sector(1);
             e.Object(0);
             e.Header();
             e.AllSectors();
             e.AllObjects();
         }},
        {"out-of-range indices",
         [](TLevelEdit& e, TLevel&) {
             // The built level has three sectors and two objects, so 3 and 2 are the first indices
             // past the end. They are ignored without an error.
             e.Sector(3);
             e.Sector(-1);
             e.Object(2);
         }},
        {"sector changed back",
         [](TLevelEdit& e, TLevel& l) {
             e.Sector(1);
             l.Sectors[1].Walls[0].Flags = 7;
             l.Sectors[1].Walls[0].Flags = 0;
         }},
        {"header changed back",
         [](TLevelEdit& e, TLevel& l) {
             e.Header();
             l.Music = "X";
             l.Shades.Add(std::make_unique<TShade>());
             l.Music = "NULL";
             l.Shades.Delete(l.Shades.Count() - 1);
         }},
        {"sector inserted and deleted",
         [](TLevelEdit& e, TLevel& l) {
             e.AllSectors();
             // The inserted sector uses up an ID, but a moved counter alone does not make a
             // change.
             l.Sectors.Insert(1, l.NewSector());
             l.Sectors.Delete(1);
         }},
        {"objects swapped twice",
         [](TLevelEdit& e, TLevel& l) {
             e.AllObjects();
             l.Objects.Exchange(0, 1);
             l.Objects.Exchange(0, 1);
         }},
        {"only a new ID and the selection", [](TLevelEdit&, TLevel& l) { l.NewID(); }},
    };
    for (const auto& [what, body] : cases) {
        FakeHost h;
        Build(h.L);
        {
            TLevelEdit edit(h, "Edit");
            body(edit, h.L);
            // Every case also alters the selection, which by itself causes neither a commit nor a
            // rollback.
            SelectSomething(h.Sel);
        }
        EXPECT_EQ(h.Commits, 0) << what;
        EXPECT_EQ(h.RollBacks, 0) << what;
    }
}

TEST(LevelEdit, ExceptionRestoresLevelAndSelectionAndReachesCaller) {
    FakeHost h;
    Build(h.L);
    // Selecting before the edit opens makes the state to restore differ from the empty one
    // assigned during it.
    SelectSomething(h.Sel);
    const auto before = CopyLevel(h.L);
    const TSelectionState selBefore = h.Sel;
    try {
        TLevelEdit edit(h, "Delete sector");
        edit.Sector(0);
        h.L.Sectors[0].Walls[2].Adjoin = -1;
        edit.AllSectors(); // after sector 0 changed: its first copy stays the before
        h.L.Sectors.Delete(1);
        // Deleting one sector and adding another leaves the count at three, so the restore can't
        // go by the count alone.
        h.L.Sectors.Add(h.L.NewSector());
        edit.AllObjects();
        h.L.Objects.Delete(0);
        h.L.Music = "TUNE";
        h.L.Shades.Clear();
        h.Sel = {};
        TLevelEdit inner(h, "Renumber");
        inner.Sector(0);
        h.L.Sectors[0].Name = "RENAMED";
        // Both scopes are open here and unwind from the inner to the outer, yet the host must see
        // a single rollback.
        throw std::runtime_error("stopped");
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "stopped");
    }
    ExpectSameLevel(h.L, *before);
    ExpectSameSelection(h.Sel, selBefore);
    EXPECT_EQ(h.RollBacks, 1);
    EXPECT_EQ(h.Restores, 1);
    EXPECT_EQ(h.Commits, 0);
    EXPECT_FALSE(h.EditOpen());
}

// A half-done inner change never commits: an exception caught before the outermost ends rolls
// it back there; an inner Cancel() puts back at once what the outermost changed before it too.
TEST(LevelEdit, InnerScopeEndingBadlyRollsBackTheOutermost) {
    for (bool cancel : {false, true}) {
        FakeHost h;
        Build(h.L);
        const auto before = CopyLevel(h.L);
        {
            TLevelEdit edit(h, "Paste");
            edit.Object(0);
            h.L.Objects[0].X = 50;
            try {
                TLevelEdit inner(h, "Half");
                inner.AllSectors();
                h.L.Sectors.Delete(0);
                if (cancel) {
                    // Cancel() throws nothing, so the level must already be whole on the next
                    // line, including object 0, which the outer scope had moved to X 50.
                    inner.Cancel();
                    ExpectSameLevel(h.L, *before);
                } else {
                    throw std::runtime_error("bad record");
                }
            } catch (const std::runtime_error&) {}
            // A cancel has rolled back by now, whereas the caught exception only dooms the edit
            // until the outermost scope ends.
            EXPECT_EQ(h.RollBacks, cancel ? 1 : 0) << cancel;
        }
        ExpectSameLevel(h.L, *before);
        // After a cancel nothing more was changed, so the end of the outer scope adds no second
        // rollback.
        EXPECT_EQ(h.RollBacks, 1) << cancel;
        EXPECT_EQ(h.Commits, 0) << cancel;
    }
}

TEST(LevelEdit, CancelRestoresAtOnceAndLaterChangesCommit) {
    FakeHost h;
    Build(h.L);
    const auto before = CopyLevel(h.L);
    const TSelectionState selBefore = h.Sel;
    {
        TLevelEdit edit(h, "Drag vertex");
        edit.Sector(2);
        h.L.Sectors[2].Vertices[1].Z = 40;
        SelectSomething(h.Sel);
        edit.Cancel();
        ExpectSameLevel(h.L, *before);
        ExpectSameSelection(h.Sel, selBefore);
        EXPECT_EQ(h.RollBacks, 1);
        EXPECT_EQ(h.Last.Sectors(), std::vector<int>{2});
        EXPECT_TRUE(h.EditOpen());
        // The cancelled scope stays open and records afresh: the later commit lists sector 1 only,
        // under the same caption.
        edit.Sector(1);
        h.L.Sectors[1].Ambient = 20;
    }
    EXPECT_EQ(h.RollBacks, 1);
    EXPECT_EQ(h.Commits, 1);
    EXPECT_EQ(h.Last.Caption(), "Drag vertex");
    EXPECT_EQ(h.Last.Sectors(), std::vector<int>{1});
}

TEST(LevelEdit, ExceptionOfTheCommitReachesTheCaller) {
    FakeHost h;
    Build(h.L);
    // The commit runs as the scope ends, so this exception leaves through its destructor. That
    // destructor must be allowed to throw, or the program would terminate.
    h.OnCommit = [] { throw std::runtime_error("index failed"); };
    bool caught = false;
    try {
        TLevelEdit edit(h, "Raise floor");
        edit.Sector(0);
        h.L.Sectors[0].FloorY = 2;
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "index failed");
        caught = true;
    }
    EXPECT_TRUE(caught);
    EXPECT_EQ(h.Commits, 1);
    // The edit must count as closed even though its commit failed, or the next scope would be
    // taken for an inner one.
    EXPECT_FALSE(h.EditOpen());
}

TEST(LevelEdit, ScopeOpenedByTheCommitIsAStepOfItsOwn) {
    FakeHost h;
    Build(h.L);
    std::vector<std::string> captions;
    h.OnCommit = [&] {
        // The caption is saved first, since the commit of the scope opened below overwrites Last.
        captions.push_back(h.Last.Caption());
        // Committing the fix calls this hook a second time, which only records the caption.
        if (captions.size() > 1) return;
        TLevelEdit fix(h, "Fix up");
        // The first edit is already closed when the host is told of its commit, so this scope
        // starts a step of its own.
        EXPECT_TRUE(fix.Outermost());
        fix.Object(0);
        h.L.Objects[0].Flags1 = 1;
    };
    {
        TLevelEdit edit(h, "Raise floor");
        edit.Sector(0);
        h.L.Sectors[0].FloorY = 2;
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"Raise floor", "Fix up"}));
}

// A change restores either side of itself: what an undo and a redo will do.
TEST(LevelChange, RecordsTouchedItemsOnlyAndRestoresBothSides) {
    const std::vector<std::pair<const char*, std::function<void(TLevelEdit&, TLevel&)>>> cases = {
        {"one sector",
         [](TLevelEdit& e, TLevel& l) {
             e.Sector(500);
             l.Sectors[500].Vertices[0].X += 3;
         }},
        {"one sector of the whole list",
         [](TLevelEdit& e, TLevel& l) {
             // Announcing the whole list costs nothing in the result: only the one sector that
             // differs is held.
             e.AllSectors();
             l.Sectors[500].Walls[1].Flags = 3;
         }},
        {"sector deleted in the middle",
         [](TLevelEdit& e, TLevel& l) {
             e.AllSectors();
             // The sectors behind it move down by one, 501 becoming 500, but are not reported as
             // changed. The deleted one is held on the before side only and has no index to list.
             l.Sectors.Delete(500);
         }},
        {"sector inserted in the middle",
         [](TLevelEdit& e, TLevel& l) {
             e.AllSectors();
             l.Sectors.Insert(500, l.NewSector());
         }},
        {"sectors appended",
         [](TLevelEdit& e, TLevel& l) {
             e.AllSectors();
             AddSquare(l, 0, 100);
             AddSquare(l, 8, 100);
         }},
        {"two sectors swapped",
         [](TLevelEdit& e, TLevel& l) {
             e.AllSectors();
             // Gives two runs of one sector each, at 10 and 990, and not the 979 sectors between
             // them.
             l.Sectors.Exchange(10, 990);
         }},
        {"object deleted, header changed",
         [](TLevelEdit& e, TLevel& l) {
             e.AllObjects();
             l.Objects.Delete(0);
             e.Header();
             l.ParallaxX = 512;
         }},
    };
    struct Expect {
        std::vector<int> Sectors;
        int Before, After; // items held on each side
    };
    // Matched to the cases by position, so a case added above needs its entry at the same place
    // here.
    const std::vector<Expect> expect = {{{500}, 1, 1},        {{500}, 1, 1},     {{}, 1, 0}, {{500}, 0, 1},
                                        {{1000, 1001}, 0, 2}, {{10, 990}, 2, 2}, {{}, 0, 0}};
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const auto& [what, body] = cases[k];
        FakeHost h;
        Fresh(h.L);
        for (int i = 0; i < 1000; ++i) {
            // Rows of 40 squares: number 41 falls in row 1, column 1, at X 8 and Z 8.
            const int row = i / 40;
            AddSquare(h.L, 8.0 * (i % 40), 8.0 * row);
        }
        AddObject(h.L, 1, 0, 1, {0});
        const auto before = CopyLevel(h.L);
        {
            TLevelEdit edit(h, what);
            body(edit, h.L);
        }
        ASSERT_EQ(h.Commits, 1) << what;
        const TLevelChange& c = h.Last;
        EXPECT_EQ(c.Sectors(), expect[k].Sectors) << what;
        // Summed over the runs, as one change can have several.
        int nb = 0, na = 0;
        for (const auto& r : c.SectorChanges().Runs()) {
            nb += r.BeforeSize();
            na += r.AfterSize();
        }
        EXPECT_EQ(nb, expect[k].Before) << what;
        EXPECT_EQ(na, expect[k].After) << what;
        // The level has a thousand sectors, so this bound holds only if the untouched ones are
        // left out of the record.
        EXPECT_LT(c.HeldBytes(), 8000u) << what;

        // Taken before the restores, which change the level in place: first back to the old state,
        // then from there forward again.
        const auto after = CopyLevel(h.L);
        c.RestoreBefore(h.L);
        ExpectSameLevel(h.L, *before);
        c.RestoreAfter(h.L);
        ExpectSameLevel(h.L, *after);
    }
}
