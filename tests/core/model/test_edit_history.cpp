/*
 * Checks that undo and redo bring back the level and the selection exactly. A host object owns a
 * level, a selection and a history; edit scopes opened on it report to the host when they end, and
 * the host records them. Random editors run long mixes of actions while a trail keeps a copy of
 * the state at each history position for comparison. Smaller tests use numbered object moves to
 * check captions, jumps, the saved point and the memory limit. Items must be announced to a scope
 * before they are changed, since undo relies on what was recorded.
 */
#include "model/edit_history.h"

#include "base/memory_clipboard.h"
#include "levelio/lvt.h"
#include "model/adjoins.h"
#include "model/clipboard.h"
#include "model/editing.h"
#include "model/level_edit.h"

#include "support/level_builder.h"
#include "support/saved_level.h"
#include "support/temp_dir.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace dw;
using namespace dw::test;

namespace {

// Records every committed scope, as the map window's document does.
struct HistoryHost : TLevelEditHost {
    explicit HistoryHost(std::size_t limit = TEditHistory::DefaultLimit) : History(limit) {}

    TLevel L;
    TSelectionState Sel;
    TEditHistory History;
    std::vector<std::pair<std::string, bool>> Moves; // caption, undo

    TLevel& EditedLevel() override { return L; }
    TSelectionState SelectionState() const override { return Sel; }
    void RestoreSelectionState(const TSelectionState& s) override { Sel = s; }
    // Optional; lets a test look at a change after the history has recorded it.
    std::function<void(const TLevelChange&)> OnCommit;

    void EditCommitted(const TLevelChange& c) override {
        History.Record(c);
        if (OnCommit) OnCommit(c);
    }
    // Nothing to do: a scope that is rolled back makes no step.
    void EditRolledBack(const TLevelChange&) override {}
    void HistoryMoved(const TLevelChange& c, bool undo) override { Moves.emplace_back(c.Caption(), undo); }
};

// The first difference, or empty.
std::string Difference(const TLevel& a, const TLevel& b) {
    // The counts are compared first, so that the loop can index both lists. The last ID is
    // compared as well, so an undo must also give back the IDs the edit used.
    if (a.Sectors.Count() != b.Sectors.Count())
        return "sector count " + std::to_string(a.Sectors.Count()) + " vs " + std::to_string(b.Sectors.Count());
    for (int i = 0; i < a.Sectors.Count(); ++i)
        if (!SameSector(a.Sectors[i], b.Sectors[i])) return "sector " + std::to_string(i);
    if (a.Objects.Count() != b.Objects.Count())
        return "object count " + std::to_string(a.Objects.Count()) + " vs " + std::to_string(b.Objects.Count());
    for (int i = 0; i < a.Objects.Count(); ++i)
        if (!SameObject(a.Objects[i], b.Objects[i])) return "object " + std::to_string(i);
    if (!(TLevelHeader::Of(a) == TLevelHeader::Of(b))) return "header";
    if (a.LastID != b.LastID) return "LastID " + std::to_string(a.LastID) + " vs " + std::to_string(b.LastID);
    return {};
}

std::string SelectionDifference(const TSelectionState& a, const TSelectionState& b) {
    if (a.Mode != b.Mode || a.CurSC != b.CurSC || a.CurWL != b.CurWL || a.CurVX != b.CurVX || a.CurOB != b.CurOB)
        return "current item";
    // Pairs of pointers, so that the four lists are compared without being copied.
    for (auto [x, y] : {std::pair{&a.SC, &b.SC}, {&a.WL, &b.WL}, {&a.VX, &b.VX}, {&a.OB, &b.OB}}) {
        if (!(*x == *y)) return "multiselection";
    }
    return {};
}

// Rows of adjoined squares with some variety in what the files hold, and objects in some of them.
void Generate(TLevel& l, int sectors, std::mt19937& rng) {
    Fresh(l);
    l.SetDefaultShades();
    l.LevelName = "GENERATED";
    const int cols = 40;
    std::uniform_int_distribution<int> pick(0, 9);
    for (int i = 0; i < sectors; ++i) {
        const int col = i % cols, row = i / cols;
        // Floors lie between 0 and 4.5 and ceilings between 8 and 17, so every floor is below its
        // ceiling. The braces fix the order of the draws, which keeps the level the same for a
        // seed.
        const int sc = AddSquare(l, 8.0 * col, 8.0 * row, 8, {pick(rng) * 0.5, 8.0 + pick(rng), 1});
        TSector& s = l.Sectors[sc];
        s.Ambient = static_cast<std::uint8_t>(pick(rng) * 3);
        if (pick(rng) == 0) s.Name = "ROOM" + std::to_string(i);
        if (pick(rng) == 1) s.Walls[1].Mid.Name = "BRICK.PCX";
        // Joins wall 2 of the square to the left with wall 0 of this one. Both sides are written,
        // as an adjoin needs its mirror: sector 41 is joined to 40 here and to sector 1 below.
        if (i % cols > 0) {
            l.Sectors[sc - 1].Walls[2].Adjoin = sc;
            l.Sectors[sc - 1].Walls[2].Mirror = 0;
            s.Walls[0].Adjoin = sc - 1;
            s.Walls[0].Mirror = 2;
        }
        // The same for the square one row earlier: its wall 1 meets wall 3 of this one.
        if (i >= cols) {
            l.Sectors[sc - cols].Walls[1].Adjoin = sc;
            l.Sectors[sc - cols].Walls[1].Mirror = 3;
            s.Walls[3].Adjoin = sc - cols;
            s.Walls[3].Mirror = 1;
        }
    }
    // Every fifth sector gets an object at the centre of its square.
    for (int i = 0; i < sectors; i += 5) {
        const int col = i % cols, row = i / cols;
        AddObject(l, 8.0 * col + 4, 0, 8.0 * row + 4, {i, pick(rng) < 5 ? "CHEST" : "BARREL"});
    }
}

// The sectors whose corners a move of sc may carry: sc and those adjoined to it, twice over.
std::set<int> Around(const TLevel& l, int sc) {
    std::set<int> out{sc};
    // Each hop goes over a copy of the set, so sectors found in it are not followed until the next
    // one. In a single row 0, 1, 2, 3, starting at 0 gives 0, 1 and 2.
    for (int hop = 0; hop < 2; ++hop)
        for (int s : std::set<int>(out))
            for (const TWall& w : l.Sectors[s].Walls)
                for (int a : {w.Adjoin, w.DAdjoin})
                    if (l.IsSectorIndexValid(a)) out.insert(a);
    return out;
}

// One random action on the host; returns what it did, for the failure message.
class RandomEditor {
public:
    // The seed alone decides the actions for a given level, so the seed in a failure message is
    // enough to repeat a run.
    RandomEditor(HistoryHost& h, TMessageLog& log, std::uint32_t seed) : H(h), Log(log), Rng(seed) {}

    std::string Act() {
        const int n = static_cast<int>(Ops().size());
        const auto& [name, op] = Ops()[static_cast<std::size_t>(Int(0, n - 1))];
        // The name comes first in the text because RunSequence recognises an undo or a redo by how
        // it begins.
        return name + op(*this);
    }

private:
    using Op = std::function<std::string(RandomEditor&)>;

    int Int(int a, int b) { return std::uniform_int_distribution<int>(a, b)(Rng); }
    // Never 0: a scope that changes nothing is no step, and the selection it set would be lost.
    double Step() { return (Int(0, 1) ? 1 : -1) * Int(1, 16) * 0.5; }
    // Needs a sector to choose from: on an empty list the range would run from 0 to -1. The
    // callers test HasSectors first.
    int AnySector() { return Int(0, H.L.Sectors.Count() - 1); }
    int AnyObject() { return Int(0, H.L.Objects.Count() - 1); }
    bool HasSectors() const { return H.L.Sectors.Count() > 0; }
    bool HasObjects() const { return H.L.Objects.Count() > 0; }
    // A sector with at least the given number of walls, or -1.
    int SectorWithWalls(int walls) {
        // Draws once and gives up if that sector is too small, so a result of -1 doesn't mean that
        // no sector would do. Vertices are counted too, because deleting a wall can leave the two
        // numbers different.
        if (!HasSectors()) return -1;
        const int sc = AnySector();
        return H.L.Sectors[sc].Walls.Count() >= walls && H.L.Sectors[sc].Vertices.Count() >= walls ? sc : -1;
    }
    static std::string At(int a, int b = -1) {
        return " " + std::to_string(a) + (b >= 0 ? "/" + std::to_string(b) : std::string());
    }

    static const std::vector<std::pair<std::string, Op>>& Ops() {
        // Built once and shared by all editors, which is why each entry takes the editor as an
        // argument. Adding or reordering entries changes what every seed does.
        static const std::vector<std::pair<std::string, Op>> ops = {
            {"move sector", [](RandomEditor& e) { return e.MoveSector(); }},
            {"move vertex", [](RandomEditor& e) { return e.MoveVertex(); }},
            {"move object", [](RandomEditor& e) { return e.MoveObject(); }},
            {"rotate sectors", [](RandomEditor& e) { return e.RotateSome(); }},
            {"delete sector", [](RandomEditor& e) { return e.DeleteSectorOp(); }},
            {"delete wall", [](RandomEditor& e) { return e.DeleteWallOp(); }},
            {"delete vertex", [](RandomEditor& e) { return e.DeleteVertexOp(); }},
            {"delete object", [](RandomEditor& e) { return e.DeleteObjectOp(); }},
            {"split wall", [](RandomEditor& e) { return e.Split(); }},
            {"extrude wall", [](RandomEditor& e) { return e.Extrude(); }},
            {"adjoin", [](RandomEditor& e) { return e.Adjoin(); }},
            {"unadjoin", [](RandomEditor& e) { return e.Unadjoin(); }},
            {"paste sectors", [](RandomEditor& e) { return e.PasteSectorsOp(); }},
            {"paste objects", [](RandomEditor& e) { return e.PasteObjectsOp(); }},
            {"change field", [](RandomEditor& e) { return e.ChangeField(); }},
            {"change header", [](RandomEditor& e) { return e.ChangeHeader(); }},
            {"delete sectors", [](RandomEditor& e) { return e.DeleteSeveral(); }},
            {"delete sectors at once", [](RandomEditor& e) { return e.DeleteAtOnce(); }},
            {"change, delete at once, change again", [](RandomEditor& e) { return e.ChangeAroundDelete(); }},
            {"delete at once, then fail or cancel", [](RandomEditor& e) { return e.DeleteAtOnceUndone(); }},
            {"rename then split or delete", [](RandomEditor& e) { return e.RenameThenSplit(); }},
            {"move then delete objects", [](RandomEditor& e) { return e.MoveThenDeleteObjects(); }},
            {"nested edits", [](RandomEditor& e) { return e.Nested(); }},
            {"cancelled edit", [](RandomEditor& e) { return e.Cancelled(); }},
            {"failed edit", [](RandomEditor& e) { return e.Failed(); }},
            {"undo", [](RandomEditor& e) { return e.H.History.Undo(e.H) ? std::string() : std::string(" (none)"); }},
            {"redo", [](RandomEditor& e) { return e.H.History.Redo(e.H) ? std::string() : std::string(" (none)"); }},
        };
        return ops;
    }

    std::string MoveSector() {
        if (!HasSectors()) return " (none)";
        const int sc = AnySector();
        TLevelEdit edit(H, "Move sector");
        // Moving a sector may carry corners of its neighbours along, so these are recorded before
        // anything moves.
        for (int s : Around(H.L, sc)) edit.Sector(s);
        TranslateSector(H.L, sc, Step(), Step());
        H.Sel.CurSC = sc;
        return At(sc);
    }
    std::string MoveVertex() {
        const int sc = SectorWithWalls(1);
        if (sc < 0) return " (none)";
        const int vx = Int(0, H.L.Sectors[sc].Vertices.Count() - 1);
        TLevelEdit edit(H, "Move vertex");
        edit.Sector(sc);
        TranslateVertex(H.L, sc, vx, Step(), Step());
        // The selection changes inside the scope, so the step must bring it back together with the
        // level.
        H.Sel.Mode = TMapMode::Vertex;
        H.Sel.CurSC = sc;
        H.Sel.CurVX = vx;
        return At(sc, vx);
    }
    std::string MoveObject() {
        if (!HasObjects()) return " (none)";
        const int ob = AnyObject();
        TLevelEdit edit(H, "Move object");
        edit.Object(ob);
        TranslateObject(H.L, ob, Step(), Step());
        H.Sel.Mode = TMapMode::Object;
        H.Sel.CurOB = ob;
        return At(ob);
    }
    std::string RotateSome() {
        if (!HasSectors()) return " (none)";
        TMultiSelection sel;
        for (int k = Int(1, 4); k > 0; --k) sel.AddSector(AnySector());
        TLevelEdit edit(H, "Rotate sectors");
        edit.AllSectors();
        // 45 to 315 degrees, never a full turn.
        RotateSectors(H.L, sel, 10, 10, Int(1, 7) * 45);
        H.Sel.SC = sel;
        return " " + std::to_string(sel.Count());
    }
    std::string DeleteSectorOp() {
        if (!HasSectors()) return " (none)";
        const int sc = AnySector();
        TLevelEdit edit(H, "Delete sector");
        // Deleting one sector can renumber references in any other and in objects, so both lists
        // are recorded whole.
        edit.AllSectors();
        edit.AllObjects();
        DeleteSector(H.L, sc);
        // The old indices may name other sectors now, or none.
        H.Sel.CurSC = 0;
        H.Sel.SC.Clear();
        return At(sc);
    }
    // An item of a random sector with at least `minimum` walls and vertices, changed under a scope
    // that takes both whole lists: these operations renumber references anywhere.
    std::string OnSectorItem(int minimum, bool vertex, const char* caption, const std::function<void(int, int)>& f) {
        // The sector is chosen before the scope opens, so a draw that finds none leaves no trace.
        const int sc = SectorWithWalls(minimum);
        if (sc < 0) return " (none)";
        const TSector& s = H.L.Sectors[sc];
        const int k = Int(0, (vertex ? s.Vertices.Count() : s.Walls.Count()) - 1);
        TLevelEdit edit(H, caption);
        edit.AllSectors();
        edit.AllObjects();
        f(sc, k);
        return At(sc, k);
    }
    std::string DeleteWallOp() {
        // At least four walls, so three or more are left.
        return OnSectorItem(4, false, "Delete wall", [this](int sc, int wl) { DeleteWall(H.L, sc, wl); });
    }
    std::string DeleteVertexOp() {
        return OnSectorItem(3, true, "Delete vertex", [this](int sc, int vx) { DeleteVertex(H.L, sc, vx); });
    }
    std::string DeleteObjectOp() {
        if (!HasObjects()) return " (none)";
        const int ob = AnyObject();
        TLevelEdit edit(H, "Delete object");
        edit.AllObjects();
        DeleteObject(H.L, ob);
        H.Sel.CurOB = 0;
        return At(ob);
    }
    std::string Split() {
        // The wall index returned by the split becomes the current one, giving redo a selection to
        // restore that exists only after the edit.
        return OnSectorItem(3, false, "Split wall", [this](int sc, int wl) { H.Sel.CurWL = SplitWall(H.L, sc, wl); });
    }
    std::string Extrude() {
        const double depth = 0.5 * Int(1, 4);
        return OnSectorItem(3, false, "Extrude wall",
                            [&](int sc, int wl) { H.Sel.CurSC = ExtrudeWall(H.L, sc, wl, depth); });
    }
    std::string Adjoin() {
        // Where no partner is found the level stays the same and no step is made; RunSequence then
        // compares with the position it already knows.
        return OnSectorItem(1, false, "Adjoin", [this](int sc, int wl) { MakeAdjoin(Log, H.L, sc, wl); });
    }
    std::string Unadjoin() {
        const int sc = SectorWithWalls(1);
        if (sc < 0) return " (none)";
        const int wl = Int(0, H.L.Sectors[sc].Walls.Count() - 1);
        TLevelEdit edit(H, "Unadjoin");
        for (int s : Around(H.L, sc)) edit.Sector(s);
        UnAdjoin(Log, H.L, sc, wl);
        return At(sc, wl);
    }
    std::string PasteSectorsOp() {
        if (!HasSectors()) return " (none)";
        TMultiSelection sel;
        for (int k = Int(0, 3); k > 0; --k) sel.AddSector(AnySector());
        // Copying doesn't change the level, so it happens before the scope opens.
        CopySectorsToClipboard(Clip, H.L, AnySector(), sel);
        TLevelEdit edit(H, "Paste sectors");
        edit.AllSectors();
        H.Sel.CurSC = PasteSectors(Log, Clip, H.L, 400 + Step(), 300 + Step());
        return " " + std::to_string(sel.Count() + 1);
    }
    std::string PasteObjectsOp() {
        if (!HasObjects()) return " (none)";
        TMultiSelection sel;
        for (int k = Int(0, 3); k > 0; --k) sel.AddObject(AnyObject());
        CopyObjectsToClipboard(Clip, H.L, AnyObject(), sel);
        TLevelEdit edit(H, "Paste objects");
        edit.AllObjects();
        H.Sel.CurOB = PasteObjects(Clip, H.L, Step(), Step());
        return " " + std::to_string(sel.Count() + 1);
    }
    std::string ChangeField() {
        if (!HasSectors() || !HasObjects()) return " (none)";
        const int sc = AnySector(), ob = AnyObject();
        TLevelEdit edit(H, "Change field");
        // Each case records its item just before writing to it. A case may also draw the value
        // already there, and then the scope ends without a step.
        switch (Int(0, 4)) {
        case 0:
            edit.Sector(sc);
            H.L.Sectors[sc].Name = "NAMED" + std::to_string(Int(0, 99));
            return " sector name" + At(sc);
        case 1:
            edit.Sector(sc);
            H.L.Sectors[sc].FloorY += Step();
            return " floor" + At(sc);
        case 2:
            if (H.L.Sectors[sc].Walls.Count() == 0) return " (none)";
            edit.Sector(sc);
            H.L.Sectors[sc].Walls[0].Top.Name = "WOOD.PCX";
            return " wall texture" + At(sc, 0);
        case 3:
            edit.Object(ob);
            H.L.Objects[ob].Yaw = Int(0, 359);
            return " yaw" + At(ob);
        default:
            edit.Object(ob);
            H.L.Objects[ob].Name = "LAMP";
            return " object name" + At(ob);
        }
    }
    std::string ChangeHeader() {
        TLevelEdit edit(H, "Change header");
        edit.Header();
        if (Int(0, 1) == 0) {
            H.L.Music = "TUNE" + std::to_string(Int(0, 9));
            return " music";
        }
        // Adding to a list owned by the header tests that the header's lists are restored, not
        // just its plain fields.
        H.L.Shades.Add(std::make_unique<TShade>());
        return " shade";
    }
    // What a command made of others does: one step for all of it.
    std::string Nested() {
        if (!HasObjects()) return " (none)";
        // The calls below open scopes of their own inside this one.
        TLevelEdit edit(H, "Paste and move");
        std::string what = MoveObject() + ";" + ChangeField() + ";" + ChangeHeader();
        return what;
    }
    std::string DeleteSeveral() {
        // Descending order, so that deleting one sector leaves the indices of those still to go
        // valid; the set also drops repeated draws.
        std::set<int, std::greater<>> doomed;
        for (int k = Int(2, 5); k > 0 && H.L.Sectors.Count() > k; --k) doomed.insert(AnySector());
        TLevelEdit edit(H, "Delete sectors");
        edit.AllSectors();
        edit.AllObjects();
        std::string what;
        for (int sc : doomed) {
            DeleteSector(H.L, sc);
            what += At(sc);
        }
        return what;
    }
    // Distinct sectors, ascending: a few, or now and then up to half the level.
    std::vector<int> SomeSectors() {
        const int most = Int(0, 3) == 0 ? std::max(1, H.L.Sectors.Count() / 2) : 6;
        std::set<int> s;
        // The set sorts the draws and drops repeats, so fewer sectors than drawn may come out.
        for (int k = Int(1, most); k > 0; --k) s.insert(AnySector());
        return {s.begin(), s.end()};
    }
    static std::string Listed(const std::vector<int>& v) {
        return " " + std::to_string(v.size()) + (v.empty() ? std::string() : " from" + At(v.front()));
    }
    std::string DeleteAtOnce() {
        if (!HasSectors()) return " (none)";
        const std::vector<int> doomed = SomeSectors();
        TLevelEdit edit(H, "Delete sectors at once");
        // The scope does the deletion itself, so the lists need not be recorded beforehand as in
        // DeleteSectorOp.
        edit.DeleteSectors(doomed);
        H.Sel.CurSC = 0;
        H.Sel.SC.Clear();
        return Listed(doomed);
    }
    // Items recorded before the deletion and changed after it, under their new indices.
    std::string ChangeAroundDelete() {
        if (H.L.Sectors.Count() < 3 || !HasObjects()) return " (none)";
        const int keep = AnySector(), ob = AnyObject();
        TLevelEdit edit(H, "Change around a deletion");
        edit.Sector(keep);
        edit.Object(ob);
        H.L.Sectors[keep].FloorY += Step();
        H.L.Objects[ob].Yaw = Int(0, 359);
        std::vector<int> doomed = SomeSectors();
        // The sector changed before the deletion must survive it, as it is changed again below.
        std::erase(doomed, keep);
        // Then both whole lists too, for a deletion one by one after it.
        const bool whole = Int(0, 2) == 0;
        if (whole) {
            edit.AllSectors();
            edit.AllObjects();
        }
        {
            // Deletes in a nested scope, so the outer one has to follow its recorded items to
            // their new indices.
            TLevelEdit inner(H, "Inner");
            inner.DeleteSectors(doomed);
        }
        // Each deleted sector before it moves the kept one down by one: 7 with 2, 5 and 9 deleted
        // becomes 5.
        const int now =
            keep - static_cast<int>(std::count_if(doomed.begin(), doomed.end(), [&](int d) { return d < keep; }));
        // Not announced again: the scope recorded this sector under its old index and must still
        // know it under the new one.
        H.L.Sectors[now].Name = "KEPT" + std::to_string(Int(0, 99));
        H.L.Objects[ob].X += Step();
        // Allowed only when both whole lists were recorded, since this call goes past the scope.
        if (whole && H.L.Sectors.Count() > 1) DeleteSector(H.L, AnySector());
        // Or a second deletion at once in the same step.
        std::vector<int> more;
        if (!whole && HasSectors() && Int(0, 1) == 0) {
            more = SomeSectors();
            edit.DeleteSectors(more);
        }
        return At(keep) + (whole ? " whole" : "") + Listed(doomed) + (more.empty() ? "" : ", then" + Listed(more));
    }
    std::string DeleteAtOnceUndone() {
        if (!HasSectors()) return " (none)";
        const auto before = CopyLevel(H.L);
        const std::vector<int> doomed = SomeSectors();
        const bool cancel = Int(0, 1) == 0;
        try {
            TLevelEdit edit(H, "Undone");
            edit.DeleteSectors(doomed);
            if (HasObjects()) {
                // Recorded after the deletion, so undoing has to put back an object copied when
                // the sectors were already gone.
                edit.Object(0);
                H.L.Objects[0].Z += Step();
            }
            // Leaving by an exception must restore the level just as Cancel does. The scope ends
            // before the handler runs, so the comparison below sees the restored level.
            if (!cancel) throw std::runtime_error("stopped");
            edit.Cancel();
        } catch (const std::runtime_error&) {}
        const std::string d = Difference(H.L, *before);
        // RunSequence searches the action's text for this phrase and fails on it.
        return (cancel ? " cancelled" : " failed") + Listed(doomed) +
               (d.empty() ? std::string() : " LEFT A CHANGE: " + d);
    }
    // Items copied alone before the whole list is taken: their first copies are the ones undo needs.
    std::string RenameThenSplit() {
        if (!HasSectors()) return " (none)";
        const int sc = AnySector();
        TLevelEdit edit(H, "Rename and split");
        // Copies the one sector with its old name. The operations below record the whole list when
        // the name has already changed, so undo must prefer this first copy.
        edit.Sector(sc);
        H.L.Sectors[sc].Name = "SPLIT" + std::to_string(Int(0, 99));
        return At(sc) + (Int(0, 1) ? ", split" + Split() : ", delete sectors" + DeleteSeveral());
    }
    std::string MoveThenDeleteObjects() {
        if (!HasObjects()) return " (none)";
        TLevelEdit edit(H, "Move and delete");
        std::string what = MoveObject() + ", then" + MoveObject() + ", then delete";
        // The inner deletions may draw the object just moved, which must then come back at the
        // place it had before the move.
        for (int k = Int(1, 3); k > 0 && HasObjects(); --k) what += DeleteObjectOp();
        return what;
    }
    std::string Cancelled() {
        if (!HasObjects()) return " (none)";
        const int ob = AnyObject();
        TLevelEdit edit(H, "Cancelled");
        edit.AllObjects();
        DeleteObject(H.L, ob);
        edit.Cancel();
        // The cancelled scope object still exists here, but the move must make a step of its own;
        // otherwise the trail would find a changed level at a known position.
        const std::string then = MoveObject();
        return At(ob) + ", then" + then;
    }
    std::string Failed() {
        // A full copy, because a failed edit makes no step to compare with.
        const auto before = CopyLevel(H.L);
        try {
            TLevelEdit edit(H, "Failed");
            edit.AllSectors();
            edit.AllObjects();
            if (HasSectors()) DeleteSector(H.L, AnySector());
            throw std::runtime_error("stopped");
        } catch (const std::runtime_error&) {}
        const std::string d = Difference(H.L, *before);
        return d.empty() ? std::string() : " LEFT A CHANGE: " + d;
    }

    HistoryHost& H;
    TMessageLog& Log;
    std::mt19937 Rng;
    TMemoryClipboard Clip;
};

// The level and selection at every position of the history, to name the step that went wrong.
struct Trail {
    std::vector<std::unique_ptr<TLevel>> Levels;
    std::vector<TSelectionState> Selections;
    std::vector<std::string> Actions;

    // The index in the three lists of states is the history position. Shrinking to the current
    // position first drops the states of redo steps that a new step has replaced.
    void Take(const HistoryHost& h) {
        const auto n = static_cast<std::size_t>(h.History.Position());
        Levels.resize(n);
        Selections.resize(n);
        Levels.push_back(CopyLevel(h.L));
        Selections.push_back(h.Sel);
    }
    // Returns an empty text when level and selection match what was taken at this position. Only
    // positions at which Take was called can be checked.
    std::string Check(const HistoryHost& h) const {
        const auto p = static_cast<std::size_t>(h.History.Position());
        if (p >= Levels.size()) return "position " + std::to_string(p) + " was never reached";
        std::string d = Difference(h.L, *Levels[p]);
        if (d.empty()) d = SelectionDifference(h.Sel, Selections[p]);
        return d.empty() ? d : d + " differs at position " + std::to_string(p);
    }
    std::string Log(std::uint32_t seed) const {
        std::ostringstream out;
        out << "seed " << seed << ":";
        for (std::size_t k = 0; k < Actions.size(); ++k) out << "\n  " << k << ": " << Actions[k];
        return out.str();
    }
};

// Random edits, undos and redos; after each the level must be the one of its position. Then a
// jump to the start gives the original bytes, a jump back the edited ones.
void RunSequence(const TLevel& original, const std::string& originalBytes, std::uint32_t seed, int actions) {
    TestContext ctx;
    HistoryHost h;
    // Moves from a temporary copy, so the original serves every seed unchanged.
    h.L = std::move(*CopyLevel(original));
    RandomEditor editor(h, ctx.Log, seed);
    Trail trail;
    // Position 0 is the level before any edit.
    trail.Take(h);
    for (int k = 0; k < actions; ++k) {
        const int posBefore = h.History.Position();
        const std::string action = editor.Act();
        trail.Actions.push_back(action);
        // A new step is the last known state; an undo or a redo must land on a known one.
        const bool travelled = action.rfind("undo", 0) == 0 || action.rfind("redo", 0) == 0;
        // A step made after an undo replaces the known states beyond it. If the position didn't
        // move, the action must have changed nothing, and the check below proves it.
        if (!travelled && h.History.Position() != posBefore) trail.Take(h);
        const std::string d = trail.Check(h);
        ASSERT_TRUE(d.empty() && action.find("LEFT A CHANGE") == std::string::npos)
            << "after " << action << ": " << d << "\n"
            << trail.Log(seed);
    }
    const int edited = h.History.Position();
    const std::string editedBytes = Saved(h.L);
    // Position 0 is the original level only as long as no step was dropped for memory, so the
    // sequences must fit in the default limit.
    h.History.JumpTo(h, 0);
    ASSERT_EQ(trail.Check(h), "") << trail.Log(seed);
    // Compares with ASSERT_TRUE rather than ASSERT_EQ, so a failure prints the list of actions and
    // not two whole files.
    ASSERT_TRUE(Saved(h.L) == originalBytes) << "undoing every step changed the saved bytes\n" << trail.Log(seed);
    h.History.JumpTo(h, edited);
    ASSERT_EQ(trail.Check(h), "") << trail.Log(seed);
    ASSERT_TRUE(Saved(h.L) == editedBytes) << "redoing every step changed the saved bytes\n" << trail.Log(seed);
}

} // namespace

TEST(EditHistory, RandomEditsUndoAndRedoToTheSameBytesOnAGeneratedLevel) {
    std::mt19937 rng(20261225);
    TLevel original;
    Generate(original, 1000, rng);
    const std::string bytes = Saved(original);
    // Saving this level takes a while: fewer, longer sequences.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        RunSequence(original, bytes, seed, 25);
        // A fatal check in RunSequence returns from that function alone, so the loop has to stop
        // itself.
        if (HasFatalFailure()) return;
    }
}

TEST(EditHistory, RandomEditsUndoAndRedoToTheSameBytesOnTheSample) {
    TestContext ctx;
    TLevel original;
    LoadLVT(ctx, original, DW_FIXTURES_DIR "/../../samples/sample.lvt");
    // Without sectors most actions would do nothing and the test would pass without testing.
    ASSERT_GT(original.Sectors.Count(), 0);
    const std::string bytes = Saved(original);
    // Other seeds than for the generated level, so the two tests don't repeat the same draws.
    for (std::uint32_t seed = 1001; seed <= 1200; ++seed) {
        RunSequence(original, bytes, seed, 20);
        if (HasFatalFailure()) return;
    }
}

namespace {

// A small level and steps that each move one of its objects: step k sets object k % 2 to x = k + 1.
struct SmallHistory {
    explicit SmallHistory(std::size_t limit = TEditHistory::DefaultLimit) : H(limit) {
        Fresh(H.L);
        AddSquare(H.L, 0, 0);
        AddObject(H.L, 0, 0, 0, {0, "CHEST"});
        AddObject(H.L, 0, 0, 0, {0, "BARREL"});
        // Takes the state at position 0, before any step.
        Known.Take(H);
    }
    void Steps(int n) {
        for (int k = 0; k < n; ++k) {
            // The number goes on rising after an undo, so captions don't repeat and each step sets
            // a new value of x.
            const int step = Made++;
            TLevelEdit edit(H, "Move object " + std::to_string(step));
            edit.Object(step % 2);
            H.L.Objects[step % 2].X = step + 1;
            H.Sel.CurOB = step % 2;
            H.Sel.OB.Clear();
            H.Sel.OB.AddObject(step % 2);
        }
        // Takes the state after the last step only. Positions passed within one call have no level
        // to check against, so a test that wants Known at each position calls Steps(1) repeatedly.
        Known.Take(H);
    }

    HistoryHost H;
    Trail Known;
    int Made = 0;
};

} // namespace

// Selections of a large level, with indices past 9,999 and negative ones, come back as they were.
TEST(EditHistory, UndoAndRedoRestoreSelectionsAtAnyIndex) {
    SmallHistory s;
    TSelectionState& sel = s.H.Sel;
    // Multiples of 7 up to 59997, which is 7 * 8571 and so has index 8571.
    for (int sc = 0; sc < 60000; sc += 7) sel.SC.AddSector(sc);
    sel.WL.AddWall(1000, 12345);
    sel.WL.AddWall(1200, 3);
    sel.VX.AddVertex(-2, 10001);
    const TSelectionState before = sel;
    {
        TLevelEdit edit(s.H, "Move object");
        edit.Object(0);
        // Any real change will do: without one the scope makes no step and the selection is not
        // recorded.
        s.H.L.Objects[0].X = 5;
        // Removing the first item shifts the others, so a restored list must also get its lookup
        // right.
        sel.SC.Delete(0);
        sel.SC.AddSector(99999);
        sel.WL.Clear();
        sel.WL.AddWall(10001, 2345); // its text key is the same as the first wall's above
    }
    const TSelectionState after = sel;
    // Guards against a comparison that would call any two selections equal.
    ASSERT_NE(SelectionDifference(before, after), "");
    s.H.History.Undo(s.H);
    EXPECT_EQ(SelectionDifference(sel, before), "");
    EXPECT_EQ(sel.SC.FindSector(59997), 8571);
    EXPECT_EQ(sel.WL.FindWall(1000, 12345), 0);
    // Both walls join to the text 100012345, so a lookup by that text would find the wrong one
    // here.
    EXPECT_EQ(sel.WL.FindWall(10001, 2345), -1);
    s.H.History.Redo(s.H);
    EXPECT_EQ(SelectionDifference(sel, after), "");
    EXPECT_EQ(sel.SC.FindSector(99999), sel.SC.Count() - 1);
    EXPECT_EQ(sel.WL.FindWall(1000, 12345), -1);
    EXPECT_EQ(sel.WL.FindWall(10001, 2345), 0);
}

TEST(EditHistory, UndoRedoAndTheirCaptions) {
    SmallHistory s;
    TEditHistory& h = s.H.History;
    EXPECT_FALSE(h.CanUndo());
    EXPECT_FALSE(h.Undo(s.H));
    EXPECT_EQ(h.UndoCaption(), "");
    s.Steps(1);
    s.Steps(1);
    EXPECT_EQ(h.Captions(), (std::vector<std::string>{"Move object 0", "Move object 1"}));
    EXPECT_EQ(h.UndoCaption(), "Move object 1");
    EXPECT_EQ(h.RedoCaption(), "");

    ASSERT_TRUE(h.Undo(s.H));
    EXPECT_EQ(s.Known.Check(s.H), "");
    // The second step began with object 0 selected, left so by the first, and undo returns to
    // that.
    EXPECT_EQ(s.H.Sel.CurOB, 0);
    EXPECT_EQ(h.UndoCaption(), "Move object 0");
    EXPECT_EQ(h.RedoCaption(), "Move object 1");
    ASSERT_TRUE(h.Redo(s.H));
    EXPECT_EQ(s.Known.Check(s.H), "");
    EXPECT_FALSE(h.Redo(s.H));
    EXPECT_EQ(s.H.Moves,
              (std::vector<std::pair<std::string, bool>>{{"Move object 1", true}, {"Move object 1", false}}));

    // Undo would pull the level from under an open scope.
    TLevelEdit open(s.H, "Drag");
    // Both calls must refuse and leave the position at 2, since the scope still works on the
    // level.
    EXPECT_FALSE(h.Undo(s.H));
    EXPECT_FALSE(h.JumpTo(s.H, 0));
    EXPECT_EQ(h.Position(), 2);
}

TEST(EditHistory, NewStepAfterUndoDropsTheRedoSteps) {
    SmallHistory s;
    TEditHistory& h = s.H.History;
    s.Steps(4);
    const std::size_t held = h.HeldBytes();
    h.Undo(s.H);
    h.Undo(s.H);
    // Two of four steps are undone, and the new one, number 4, takes the place of 2 and 3.
    s.Steps(1);
    EXPECT_EQ(h.Captions(), (std::vector<std::string>{"Move object 0", "Move object 1", "Move object 4"}));
    EXPECT_EQ(h.Position(), 3);
    EXPECT_FALSE(h.CanRedo());
    EXPECT_LT(h.HeldBytes(), held);
    h.JumpTo(s.H, 0);
    EXPECT_EQ(s.H.L.Objects[0].X, 0);
    EXPECT_EQ(s.H.L.Objects[1].X, 0);
    h.JumpTo(s.H, 3);
    // Step 4 set object 0 to 5; object 1 still has the 2 of step 1, as step 3 was dropped.
    EXPECT_EQ(s.H.L.Objects[0].X, 5);
    EXPECT_EQ(s.H.L.Objects[1].X, 2);
}

TEST(EditHistory, JumpGoesThroughEveryStepBetween) {
    SmallHistory s;
    TEditHistory& h = s.H.History;
    s.Steps(4);
    std::vector<std::unique_ptr<TLevel>> levels;
    for (int p = 4; p >= 0; --p) {
        h.JumpTo(s.H, p);
        // Inserting at the front while going down from 4 puts each level at the index of its
        // position. The loop ends at position 0.
        levels.insert(levels.begin(), CopyLevel(s.H.L));
    }
    s.H.Moves.clear();
    ASSERT_TRUE(h.JumpTo(s.H, 1));
    // From 0 to 1 is a single redo.
    EXPECT_EQ(s.H.Moves, (std::vector<std::pair<std::string, bool>>{{"Move object 0", false}}));
    s.H.Moves.clear();
    ASSERT_TRUE(h.JumpTo(s.H, 4));
    EXPECT_EQ(s.H.Moves.size(), 3u);
    EXPECT_EQ(s.H.Moves.back(), (std::pair<std::string, bool>{"Move object 3", false}));
    EXPECT_EQ(Difference(s.H.L, *levels[4]), "");
    s.H.Moves.clear();
    ASSERT_TRUE(h.JumpTo(s.H, 1));
    EXPECT_EQ(s.H.Moves, (std::vector<std::pair<std::string, bool>>{
                             {"Move object 3", true}, {"Move object 2", true}, {"Move object 1", true}}));
    EXPECT_EQ(Difference(s.H.L, *levels[1]), "");
    EXPECT_EQ(s.H.Sel.CurOB, 0);
    // Past either end: the end itself; already there: nothing.
    EXPECT_TRUE(h.JumpTo(s.H, 99));
    EXPECT_EQ(h.Position(), 4);
    // False means that nothing moved, not that the position was wrong.
    EXPECT_FALSE(h.JumpTo(s.H, 4));
    EXPECT_TRUE(h.JumpTo(s.H, -3));
    EXPECT_EQ(Difference(s.H.L, *levels[0]), "");
}

TEST(EditHistory, SavedPoint) {
    struct Case {
        const char* What;
        std::function<void(SmallHistory&)> Then;
        bool AtSaved;
    };
    // Each case starts with 3 steps, the level saved after the second.
    const std::vector<Case> cases = {
        {"after the save", [](SmallHistory&) {}, false},
        {"undone to the save", [](SmallHistory& s) { s.H.History.Undo(s.H); }, true},
        {"undone past the save", [](SmallHistory& s) { s.H.History.JumpTo(s.H, 1); }, false},
        {"undone past it and redone to it",
         [](SmallHistory& s) {
             s.H.History.JumpTo(s.H, 0);
             s.H.History.JumpTo(s.H, 2);
         },
         true},
        {"new step from the save",
         [](SmallHistory& s) {
             s.H.History.Undo(s.H);
             // The saved level is still one undo away, but the current one differs from it.
             s.Steps(1);
         },
         false},
        // The new step ends at the position the save had, on another level.
        {"new step before the save",
         [](SmallHistory& s) {
             s.H.History.JumpTo(s.H, 1);
             s.Steps(1);
         },
         false},
        {"redo steps dropped after the save",
         [](SmallHistory& s) {
             s.H.History.Undo(s.H);
             s.Steps(1);
             // Steps 1 and 2 were never dropped, so position 2 is still the saved level.
             s.H.History.Undo(s.H);
         },
         true},
        {"saved again", [](SmallHistory& s) { s.H.History.MarkSaved(); }, true},
        {"cleared", [](SmallHistory& s) { s.H.History.Clear(); }, true},
    };
    for (const Case& c : cases) {
        SmallHistory s;
        s.Steps(2);
        s.H.History.MarkSaved();
        // Confirms the starting point, so that a wrong result below comes from the case itself.
        EXPECT_TRUE(s.H.History.AtSavedPoint()) << c.What;
        s.Steps(1);
        c.Then(s);
        EXPECT_EQ(s.H.History.AtSavedPoint(), c.AtSaved) << c.What;
    }
}

TEST(EditHistory, MemoryLimitDropsTheOldestSteps) {
    // The size of a step after the first (which starts with nothing selected).
    SmallHistory probe;
    probe.Steps(1);
    const std::size_t first = probe.H.History.HeldBytes();
    probe.Steps(1);
    // The second step holds a selection on both sides, unlike the first, so it gives the size of
    // an ordinary step.
    const std::size_t step = probe.H.History.HeldBytes() - first;
    ASSERT_GT(step, 0u);

    SmallHistory s(3 * step);
    s.H.History.MarkSaved();
    // The first step is smaller, so three fit into a limit of three ordinary ones.
    s.Steps(3);
    EXPECT_EQ(s.H.History.DroppedSteps(), 0);
    s.Steps(1);
    // The level after step 3. Three more steps push out everything up to that one, leaving 4, 5
    // and 6, so this is what undoing them all must give.
    const auto beforeKept = CopyLevel(s.H.L);
    s.Steps(3);
    TEditHistory& h = s.H.History;
    EXPECT_EQ(h.Count(), 3);
    EXPECT_EQ(h.Position(), 3);
    // Seven steps were made and three are kept.
    EXPECT_EQ(h.DroppedSteps(), 4);
    EXPECT_LE(h.HeldBytes(), h.LimitBytes());
    EXPECT_EQ(h.Captions().front(), "Move object 4");
    // The oldest step kept is undone to the level after the last one dropped.
    h.JumpTo(s.H, 0);
    EXPECT_EQ(Difference(s.H.L, *beforeKept), "");
    // The saved level went with the dropped steps.
    for (int p = 0; p <= 3; ++p) {
        h.JumpTo(s.H, p);
        EXPECT_FALSE(h.AtSavedPoint()) << p;
    }
    h.Clear();
    EXPECT_EQ(h.DroppedSteps(), 0);
    EXPECT_EQ(h.HeldBytes(), 0u);

    // A lower bound set later drops done steps at once; steps still to redo wait for the next step.
    SmallHistory later;
    later.Steps(4);
    later.H.History.Undo(later.H);
    later.H.History.SetLimitBytes(2 * step);
    // Three steps were done and one undone. The two oldest go, which leaves one done and one to
    // redo.
    EXPECT_EQ(later.H.History.Position(), 1);
    EXPECT_EQ(later.H.History.Count(), 2);
    EXPECT_TRUE(later.H.History.CanRedo());
    later.H.History.SetLimitBytes(0);
    // Even a limit of 0 leaves the redo step alone here, but no done step remains.
    EXPECT_EQ(later.H.History.Position(), 0);
    EXPECT_FALSE(later.H.History.CanUndo());

    // A step larger than the whole limit is not kept.
    SmallHistory tiny(first - 1);
    tiny.Steps(1);
    // The edit itself stands; it just can't be undone, so the level no longer counts as saved.
    EXPECT_EQ(tiny.H.History.Count(), 0);
    EXPECT_EQ(tiny.H.History.DroppedSteps(), 1);
    EXPECT_FALSE(tiny.H.History.AtSavedPoint());

    // A large selection is held twice by its step, and counted.
    SmallHistory selected;
    for (int sc = 0; sc < 1000; ++sc) selected.H.Sel.SC.AddSector(sc);
    TLevelChange change;
    selected.H.OnCommit = [&](const TLevelChange& c) { change = c; };
    // The step touches the object selection only, so the 1000 sectors are selected both before and
    // after it: 2000 indices in all.
    selected.Steps(1);
    EXPECT_GE(selected.H.History.HeldBytes(), change.HeldBytes() + 2000 * sizeof(int));
}
