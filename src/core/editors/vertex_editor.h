#pragma once
// The vertex editor: the current vertex's place, applied on commit to the multiselected
// vertices too.
#include "editors/item_editor.h"
#include "model/level.h"

namespace dw {

class TVertexEditor : public TItemEditor<TVertex> {
public:
    TVertexEditor(TLevelEditHost& host, const TEditorServices& services);

    void LoadVertex(int sc, int vx);

    const char* WindowName() const override { return "VertexEditor"; }
    const char* HelpTopic() const override { return "Hlp_Vertex_Editor"; }
    std::pair<int, int> ColumnWidths() const override { return {72, 102}; }

protected:
    TVertex* Find(TItemRef r) const override;
    std::vector<TItemRef> MultiRefs() const override;
    void Touch(TLevelEdit& edit, TItemRef r) override { edit.Sector(r.A); }
    std::string EditCaption(const std::vector<TItemRef>& targets) const override;
};

} // namespace dw
