#pragma once
// Copying sectors and objects to the clipboard and pasting them anywhere: positions travel
// relative to a reference point (vertex 0 of the current sector, the current object).
#include "base/clipboard_port.h"
#include "model/level.h"
#include "model/multi_selection.h"

namespace dw {

class TMessageLog;

inline constexpr const char* CF_OLSECTORS = "OLSECTORS";
inline constexpr const char* CF_OLOBJECTS = "OLOBJECTS";

bool CanPasteSectors(const TClipboardPort& port);
bool CanPasteObjects(const TClipboardPort& port);

// The current item is copied with the selection (first added to it when missing, and taken
// out again afterwards). Bad indices raise before the clipboard is touched.
void CopySectorsToClipboard(TClipboardPort& port, const TLevel& l, int curSC, TMultiSelection& sel);
void CopyObjectsToClipboard(TClipboardPort& port, const TLevel& l, int curOB, TMultiSelection& sel);

// Appends the clipboard's sectors (objects) with new IDs, placed at (x, z); returns the index of
// the first, or -1 when the clipboard has none. Pasted sectors are adjoined among themselves
// only, and their slopes hinge on their own walls. A damaged block raises and changes nothing.
int PasteSectors(TMessageLog& log, TClipboardPort& port, TLevel& l, double x, double z);
int PasteObjects(TClipboardPort& port, TLevel& l, double x, double z);

// Joins every wall of sectors first..last to its reversed twins among those sectors, exactly as
// MakeAdjoin(sc, wl, first) run over each wall in order would.
void AdjoinAmong(TMessageLog& log, TLevel& l, int first);

} // namespace dw
