/*
 * Connects the find dialogs' logic to the map window. A confirmed dialog leads to a search of the
 * current level, which either moves the map to the first hit or changes the multiselection and
 * refreshes the window. The find-next calls skip the dialog and ask the logic directly, starting
 * from the item they are given. Searches run inside Guarded, so a standard exception ends at the
 * error hook and does not reach the map window.
 */
#include "find_link.h"

#include "find_form.h"
#include "flag_dialog.h"

#include "base/app_context.h"
#include "base/format.h"
#include "mapper/map_window.h"

#include <QApplication>

namespace dw {

namespace {

TMapMode ModeOf(TFindTarget t) {
    switch (t) {
    case TFindTarget::Sector: return TMapMode::Sector;
    case TFindTarget::Wall: return TMapMode::Wall;
    default: return TMapMode::Object;
    }
}

// Qt keeps override cursors on a stack, so each call with true needs one with false, or the wait
// cursor stays.
void WaitCursor(bool on) {
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

} // namespace

TFindLink::TFindLink(TMapWindow& w, const TAppContext& ctx, Hooks hooks, QWidget* parent)
    : QObject(parent), W(w), FParent(parent), FHooks(std::move(hooks)),
      FSectors(TFindTarget::Sector, ctx.Prompts, ctx.Picker), FWalls(TFindTarget::Wall, ctx.Prompts, ctx.Picker),
      FObjects(TFindTarget::Object, ctx.Prompts, ctx.Picker) {
    FWalls.SetBusyHook(WaitCursor);
    // The flag properties' "..." open the property editors' flag editor, every bit labelled.
    auto editFlags = [this](TFindPick which, std::uint32_t word) {
        if (!FFlags) FFlags = std::make_unique<TFlagDialog>(FParent);
        TFlagEditor editor(*FFlags);
        switch (which) {
        case TFindPick::SectorFlags: return editor.EditSectorFlags(word);
        case TFindPick::WallFlags: return editor.EditWallFlags(word);
        case TFindPick::ObjectFlags1: return editor.EditObjectFlags1(word);
        case TFindPick::ObjectFlags2: return editor.EditObjectFlags2(word);
        default: return word;
        }
    };
    for (TFindDialog* d : {&FSectors, &FWalls, &FObjects}) d->SetFlagEditor(editFlags);
}

// Defined here, where the form and flag dialog types are complete: the header only declares them,
// and unique_ptr needs the full type to delete.
TFindLink::~TFindLink() = default;

TFindDialog& TFindLink::Dialog(TFindTarget t) {
    switch (t) {
    case TFindTarget::Sector: return FSectors;
    case TFindTarget::Wall: return FWalls;
    default: return FObjects;
    }
}

TFindForm& TFindLink::Form(TFindTarget t) {
    // The target's value is the index, so the targets have to stay within 0 to 2.
    std::unique_ptr<TFindForm>& f = FForms[static_cast<int>(t)];
    if (!f) f = std::make_unique<TFindForm>(Dialog(t), FHooks.Help, FParent);
    return *f;
}

void TFindLink::Guarded(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        if (FHooks.Error) FHooks.Error(e);
    }
}

void TFindLink::ShowFind(TMapMode mode) {
    const TFindTarget t = mode == TMapMode::Sector ? TFindTarget::Sector
                          : mode == TMapMode::Wall ? TFindTarget::Wall
                                                   : TFindTarget::Object;
    // The choice above falls through to Object for a vertex, so this return has to come before any
    // form is opened.
    if (mode == TMapMode::Vertex) return; // there is no vertex search
    if (!Form(t).Execute()) return;
    Guarded([&] { RunFind(t); });
}

void TFindLink::RunFind(TFindTarget t) {
    TFindDialog& d = Dialog(t);
    // The search gets the multiselection of the target's own mode, whatever mode the map is in.
    const TFindOutcome r = d.Execute(W.Doc().Level(), W.Doc().MultiSel(ModeOf(t)));
    if (d.Action == TFindAction::Focus) {
        if (r.First) GoTo(*r.First);
        return;
    }
    // The window is refreshed only when the multiselection changed, but the count is shown either
    // way: 1 gives "1 hit", 0 gives "0 hits".
    if (r.Changed > 0) {
        W.RefreshEditor();
        W.ControlsChanged();
        W.RepaintView();
    }
    W.SetPanelText(Format("%d %s", r.Hits, r.Hits == 1 ? "hit" : "hits"));
}

// A negative index means that part of the hit is not set. The object is tested first, then the
// wall, which needs its sector as well; what is left is a sector hit.
void TFindLink::GoTo(const TFindHit& h) {
    if (h.Object >= 0)
        W.GoToObject(h.Object);
    else if (h.Wall >= 0)
        W.GoToWall(h.Sector, h.Wall);
    else
        W.GoToSector(h.Sector);
}

void TFindLink::FindNextSector(int sc) {
    Guarded([&] {
        // The start is given as sector, wall and object, with -1 for the parts not used. Without a
        // further hit the map stays where it is.
        if (auto h = FSectors.FindNext(W.Doc().Level(), {sc, -1, -1})) GoTo(*h);
    });
}

void TFindLink::FindNextWall(int sc, int wl) {
    Guarded([&] {
        if (auto h = FWalls.FindNext(W.Doc().Level(), {sc, wl, -1})) GoTo(*h);
    });
}

void TFindLink::FindNextObject(int ob) {
    Guarded([&] {
        if (auto h = FObjects.FindNext(W.Doc().Level(), {-1, -1, ob})) GoTo(*h);
    });
}

} // namespace dw
