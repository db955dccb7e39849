#pragma once
// The common part of the sector, wall, vertex and object editors: a field grid over the map
// window's current item of one kind. Typed changes stay in the grid until Commit, which writes
// every changed row into the current item and into every item of the kind in the multiselection,
// as one undoable step; Rollback drops them.
#include "base/pick_port.h"
#include "editors/editor_owner.h"
#include "editors/field_edit.h"
#include "editors/flag_tables.h"
#include "model/level_edit.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace dw {

class TPrompts;
class TFlagEditor;

// How a row's text is read on commit and written on load.
enum class TConv { Integer, Light, Dword, Float, Text, UpperText };
enum class TRowAction { None, Pick, Flags };

struct TRowSpec {
    int Id;
    const char* Label;
    TConv Conv = TConv::Float;
    TRowAction Action = TRowAction::None;
    TPickKind Pick = TPickKind::Texture;
    TFlagSet Flags = TFlagSet::Sector;
};

struct TInfoLine {
    std::string Caption, Value;
};

struct TEditorServices {
    TPrompts& Prompts;
    TPickPort& Picker;
    TFlagEditor& Flags;
};

// A row's value read from its text, in the form its conversion stores.
struct TFieldValue {
    std::int32_t I = 0;
    std::uint32_t U = 0;
    std::uint8_t B = 0;
    double D = 0;
    std::string S;
};

// What a commit read from the rows: for each row whether it was marked and whether its text read.
struct TRowValues {
    std::vector<TFieldValue> Values;
    std::vector<bool> Marked, Valid;
};

class TPropertyEditor {
public:
    TPropertyEditor(TLevelEditHost& host, const TEditorServices& services);
    virtual ~TPropertyEditor() = default;
    TPropertyEditor(const TPropertyEditor&) = delete;
    TPropertyEditor& operator=(const TPropertyEditor&) = delete;

    void SetOwner(TEditorOwner* owner) { FOwner = owner; }

    TFieldEdit& Fields() { return FFields; }
    const TFieldEdit& Fields() const { return FFields; }
    const TRowSpec& Spec(int row) const { return FSpecs.at(row); }
    const std::string& Caption() const { return FCaption; }
    const std::vector<TInfoLine>& Info() const { return FInfo; }
    virtual const char* WindowName() const = 0;
    virtual const char* HelpTopic() const = 0;
    // Starting widths of the label and the value column.
    virtual std::pair<int, int> ColumnWidths() const = 0;
    virtual bool CanForceField() const { return false; }
    virtual bool CanCopyMidTexture() const { return false; }

    // The loaded item still exists in the level.
    virtual bool HasItem() const = 0;
    // Every row shows the item's value, unmarked; rows whose value differs in the multiselection are Mixed.
    virtual void RefreshFields() = 0;
    // The red marker: a commit reaches the multiselection too.
    bool MultiSelected() const { return MultiCount() > 0; }

    void Commit();
    void Rollback();
    // Leaving the window with changed rows: asks whether to commit them.
    void LeaveCheck();
    // The current row counts as changed, so a commit copies it to the multiselection.
    void ForceCurrentField(int row);
    virtual void CopyMidTexture() {}
    void FieldDoubleClicked(TFieldInfo& f);
    void FocusMap();
    void ShowHelp();

protected:
    void AddRows(const TRowSpec* rows, int count);
    TLevelEditHost& Host() const { return FHost; }
    TLevel& Level() const { return FHost.EditedLevel(); }
    TEditorOwner* Owner() const { return FOwner; }
    void SetCaption(std::string c) { FCaption = std::move(c); }
    void SetInfo(std::vector<TInfoLine> info) { FInfo = std::move(info); }
    // The value of a marked row read with its conversion; false (reported) when it does not read.
    bool ReadRow(int row, TFieldValue& v);

    virtual int MultiCount() const = 0;
    // Writes the rows that read into the current item and the multiselection, inside one edit.
    virtual void ApplyRows(const TRowValues& rows) = 0;

private:
    TLevelEditHost& FHost;
    TEditorServices FServices;
    TEditorOwner* FOwner = nullptr;
    TFieldEdit FFields;
    std::vector<TRowSpec> FSpecs;
    std::string FCaption;
    std::vector<TInfoLine> FInfo;
};

// Texts of members, by conversion.
std::string MemberText(TConv conv, const void* member);
bool SameMember(TConv conv, const void* a, const void* b);
void StoreMember(TConv conv, void* member, const TFieldValue& v);

} // namespace dw
