/*
 * Presents one vertex of a sector as two editable rows, X and Z. LoadVertex makes a sector and
 * vertex index pair current, and Find turns such a pair into the vertex itself, or null. MultiRefs
 * supplies the multiselected vertices as further pairs.
 */
#include "editors/vertex_editor.h"

#include "base/format.h"
#include "editors/wall_editor.h"

namespace dw {

namespace {

const TItemRow<TVertex> VertexRows[] = {
    {{1, "X", TConv::Float}, MemberOf<TVertex, &TVertex::X>},
    {{2, "Z", TConv::Float}, MemberOf<TVertex, &TVertex::Z>},
};

} // namespace

TVertexEditor::TVertexEditor(TLevelEditHost& host, const TEditorServices& services)
    : TItemEditor(host, services, VertexRows) {
    SetCaption("VX vv of SC sss");
    SetInfo(SectorInfo(nullptr));
}

void TVertexEditor::LoadVertex(int sc, int vx) {
    SetCurrent({sc, vx});
    // Without a current item the previous caption and info stay.
    if (CurrentItem()) {
        SetCaption(Format("SC %d VX: %x", sc, vx));
        SetInfo(SectorInfo(&Level().Sectors[sc]));
    }
    RefreshFields();
}

TVertex* TVertexEditor::Find(TItemRef r) const {
    TLevel& l = Level();
    // The sector must be checked first, as the next line indexes with it.
    if (!l.IsSectorIndexValid(r.A)) return nullptr;
    TSector& s = l.Sectors[r.A];
    return s.IsVertexIndexValid(r.B) ? &s.Vertices[r.B] : nullptr;
}

std::vector<TItemRef> TVertexEditor::MultiRefs() const {
    return RefsOf(Host().SelectionState().VX, &TMultiSelection::GetVertex);
}

std::string TVertexEditor::EditCaption(const std::vector<TItemRef>& targets) const {
    if (targets.size() == 1) return Format("Edit vertex %d of sector %d", targets[0].B, targets[0].A);
    return Format("Edit %d vertices", static_cast<int>(targets.size()));
}

} // namespace dw
