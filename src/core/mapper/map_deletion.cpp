// Deleting the sectors, walls, vertices or objects of the selection.
#include "mapper/map_asking.h"
#include "mapper/map_commands.h"
#include "mapper/map_edit.h"
#include "mapper/map_window.h"
#include "model/deferred_deletions.h"
#include "model/editing.h"

#include <vector>

namespace dw {

namespace {

// Deletes items of sectors from the last listed to the first (sorted, so no index still to be
// deleted shifts), passing over the items of a sector the deletions emptied and removed. A stale
// entry raises before anything is deleted. The sectors emptied leave in one pass at the end, and
// each deletion follows only the sectors that name its own (deferred_deletions.h).
template <class Item, class Del>
void DeleteFromLast(TLevel& level, const TMultiSelection& sel, int (TMultiSelection::*get)(int) const, Item item,
                    Del del) {
    for (int i = 0; i < sel.Count(); ++i) (void)item(level.Sectors[sel.GetSector(i)], (sel.*get)(i));
    TDeferredDeletions deferred(level);
    int gone = -1;
    for (int i = sel.Count() - 1; i >= 0; --i) {
        const int sc = sel.GetSector(i);
        if (sc == gone) continue;
        del(level, sc, (sel.*get)(i), &deferred);
        if (deferred.Deleted(sc)) gone = sc;
    }
    deferred.Finish();
}

} // namespace

void DeleteInMode(TMapWindow& w) {
    switch (w.Doc().Mode()) {
    case TMapMode::Sector: w.DeleteSectors(); break;
    case TMapMode::Wall: w.DeleteWalls(); break;
    case TMapMode::Vertex: w.DeleteVertices(); break;
    case TMapMode::Object: w.DeleteObjects(); break;
    }
}

void DeleteSectors(TMapWindow& w) {
    TMapDocument& doc = w.Doc();
    const TMultiSelection sel = Sorted(doc.SCMultiSel());
    const int count = doc.Level().Sectors.Count();
    if (sel.Count() >= count || count <= 1) {
        w.Asking().Refuse("YOU CANNOT DELETE ALL SECTORS !", "Delete Sectors");
        return;
    }
    if (w.Asking().ConfirmationOn(TConfirm::MultipleDelete) && !doc.SCMultiSel().Empty() &&
        !w.Asking().Confirmed("Confirm MULTIPLE SECTOR DELETE ?", "Delete Sectors"))
        return;
    if (w.Asking().ConfirmationOn(TConfirm::SectorDelete) && doc.SCMultiSel().Empty() &&
        !w.Asking().Confirmed("Confirm SECTOR DELETE ?", "Delete Sector"))
        return;
    TMapEdit edit(w, "Delete " + Counted(sel.Empty() ? 1 : sel.Count(), "sector", "sectors"));
    TLevel& level = doc.EditedLevel();
    {
        TWaitCursor wait(w.Ports().Shell());
        // The scope records the deletion itself: the deleted sectors and the renumbering of the
        // others' adjoins and the objects' sectors, not copies of both lists.
        if (!sel.Empty()) {
            // Sorted leaves the list ascending without repeats; a stale entry raises before anything is deleted.
            std::vector<int> sectors(static_cast<std::size_t>(sel.Count()));
            for (int i = 0; i < sel.Count(); ++i) sectors[static_cast<std::size_t>(i)] = sel.GetSector(i);
            TProgress& progress = w.ProgressPort();
            progress.ResetProgress(level.Sectors.Count());
            progress.SetProgressTitle("Deleting Sectors...");
            try {
                edit.DeleteSectors(sectors, &progress);
            } catch (...) {
                progress.HideProgress();
                throw;
            }
            progress.HideProgress();
            doc.SCMultiSel().Clear();
            doc.WLMultiSel().Clear();
            doc.VXMultiSel().Clear();
        } else {
            edit.DeleteSectors({doc.CurSC()}, nullptr);
        }
    }
    doc.ClampCurrent();
}

void DeleteWalls(TMapWindow& w) {
    TMapDocument& doc = w.Doc();
    if (doc.WLMultiSel().Empty() && !CurrentElementOrSay(w)) return;
    if (doc.WLMultiSel().Empty() && w.Asking().ConfirmationOn(TConfirm::WallDelete) &&
        !w.Asking().Confirmed("Delete Wall?", "Confirmation", MsgIcon::None))
        return;
    if (!doc.WLMultiSel().Empty() && w.Asking().ConfirmationOn(TConfirm::MultipleDelete) &&
        !w.Asking().Confirmed("Delete multiple Walls?", "Confirmation", MsgIcon::None))
        return;
    TMapEdit edit(w, "Delete walls");
    if (doc.WLMultiSel().Empty()) doc.WLMultiSel().AddWall(doc.CurSC(), doc.CurWL());
    const TMultiSelection sel = Sorted(doc.WLMultiSel());
    edit.SetCaption("Delete " + Counted(sel.Count(), "wall", "walls"));
    // A sector left without walls goes, which renumbers the sectors of the objects.
    edit.AllSectors();
    edit.AllObjects();
    DeleteFromLast(
        doc.EditedLevel(), sel, &TMultiSelection::GetWall, [](const TSector& s, int wl) { return &s.Walls[wl]; },
        [](TLevel& l, int sc, int wl, TDeferredDeletions* d) { DeleteWallAndVertices(l, sc, wl, d); });
    doc.WLMultiSel().Clear();
    w.SelectWall(doc.CurSC(), doc.CurWL() - 1);
    doc.ClampCurrent();
}

void DeleteVertices(TMapWindow& w) {
    TMapDocument& doc = w.Doc();
    if (doc.VXMultiSel().Empty() && !CurrentElementOrSay(w)) return;
    if (doc.VXMultiSel().Empty() && w.Asking().ConfirmationOn(TConfirm::VertexDelete) &&
        !w.Asking().Confirmed("Delete Vertex?", "Confirmation", MsgIcon::None))
        return;
    if (!doc.VXMultiSel().Empty() && w.Asking().ConfirmationOn(TConfirm::MultipleDelete) &&
        !w.Asking().Confirmed("Delete multiple Vertices?", "Confirmation", MsgIcon::None))
        return;
    TMapEdit edit(w, "Delete vertices");
    if (doc.VXMultiSel().Empty()) doc.VXMultiSel().AddVertex(doc.CurSC(), doc.CurVX());
    const TMultiSelection sel = Sorted(doc.VXMultiSel());
    edit.SetCaption("Delete " + Counted(sel.Count(), "vertex", "vertices"));
    edit.AllSectors();
    edit.AllObjects();
    DeleteFromLast(
        doc.EditedLevel(), sel, &TMultiSelection::GetVertex, [](const TSector& s, int vx) { return &s.Vertices[vx]; },
        [](TLevel& l, int sc, int vx, TDeferredDeletions* d) { DeleteVertex(l, sc, vx, d); });
    doc.VXMultiSel().Clear();
    w.SelectVertex(doc.CurSC(), doc.CurVX() - 1);
    doc.ClampCurrent();
}

void DeleteObjects(TMapWindow& w) {
    TMapDocument& doc = w.Doc();
    // The current object is always deleted with the listed ones, so it counts towards "all".
    TMultiSelection sel = doc.OBMultiSel();
    if (sel.FindObject(doc.CurOB()) < 0) sel.AddObject(doc.CurOB());
    sel = Sorted(sel);
    const int count = doc.Level().Objects.Count();
    if (sel.Count() >= count || count <= 1) {
        w.Asking().Refuse("YOU CANNOT DELETE ALL OBJECTS !", "Delete Objects");
        return;
    }
    if (w.Asking().ConfirmationOn(TConfirm::MultipleDelete) && !doc.OBMultiSel().Empty() &&
        !w.Asking().Confirmed("Confirm MULTIPLE OBJECT DELETE ?", "Delete Objects"))
        return;
    if (w.Asking().ConfirmationOn(TConfirm::ObjectDelete) && doc.OBMultiSel().Empty() &&
        !w.Asking().Confirmed("Confirm OBJECT DELETE ?", "Delete Object"))
        return;
    TMapEdit edit(w, "Delete " + Counted(sel.Count(), "object", "objects"));
    edit.AllObjects();
    TLevel& level = doc.EditedLevel();
    {
        TWaitCursor wait(w.Ports().Shell());
        // Sorted leaves the list ascending without repeats; a stale entry raises before anything is deleted.
        std::vector<int> objects(static_cast<std::size_t>(sel.Count()));
        for (int i = 0; i < sel.Count(); ++i) objects[static_cast<std::size_t>(i)] = sel.GetObject(i);
        DeleteObjectsAtOnce(level, objects);
        doc.ClearMultiSelections();
    }
    doc.ClampCurrent();
}

} // namespace dw
