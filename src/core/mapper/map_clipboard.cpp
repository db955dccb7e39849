// Copy and paste of sectors and objects through the system clipboard, and the Edit menu.
#include "base/format.h"
#include "mapper/map_commands.h"
#include "mapper/map_edit.h"
#include "mapper/map_window.h"
#include "model/clipboard.h"

namespace dw {

void CopySectors(TMapWindow& w) {
    TMapDocument& doc = w.Doc();
    const TLevel& level = doc.Level();
    // CurrentElementOrSay is tested last, so it is reached only with a level loaded in sector
    // mode.
    if (!doc.Loaded() || doc.Mode() != TMapMode::Sector || !CurrentElementOrSay(w)) return;
    CopySectorsToClipboard(w.ClipboardPort(), level, doc.CurSC(), doc.SCMultiSel());
}

void CopyObjects(TMapWindow& w) {
    TMapDocument& doc = w.Doc();
    const TLevel& level = doc.Level();
    if (!doc.Loaded() || doc.Mode() != TMapMode::Object || !CurrentElementOrSay(w)) return;
    CopyObjectsToClipboard(w.ClipboardPort(), level, doc.CurOB(), doc.OBMultiSel());
}

// Pastes at x, z and makes the new sectors the selection. A result of -1 leaves before selection,
// view and panel are touched.
void PasteSectorsAt(TMapWindow& w, double x, double z) {
    TMapDocument& doc = w.Doc();
    TLevel& level = doc.EditedLevel();
    if (!doc.Loaded() || doc.Mode() != TMapMode::Sector) return;
    TMapEdit edit(w, "Paste sectors");
    edit.AllSectors();
    const int c = PasteSectors(w.Log(), w.ClipboardPort(), level, x, z);
    if (c == -1) return;
    // The pasted sectors sit at the end of the list from index c on: with 10 sectors before and 3
    // pasted, c is 10, the count 13 and n 3.
    const int n = level.Sectors.Count() - c;
    edit.SetCaption("Paste " + Counted(n, "sector", "sectors"));
    doc.SetCurSC(c);
    doc.MultiSelectAppendedSectors(c);
    w.CenterOnLevel();
    w.SetPanelText(Format("%d Sectors pasted", n));
    w.ControlsChanged();
}

// Works like PasteSectorsAt on objects, but layers the selected objects afterwards, so they have
// to be selected first.
void PasteObjectsAt(TMapWindow& w, double x, double z) {
    TMapDocument& doc = w.Doc();
    TLevel& level = doc.EditedLevel();
    if (!doc.Loaded() || doc.Mode() != TMapMode::Object) return;
    TMapEdit edit(w, "Paste objects");
    edit.AllObjects();
    const int c = PasteObjects(w.ClipboardPort(), level, x, z);
    if (c == -1) return;
    const int n = level.Objects.Count() - c;
    edit.SetCaption("Paste " + Counted(n, "object", "objects"));
    doc.SetCurOB(c);
    doc.MultiSelectAppendedObjects(c);
    w.LayerSelectedObjects();
    // The panel's text is read after the layering and kept behind the count.
    w.SetPanelText(Format("%d Objects pasted", n) + w.PanelText());
    w.ControlsChanged();
}

// In sector and object mode the second value depends on what the clipboard can give that mode;
// without a level, or in another mode, the default state is returned.
TEditMenuState EditMenuState(const TMapWindow& w) {
    const TMapDocument& doc = w.Doc();
    if (!doc.Loaded()) return {};
    if (doc.Mode() == TMapMode::Sector) return {true, CanPasteSectors(w.ClipboardPort())};
    if (doc.Mode() == TMapMode::Object) return {true, CanPasteObjects(w.ClipboardPort())};
    return {};
}

void CopyInMode(TMapWindow& w) {
    if (w.Doc().Mode() == TMapMode::Sector) w.CopySectors();
    if (w.Doc().Mode() == TMapMode::Object) w.CopyObjects();
}

// A paste without a given point goes to the view's map centre.
void PasteInMode(TMapWindow& w) {
    if (w.Doc().Mode() == TMapMode::Sector) w.PasteSectorsAt(w.View().MapCenterX(), w.View().MapCenterZ());
    if (w.Doc().Mode() == TMapMode::Object) w.PasteObjectsAt(w.View().MapCenterX(), w.View().MapCenterZ());
}

} // namespace dw
