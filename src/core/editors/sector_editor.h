/*
 * Declares the sector version of the shared item editor, where a reference's A is the sector index
 * and B stays -1. LoadSector makes a sector current; the base class then drives the protected
 * overrides on refresh and commit.
 */
#pragma once
// The sector editor: every property of the current sector, applied on commit to the
// multiselected sectors too.
#include "editors/item_editor.h"
#include "model/level.h"

namespace dw {

class TSectorEditor : public TItemEditor<TSector> {
public:
    TSectorEditor(TLevelEditHost& host, const TEditorServices& services);

    void LoadSector(int sc);
    // Gives -1 until a sector is loaded; afterwards the index may outlive its sector, which
    // HasItem tells.
    int CurrentSector() const { return Current().A; }

    const char* WindowName() const override { return "SectorEditor"; }
    const char* HelpTopic() const override { return "Hlp_Sector_Editor"; }
    std::pair<int, int> ColumnWidths() const override { return {82, 82}; }
    // Lets ForceCurrentField mark an untouched row.
    bool CanForceField() const override { return true; }

protected:
    TSector* Find(TItemRef r) const override;
    std::vector<TItemRef> MultiRefs() const override;
    void Touch(TLevelEdit& edit, TItemRef r) override { edit.Sector(r.A); }
    std::string EditCaption(const std::vector<TItemRef>& targets) const override;
    void BeforeRefresh() override;
    void AfterApply(TLevelEdit& edit, const std::vector<TItemRef>& targets, const TRowValues& rows) override;
    void AfterEdit(const TRowValues& rows) override;
};

} // namespace dw
