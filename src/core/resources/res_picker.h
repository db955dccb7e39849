#pragma once
// The resource picker's logic: the groups of a pick operation, the names of the selected group
// narrowed by a filter or by the open level's names, the chosen text, the taunt list, and the
// group remembered per kind for the next pick. The dialog shows it and forwards the user's acts.
#include "base/app_context.h"
#include "base/pick_port.h"
#include "resources/pick_table.h"
#include "resources/resource_files.h"
#include "resources/resource_lists.h"

#include <map>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace dw {

class TResPicker {
public:
    TResPicker(const TAppContext& ctx, TResourceFiles& files) : FCtx(ctx), FFiles(files) {}

    // Builds the operation's groups, selects the remembered one (else the first that holds the
    // value, else the first), presets the text and selects the name it matches. Unreadable containers and list files
    // are left out with one warning each for the run.
    void Begin(const TPickRequest& request);
    // The answer: the chosen text as the operation wants it, or on cancel the value unchanged
    // (a level without its extension). Either way the selected group is remembered.
    std::string Finish(bool confirmed);

    TPickKind Kind() const { return FKind; }
    const char* Caption() const { return PickSpec(FKind).Caption; }
    bool TauntMode() const { return PickSpec(FKind).Answer == TAnswer::Taunts; }

    const std::vector<TResGroup>& Groups() const { return FGroups; }
    int CurrentGroup() const { return FGroup; }
    void SelectGroup(int index);

    // The selected group's names that pass the filter (and, when asked, that the level uses).
    const std::vector<std::string>& Shown() const { return FShown; }
    // The shown name the text matches (ignoring case), or -1.
    int Selected() const { return FSelected; }

    void SetFilter(const std::string& text);
    const std::string& Filter() const { return FFilter; }
    // The names the open level uses for this kind; Used narrows the list to them.
    void SetUsedNames(const std::vector<std::string>& names);
    void SetUsedOnly(bool on);
    bool UsedOnly() const { return FUsedOnly; }
    bool IsUsed(const std::string& name) const;

    const std::string& Text() const { return FText; }
    // Typed text: the matching shown name becomes selected.
    void SetText(const std::string& text);
    // A click on a shown name: the text takes it (a use id pick takes the object's USE_ID
    // number when it has one). Answers the name to preview.
    std::string Click(int shownIndex);

    const std::vector<std::string>& Taunts() const { return FTaunts; }
    // "<": the shown names not in the list yet (ignoring case) are appended.
    void AddTaunts(const std::vector<int>& shownIndices);
    // ">": the list's items at these indices go.
    void RemoveTaunts(const std::vector<int>& tauntIndices);

private:
    void AddGroup(const TGroupSpec& spec, const TPickRequest& request);
    void AddTree(const std::string& treeName);
    void Warn(const std::string& key, const std::string& text);
    void Refilter();
    int UseIdOf(const std::string& name);
    int GroupHolding(const std::string& name) const;

    const TAppContext& FCtx;
    TResourceFiles& FFiles;
    TPickKind FKind = TPickKind::Texture;
    std::string FValue;
    std::vector<TResGroup> FGroups;
    int FGroup = -1;
    std::vector<std::string> FShown;
    int FSelected = -1;
    std::string FFilter;
    std::string FFilterUpper;
    std::unordered_set<std::string> FUsed; // upper case, with and without extension
    bool FUsedOnly = false;
    std::string FText;
    std::vector<std::string> FTaunts;
    std::map<TRememberKind, std::string> FRemembered;
    std::set<std::string> FWarned;
};

} // namespace dw
