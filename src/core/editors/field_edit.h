#pragma once
// A typed property sheet over a two-column grid: the labels on the left, the values as text on
// the right. It keeps the rows and which of them the user changed since the owner last loaded
// them; the owner maps field ids to members of its item. The Qt grid shows it and forwards the
// user's typing (CellEdited) and double clicks (DoubleClicked).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dw {

class TPrompts;
class TFieldEdit;

// The id of a caption row: a heading with no value.
inline constexpr int CaptionField = -1;

class TFieldInfo {
public:
    TFieldInfo(TFieldEdit& owner, int row, int fieldId, std::string label);

    int Row() const { return FRow; }
    int FieldId() const { return FFieldId; }
    const std::string& Label() const { return FLabel; }
    bool IsCaption() const { return FFieldId == CaptionField; }
    // Labels beginning with '+' open a picker on a double click.
    bool IsPicker() const { return !FLabel.empty() && FLabel[0] == '+'; }

    // The row was typed into, picked or forced since it was loaded: Commit writes it. The mark
    // is the sheet's own; the level changes only when Commit writes through the edit scope.
    bool Changed() const { return FChanged; }
    // A caption row has no value to write, so it is never marked.
    void MarkChanged() {
        if (!IsCaption()) FChanged = true;
    }
    // The multiselection holds items whose value differs from the one shown.
    bool Mixed = false;

    const std::string& GetText() const { return FText; }
    // Marks the row: a picked value counts as changed.
    void SetText(std::string text);
    // Shows a stored value: the row is unmarked and, until told otherwise, not mixed.
    void Load(std::string text);

    // Each converts the text into target; on failure it shows the row's message, leaves target
    // as it was and answers false.
    bool GetInteger(std::int32_t& target) const;
    bool GetLightLevel(std::uint8_t& target) const;
    bool GetDword(std::uint32_t& target) const;
    bool GetFloat(double& target) const;
    void ReportInvalid() const;

private:
    friend class TFieldEdit;
    TFieldEdit& FOwner;
    int FRow;
    int FFieldId;
    std::string FLabel;
    std::string FText;
    bool FChanged = false;
};

class TFieldEdit {
public:
    explicit TFieldEdit(TPrompts& prompts) : FPrompts(prompts) {}
    TFieldEdit(const TFieldEdit&) = delete;
    TFieldEdit& operator=(const TFieldEdit&) = delete;

    TFieldInfo& AddField(std::string label, int fieldId);
    int FieldCount() const { return static_cast<int>(FFields.size()); }
    TFieldInfo& FieldAt(int row) { return *FFields.at(row); }
    const TFieldInfo& FieldAt(int row) const { return *FFields.at(row); }
    // The first row with the id, in row order; null when none has it.
    TFieldInfo* FindField(int fieldId);
    bool AnyChanged() const;
    void ClearChanged();

    // The grid's rules: only value cells of rows with a value take the cursor.
    bool MaySelect(int column, int row) const;
    // The in-place editor wrote a value cell: the row counts as changed when the text differs.
    void CellEdited(int column, int row, const std::string& text);
    // A double click with the cursor on (column, row): handed to the owner for value cells.
    void DoubleClicked(int column, int row);
    std::function<void(TFieldInfo&)> OnFieldDblClick;

    TPrompts& Prompts() const { return FPrompts; }

private:
    TPrompts& FPrompts;
    std::vector<std::unique_ptr<TFieldInfo>> FFields;
};

// The text forms values are loaded into cells with.
std::string IntegerText(std::int64_t v);
// Shortest general form, up to 15 significant digits, '.' as separator (0, 1.5, -16.25, 1E-5).
std::string FloatText(double v);

// The readers' rules without the message, for whoever validates text the same way.
bool ParseInteger(const std::string& text, std::int32_t& v);
bool ParseFloat(const std::string& text, double& v);

} // namespace dw
