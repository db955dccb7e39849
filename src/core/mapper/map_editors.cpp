// The map window's part in the property editors: which one shows.
#include "mapper/map_commands.h"
#include "mapper/map_window.h"

namespace dw {

void ShowPropertyEditor(TMapWindow& w) {
    if (TMapEditorPort* e = w.Ports().Editor()) e->FocusEditorOfMode(w.Doc().Mode());
}

} // namespace dw
