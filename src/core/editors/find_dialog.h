#pragma once
// The logic of a find dialog ("Find Sectors", "Find Walls", "Find Objects"): the operator and
// value box of each property, the query they write, the search and its messages. Created once
// with the map window, it keeps its query between uses; Find Next searches with it.
#include "base/pick_port.h"
#include "base/prompts.h"
#include "editors/find_search.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dw {

class TFindDialog {
public:
    // The flag editor of a flag property: the word edited, or the given one on cancel.
    using FlagEditor = std::function<std::uint32_t(TFindPick which, std::uint32_t word)>;

    TFindDialog(TFindTarget target, TPrompts& prompts, TPickPort& picker);

    TFindTarget Target() const { return FQuery.Target(); }
    const char* Caption() const;
    const char* HelpTopic() const;
    const TFindQuery& Query() const { return FQuery; }
    const std::vector<TFindField>& Fields() const { return FQuery.Fields(); }
    int Count() const { return FQuery.Count(); }

    // What the boxes of a property show.
    int OperatorIndex(int field) const { return FBoxes.at(static_cast<std::size_t>(field)).Entry; }
    const std::string& Text(int field) const { return FBoxes.at(static_cast<std::size_t>(field)).Text; }

    // The operator box changed to entry.
    void SetOperator(int field, int entry);
    // The value box changed. A value typed with no operator chosen switches the first one on;
    // a text that does not read is refused with a message and the stored value comes back into
    // the box. True when a box other than the one typed in changed (the operator box, or the
    // value box itself when it was restored).
    bool SetText(int field, const std::string& text);

    // Whether the property has a "..." button, and what it gives: the new text of the value
    // box, or none when nothing changes. Without a picker the user is told so.
    bool CanPick(int field) const;
    std::optional<std::string> Pick(int field);
    void SetFlagEditor(FlagEditor f) { FFlagEditor = std::move(f); }
    // Told true before and false after a search over every wall (the wait cursor).
    void SetBusyHook(std::function<void(bool)> f) { FBusy = std::move(f); }

    TFindAction Action = TFindAction::Focus;

    // The search after the dialog was confirmed, into the multiselection of its kind. "No hits!"
    // when nothing matched; the outcome's First is the item to focus.
    TFindOutcome Execute(const TLevel& level, TMultiSelection& multi);
    // The next hit after the current item, or "No more hits!".
    std::optional<TFindHit> FindNext(const TLevel& level, const TFindHit& after);

private:
    struct TBoxes {
        int Entry = 0;
        std::string Text;
    };

    TFindQuery FQuery;
    std::vector<TBoxes> FBoxes;
    TPrompts& FPrompts;
    TPickPort& FPicker;
    FlagEditor FFlagEditor;
    std::function<void(bool)> FBusy;
};

} // namespace dw
