// The commands that change the selection, the mode or the level: going to elements, deleting,
// duplicating, splitting, extruding, adjoining, polygons, and placing and layering objects.
#include "mapper/map_window.h"

#include "base/format.h"
#include "base/progress.h"
#include "base/prompts.h"
#include "base/settings.h"
#include "base/values.h"
#include "model/adjoins.h"
#include "model/clipboard.h"
#include "model/editing.h"
#include "model/geometry.h"

#include <algorithm>
#include <string>
#include <vector>

namespace dw {

namespace {

// The confirmation switches the commands ask.
enum : int {
    // The numbers go to ConfirmationOn as they stand, so they cannot be renumbered here alone.
    cfMultipleDelete = 1,
    cfMultipleInsert = 3,
    cfSectorDelete = 4,
    cfWallDelete = 5,
    cfVertexDelete = 6,
    cfObjectDelete = 7,
    cfWallSplit = 8,
    cfWallExtrude = 9,
};

// The side of a square of 16 around a point is its radius times sqrt(2).
constexpr double SquareRadius = 11.313708498984761;

// Only Yes counts as consent; whatever else the box returns makes the calling command stop.
bool Confirmed(const std::string& text, const std::string& caption, MsgIcon icon = MsgIcon::Question) {
    return MsgBox(text, caption, MsgButtons::YesNo, icon) == MsgResult::Yes;
}

// Only shows the message; the caller has to return by itself afterwards.
void Refuse(const std::string& text, const std::string& caption) {
    MsgBox(text, caption, MsgButtons::OK, MsgIcon::Warning);
}

// A plain message box, captioned with the program's name.
void Tell(const std::string& text) { MsgBox(text, "Dustwork", MsgButtons::OK, MsgIcon::None); }

// The keys sorted ascending (by sector, then item), each once, so that deleting from the last
// entry to the first never shifts an index still to be deleted.
TMultiSelection Sorted(const TMultiSelection& m) {
    // The keys are compared as text, so the order by index rests on keys whose text order follows
    // their numbers. Working on a copy leaves the window's own list as the user made it.
    std::vector<std::string> keys;
    keys.reserve(static_cast<std::size_t>(m.Count()));
    for (int i = 0; i < m.Count(); ++i) keys.push_back(m.Strings(i));
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    TMultiSelection r;
    for (const std::string& k : keys) r.Add(k);
    return r;
}

// The wait cursor for the length of a command, also when it fails.
class TWaitCursor {
public:
    // A null port is accepted and makes the whole object do nothing.
    explicit TWaitCursor(TMapShellPort* p) : FPort(p) {
        if (FPort) FPort->SetWaitCursor(true);
    }
    ~TWaitCursor() {
        if (FPort) FPort->SetWaitCursor(false);
    }
    // A copy would put the cursor back a second time, and too early, when the first of the two is
    // destroyed.
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;

private:
    // Not owned; it has to outlive the command, and may be null.
    TMapShellPort* FPort;
};

// A wall reference noted before a split, kept pointing at the same wall while walls of its
// sector are split before it.
void FollowSplit(int sc, int& wl, int splitSc, int splitWl) {
    // The first half keeps the index of the split wall and the walls behind it move up by one:
    // after wall 3 is split, a noted 5 becomes 6, while 3 and 2 stay. References into other
    // sectors are left alone.
    if (sc == splitSc && wl > splitWl) ++wl;
}

} // namespace

// ---- Going to elements ----

void TMapWindow::GoToSector(int sc) {
    // The mode is set before the selection, and centring comes last so that it works from the new
    // selection.
    SetSectorMode();
    SelectSector(sc);
    CenterOnSelection();
}

void TMapWindow::GoToWall(int sc, int wl) {
    SetWallMode();
    SelectWall(sc, wl);
    CenterOnSelection();
}

void TMapWindow::GoToObject(int ob) {
    SetObjectMode();
    SelectObject(ob);
    CenterOnSelection();
}

// Steps by one within the current mode. The index is passed on unchecked, so from the last of 10
// sectors SelectSector is given 10, and the Select methods decide what becomes of it.
void TMapWindow::SelectNext() {
    switch (MapMode) {
    case MM_SC: SelectSector(CurSC + 1); break;
    case MM_WL: SelectWall(CurSC, CurWL + 1); break;
    case MM_VX: SelectVertex(CurSC, CurVX + 1); break;
    case MM_OB: SelectObject(CurOB + 1); break;
    }
}

// The counterpart of SelectNext; from index 0 the Select methods are given -1.
void TMapWindow::SelectPrevious() {
    switch (MapMode) {
    case MM_SC: SelectSector(CurSC - 1); break;
    case MM_WL: SelectWall(CurSC, CurWL - 1); break;
    case MM_VX: SelectVertex(CurSC, CurVX - 1); break;
    case MM_OB: SelectObject(CurOB - 1); break;
    }
}

// Asks for a number and goes there, with the current element as preset. Wall mode wants sector and
// wall together; object mode takes an object, and the other modes a sector, so a jump from vertex
// mode ends in sector mode.
void TMapWindow::JumpTo() {
    if (!Prompts()) return;
    if (MapMode == MM_WL) {
        std::optional<std::string> text = Prompts()->InputBox("Jump to Wall", "Number", Format("%d,%d", CurSC, CurWL));
        if (!text) return;
        const std::size_t comma = text->find(',');
        if (comma == std::string::npos) {
            Tell("Invalid number");
            return;
        }
        // For "3,12" the comma is at position 1, which gives sector 3 and wall 12.
        const int sc = StrToInt(text->substr(0, comma));
        const int wl = StrToInt(text->substr(comma + 1));
        if (sc < 0 || sc >= Level.Sectors.Count()) {
            Tell("Sector out of range");
            return;
        }
        GoToWall(sc, wl);
        return;
    }
    const bool objects = MapMode == MM_OB;
    std::optional<std::string> text = Prompts()->InputBox(objects ? "Jump to Object" : "Jump to Sector", "Number",
                                                          Format("%d", objects ? CurOB : CurSC));
    if (!text) return;
    bool ok = false;
    const int i = ValInt(*text, ok);
    if (!ok) {
        Tell("Invalid number");
        return;
    }
    // Valid numbers run from 0 to count - 1, so an empty list refuses every number.
    const int count = objects ? Level.Objects.Count() : Level.Sectors.Count();
    if (i < 0 || i >= count) {
        Tell("Out of range");
        return;
    }
    if (objects)
        GoToObject(i);
    else
        GoToSector(i);
}

// Does nothing, without a message, when the sector has no VAdjoin (-1) or when it names a sector
// the level does not have.
void TMapWindow::GoToVAdjoin() {
    if (MapMode != MM_SC || !Level.IsSectorIndexValid(CurSC)) return;
    const int v = Level.Sectors[CurSC].VAdjoin;
    if (v != -1 && Level.IsSectorIndexValid(v)) SelectSector(v);
}

// Follows the wall's first or second adjoin to the wall on its other side. Calling it again with
// the same flag leads back when that wall refers to this one in the same pair of fields.
void TMapWindow::GoToAdjoin(bool second) {
    if (MapMode != MM_WL) return;
    const TWall& w = Level.Sectors[CurSC].Walls[CurWL];
    const int sc = second ? w.DAdjoin : w.Adjoin;
    const int mirror = second ? w.DMirror : w.Mirror;
    if (sc == -1) return;
    // sc and mirror were copied out of the wall beforehand, so selecting another wall cannot
    // change them midway.
    SelectWall(sc, mirror);
    Repaint();
}

// ---- Deleting ----

void TMapWindow::DeleteInMode() {
    switch (MapMode) {
    case MM_SC: DeleteSectors(); break;
    case MM_WL: DeleteWalls(); break;
    case MM_VX: DeleteVertices(); break;
    case MM_OB: DeleteObjects(); break;
    }
}

// Deletes the multiple selection if there is one, otherwise the current sector; a current sector
// outside the selection is not deleted with it. At least one sector has to remain.
void TMapWindow::DeleteSectors() {
    const TMultiSelection sel = Sorted(SCMultiSel);
    // Sorted has dropped repeated entries, so the count is that of real sectors: 5 different ones
    // out of 5 are refused, 4 out of 5 are not.
    if (sel.Count() >= Level.Sectors.Count() || Level.Sectors.Count() <= 1) {
        Refuse("YOU CANNOT DELETE ALL SECTORS !", "Delete Sectors");
        return;
    }
    // The list decides which question applies, not its length: a list of a single sector is also
    // asked about as a multiple delete.
    if (ConfirmationOn(cfMultipleDelete) && !SCMultiSel.Empty() &&
        !Confirmed("Confirm MULTIPLE SECTOR DELETE ?", "Delete Sectors"))
        return;
    if (ConfirmationOn(cfSectorDelete) && SCMultiSel.Empty() && !Confirmed("Confirm SECTOR DELETE ?", "Delete Sector"))
        return;
    {
        TWaitCursor wait(FShell);
        if (!sel.Empty()) {
            // A stale entry raises before anything is deleted.
            for (int i = 0; i < sel.Count(); ++i) (void)Level.Sectors[sel.GetSector(i)];
            // From the highest index down: with 2 and 5 listed, deleting 2 first would turn the
            // old 6 into 5 and the wrong sector would go.
            for (int i = sel.Count() - 1; i >= 0; --i) DeleteSector(Level, sel.GetSector(i));
            // All three lists refer to sectors by number, and those numbers have shifted.
            SCMultiSel.Clear();
            WLMultiSel.Clear();
            VXMultiSel.Clear();
        } else {
            DeleteSector(Level, CurSC);
        }
    }
    // CurSC may now lie past the end of the shortened list, so it is brought into range before the
    // editor is refreshed from it.
    ClampSelection();
    Modified = true;
    RefreshEditor();
    Notify(mcControls);
    Repaint();
}

// Deletes the listed walls, or the current one when none is listed. The questions depend on
// whether the list is empty, so they must come before the current wall is added to it.
void TMapWindow::DeleteWalls() {
    if (WLMultiSel.Empty() && ConfirmationOn(cfWallDelete) && !Confirmed("Delete Wall?", "Confirmation", MsgIcon::None))
        return;
    if (!WLMultiSel.Empty() && ConfirmationOn(cfMultipleDelete) &&
        !Confirmed("Delete multiple Walls?", "Confirmation", MsgIcon::None))
        return;
    // With the current wall as the only entry, the loop below serves both cases.
    if (WLMultiSel.Empty()) WLMultiSel.AddWall(CurSC, CurWL);
    const TMultiSelection sel = Sorted(WLMultiSel);
    // Reads each listed wall once, so that a stale entry raises while the level is still whole.
    for (int i = 0; i < sel.Count(); ++i) (void)Level.Sectors[sel.GetSector(i)].Walls[sel.GetWall(i)];
    int gone = -1; // a sector the deletions emptied and removed
    for (int i = sel.Count() - 1; i >= 0; --i) {
        const int sc = sel.GetSector(i);
        // When sector 4 goes with its last walls, the old sector 5 becomes 4. Further entries for
        // 4 would then hit that one, so they are skipped; entries for lower sectors are still
        // right because the loop runs downwards.
        if (sc == gone) continue;
        const int before = Level.Sectors.Count();
        DeleteWallAndVertices(Level, sc, sel.GetWall(i));
        if (Level.Sectors.Count() < before) gone = sc;
    }
    WLMultiSel.Clear();
    // Moves to the wall before the deleted one. From wall 0 this asks for -1, and the sector
    // itself may be gone, hence the clamping right after.
    SelectWall(CurSC, CurWL - 1);
    ClampSelection();
    RefreshEditor();
    Modified = true;
    Notify(mcControls);
    Repaint();
}

// Follows the same course as DeleteWalls: ask, fall back on the current vertex, check each entry,
// then delete from last to first.
void TMapWindow::DeleteVertices() {
    if (VXMultiSel.Empty() && ConfirmationOn(cfVertexDelete) &&
        !Confirmed("Delete Vertex?", "Confirmation", MsgIcon::None))
        return;
    if (!VXMultiSel.Empty() && ConfirmationOn(cfMultipleDelete) &&
        !Confirmed("Delete multiple Vertices?", "Confirmation", MsgIcon::None))
        return;
    if (VXMultiSel.Empty()) VXMultiSel.AddVertex(CurSC, CurVX);
    const TMultiSelection sel = Sorted(VXMultiSel);
    for (int i = 0; i < sel.Count(); ++i) (void)Level.Sectors[sel.GetSector(i)].Vertices[sel.GetVertex(i)];
    int gone = -1;
    for (int i = sel.Count() - 1; i >= 0; --i) {
        const int sc = sel.GetSector(i);
        // The number now belongs to the sector that moved into the removed one's place, so its
        // vertices must not be touched.
        if (sc == gone) continue;
        const int before = Level.Sectors.Count();
        DeleteVertex(Level, sc, sel.GetVertex(i));
        if (Level.Sectors.Count() < before) gone = sc;
    }
    VXMultiSel.Clear();
    SelectVertex(CurSC, CurVX - 1);
    ClampSelection();
    RefreshEditor();
    Modified = true;
    Notify(mcControls);
    Repaint();
}

void TMapWindow::DeleteObjects() {
    // The current object is always deleted with the listed ones, so it counts towards "all".
    TMultiSelection sel = OBMultiSel;
    if (sel.FindObject(CurOB) < 0) sel.AddObject(CurOB);
    // AddObject may have put the current object out of order, and the downward loop needs
    // ascending keys.
    sel = Sorted(sel);
    if (sel.Count() >= Level.Objects.Count() || Level.Objects.Count() <= 1) {
        Refuse("YOU CANNOT DELETE ALL OBJECTS !", "Delete Objects");
        return;
    }
    // The questions look at OBMultiSel and not at sel, which by now holds at least the current
    // object and is never empty.
    if (ConfirmationOn(cfMultipleDelete) && !OBMultiSel.Empty() &&
        !Confirmed("Confirm MULTIPLE OBJECT DELETE ?", "Delete Objects"))
        return;
    if (ConfirmationOn(cfObjectDelete) && OBMultiSel.Empty() && !Confirmed("Confirm OBJECT DELETE ?", "Delete Object"))
        return;
    {
        TWaitCursor wait(FShell);
        // Checks every index before the first deletion, so a bad one leaves the objects as they
        // were.
        for (int i = 0; i < sel.Count(); ++i) (void)Level.Objects[sel.GetObject(i)];
        for (int i = sel.Count() - 1; i >= 0; --i) DeleteObject(Level, sel.GetObject(i));
        SCMultiSel.Clear();
        WLMultiSel.Clear();
        VXMultiSel.Clear();
        OBMultiSel.Clear();
    }
    ClampSelection();
    RefreshEditor();
    Modified = true;
    Notify(mcControls);
    Repaint();
}

// ---- Duplicating ----

void TMapWindow::DuplicateSectors(double x, double z) {
    // Copies the listed sectors and the current one, so that the current sector's first vertex
    // lands on x, z and the others keep their distance to it. The copies become the new selection.
    if (MapMode != MM_SC) return;
    if (ConfirmationOn(cfMultipleInsert) && !SCMultiSel.Empty() &&
        !Confirmed("Confirm MULTIPLE SECTOR INSERTION ?", "Mapper - Insert Sectors"))
        return;
    TWaitCursor wait(FShell);
    const TVertex& v0 = Level.Sectors[CurSC].Vertices[0];
    // The offset is subtracted from every vertex. With v0 at (10, 20) and a target of (16, 12), dx
    // is -6 and dz is 8, so a vertex at (14, 20) goes to (20, 12).
    const double dx = v0.X - x, dz = v0.Z - z;

    std::vector<int> sources;
    for (int i = 0; i < SCMultiSel.Count(); ++i) {
        const int sc = SCMultiSel.GetSector(i);
        (void)Level.Sectors[sc];
        // A sector listed twice is copied once; the place in sources also fixes the index of the
        // copy.
        if (std::find(sources.begin(), sources.end(), sc) == sources.end()) sources.push_back(sc);
    }
    if (std::find(sources.begin(), sources.end(), CurSC) == sources.end()) sources.push_back(CurSC);

    // Taken before anything is added, as the copies follow from here on: with 10 sectors and
    // sources 3 and 7, the copies get 10 and 11.
    const int first = Level.Sectors.Count();
    for (std::size_t k = 0; k < sources.size(); ++k) {
        const int from = sources[k];
        const int to = first + static_cast<int>(k);
        const TSector& s = Level.Sectors[from];
        auto copy = Level.NewSector();
        copy->CopyValues(s);
        // A slope that refers to its own sector must refer to the copy, or the copy would hang on
        // the original. A slope that refers to another sector is kept as it is.
        if (s.FloorSlope.Sector == from) copy->FloorSlope.Sector = to;
        if (s.CeilingSlope.Sector == from) copy->CeilingSlope.Sector = to;
        for (const TVertex& v : s.Vertices) {
            auto nv = Level.NewVertex();
            nv->X = RoundTo2(v.X - dx);
            nv->Z = RoundTo2(v.Z - dz);
            copy->Vertices.Add(std::move(nv));
        }
        for (const TWall& w : s.Walls) {
            auto nw = Level.NewWall();
            // The vertices were added in the source's order, so V1 and V2 fit the copy with
            // unchanged numbers.
            nw->Assign(w);
            nw->V1 = w.V1;
            nw->V2 = w.V2;
            copy->Walls.Add(std::move(nw));
        }
        Level.Sectors.Add(std::move(copy));
    }

    // The copies are joined to one another, never to the rest of the level.
    AdjoinAmong(Level, first);
    SCMultiSel.Clear();
    // A single copy is only made current; the list is filled for two or more.
    if (sources.size() > 1)
        for (int sc = first; sc < Level.Sectors.Count(); ++sc) SCMultiSel.AddSector(sc);
    SelectSector(first);
    Modified = true;
    Notify(mcControls);
    Repaint();
}

// Copies the listed objects and the current one, moved by the same offset rule as in
// DuplicateSectors, with the current object landing on x, z.
void TMapWindow::DuplicateObjects(double x, double z) {
    if (MapMode != MM_OB) return;
    TWaitCursor wait(FShell);
    const TOB& cur = Level.Objects[CurOB];
    const double dx = cur.X - x, dz = cur.Z - z;

    std::vector<int> sources;
    for (int i = 0; i < OBMultiSel.Count(); ++i) {
        const int ob = OBMultiSel.GetObject(i);
        (void)Level.Objects[ob];
        if (std::find(sources.begin(), sources.end(), ob) == sources.end()) sources.push_back(ob);
    }
    if (std::find(sources.begin(), sources.end(), CurOB) == sources.end()) sources.push_back(CurOB);

    const int first = Level.Objects.Count();
    for (int from : sources) {
        const TOB& o = Level.Objects[from];
        auto copy = Level.NewObject();
        copy->Assign(o);
        copy->X = RoundTo2(o.X - dx);
        copy->Y = o.Y;
        copy->Z = RoundTo2(o.Z - dz);
        // The copy lies elsewhere, so the source's sector is not taken over; -1 marks it as having
        // none yet.
        copy->Sector = -1;
        Level.Objects.Add(std::move(copy));
    }
    OBMultiSel.Clear();
    if (sources.size() > 1)
        for (int ob = first; ob < Level.Objects.Count(); ++ob) OBMultiSel.AddObject(ob);
    SelectObject(first);
    // Works on the current object and OBMultiSel, so the copies must already be selected or the
    // originals would be moved instead.
    PutObjectsOnFloor();
    Modified = true;
    Notify(mcControls);
    Repaint();
}

// ---- Walls ----

void TMapWindow::SplitCurrentWall(int sc, int wl) {
    // Splits the wall together with the walls it is adjoined to, then adjoins both halves again.
    // The adjoins are taken off first, and the indexes noted are corrected after each split.
    if (ConfirmationOn(cfWallSplit) && !Confirmed("Confirm SPLIT WALL ?", "Split Wall")) return;
    const TWall& w = Level.Sectors[sc].Walls[wl];
    // Copied before UnAdjoin, which takes these references off the wall.
    int adjoin = w.Adjoin, mirror = w.Mirror, dadjoin = w.DAdjoin, dmirror = w.DMirror;
    if (adjoin != -1 || dadjoin != -1) UnAdjoin(Level, sc, wl);

    // e is the index of the new half.
    int e = SplitWall(Level, sc, wl);
    FollowSplit(adjoin, mirror, sc, wl);
    FollowSplit(dadjoin, dmirror, sc, wl);
    // The mirrors are split too; a mirror in the same sector shifts the halves noted here.
    auto splitMirror = [&](int msc, int mwl) {
        SplitWall(Level, msc, mwl);
        FollowSplit(sc, wl, msc, mwl);
        FollowSplit(sc, e, msc, mwl);
        FollowSplit(dadjoin, dmirror, msc, mwl);
    };
    if (adjoin != -1) splitMirror(adjoin, mirror);
    if (dadjoin != -1) splitMirror(dadjoin, dmirror);
    if (adjoin != -1 || dadjoin != -1) {
        // Only now are both sides cut alike, so that each half can find its counterpart.
        MakeAdjoin(Level, sc, wl);
        MakeAdjoin(Level, sc, e);
    }
    Modified = true;
    RefreshEditor();
    Repaint();
}

// Splits the wall that starts at the vertex; a vertex with no such wall is left alone.
void TMapWindow::SplitAtVertex(int sc, int vx) {
    const int w = WallWithV1(Level, sc, vx);
    if (w == -1) return;
    SplitCurrentWall(sc, w);
    RefreshEditor();
}

void TMapWindow::ExtrudeCurrentWall() {
    if (MapMode != MM_WL) return;
    const TWall& w = Level.Sectors[CurSC].Walls[CurWL];
    // A wall with one adjoin may still be extruded; only one with both in use is refused.
    if (w.Adjoin != -1 && w.DAdjoin != -1) {
        Refuse("Cannot extrude DOUBLY adjoined wall !", "Mapper - Extrude Wall");
        return;
    }
    if (ConfirmationOn(cfWallExtrude) && !Confirmed("Confirm EXTRUDE WALL ?", "Mapper - Extrude Wall")) return;
    ExtrudeWall(Level, CurSC, CurWL, 0.25);
    // The new sector is the last in the list, and its wall 0 becomes the current one, so a further
    // extrusion starts from there.
    SelectWall(Level.Sectors.Count() - 1, 0);
    Modified = true;
    Repaint();
}

void TMapWindow::AdjoinWalls() {
    if (MapMode != MM_WL) return;
    // The current wall comes first, then the listed ones; n adds up what MakeAdjoin reports. At 0
    // the level is not marked as modified.
    int n = MakeAdjoin(Level, CurSC, CurWL);
    for (int i = 0; i < WLMultiSel.Count(); ++i) n += MakeAdjoin(Level, WLMultiSel.GetSector(i), WLMultiSel.GetWall(i));
    RefreshEditor();
    PanelText = Format("%d ADJOIN(S) MADE", n);
    if (n > 0) Modified = true;
    Notify(mcControls);
    Repaint();
}

void TMapWindow::UnAdjoinWalls() {
    if (MapMode != MM_WL) return;
    // Takes the same walls as AdjoinWalls, and likewise marks the level only when something was
    // removed.
    int n = UnAdjoin(Level, CurSC, CurWL);
    for (int i = 0; i < WLMultiSel.Count(); ++i) n += UnAdjoin(Level, WLMultiSel.GetSector(i), WLMultiSel.GetWall(i));
    RefreshEditor();
    PanelText = Format("%d ADJOIN(S) Removed", n);
    if (n > 0) Modified = true;
    Notify(mcControls);
    Repaint();
}

// ---- Polygons ----

bool TMapWindow::PointerMapPoint(double& x, double& z) const {
    // Returns false and leaves x and z untouched when there is no form or it has no pointer
    // position. Otherwise the point is already snapped to the grid.
    int px = 0, py = 0;
    if (!FForm || !FForm->PointerPos(px, py)) return false;
    x = ScreenToMapX(px);
    z = ScreenToMapZ(py);
    SnapToGrid(x, z);
    return true;
}

void TMapWindow::NewPolygonAtMouse(int kind) {
    double x = 0, z = 0;
    if (!PointerMapPoint(x, z)) return;
    // Four sides with SquareRadius give a square whose sides are 16 long.
    CreatePolygon(kind, 4, SquareRadius, x, z);
    ClampSelection();
}

// Makes a new sector, a gap in the current sector, or a subsector, which is a gap filled by a
// sector of the same shape. Object mode and unknown kinds are ignored.
void TMapWindow::CreatePolygon(int kind, int sides, double radius, double x, double z) {
    if (MapMode == MM_OB) return;
    if (kind != pkSector && kind != pkGap && kind != pkSubsector) return;
    // A level without sectors has nothing to take values from, nor a sector to hold a gap.
    const bool haveTemplate = Level.IsSectorIndexValid(CurSC);
    if (!haveTemplate && kind != pkSector) return;
    const int tplSector = haveTemplate ? CurSC : -1;
    // Outside wall mode CurWL is not what the user chose, so wall 0 serves as the template.
    const int tplWall = MapMode == MM_WL ? CurWL : 0;
    if (kind == pkSector) {
        SelectSector(CreatePolygonSector(Level, sides, tplSector, tplWall, x, z, radius));
    } else {
        // The gap comes first: its walls have to exist before those of the filling sector can be
        // adjoined to them. A plain gap ends here and leaves the selection unchanged.
        AddPolygonToSector(Level, CurSC, sides, tplSector, tplWall, x, z, radius);
        if (kind == pkSubsector) {
            const int sc = CreatePolygonSector(Level, sides, tplSector, tplWall, x, z, radius);
            const int walls = Level.Sectors[sc].Walls.Count();
            for (int wl = 0; wl < walls; ++wl) MakeAdjoin(Level, sc, wl);
            SelectSector(sc);
        }
    }
    Modified = true;
    Repaint();
}

// ---- Objects ----

// Each object once, the current one first.
int TMapWindow::PutObjectsOn(bool floor) {
    std::vector<int> obs{CurOB};
    for (int i = 0; i < OBMultiSel.Count(); ++i) {
        const int ob = OBMultiSel.GetObject(i);
        if (std::find(obs.begin(), obs.end(), ob) == obs.end()) obs.push_back(ob);
    }
    // Adds up what the calls return; with 0 the level is not marked as modified.
    int n = 0;
    for (int ob : obs)
        n += floor ? PutObjectOnFloor(Level, CurrentLayer, ob) : PutObjectOnCeiling(Level, CurrentLayer, ob);
    SelectObject(CurOB);
    if (n > 0) Modified = true;
    return n;
}

void TMapWindow::PutObjectsOnFloor() {
    // An empty level has no current object, yet PutObjectsOn always starts with CurOB.
    if (MapMode != MM_OB || Level.Objects.Empty()) return;
    const int n = PutObjectsOn(true);
    PanelText = Format("%d OBJECT(S) PUT ON FLOOR", n);
    Notify(mcControls);
}

void TMapWindow::PutObjectsOnCeiling() {
    if (MapMode != MM_OB || Level.Objects.Empty()) return;
    const int n = PutObjectsOn(false);
    PanelText = Format("%d OBJECT(S) PUT ON CEILING", n);
    Notify(mcControls);
}

// Looks for the object's sector on all layers, whatever layer is shown. When none is found the
// sector becomes -1, so an outdated number does not stay behind.
bool TMapWindow::LayerObject(int ob) {
    int sc = -1;
    TOB& o = Level.Objects[ob];
    const bool found = GetObjectSector(Level, ALL_LAYERS, ob, sc);
    o.Sector = found ? sc : -1;
    return found;
}

// With all false, only objects without a sector (-1) are looked at; those already layered keep
// theirs.
void TMapWindow::LayerAllObjects(bool all) {
    const int count = Level.Objects.Count();
    ResetProgress(count);
    SetProgressTitle("Layering Objects...");
    int n = 0;
    try {
        for (int ob = 0; ob < count; ++ob) {
            // The bool counts as 0 or 1, so n is the number of objects for which a sector was
            // found.
            if (all || Level.Objects[ob].Sector == -1) n += LayerObject(ob);
            StepProgress();
        }
    } catch (...) {
        // The progress display must not stay up when a lookup raises; the error itself goes on to
        // the caller.
        HideProgress();
        throw;
    }
    PanelText = Format("%d objects layered", n);
    if (n > 0) Modified = true;
    HideProgress();
    Notify(mcControls);
    Repaint();
}

// ---- For the tools window ----

TMultiSelection TMapWindow::SelectionWithCurrent() const {
    // A copy, so adding the current element does not change the user's selection. The Find calls
    // keep an element already listed from being entered, and so transformed, twice.
    TMultiSelection m = ModeMultiSel();
    switch (MapMode) {
    case MM_SC:
        if (m.FindSector(CurSC) < 0) m.AddSector(CurSC);
        break;
    case MM_WL:
        if (m.FindWall(CurSC, CurWL) < 0) m.AddWall(CurSC, CurWL);
        break;
    case MM_VX:
        if (m.FindVertex(CurSC, CurVX) < 0) m.AddVertex(CurSC, CurVX);
        break;
    case MM_OB:
        if (m.FindObject(CurOB) < 0) m.AddObject(CurOB);
        break;
    }
    return m;
}

void TMapWindow::RotateSelection(bool changeYaw, double angle) {
    double cx = 0, cz = 0;
    // The centre is fixed once before anything moves, so the whole selection turns around the same
    // point. changeYaw matters only for objects.
    ReferencePoint(cx, cz);
    const TMultiSelection m = SelectionWithCurrent();
    switch (MapMode) {
    case MM_SC: RotateSectors(Level, m, cx, cz, angle); break;
    case MM_WL: RotateWalls(Level, m, cx, cz, angle); break;
    case MM_VX:
        RotateVertices(Level, m, cx, cz, angle);
        RefreshEditor();
        break;
    case MM_OB:
        RotateObjects(Level, m, changeYaw, cx, cz, angle);
        RefreshEditor();
        break;
    }
    Modified = true;
    Repaint();
}

void TMapWindow::ScaleSelection(double factor) {
    double cx = 0, cz = 0;
    // As in RotateSelection, one centre taken beforehand serves the whole selection.
    ReferencePoint(cx, cz);
    const TMultiSelection m = SelectionWithCurrent();
    switch (MapMode) {
    case MM_SC: ScaleSectors(Level, m, cx, cz, factor); break;
    case MM_WL: ScaleWalls(Level, m, cx, cz, factor); break;
    case MM_VX:
        ScaleVertices(Level, m, cx, cz, factor);
        RefreshEditor();
        break;
    case MM_OB:
        ScaleObjects(Level, m, cx, cz, factor);
        RefreshEditor();
        break;
    }
    Modified = true;
    Repaint();
}

// which is passed on for sectors only; objects are just moved by dy.
void TMapWindow::RaiseSelection(int which, double dy) {
    if (MapMode == MM_SC) {
        RaiseSectors(Level, SelectionWithCurrent(), which, dy);
        RefreshEditor();
    } else if (MapMode == MM_OB) {
        RaiseObjects(Level, SelectionWithCurrent(), dy);
        RefreshEditor();
    }
    Modified = true;
    Repaint();
}

// ---- Find ----

void TMapWindow::FindInMode(bool next) {
    // Without next, the find window is shown for the mode, except in vertex mode. With next, the
    // search goes on from the current element, and there is nothing to step through for vertices.
    if (!next) {
        if (FFind && MapMode != MM_VX) FFind->ShowFind(MapMode);
        Notify(mcControls);
        Repaint();
        return;
    }
    if (!FFind) return;
    switch (MapMode) {
    case MM_SC: FFind->FindNextSector(CurSC); break;
    case MM_WL: FFind->FindNextWall(CurSC, CurWL); break;
    case MM_OB: FFind->FindNextObject(CurOB); break;
    default: break;
    }
}

// ---- The map popup ----

TMapWindow::TPopupState TMapWindow::MapPopupPopup() const {
    TPopupState p;
    // Without a level only New and Open are offered, as the other items need elements to work on.
    if (!LevelLoaded) {
        p.New = p.Open = true;
        return p;
    }
    p.Delete = p.Separators = true;
    const bool walls = MapMode == MM_WL;
    p.Split = p.Extrude = p.Adjoin = p.UnAdjoin = walls;
    // Vertex mode is included: there PopupNewClick uses the same item to split a wall.
    p.Duplicate = !walls;
    return p;
}

void TMapWindow::PopupNewClick(TPopupItem item) {
    switch (item) {
    case TPopupItem::New: NewProject(); break;
    case TPopupItem::Open: SpeedButtonOpenClick(); break;
    case TPopupItem::Duplicate:
        // The item depends on the mode: sectors and objects are copied to the map centre, while a
        // vertex splits the wall that starts at it.
        if (MapMode == MM_SC) DuplicateSectors(MapCenterX, MapCenterZ);
        if (MapMode == MM_VX) SplitAtVertex(CurSC, CurVX);
        if (MapMode == MM_OB) DuplicateObjects(MapCenterX, MapCenterZ);
        break;
    case TPopupItem::Split: SplitCurrentWall(CurSC, CurWL); break;
    case TPopupItem::Extrude: ExtrudeCurrentWall(); break;
    case TPopupItem::Adjoin: AdjoinWalls(); break;
    case TPopupItem::UnAdjoin: UnAdjoinWalls(); break;
    case TPopupItem::Delete: DeleteInMode(); break;
    }
}

} // namespace dw
