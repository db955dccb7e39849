/*
 * Ties a hold on the map window's ports to a level edit on its document, and words the counted
 * part of captions.
 */
#include "mapper/map_edit.h"

#include "base/format.h"
#include "mapper/map_window.h"

namespace dw {

TMapEdit::THold::THold(TMapPorts& p) : FPorts(p) { FPorts.Hold(); }
TMapEdit::THold::~THold() { FPorts.Release(); }

TMapEdit::TMapEdit(TMapWindow& w, std::string caption) : FHold(w.FPorts), FEdit(w.Doc(), std::move(caption)) {}

std::string Counted(int n, const char* one, const char* many) { return n == 1 ? one : Format("%d ", n) + many; }

} // namespace dw
