#include "editors/sector_editor.h"

#include "base/format.h"

namespace dw {

namespace {

constexpr int LayerField = 110;

using C = TConv;
using A = TRowAction;

#define DW_M(expr) [](TSector& s) -> void* { return &s.expr; }

const TItemRow<TSector> SectorRows[] = {
    {{0, "Name", C::UpperText}, DW_M(Name)},
    {{1, "Ambient", C::Light}, DW_M(Ambient)},
    {{2, "+Palette", C::Text, A::Pick, TPickKind::Palette}, DW_M(Palette)},
    {{3, "+ColorMap", C::Text, A::Pick, TPickKind::Palette}, DW_M(ColorMap)},
    {{4, "Friction", C::Float}, DW_M(Friction)},
    {{5, "Gravity", C::Float}, DW_M(Gravity)},
    {{6, "Elasticity", C::Float}, DW_M(Elasticity)},
    {{8, "Velocity X", C::Float}, DW_M(VelocityX)},
    {{9, "         Y", C::Float}, DW_M(VelocityY)},
    {{10, "         Z", C::Float}, DW_M(VelocityZ)},
    {{11, "VAdjoin", C::Integer}, DW_M(VAdjoin)},
    {{13, "+Floor Sound", C::Text, A::Pick, TPickKind::SoundName}, DW_M(FloorSound)},
    {{14, "Floor     Y", C::Float}, DW_M(FloorY)},
    {{40, "+    Texture", C::Text, A::Pick}, DW_M(FloorTx.Name)},
    {{41, "   X Offset", C::Float}, DW_M(FloorTx.OffsetX)},
    {{42, "   Y Offset", C::Float}, DW_M(FloorTx.OffsetY)},
    {{43, "      Angle", C::Float}, DW_M(FloorAngle)},
    {{50, "Ceiling   Y", C::Float}, DW_M(CeilingY)},
    {{51, "+    Texture", C::Text, A::Pick}, DW_M(CeilingTx.Name)},
    {{52, "   X Offset", C::Float}, DW_M(CeilingTx.OffsetX)},
    {{53, "   Y Offset", C::Float}, DW_M(CeilingTx.OffsetY)},
    {{54, "      Angle", C::Float}, DW_M(CeilingAngle)},
    {{60, "+Floor Overlay", C::Text, A::Pick}, DW_M(FloorOverlay.Name)},
    {{61, "   X Offset", C::Float}, DW_M(FloorOverlay.OffsetX)},
    {{62, "   Y Offset", C::Float}, DW_M(FloorOverlay.OffsetY)},
    {{63, "      Angle", C::Float}, DW_M(FloorOverlayAngle)},
    {{70, "+Ceiling Overlay", C::Text, A::Pick}, DW_M(CeilingOverlay.Name)},
    {{71, "   X Offset", C::Float}, DW_M(CeilingOverlay.OffsetX)},
    {{72, "   Y Offset", C::Float}, DW_M(CeilingOverlay.OffsetY)},
    {{73, "      Angle", C::Float}, DW_M(CeilingOverlayAngle)},
    {{80, "+Flags", C::Dword, A::Flags, TPickKind::Texture, TFlagSet::Sector}, DW_M(Flags)},
    {{CaptionField, "Floor Slope"}, nullptr},
    {{90, "     Sector", C::Integer}, DW_M(FloorSlope.Sector)},
    {{91, "       Wall", C::Integer}, DW_M(FloorSlope.Wall)},
    {{92, "      Angle", C::Float}, DW_M(FloorSlope.Angle)},
    {{CaptionField, "Ceiling Slope"}, nullptr},
    {{100, "     Sector", C::Integer}, DW_M(CeilingSlope.Sector)},
    {{101, "       Wall", C::Integer}, DW_M(CeilingSlope.Wall)},
    {{102, "      Angle", C::Float}, DW_M(CeilingSlope.Angle)},
    {{LayerField, "Layer", C::Integer}, DW_M(Layer)},
};

#undef DW_M

} // namespace

TSectorEditor::TSectorEditor(TLevelEditHost& host, const TEditorServices& services)
    : TItemEditor(host, services, SectorRows) {
    SetCaption("SC sss");
    SetInfo({{"Number of VX", ""}, {"Number of WL", ""}});
}

void TSectorEditor::LoadSector(int sc) {
    SetCurrent({sc, -1});
    if (const TSector* s = CurrentItem()) SetCaption(Format("SC %d ID: %x", sc, s->ID));
    RefreshFields();
}

TSector* TSectorEditor::Find(TItemRef r) const {
    TLevel& l = Level();
    return l.IsSectorIndexValid(r.A) ? &l.Sectors[r.A] : nullptr;
}

std::vector<TItemRef> TSectorEditor::MultiRefs() const { return RefsOf(Host().SelectionState().SC); }

std::string TSectorEditor::EditCaption(const std::vector<TItemRef>& targets) const {
    if (targets.size() == 1) return Format("Edit sector %d", targets[0].A);
    return Format("Edit %d sectors", static_cast<int>(targets.size()));
}

void TSectorEditor::BeforeRefresh() {
    const TSector* s = CurrentItem();
    SetInfo({{"Number of VX", s ? IntegerText(s->Vertices.Count()) : ""},
             {"Number of WL", s ? IntegerText(s->Walls.Count()) : ""}});
}

// The level's layer range grows to hold a layer typed in.
void TSectorEditor::AfterApply(TLevelEdit& edit, const std::vector<TItemRef>&, const TRowValues& rows) {
    const int row = RowOf(LayerField);
    if (!rows.Valid[row]) return;
    edit.Header();
    TLevel& l = Level();
    const int layer = rows.Values[row].I;
    if (layer > l.MaxLayer) l.MaxLayer = layer;
    if (layer < l.MinLayer) l.MinLayer = layer;
}

void TSectorEditor::AfterEdit(const TRowValues& rows) {
    const int row = RowOf(LayerField);
    if (rows.Valid[row] && Owner()) Owner()->ShowLayer(rows.Values[row].I);
}

} // namespace dw
