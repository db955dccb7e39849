/*
 * Holds the rows of a property sheet as text and converts that text to numbers on request.
 * AddField builds the rows; Load shows a stored value and clears the change mark, while SetText,
 * also reached through CellEdited, sets it. The Get methods parse through the helpers at the end
 * and write their target only on success, reporting a failure through the owner's prompts.
 */
#include "editors/field_edit.h"

#include "base/errors.h"
#include "base/format.h"
#include "base/prompts.h"
#include "base/values.h"

namespace dw {

TFieldInfo::TFieldInfo(TFieldEdit& owner, int row, int fieldId, std::string label)
    : FOwner(owner), FRow(row), FFieldId(fieldId), FLabel(std::move(label)) {}

void TFieldInfo::SetText(std::string text) {
    FChanged = true;
    FText = std::move(text);
}

void TFieldInfo::Load(std::string text) {
    FText = std::move(text);
    FChanged = Mixed = false;
}

void TFieldInfo::ReportInvalid() const {
    FOwner.Prompts().MessageBox(FText + " is not a valid value for " + FLabel, "Field Editor", MsgButtons::OK,
                                MsgIcon::Error);
}

bool TFieldInfo::GetInteger(std::int32_t& target) const {
    std::int32_t v;
    if (!ParseInteger(FText, v)) {
        ReportInvalid();
        return false;
    }
    target = v;
    return true;
}

bool TFieldInfo::GetLightLevel(std::uint8_t& target) const {
    std::int32_t v;
    if (!ParseInteger(FText, v) || v < -31 || v > 31) {
        ReportInvalid();
        return false;
    }
    // Negative levels are kept as a two's complement byte: -5 becomes 251 (0xFB).
    target = static_cast<std::uint8_t>(v & 0xFF);
    return true;
}

namespace {

// The file readers let ten digits wrap and a minus through; a typed flag word must be in range.
bool FitsDword(const std::string& text) {
    // Rejects only a minus sign and decimal values above 32 bits; blank text, '$' forms and stray
    // characters are left for StrToDword to judge.
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return true;
    if (text[i] == '-') return false;
    if (text[i] == '+') ++i;
    if (i < text.size() && text[i] == '$') return true;
    std::uint64_t v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return true; // StrToDword refuses it
        v = v * 10 + static_cast<std::uint64_t>(text[i] - '0');
        // Leaving at the first excess also keeps v from overflowing: 4294967295 passes, 4294967296
        // stops here.
        if (v > 0xFFFFFFFFull) return false;
    }
    return true;
}

} // namespace

bool TFieldInfo::GetDword(std::uint32_t& target) const {
    try {
        // Thrown so that a value out of range and unreadable text end in the same message below.
        if (!FitsDword(FText)) throw EConvertError(FText + " is not a valid number");
        target = StrToDword(FText);
        return true;
    } catch (const EConvertError&) {
        ReportInvalid();
        return false;
    }
}

bool TFieldInfo::GetFloat(double& target) const {
    double v;
    if (!ParseFloat(FText, v)) {
        ReportInvalid();
        return false;
    }
    target = v;
    return true;
}

TFieldInfo& TFieldEdit::AddField(std::string label, int fieldId) {
    // FieldCount() is read before the row is added, so it is the new row's index. Rows are held by
    // pointer, so the returned reference survives later additions.
    FFields.push_back(std::make_unique<TFieldInfo>(*this, FieldCount(), fieldId, std::move(label)));
    return *FFields.back();
}

TFieldInfo* TFieldEdit::FindField(int fieldId) {
    for (auto& f : FFields)
        if (f->FieldId() == fieldId) return f.get();
    return nullptr;
}

bool TFieldEdit::AnyChanged() const {
    for (const auto& f : FFields)
        if (f->Changed()) return true;
    return false;
}

void TFieldEdit::ClearChanged() {
    for (auto& f : FFields) f->FChanged = false;
}

bool TFieldEdit::MaySelect(int column, int row) const {
    return column == 1 && row >= 0 && row < FieldCount() && !FFields[row]->IsCaption();
}

void TFieldEdit::CellEdited(int column, int row, const std::string& text) {
    if (column != 1 || row < 0 || row >= FieldCount()) return;
    TFieldInfo& f = *FFields[row];
    // Leaving a cell with its text untouched must not mark the row, or Commit would write it.
    if (f.FText == text) return;
    f.SetText(text);
}

void TFieldEdit::DoubleClicked(int column, int row) {
    if (column != 1 || row < 0 || row >= FieldCount() || !OnFieldDblClick) return;
    OnFieldDblClick(*FFields[row]);
}

std::string IntegerText(std::int64_t v) { return FmtInt(v); }

std::string FloatText(double v) {
    std::string s = FmtGeneral(v);
    const std::size_t e = s.find('e');
    if (e == std::string::npos) return s;
    // 1e-05 reads better as 1E-5, as the cells have always shown it.
    std::string mantissa = s.substr(0, e);
    // Drops a plus sign and leading zeros of the exponent but keeps its last digit: 1e-05 becomes
    // 1E-5, 1e+20 becomes 1E20.
    std::size_t p = e + 1;
    const bool neg = p < s.size() && s[p] == '-';
    if (p < s.size() && (s[p] == '-' || s[p] == '+')) ++p;
    while (p + 1 < s.size() && s[p] == '0') ++p;
    return mantissa + "E" + (neg ? "-" : "") + s.substr(p);
}

bool ParseInteger(const std::string& text, std::int32_t& v) {
    if (text.empty()) return false;
    int fail = 0;
    const std::int32_t r = ValStd(text, fail);
    // v is written only after this test, so a failed parse leaves the caller's value alone.
    if (fail != 0) return false;
    v = r;
    return true;
}

bool ParseFloat(const std::string& text, double& v) {
    if (text.empty()) return false;
    bool ok = false;
    const double r = ValDouble(text, ok);
    if (!ok) return false;
    v = r;
    return true;
}

} // namespace dw
