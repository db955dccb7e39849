#pragma once
// A level and a selection that edit scopes commit into with nothing further to do: the
// benchmarks of editors and checks time their own work, not the map window's tail.
#include "model/level.h"
#include "model/level_edit.h"
#include "model/selection_state.h"

namespace dwbench {

struct TPlainEditHost : dw::TLevelEditHost {
    dw::TLevel L;
    dw::TSelectionState Sel;
    dw::TLevel& EditedLevel() override { return L; }
    dw::TSelectionState SelectionState() const override { return Sel; }
    void RestoreSelectionState(const dw::TSelectionState& s) override { Sel = s; }
    void EditCommitted(const dw::TLevelChange&) override {}
    void EditRolledBack(const dw::TLevelChange&) override {}
};

} // namespace dwbench
