// Copy and paste of sectors and objects through the system clipboard, and the Edit menu.
#include "mapper/map_window.h"

#include "base/format.h"
#include "model/clipboard.h"

namespace dw {

void TMapWindow::CopySectors() {
    if (!LevelLoaded || MapMode != MM_SC) return;
    CopySectorsToClipboard(Level, CurSC, SCMultiSel);
}

void TMapWindow::CopyObjects() {
    if (!LevelLoaded || MapMode != MM_OB) return;
    CopyObjectsToClipboard(Level, CurOB, OBMultiSel);
}

void TMapWindow::PasteSectorsAt(double x, double z) {
    if (!LevelLoaded || MapMode != MM_SC) return;
    const int c = PasteSectors(Level, x, z);
    if (c == -1) return;
    const int n = Level.Sectors.Count() - c;
    CurSC = c;
    SCMultiSel.Clear();
    if (n > 1)
        for (int sc = c; sc < Level.Sectors.Count(); ++sc) SCMultiSel.AddSector(sc);
    CenterOnLevel();
    PanelText = Format("%d Sectors pasted", n);
    Modified = true;
    Notify(mcControls);
    Repaint();
}

void TMapWindow::PasteObjectsAt(double x, double z) {
    if (!LevelLoaded || MapMode != MM_OB) return;
    const int c = PasteObjects(Level, x, z);
    if (c == -1) return;
    const int n = Level.Objects.Count() - c;
    CurOB = c;
    OBMultiSel.Clear();
    if (n > 1)
        for (int ob = c; ob < Level.Objects.Count(); ++ob) OBMultiSel.AddObject(ob);
    LayerSelectedObjects();
    PanelText = Format("%d Objects pasted", n) + PanelText;
    Modified = true;
    Notify(mcControls);
    Repaint();
}

void TMapWindow::EditMenuState(bool& copy, bool& paste) const {
    copy = paste = false;
    if (!LevelLoaded) return;
    if (MapMode == MM_SC) {
        copy = true;
        paste = CanPasteSectors();
    } else if (MapMode == MM_OB) {
        copy = true;
        paste = CanPasteObjects();
    }
}

void TMapWindow::EditCopyClick() {
    if (MapMode == MM_SC) CopySectors();
    if (MapMode == MM_OB) CopyObjects();
}

void TMapWindow::EditPasteClick() {
    if (MapMode == MM_SC) PasteSectorsAt(MapCenterX, MapCenterZ);
    if (MapMode == MM_OB) PasteObjectsAt(MapCenterX, MapCenterZ);
}

} // namespace dw
