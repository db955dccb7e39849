#pragma once
// The clipboard operations on the process-wide clipboard, kept for the mapper until it takes
// the context.
namespace dw {

class TLevel;
class TMultiSelection;

// Kept for the mapper until it takes the context.
bool CanPasteSectors();
bool CanPasteObjects();
void CopySectorsToClipboard(const TLevel& l, int curSC, TMultiSelection& sel);
void CopyObjectsToClipboard(const TLevel& l, int curOB, TMultiSelection& sel);
int PasteSectors(TLevel& l, double x, double z);
int PasteObjects(TLevel& l, double x, double z);

} // namespace dw
