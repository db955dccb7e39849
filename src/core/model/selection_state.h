#pragma once
// What is selected on the map: a step of the edit history restores it with the level.
#include "model/map_mode.h"
#include "model/multi_selection.h"

namespace dw {

struct TSelectionState {
    TMapMode Mode = TMapMode::Sector;
    int CurSC = 0, CurWL = 0, CurVX = 0, CurOB = 0;
    TMultiSelection SC, WL, VX, OB;
};

} // namespace dw
