// Splitting, extruding, adjoining and unadjoining walls.
#include "base/format.h"
#include "base/settings.h"
#include "mapper/map_asking.h"
#include "mapper/map_commands.h"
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
    TMapDocument& doc = w.Doc();
    TLevel& level = doc.EditedLevel();
    if (ConfirmationOn(TConfirm::WallSplit) && !Confirmed("Confirm SPLIT WALL ?", "Split Wall")) return;
    const TWall& wall = level.Sectors[sc].Walls[wl];
    int adjoin = wall.Adjoin, mirror = wall.Mirror, dadjoin = wall.DAdjoin, dmirror = wall.DMirror;
    if (adjoin != -1 || dadjoin != -1) UnAdjoin(level, sc, wl);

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
        MakeAdjoin(level, sc, wl);
        MakeAdjoin(level, sc, e);
    }
    doc.MarkModified();
    w.RefreshEditor();
    w.Repaint();
}

void SplitAtVertex(TMapWindow& w, int sc, int vx) {
    const int wl = WallWithV1(w.Doc().Level(), sc, vx);
    if (wl == -1) return;
    w.SplitCurrentWall(sc, wl);
    w.RefreshEditor();
}

void ExtrudeCurrentWall(TMapWindow& w) {
    TMapDocument& doc = w.Doc();
    TLevel& level = doc.EditedLevel();
    if (doc.Mode() != TMapMode::Wall) return;
    const TWall& wall = level.Sectors[doc.CurSC()].Walls[doc.CurWL()];
    if (wall.Adjoin != -1 && wall.DAdjoin != -1) {
        Refuse("Cannot extrude DOUBLY adjoined wall !", "Mapper - Extrude Wall");
        return;
    }
    if (ConfirmationOn(TConfirm::WallExtrude) && !Confirmed("Confirm EXTRUDE WALL ?", "Mapper - Extrude Wall")) return;
    ExtrudeWall(level, doc.CurSC(), doc.CurWL(), 0.25);
    w.SelectWall(level.Sectors.Count() - 1, 0);
    doc.MarkModified();
    w.Repaint();
}

void AdjoinWalls(TMapWindow& w) {
    TMapDocument& doc = w.Doc();
    TLevel& level = doc.EditedLevel();
    if (doc.Mode() != TMapMode::Wall) return;
    int n = MakeAdjoin(level, doc.CurSC(), doc.CurWL());
    for (int i = 0; i < doc.WLMultiSel().Count(); ++i)
        n += MakeAdjoin(level, doc.WLMultiSel().GetSector(i), doc.WLMultiSel().GetWall(i));
    w.RefreshEditor();
    w.SetPanelText(Format("%d ADJOIN(S) MADE", n));
    if (n > 0) doc.MarkModified();
    w.ControlsChanged();
    w.Repaint();
}

void UnAdjoinWalls(TMapWindow& w) {
    TMapDocument& doc = w.Doc();
    TLevel& level = doc.EditedLevel();
    if (doc.Mode() != TMapMode::Wall) return;
    int n = UnAdjoin(level, doc.CurSC(), doc.CurWL());
    for (int i = 0; i < doc.WLMultiSel().Count(); ++i)
        n += UnAdjoin(level, doc.WLMultiSel().GetSector(i), doc.WLMultiSel().GetWall(i));
    w.RefreshEditor();
    w.SetPanelText(Format("%d ADJOIN(S) Removed", n));
    if (n > 0) doc.MarkModified();
    w.ControlsChanged();
    w.Repaint();
}

} // namespace dw
