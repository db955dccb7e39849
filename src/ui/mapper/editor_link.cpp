/*
 * Keeps one window for each of the four property editors and passes calls between them and the map
 * form. The map's logic calls the Load and Show methods through the editor port; the editors call
 * back for focus, layers and help. The mode's number indexes the windows and the placement table
 * alike. An event filter on the form and on the windows keeps their places in the settings.
 */
#include "editor_link.h"

#include "app/qt_records.h"
#include "app/window_front.h"
#include "editors/field_grid.h"
#include "editors/flag_dialog.h"
#include "editors/header_dialog.h"
#include "editors/property_window.h"
#include "map_controller.h"
#include "map_controls.h"
#include "map_form.h"
#include "map_widget.h"

#include <QEvent>

namespace dw {

namespace {

// Pointers to members of TSettings, so that one loop can read and write the settings of whichever
// window it is at.
struct TPlacement {
    TBounds TSettings::*Bounds;
    bool TSettings::*OnTop;
};

// The rows must stand in the order of FEditors.All() and of the values of TMapMode: the same index
// picks the window, the mode and the row.
const TPlacement Placements[4] = {
    {&TSettings::SectorEditPos, &TSettings::SectorEditOnTop},
    {&TSettings::WallEditPos, &TSettings::WallEditOnTop},
    {&TSettings::VertexEditPos, &TSettings::VertexEditOnTop},
    {&TSettings::ObjectEditPos, &TSettings::ObjectEditOnTop},
};

} // namespace

// The flag dialog has to exist before FFlags, and FFlags before FEditors, since each is handed to
// the next; the order of the members in the class decides this.
TEditorLink::TEditorLink(TMapForm& form)
    : QObject(&form), FForm(form), FFlagDialog(new TFlagDialog(&form)), FFlags(*FFlagDialog),
      FEditors(form.Logic().Doc(), TEditorServices{form.Context().Prompts, form.Context().Picker, FFlags}),
      FHeader(form.Logic().Doc(), form.Context().Prompts, form.Context().Picker),
      FHeaderDialog(new THeaderDialog(FHeader, &form)) {
    FEditors.SetOwner(this);
    const TSettings& s = form.Context().Settings;
    auto onError = [this](const std::exception& e) { FForm.ShowError(e); };
    const std::array<TPropertyEditor*, 4> all = FEditors.All();
    for (int i = 0; i < 4; ++i) {
        FWindows[i] = new TPropertyWindow(*all[i], onError, &form);
        FWindows[i]->SetStayOnTop(s.*Placements[i].OnTop);
        FWindows[i]->installEventFilter(this);
    }
    // The port is set after the windows are made, because the calls that come through it use
    // FWindows.
    form.Logic().SetEditorPort(this);
    form.installEventFilter(this);
}

// The port is withdrawn first, so the logic cannot call into a link that is going. The windows are
// children of the form but refer to editors held here, so they are deleted before those members
// die.
TEditorLink::~TEditorLink() {
    FForm.Logic().SetEditorPort(nullptr);
    for (TPropertyWindow* w : FWindows) delete w;
    delete FHeaderDialog; // it holds the header logic of this link
    delete FFlagDialog;
}

// ItemChanging must come before the load, while the old item's typed values are still in the rows.
// Loading the same sector again asks nothing. A sector's reference has -1 in its second place.
void TEditorLink::LoadSector(int sc) {
    if (!(FEditors.Sector.CurrentRef() == TItemRef{sc, -1})) WindowOfMode(TMapMode::Sector).ItemChanging();
    FEditors.Sector.LoadSector(sc);
    WindowOfMode(TMapMode::Sector).ShowEditor();
}

void TEditorLink::LoadWall(int sc, int wl) {
    if (!(FEditors.Wall.CurrentRef() == TItemRef{sc, wl})) WindowOfMode(TMapMode::Wall).ItemChanging();
    FEditors.Wall.LoadWall(sc, wl);
    WindowOfMode(TMapMode::Wall).ShowEditor();
}

void TEditorLink::LoadVertex(int sc, int vx) {
    if (!(FEditors.Vertex.CurrentRef() == TItemRef{sc, vx})) WindowOfMode(TMapMode::Vertex).ItemChanging();
    FEditors.Vertex.LoadVertex(sc, vx);
    WindowOfMode(TMapMode::Vertex).ShowEditor();
}

// An object is referred to like a sector: object 7 is {7, -1}.
void TEditorLink::LoadObject(int ob) {
    if (!(FEditors.Object.CurrentRef() == TItemRef{ob, -1})) WindowOfMode(TMapMode::Object).ItemChanging();
    FEditors.Object.LoadObject(ob);
    WindowOfMode(TMapMode::Object).ShowEditor();
}

void TEditorLink::ShowEditorOfMode(TMapMode mode) {
    // A window that hides keeps nothing typed unasked.
    for (int i = 0; i < 4; ++i)
        if (i != static_cast<int>(mode)) FWindows[i]->ItemChanging();
    // This test comes after the loop above, so changed rows are asked about even when the editors
    // are not to be shown.
    if (!FForm.Context().Settings.EditorsVisible) return;
    for (int i = 0; i < 4; ++i)
        if (i != static_cast<int>(mode)) FWindows[i]->hide();
    WindowOfMode(mode).show();
    // Showing a window may activate it, so the map takes the focus back.
    FocusMap();
}

// Unlike ShowEditorOfMode, this switches the editors on and leaves the focus in the grid.
void TEditorLink::FocusEditorOfMode(TMapMode mode) {
    FForm.Context().Settings.EditorsVisible = true;
    for (int i = 0; i < 4; ++i)
        if (i != static_cast<int>(mode)) FWindows[i]->hide();
    TPropertyWindow& w = WindowOfMode(mode);
    BringToFront(&w);
    w.Grid().setFocus();
    if (!w.Grid().currentIndex().isValid())
        for (int row = 0; row < w.Editor().Fields().FieldCount(); ++row)
            if (w.Editor().Fields().MaySelect(1, row)) {
                // Mind the order: MaySelect takes the column first, setCurrentCell the row.
                w.Grid().setCurrentCell(row, 1);
                break;
            }
}

void TEditorLink::FocusMap() {
    FForm.activateWindow();
    FForm.Controller().Controls().Map->setFocus();
}

void TEditorLink::ShowLayer(int layer) { FForm.Logic().View().SetLayer(layer); }

void TEditorLink::LayerSelectedObjects() { FForm.Logic().LayerSelectedObjects(); }

void TEditorLink::ShowHelp(const std::string& topic) { FForm.ShowHelp(QString::fromStdString(topic)); }

void TEditorLink::EditHeader() {
    if (!FForm.Logic().Doc().Loaded()) return;
    try {
        FHeaderDialog->EditHeader();
    } catch (const std::exception& e) {
        FForm.ShowError(e);
    }
}

void TEditorLink::SavePlacement() {
    TSettings& s = FForm.Context().Settings;
    for (int i = 0; i < 4; ++i) {
        if (FWindows[i]->isVisible()) SaveBounds(FWindows[i], s.*Placements[i].Bounds);
        s.*Placements[i].OnTop = FWindows[i]->StayOnTop();
    }
}

// Beside the map's right edge, clear of the toolbar.
void TEditorLink::PlaceBesideMap(TPropertyWindow& w) {
    // With the map's right edge at 1299 and an editor 300 wide, x is 1299 - 300 - 24 = 975.
    const QPoint at(FForm.geometry().right() - w.width() - 24, FForm.geometry().top() + 90);
    w.move(at);
    // The event filter compares this point with the window's place to tell whether the user has
    // moved it.
    w.setProperty("besideMap", at);
}

// The windows' places are kept when they hide and when the program closes; the first show of
// each takes its stored place.
bool TEditorLink::eventFilter(QObject* watched, QEvent* e) {
    if (watched == &FForm) {
        if (e->type() == QEvent::Close) SavePlacement();
        // The window manager places the map window after the editors have taken their first
        // place beside it: an editor still where it was put follows, one the user moved stays.
        if (e->type() == QEvent::Move || e->type() == QEvent::Resize)
            for (TPropertyWindow* w : FWindows) {
                // Until the frame is known a place is the client's, afterwards the frame's.
                const QVariant at = w->property("besideMap");
                if (at.isValid() && (at.toPoint() == w->pos() || at.toPoint() == w->geometry().topLeft()))
                    PlaceBesideMap(*w);
            }
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        if (watched != FWindows[i]) continue;
        TSettings& s = FForm.Context().Settings;
        if (e->type() == QEvent::Show && !FWindows[i]->property("placed").toBool()) {
            FWindows[i]->setProperty("placed", true);
            // A stored width of 0 counts as no stored place.
            if ((s.*Placements[i].Bounds).Width != 0)
                ApplyBounds(FWindows[i], s.*Placements[i].Bounds);
            else
                PlaceBesideMap(*FWindows[i]);
        } else if (e->type() == QEvent::Hide) {
            SaveBounds(FWindows[i], s.*Placements[i].Bounds);
            s.*Placements[i].OnTop = FWindows[i]->StayOnTop();
        } else if (e->type() == QEvent::Close) {
            // Only a close clears this; the hide() calls made on a change of mode leave it alone.
            s.EditorsVisible = false; // closed by the user: Tab or the View menu brings it back
        }
    }
    return false;
}

} // namespace dw
