/*
 * Keeps the operator entry, the text of the value box and the query's condition in step for each
 * property. SetOperator and SetText write the condition as soon as a box changes, so Execute and
 * FindNext search with what was last accepted and need no collecting step. Pick only returns a new
 * text; it reaches the box and the condition when it is passed to SetText.
 */
#include "editors/find_dialog.h"

#include "base/format.h"
#include "base/values.h"

namespace dw {

namespace {

bool IsFlagPick(TFindPick p) {
    return p == TFindPick::SectorFlags || p == TFindPick::WallFlags || p == TFindPick::ObjectFlags1 ||
           p == TFindPick::ObjectFlags2;
}

TPickKind PickKindOf(TFindPick p) {
    switch (p) {
    case TFindPick::Palette: return TPickKind::Palette;
    case TFindPick::SoundName: return TPickKind::SoundName;
    case TFindPick::Object: return TPickKind::Object;
    // Only Texture gets here from Pick, which refuses None through CanPick and handles the flag
    // picks before it asks the picker.
    default: return TPickKind::Texture;
    }
}

// The busy hook around a search, also when it fails.
class TBusyScope {
public:
    // Keeps a pointer to the caller's function, which must outlive the scope. With on false the
    // pointer is null, so neither call is made; the test of *F is needed because calling an empty
    // std::function throws.
    TBusyScope(const std::function<void(bool)>& f, bool on) : F(on ? &f : nullptr) {
        if (F && *F) (*F)(true);
    }
    ~TBusyScope() {
        if (F && *F) (*F)(false);
    }
    // A copy would report the end of the search twice.
    TBusyScope(const TBusyScope&) = delete;
    TBusyScope& operator=(const TBusyScope&) = delete;

private:
    const std::function<void(bool)>* F;
};

} // namespace

// FBoxes takes its size from FQuery, so FQuery must stay declared before it in the class. The
// prompts and the picker are held by reference and must outlive the dialog.
TFindDialog::TFindDialog(TFindTarget target, TPrompts& prompts, TPickPort& picker)
    : FQuery(target), FBoxes(static_cast<std::size_t>(FQuery.Count())), FPrompts(prompts), FPicker(picker) {}

const char* TFindDialog::Caption() const {
    switch (Target()) {
    case TFindTarget::Sector: return "Find Sectors";
    case TFindTarget::Wall: return "Find Walls";
    default: return "Find Objects";
    }
}

const char* TFindDialog::HelpTopic() const {
    switch (Target()) {
    case TFindTarget::Sector: return "Hlp_Find_Sectors";
    case TFindTarget::Wall: return "Hlp_Find_Walls";
    default: return "Hlp_Find_Objects";
    }
}

void TFindDialog::SetOperator(int field, int entry) {
    // A bad field throws here, before anything is written; the unchecked index into FBoxes below
    // relies on that.
    const TFindField& f = Fields().at(static_cast<std::size_t>(field));
    const std::vector<std::string>& entries = OperatorEntries(f.Kind);
    // An entry outside the list, such as -1 for no selection, counts as the empty entry and
    // switches the condition off.
    if (entry < 0 || entry >= static_cast<int>(entries.size())) entry = 0;
    FBoxes[static_cast<std::size_t>(field)].Entry = entry;
    FQuery.Condition(field).Op = OpFromEntry(entries[static_cast<std::size_t>(entry)]);
}

bool TFindDialog::SetText(int field, const std::string& text) {
    const TFindField& f = Fields().at(static_cast<std::size_t>(field));
    TBoxes& b = FBoxes[static_cast<std::size_t>(field)];
    bool others = false;
    if (b.Entry == 0) {
        // Done before the text is read, so the operator stays on even when the text is then
        // refused.
        SetOperator(field, 1);
        others = true;
    }
    b.Text = text;
    TFindCondition& c = FQuery.Condition(field);
    const TFindParse r = ParseFindValue(f.Kind, text, c);
    if (!r.Ok) {
        FPrompts.MessageBox(r.Error, "Error", MsgButtons::OK, MsgIcon::Error);
        // The refused text left the condition alone, so the box shows the last accepted value:
        // with 12 stored, typing "abc" brings back 12.
        b.Text = FindValueText(f.Kind, c);
        others = true;
    }
    return others;
}

bool TFindDialog::CanPick(int field) const {
    const TFindPick p = Fields().at(static_cast<std::size_t>(field)).Pick;
    if (p == TFindPick::None) return false;
    return !IsFlagPick(p) || static_cast<bool>(FFlagEditor);
}

std::optional<std::string> TFindDialog::Pick(int field) {
    if (!CanPick(field)) return std::nullopt;
    const TFindPick p = Fields()[static_cast<std::size_t>(field)].Pick;
    const std::string& now = Text(field);
    if (IsFlagPick(p)) {
        bool ok = true;
        const std::uint32_t word = ValDword(now, ok);
        // A text that does not read as a word opens the editor with no bit set.
        const std::uint32_t edited = FFlagEditor(p, ok ? word : 0);
        return DwordToStr(edited);
    }
    if (!FPicker.Available()) {
        FPrompts.MessageBox("No resource picker is available: type the name instead.", Caption(), MsgButtons::OK,
                            MsgIcon::Information);
        return std::nullopt;
    }
    std::string chosen = FPicker.Pick(TPickRequest{PickKindOf(p), now, {}});
    if (chosen == now) return std::nullopt;
    return chosen;
}

TFindOutcome TFindDialog::Execute(const TLevel& level, TMultiSelection& multi) {
    TFindOutcome r;
    {
        // The inner block ends the busy state before the message box below opens.
        TBusyScope busy(FBusy, Target() == TFindTarget::Wall);
        r = ApplyFind(level, FQuery, Action, multi);
    }
    if (r.Hits == 0) FPrompts.MessageBox("No hits!", "Dustwork", MsgButtons::OK, MsgIcon::None);
    return r;
}

std::optional<TFindHit> TFindDialog::FindNext(const TLevel& level, const TFindHit& after) {
    std::optional<TFindHit> r;
    {
        TBusyScope busy(FBusy, Target() == TFindTarget::Wall);
        r = FindAfter(level, FQuery, after);
    }
    if (!r) FPrompts.MessageBox("No more hits!", "Dustwork", MsgButtons::OK, MsgIcon::None);
    return r;
}

} // namespace dw
