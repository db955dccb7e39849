/*
 * Presents one wall of a sector as a table of rows that reach straight into the wall's members.
 * LoadWall makes a sector and wall index pair current, rebuilds the caption and the info lines,
 * and refreshes the fields. Find resolves such a pair to the wall, or to null when either index is
 * out of range. SectorInfo makes the first info lines here and serves the vertex editor as well.
 */
#include "editors/wall_editor.h"

#include "base/format.h"

#include <cmath>

namespace dw {

namespace {

using C = TConv;
using A = TRowAction;

// The number that opens each row is how FindField finds it: CopyMidTexture asks for 5, 10 and 15,
// so those three must stay on the texture names.
const TItemRow<TWall> WallRows[] = {
    {{1, "V1", C::Integer}, MemberOf<TWall, &TWall::V1>},
    {{2, "V2", C::Integer}, MemberOf<TWall, &TWall::V2>},
    {{5, "+Middle TX", C::Text, A::Pick}, MemberOf<TWall, &TWall::Mid, &TTexture::Name>},
    {{6, "     OffsX", C::Float}, MemberOf<TWall, &TWall::Mid, &TTexture::OffsetX>},
    {{7, "     OffsY", C::Float}, MemberOf<TWall, &TWall::Mid, &TTexture::OffsetY>},
    {{10, "+Top TX", C::Text, A::Pick}, MemberOf<TWall, &TWall::Top, &TTexture::Name>},
    {{11, "     OffsX", C::Float}, MemberOf<TWall, &TWall::Top, &TTexture::OffsetX>},
    {{12, "     OffsY", C::Float}, MemberOf<TWall, &TWall::Top, &TTexture::OffsetY>},
    {{15, "+Bottom TX", C::Text, A::Pick}, MemberOf<TWall, &TWall::Bot, &TTexture::Name>},
    {{16, "     OffsX", C::Float}, MemberOf<TWall, &TWall::Bot, &TTexture::OffsetX>},
    {{17, "     OffsY", C::Float}, MemberOf<TWall, &TWall::Bot, &TTexture::OffsetY>},
    {{20, "+Overlay TX", C::Text, A::Pick}, MemberOf<TWall, &TWall::Overlay, &TTexture::Name>},
    {{21, "     OffsX", C::Float}, MemberOf<TWall, &TWall::Overlay, &TTexture::OffsetX>},
    {{22, "     OffsY", C::Float}, MemberOf<TWall, &TWall::Overlay, &TTexture::OffsetY>},
    {{25, "Adjoin", C::Integer}, MemberOf<TWall, &TWall::Adjoin>},
    {{26, "Mirror", C::Integer}, MemberOf<TWall, &TWall::Mirror>},
    {{30, "DAdjoin", C::Integer}, MemberOf<TWall, &TWall::DAdjoin>},
    {{31, "DMirror", C::Integer}, MemberOf<TWall, &TWall::DMirror>},
    {{35, "+Flags", C::Dword, A::Flags, TPickKind::Texture, TFlagSet::Wall}, MemberOf<TWall, &TWall::Flags>},
    {{40, "Light", C::Light}, MemberOf<TWall, &TWall::Light>},
};

} // namespace

// A null sector gives the same two labels with empty values, which lets a panel show its lines
// before anything is loaded.
std::vector<TInfoLine> SectorInfo(const TSector* s) {
    return {{"Sector Name", s ? s->Name : ""}, {"Floor & Ceiling", s ? Format("%f %f", s->FloorY, s->CeilingY) : ""}};
}

TWallEditor::TWallEditor(TLevelEditHost& host, const TEditorServices& services)
    : TItemEditor(host, services, WallRows) {
    SetCaption("WL ww of SC sss");
    std::vector<TInfoLine> info = SectorInfo(nullptr);
    info.push_back({"Height", ""});
    info.push_back({"Length", ""});
    info.push_back({"L & R Vertices", ""});
    SetInfo(std::move(info));
}

void TWallEditor::LoadWall(int sc, int wl) {
    SetCurrent({sc, wl});
    if (const TWall* w = CurrentItem()) {
        const TSector& s = Level().Sectors[sc];
        SetCaption(Format("SC %d WL: %d ID: %x", sc, wl, w->ID));
        // The lines are rebuilt from scratch in the constructor's order, so labels keep their
        // places from wall to wall.
        std::vector<TInfoLine> info = SectorInfo(&s);
        info.push_back({"Height", FloatText(s.CeilingY - s.FloorY)});
        std::string length;
        // An end that names no vertex leaves the length blank. Otherwise it is the distance in the
        // XZ plane: ends at (0, 0) and (3, 4) give 5.
        if (s.IsVertexIndexValid(w->V1) && s.IsVertexIndexValid(w->V2)) {
            const TVertex &a = s.Vertices[w->V1], &b = s.Vertices[w->V2];
            length = Format("%f", std::hypot(b.X - a.X, b.Z - a.Z));
        }
        info.push_back({"Length", length});
        info.push_back({"L & R Vertices", Format("%d %d", w->V1, w->V2)});
        SetInfo(std::move(info));
    }
    RefreshFields();
}

TWall* TWallEditor::Find(TItemRef r) const {
    TLevel& l = Level();
    if (!l.IsSectorIndexValid(r.A)) return nullptr;
    TSector& s = l.Sectors[r.A];
    return s.IsWallIndexValid(r.B) ? &s.Walls[r.B] : nullptr;
}

std::vector<TItemRef> TWallEditor::MultiRefs() const {
    return RefsOf(Host().SelectionState().WL, &TMultiSelection::GetWall);
}

std::string TWallEditor::EditCaption(const std::vector<TItemRef>& targets) const {
    if (targets.size() == 1) return Format("Edit wall %d of sector %d", targets[0].B, targets[0].A);
    return Format("Edit %d walls", static_cast<int>(targets.size()));
}

// Works on the row texts, not on the wall, and copies the name alone: the offsets of the bottom
// and top textures stay. A missing row is passed over.
void TWallEditor::CopyMidTexture() {
    TFieldInfo* mid = Fields().FindField(5);
    if (!mid) return;
    const std::string name = mid->GetText();
    if (TFieldInfo* bot = Fields().FindField(15)) bot->SetText(name);
    if (TFieldInfo* top = Fields().FindField(10)) top->SetText(name);
}

} // namespace dw
