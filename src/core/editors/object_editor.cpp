/*
 * Binds the shared item editor to the level's objects. ObjectRows ties each grid row to a TOB
 * member, LoadObject chooses the current object and fills the caption and info lines, and the
 * overrides tell the base class how to find, list and name objects. After a commit, objects may be
 * handed to the owner to be placed in sectors again.
 */
#include "editors/object_editor.h"

#include "base/format.h"
#include "editors/wall_editor.h"

namespace dw {

namespace {

constexpr int SectorField = 2;

using C = TConv;
using A = TRowAction;

const TItemRow<TOB> ObjectRows[] = {
    {{1, "+Name", C::Text, A::Pick, TPickKind::Object}, MemberOf<TOB, &TOB::Name>},
    {{SectorField, "Sector", C::Integer}, MemberOf<TOB, &TOB::Sector>},
    {{5, "X", C::Float}, MemberOf<TOB, &TOB::X>},
    {{6, "Y", C::Float}, MemberOf<TOB, &TOB::Y>},
    {{7, "Z", C::Float}, MemberOf<TOB, &TOB::Z>},
    {{10, "PCH", C::Float}, MemberOf<TOB, &TOB::Pch>},
    {{11, "YAW", C::Float}, MemberOf<TOB, &TOB::Yaw>},
    {{12, "ROL", C::Float}, MemberOf<TOB, &TOB::Rol>},
    {{15, "+Flags1", C::Dword, A::Flags, TPickKind::Texture, TFlagSet::Object1}, MemberOf<TOB, &TOB::Flags1>},
    {{16, "+Flags2", C::Dword, A::Flags, TPickKind::Texture, TFlagSet::Object2}, MemberOf<TOB, &TOB::Flags2>},
};

} // namespace

TObjectEditor::TObjectEditor(TLevelEditHost& host, const TEditorServices& services)
    : TItemEditor(host, services, ObjectRows) {
    SetCaption("OB ooo");
    std::vector<TInfoLine> info = SectorInfo(nullptr);
    info.push_back({"Layer", ""});
    SetInfo(std::move(info));
}

void TObjectEditor::LoadObject(int ob) {
    // Must come first, since CurrentItem looks up the reference set here. If the index is out of
    // range, the caption and info stay as they were and RefreshFields blanks the rows.
    SetCurrent({ob, -1});
    if (const TOB* o = CurrentItem()) {
        SetCaption(Format("OB %d ID: %x", ob, o->ID));
        const TLevel& l = Level();
        // An object may name no valid sector; the Layer line is then empty.
        const TSector* s = l.IsSectorIndexValid(o->Sector) ? &l.Sectors[o->Sector] : nullptr;
        std::vector<TInfoLine> info = SectorInfo(s);
        info.push_back({"Layer", s ? IntegerText(s->Layer) : ""});
        SetInfo(std::move(info));
    }
    RefreshFields();
}

TOB* TObjectEditor::Find(TItemRef r) const {
    TLevel& l = Level();
    return r.A >= 0 && r.A < l.Objects.Count() ? &l.Objects[r.A] : nullptr;
}

std::vector<TItemRef> TObjectEditor::MultiRefs() const { return RefsOf(Host().SelectionState().OB); }

std::string TObjectEditor::EditCaption(const std::vector<TItemRef>& targets) const {
    if (targets.size() == 1) return Format("Edit object %d", targets[0].A);
    return Format("Edit %d objects", static_cast<int>(targets.size()));
}

// A sector typed in stays; otherwise the objects may have moved and go where they now stand.
void TObjectEditor::AfterApply(TLevelEdit&, const std::vector<TItemRef>&, const TRowValues& rows) {
    // Marked is set before the text is read, so a sector text that fails to read also counts as
    // typed. Typing just X leaves the row unmarked, and the owner is called.
    if (!rows.Marked[RowOf(SectorField)] && Owner()) Owner()->LayerSelectedObjects();
}

} // namespace dw
