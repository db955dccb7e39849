#pragma once
// The object editor: the current object's name, sector, place, orientation and flags, applied
// on commit to the multiselected objects too. Objects whose sector was not typed are placed in
// the sector they stand in.
#include "editors/item_editor.h"
#include "model/level.h"

namespace dw {

class TObjectEditor : public TItemEditor<TOB> {
public:
    TObjectEditor(TLevelEditHost& host, const TEditorServices& services);

    void LoadObject(int ob);

    const char* WindowName() const override { return "ObjectEditor"; }
    const char* HelpTopic() const override { return "Hlp_Object_Editor"; }
    std::pair<int, int> ColumnWidths() const override { return {72, 102}; }

protected:
    TOB* Find(TItemRef r) const override;
    std::vector<TItemRef> MultiRefs() const override;
    void Touch(TLevelEdit& edit, TItemRef r) override { edit.Object(r.A); }
    std::string EditCaption(const std::vector<TItemRef>& targets) const override;
    void AfterApply(TLevelEdit& edit, const std::vector<TItemRef>& targets, const TRowValues& rows) override;
};

} // namespace dw
