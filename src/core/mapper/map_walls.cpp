// Splitting, extruding, adjoining and unadjoining walls.
#include "base/format.h"
#include "base/settings.h"
#include "mapper/map_asking.h"
#include "mapper/map_commands.h"
#include "mapper/map_edit.h"
#include "mapper/map_window.h"
#include "model/adjoins.h"
#include "model/editing.h"
#include "model/geometry.h"

namespace dw {

namespace {

// A wall reference noted before a split, kept pointing at the same wall while walls of its
// sector are split before it.
void FollowSplit(int sc, int& wl, int splitSc, int splitWl) {
    if (sc == splitSc && wl > splitWl) ++wl;
}

} // namespace

void SplitCurrentWall(TMapWindow& w, int sc, int wl) {
    const TLevel& l = w.Doc().Level();
    if (!l.IsSectorIndexValid(sc) || !l.Sectors[sc].Walls.IsIndexValid(wl)) {
        w.SetPanelText(l.Sectors.Empty() ? "The level has no sectors" : "The sector has no such wall");
        w.ControlsChanged();
        return;
    }
    if (w.Asking().ConfirmationOn(TConfirm::WallSplit) && !w.Asking().Confirmed("Confirm SPLIT WALL ?", "Split Wall"))
        return;
    TMapEdit edit(w, "Split wall");
    edit.AllSectors(); // the mirrors are split too, and walls renumbered
    TLevel& level = w.Doc().EditedLevel();
    const TWall& wall = level.Sectors[sc].Walls[wl];
    int adjoin = wall.Adjoin, mirror = wall.Mirror, dadjoin = wall.DAdjoin, dmirror = wall.DMirror;
    if (adjoin != -1 || dadjoin != -1) UnAdjoin(w.Log(), level, sc, wl);

    int e = SplitWall(level, sc, wl);
    FollowSplit(adjoin, mirror, sc, wl);
    FollowSplit(dadjoin, dmirror, sc, wl);
    // The mirrors are split too; a mirror in the same sector shifts the halves noted here.
    auto splitMirror = [&](int msc, int mwl) {
        SplitWall(level, msc, mwl);
        FollowSplit(sc, wl, msc, mwl);
        FollowSplit(sc, e, msc, mwl);
        FollowSplit(dadjoin, dmirror, msc, mwl);
    };
    if (adjoin != -1) splitMirror(adjoin, mirror);
    if (dadjoin != -1) splitMirror(dadjoin, dmirror);
    if (adjoin != -1 || dadjoin != -1) {
        MakeAdjoin(w.Log(), level, sc, wl);
        MakeAdjoin(w.Log(), level, sc, e);
    }
}

void SplitAtVertex(TMapWindow& w, int sc, int vx) {
    if (!w.Doc().Level().IsSectorIndexValid(sc)) return;
    const int wl = WallWithV1(w.Doc().Level(), sc, vx);
    if (wl == -1) return;
    w.SplitCurrentWall(sc, wl);
}

void ExtrudeCurrentWall(TMapWindow& w) {
    TMapDocument& doc = w.Doc();
    if (doc.Mode() != TMapMode::Wall || !CurrentElementOrSay(w)) return;
    const TWall& wall = doc.Level().Sectors[doc.CurSC()].Walls[doc.CurWL()];
    if (wall.Adjoin != -1 && wall.DAdjoin != -1) {
        w.Asking().Refuse("Cannot extrude DOUBLY adjoined wall !", "Mapper - Extrude Wall");
        return;
    }
    if (w.Asking().ConfirmationOn(TConfirm::WallExtrude) &&
        !w.Asking().Confirmed("Confirm EXTRUDE WALL ?", "Mapper - Extrude Wall"))
        return;
    TMapEdit edit(w, "Extrude wall");
    edit.AllSectors();
    TLevel& level = doc.EditedLevel();
    ExtrudeWall(level, doc.CurSC(), doc.CurWL(), 0.25);
    w.SelectWall(level.Sectors.Count() - 1, 0);
}

namespace {

// Adjoins (or unadjoins) the current wall and the listed ones, and tells how many changed.
void ChangeAdjoins(TMapWindow& w, const char* caption, int (*change)(TMessageLog&, TLevel&, int, int),
                   const char* told) {
    TMapDocument& doc = w.Doc();
    if (doc.Mode() != TMapMode::Wall || !CurrentElementOrSay(w)) return;
    TMapEdit edit(w, caption);
    edit.AllSectors(); // the mirrors are in other sectors
    TLevel& level = doc.EditedLevel();
    const TMultiSelection& sel = doc.WLMultiSel();
    int n = change(w.Log(), level, doc.CurSC(), doc.CurWL());
    for (int i = 0; i < sel.Count(); ++i) n += change(w.Log(), level, sel.GetSector(i), sel.GetWall(i));
    w.RefreshEditor();
    w.SetPanelText(Format(told, n));
    w.ControlsChanged();
}

int Adjoin(TMessageLog& log, TLevel& l, int sc, int wl) { return MakeAdjoin(log, l, sc, wl); }
int Unadjoin(TMessageLog& log, TLevel& l, int sc, int wl) { return UnAdjoin(log, l, sc, wl); }

} // namespace

void AdjoinWalls(TMapWindow& w) { ChangeAdjoins(w, "Adjoin walls", Adjoin, "%d ADJOIN(S) MADE"); }

void UnAdjoinWalls(TMapWindow& w) { ChangeAdjoins(w, "Unadjoin walls", Unadjoin, "%d ADJOIN(S) Removed"); }

} // namespace dw
