/*
 * Binds the shared item editor to the level's sectors. SectorRows ties each grid row to a member,
 * and LoadSector sets the current sector, its caption and the rows. On a commit the base class
 * writes the rows into the targets, then calls AfterApply inside the edit to widen the layer
 * range, and AfterEdit once the edit has closed to show the layer. BeforeRefresh renews the vertex
 * and wall counts at each reload.
 */
#include "editors/sector_editor.h"

#include "base/format.h"

namespace dw {

namespace {

// The id by which AfterApply and AfterEdit find the layer row through RowOf. The row must stay in
// the table, because both use the result as an index without testing for -1.
constexpr int LayerField = 110;

using C = TConv;
using A = TRowAction;

// Table order is grid order. Each conversion must match its member's type, as the pointer is
// untyped. A Pick row that names no kind gets the default, Texture; the Flags row spells that kind
// out just to reach the flag set after it. Caption rows have no member, and both commit and
// refresh skip them.
const TItemRow<TSector> SectorRows[] = {
    {{0, "Name", C::UpperText}, MemberOf<TSector, &TSector::Name>},
    {{1, "Ambient", C::Light}, MemberOf<TSector, &TSector::Ambient>},
    {{2, "+Palette", C::Text, A::Pick, TPickKind::Palette}, MemberOf<TSector, &TSector::Palette>},
    {{3, "+ColorMap", C::Text, A::Pick, TPickKind::Palette}, MemberOf<TSector, &TSector::ColorMap>},
    {{4, "Friction", C::Float}, MemberOf<TSector, &TSector::Friction>},
    {{5, "Gravity", C::Float}, MemberOf<TSector, &TSector::Gravity>},
    {{6, "Elasticity", C::Float}, MemberOf<TSector, &TSector::Elasticity>},
    {{8, "Velocity X", C::Float}, MemberOf<TSector, &TSector::VelocityX>},
    {{9, "         Y", C::Float}, MemberOf<TSector, &TSector::VelocityY>},
    {{10, "         Z", C::Float}, MemberOf<TSector, &TSector::VelocityZ>},
    {{11, "VAdjoin", C::Integer}, MemberOf<TSector, &TSector::VAdjoin>},
    {{13, "+Floor Sound", C::Text, A::Pick, TPickKind::SoundName}, MemberOf<TSector, &TSector::FloorSound>},
    {{14, "Floor     Y", C::Float}, MemberOf<TSector, &TSector::FloorY>},
    {{40, "+    Texture", C::Text, A::Pick}, MemberOf<TSector, &TSector::FloorTx, &TTexture::Name>},
    {{41, "   X Offset", C::Float}, MemberOf<TSector, &TSector::FloorTx, &TTexture::OffsetX>},
    {{42, "   Y Offset", C::Float}, MemberOf<TSector, &TSector::FloorTx, &TTexture::OffsetY>},
    {{43, "      Angle", C::Float}, MemberOf<TSector, &TSector::FloorAngle>},
    {{50, "Ceiling   Y", C::Float}, MemberOf<TSector, &TSector::CeilingY>},
    {{51, "+    Texture", C::Text, A::Pick}, MemberOf<TSector, &TSector::CeilingTx, &TTexture::Name>},
    {{52, "   X Offset", C::Float}, MemberOf<TSector, &TSector::CeilingTx, &TTexture::OffsetX>},
    {{53, "   Y Offset", C::Float}, MemberOf<TSector, &TSector::CeilingTx, &TTexture::OffsetY>},
    {{54, "      Angle", C::Float}, MemberOf<TSector, &TSector::CeilingAngle>},
    {{60, "+Floor Overlay", C::Text, A::Pick}, MemberOf<TSector, &TSector::FloorOverlay, &TTexture::Name>},
    {{61, "   X Offset", C::Float}, MemberOf<TSector, &TSector::FloorOverlay, &TTexture::OffsetX>},
    {{62, "   Y Offset", C::Float}, MemberOf<TSector, &TSector::FloorOverlay, &TTexture::OffsetY>},
    {{63, "      Angle", C::Float}, MemberOf<TSector, &TSector::FloorOverlayAngle>},
    {{70, "+Ceiling Overlay", C::Text, A::Pick}, MemberOf<TSector, &TSector::CeilingOverlay, &TTexture::Name>},
    {{71, "   X Offset", C::Float}, MemberOf<TSector, &TSector::CeilingOverlay, &TTexture::OffsetX>},
    {{72, "   Y Offset", C::Float}, MemberOf<TSector, &TSector::CeilingOverlay, &TTexture::OffsetY>},
    {{73, "      Angle", C::Float}, MemberOf<TSector, &TSector::CeilingOverlayAngle>},
    {{80, "+Flags", C::Dword, A::Flags, TPickKind::Texture, TFlagSet::Sector}, MemberOf<TSector, &TSector::Flags>},
    {{CaptionField, "Floor Slope"}, nullptr},
    {{90, "     Sector", C::Integer}, MemberOf<TSector, &TSector::FloorSlope, &TSlope::Sector>},
    {{91, "       Wall", C::Integer}, MemberOf<TSector, &TSector::FloorSlope, &TSlope::Wall>},
    {{92, "      Angle", C::Float}, MemberOf<TSector, &TSector::FloorSlope, &TSlope::Angle>},
    {{CaptionField, "Ceiling Slope"}, nullptr},
    {{100, "     Sector", C::Integer}, MemberOf<TSector, &TSector::CeilingSlope, &TSlope::Sector>},
    {{101, "       Wall", C::Integer}, MemberOf<TSector, &TSector::CeilingSlope, &TSlope::Wall>},
    {{102, "      Angle", C::Float}, MemberOf<TSector, &TSector::CeilingSlope, &TSlope::Angle>},
    {{LayerField, "Layer", C::Integer}, MemberOf<TSector, &TSector::Layer>},
};

} // namespace

TSectorEditor::TSectorEditor(TLevelEditHost& host, const TEditorServices& services)
    : TItemEditor(host, services, SectorRows) {
    // Placeholder caption, shown until a sector is loaded.
    SetCaption("SC sss");
    SetInfo({{"Number of VX", ""}, {"Number of WL", ""}});
}

void TSectorEditor::LoadSector(int sc) {
    // The -1 matches what RefsOf gives for sectors, so the current sector compares equal to its
    // own entry in the multiselection. With sector 4 current and 4 and 7 selected, the targets are
    // 4 and 7, each once.
    SetCurrent({sc, -1});
    if (const TSector* s = CurrentItem()) SetCaption(Format("SC %d ID: %x", sc, s->ID));
    RefreshFields();
}

TSector* TSectorEditor::Find(TItemRef r) const {
    TLevel& l = Level();
    // Looked up anew on each call, so a sector that no longer exists gives null instead of a stale
    // pointer.
    return l.IsSectorIndexValid(r.A) ? &l.Sectors[r.A] : nullptr;
}

std::vector<TItemRef> TSectorEditor::MultiRefs() const { return RefsOf(Host().SelectionState().SC); }

std::string TSectorEditor::EditCaption(const std::vector<TItemRef>& targets) const {
    // ApplyRows returns early when there are no targets, so the first element exists here.
    if (targets.size() == 1) return Format("Edit sector %d", targets[0].A);
    return Format("Edit %d sectors", static_cast<int>(targets.size()));
}

void TSectorEditor::BeforeRefresh() {
    // Null when the sector is gone; the counts are then blank, as the rows will be.
    const TSector* s = CurrentItem();
    SetInfo({{"Number of VX", s ? IntegerText(s->Vertices.Count()) : ""},
             {"Number of WL", s ? IntegerText(s->Walls.Count()) : ""}});
}

// The level's layer range grows to hold a layer typed in.
void TSectorEditor::AfterApply(TLevelEdit& edit, const std::vector<TItemRef>&, const TRowValues& rows) {
    const int row = RowOf(LayerField);
    // False both when the layer was not changed and when its text did not read.
    if (!rows.Valid[row]) return;
    // The edit is told of the header before the level's layer limits change, as sectors are
    // touched before their rows are written.
    edit.Header();
    TLevel& l = Level();
    const int layer = rows.Values[row].I;
    // The range widens and never shrinks here. With limits 0 and 3, layer 5 raises the maximum to
    // 5, layer -2 lowers the minimum to -2, and layer 2 changes neither.
    if (layer > l.MaxLayer) l.MaxLayer = layer;
    if (layer < l.MinLayer) l.MinLayer = layer;
}

void TSectorEditor::AfterEdit(const TRowValues& rows) {
    const int row = RowOf(LayerField);
    // Without an owner there is no map window to switch, so the layer is stored but not shown.
    if (rows.Valid[row] && Owner()) Owner()->ShowLayer(rows.Values[row].I);
}

} // namespace dw
