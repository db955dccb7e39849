/*
 * Forwards each clipboard operation to its overload that takes the clipboard as an argument,
 * supplying Clipboard() and, for pasting sectors, also MessageLog().
 */
#include "model/legacy_model.h"

#include "base/clipboard_port.h"
#include "model/clipboard.h"

namespace dw {

// The added argument selects the other overload, so the call does not recurse.
bool CanPasteSectors() { return CanPasteSectors(Clipboard()); }
bool CanPasteObjects() { return CanPasteObjects(Clipboard()); }

void CopySectorsToClipboard(const TLevel& l, int curSC, TMultiSelection& sel) {
    CopySectorsToClipboard(Clipboard(), l, curSC, sel);
}
void CopyObjectsToClipboard(const TLevel& l, int curOB, TMultiSelection& sel) {
    CopyObjectsToClipboard(Clipboard(), l, curOB, sel);
}

int PasteSectors(TLevel& l, double x, double z) { return PasteSectors(MessageLog(), Clipboard(), l, x, z); }
int PasteObjects(TLevel& l, double x, double z) { return PasteObjects(Clipboard(), l, x, z); }

} // namespace dw
