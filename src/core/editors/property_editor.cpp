/*
 * Carries values between the grid's text and the level's members. Commit reads the changed rows
 * into TRowValues, hands them to the derived editor's ApplyRows, then clears the marks and reloads
 * the grid. MemberText, SameMember and StoreMember let derived editors show, compare and write a
 * member through an untyped pointer, with the row's TConv telling what it points to.
 */
#include "editors/property_editor.h"

#include "base/prompts.h"
#include "base/text_case.h"
#include "editors/flag_edit.h"
#include "model/name.h"

namespace dw {

TPropertyEditor::TPropertyEditor(TLevelEditHost& host, const TEditorServices& services)
    : FHost(host), FServices(services), FFields(services.Prompts) {
    // The callback keeps this pointer; the grid is a member and the editor cannot be copied, so
    // the pointer stays good for the grid's life.
    FFields.OnFieldDblClick = [this](TFieldInfo& f) { FieldDoubleClicked(f); };
}

void TPropertyEditor::AddRows(const TRowSpec* rows, int count) {
    // Spec and field are added in pairs, so row n of the grid is described by FSpecs[n].
    for (int i = 0; i < count; ++i) {
        FSpecs.push_back(rows[i]);
        FFields.AddField(rows[i].Label, rows[i].Id);
    }
}

bool TPropertyEditor::ReadRow(int row, TFieldValue& v) {
    TFieldInfo& f = FFields.FieldAt(row);
    // Fills just the member of v that the conversion uses, for example B for Light. Both text
    // conversions always succeed.
    switch (Spec(row).Conv) {
    case TConv::Integer: return f.GetInteger(v.I);
    case TConv::Light: return f.GetLightLevel(v.B);
    case TConv::Dword: return f.GetDword(v.U);
    case TConv::Float: return f.GetFloat(v.D);
    case TConv::Text: v.S = f.GetText(); return true;
    case TConv::UpperText: v.S = UpperCase(f.GetText()); return true;
    }
    return false;
}

// Each marked row is read once: the same text fails the same way for every item it would reach,
// so its message comes once and not once per multiselected item.
void TPropertyEditor::Commit() {
    if (HasItem() && FFields.AnyChanged()) {
        const int n = FFields.FieldCount();
        TRowValues rows{std::vector<TFieldValue>(n), std::vector<bool>(n, false), std::vector<bool>(n, false)};
        bool any = false;
        for (int row = 0; row < n; ++row) {
            const TFieldInfo& f = FFields.FieldAt(row);
            if (!f.Changed() || f.IsCaption()) continue;
            // A row whose text fails ends up Marked but not Valid. If X reads and Y does not, X is
            // still applied and Y is left alone.
            rows.Marked[row] = true;
            rows.Valid[row] = ReadRow(row, rows.Values[row]);
            any = any || rows.Valid[row];
        }
        if (any) ApplyRows(rows);
    }
    // Reached even when nothing was applied, so a text that failed to read is replaced by the
    // stored value.
    FFields.ClearChanged();
    RefreshFields();
    FocusMap();
}

void TPropertyEditor::Rollback() {
    RefreshFields();
    FocusMap();
}

void TPropertyEditor::LeaveCheck() {
    if (!FFields.AnyChanged()) return;
    if (FServices.Prompts.MessageBox("Commit changes?", "Question", MsgButtons::YesNo, MsgIcon::Question) ==
        MsgResult::Yes)
        Commit();
    else
        RefreshFields();
}

void TPropertyEditor::ForceCurrentField(int row) {
    // Marking leaves the text as it is; Commit then treats the row as typed and writes its value
    // to every target.
    if (!CanForceField() || row < 0 || row >= FFields.FieldCount()) return;
    TFieldInfo& f = FFields.FieldAt(row);
    f.MarkChanged();
}

void TPropertyEditor::FieldDoubleClicked(TFieldInfo& f) {
    const TRowSpec& spec = Spec(f.Row());
    if (spec.Action == TRowAction::Pick) {
        if (!FServices.Picker.Available()) {
            FServices.Prompts.MessageBox("The resource picker is not available", "Field Editor", MsgButtons::OK,
                                         MsgIcon::Information);
            return;
        }
        TPickRequest request;
        request.Kind = spec.Pick;
        request.Value = f.GetText();
        f.SetText(FServices.Picker.Pick(request));
    } else if (spec.Action == TRowAction::Flags) {
        std::uint32_t word = 0; // an unreadable text opens the editor with no bit set
        f.GetDword(word);
        f.SetText(IntegerText(FServices.Flags.Edit(spec.Flags, word)));
    }
}

void TPropertyEditor::FocusMap() {
    if (FOwner) FOwner->FocusMap();
}

void TPropertyEditor::ShowHelp() {
    if (FOwner) FOwner->ShowHelp(HelpTopic());
}

std::string MemberText(TConv conv, const void* m) {
    // Nothing checks the pointer's type: the conversion must match the member, or the wrong bytes
    // are read.
    switch (conv) {
    case TConv::Integer: return IntegerText(*static_cast<const std::int32_t*>(m));
    case TConv::Light: return IntegerText(*static_cast<const std::uint8_t*>(m));
    case TConv::Dword: return IntegerText(*static_cast<const std::uint32_t*>(m));
    case TConv::Float: return FloatText(*static_cast<const double*>(m));
    case TConv::Text:
    case TConv::UpperText: return *static_cast<const TName*>(m); // text rows are names of the level
    }
    return {};
}

bool SameMember(TConv conv, const void* a, const void* b) {
    switch (conv) {
    case TConv::Integer: return *static_cast<const std::int32_t*>(a) == *static_cast<const std::int32_t*>(b);
    case TConv::Light: return *static_cast<const std::uint8_t*>(a) == *static_cast<const std::uint8_t*>(b);
    case TConv::Dword: return *static_cast<const std::uint32_t*>(a) == *static_cast<const std::uint32_t*>(b);
    // Compared exactly as stored, not by the displayed text.
    case TConv::Float: return *static_cast<const double*>(a) == *static_cast<const double*>(b);
    case TConv::Text:
    case TConv::UpperText: return *static_cast<const TName*>(a) == *static_cast<const TName*>(b);
    }
    return true;
}

void StoreMember(TConv conv, void* m, const TFieldValue& v) {
    // v must have been filled by ReadRow with this same conversion, since its other members still
    // hold their defaults.
    switch (conv) {
    case TConv::Integer: *static_cast<std::int32_t*>(m) = v.I; break;
    case TConv::Light: *static_cast<std::uint8_t*>(m) = v.B; break;
    case TConv::Dword: *static_cast<std::uint32_t*>(m) = v.U; break;
    case TConv::Float: *static_cast<double*>(m) = v.D; break;
    case TConv::Text:
    case TConv::UpperText: *static_cast<TName*>(m) = v.S; break;
    }
}

} // namespace dw
