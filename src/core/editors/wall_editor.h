#pragma once
// The wall editor: the current wall's vertices, textures, adjoins, flags and light, applied on
// commit to the multiselected walls too.
#include "editors/item_editor.h"
#include "model/level.h"

namespace dw {

class TWallEditor : public TItemEditor<TWall> {
public:
    TWallEditor(TLevelEditHost& host, const TEditorServices& services);

    void LoadWall(int sc, int wl);

    const char* WindowName() const override { return "WallEditor"; }
    const char* HelpTopic() const override { return "Hlp_Wall_Editor"; }
    std::pair<int, int> ColumnWidths() const override { return {72, 101}; }
    bool CanCopyMidTexture() const override { return true; }
    // The middle texture's name goes into the bottom and top rows, to be committed.
    void CopyMidTexture() override;

protected:
    TWall* Find(TItemRef r) const override;
    std::vector<TItemRef> MultiRefs() const override;
    void Touch(TLevelEdit& edit, TItemRef r) override { edit.Sector(r.A); }
    std::string EditCaption(const std::vector<TItemRef>& targets) const override;
};

// The sector's name and its floor and ceiling, as the wall, vertex and object panels show them.
std::vector<TInfoLine> SectorInfo(const TSector* s);

} // namespace dw
