/*
 * Holds the state of one pick at a time and keeps its parts in step. Begin builds the groups from
 * the pick table, chooses one and presets the text or the taunt list; Finish turns that state into
 * the answer. In between, a change of group, filter or used names goes through Refilter, which
 * rebuilds FShown and then calls SetText to find the selection again, because FSelected is an
 * index into FShown. Remembered groups and issued warnings outlive a single pick, so the same
 * picker object has to serve successive picks for them to count.
 */
#include "resources/res_picker.h"

#include "base/errors.h"
#include "base/paths.h"
#include "base/text_case.h"
#include "base/text_file.h"
#include "base/values.h"

#include <algorithm>

namespace dw {

namespace {

std::string_view TrimBlanks(std::string_view s) {
    const std::size_t a = s.find_first_not_of(" \t");
    if (a == std::string_view::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// A text file of the data folder, refused when it is absurdly large.
std::unique_ptr<TTextFile> OpenListText(const std::string& path) {
    auto file = std::make_unique<TDiskFile>(path, TDiskFile::Mode::Read);
    if (file->Fsize() > MaxResourceTextBytes) throw EInOutError(path + " is too large for a list file");
    return std::make_unique<TTextFile>(std::move(file));
}

} // namespace

// Begin does not clear FWarned, so a key is reported once in the picker's lifetime, even if a
// later message for it differs.
void TResPicker::Warn(const std::string& key, const std::string& text) {
    if (FWarned.insert(key).second) FCtx.Log.LogMessage(MsgWarning, text);
}

// Builds groups from a tree file and the .oll file of the same base name. The lists are read first
// because ReadTreeFile looks them up by name. They may be local: the groups share ownership of the
// name vectors. A failure of either file is warned about under the tree's path.
void TResPicker::AddTree(const std::string& treeName) {
    const std::string& projectDir = FCtx.Locations.ProjectDir;
    const std::string listName = ChangeFileExt(treeName, ".oll");
    const std::string treePath = FindDataFile(FCtx.Dirs, projectDir, treeName);
    const std::string listPath = FindDataFile(FCtx.Dirs, projectDir, listName);
    try {
        if (!FileExists(treePath)) throw EInOutError(treePath + " not found");
        if (!FileExists(listPath)) throw EInOutError(listPath + " not found");
        TResLists lists;
        lists.Read(*OpenListText(listPath));
        ReadTreeFile(*OpenListText(treePath), lists, listName, FCtx.Log, FGroups);
    } catch (const std::exception& e) {
        Warn(treePath, e.what());
    }
}

void TResPicker::AddGroup(const TGroupSpec& spec, const TPickRequest& request) {
    // Groups made here stand at the top level: parent -1, depth 0. Only AddTree produces nested
    // ones.
    auto add = [this](std::string caption, std::vector<std::string> names) {
        FGroups.push_back(
            {std::move(caption), -1, 0, std::make_shared<const std::vector<std::string>>(std::move(names))});
    };
    switch (spec.Source) {
    case TGroupSource::Lab: {
        const std::string& path = FCtx.Locations.Labs[spec.Lab];
        if (path.empty()) {
            // The path is empty here, so the lab's name serves as the key; otherwise a second
            // unset lab would be taken for the first and go unreported.
            Warn(GameLabName(spec.Lab),
                 std::string(GameLabName(spec.Lab)) + " not found: the game directory is not set");
            return;
        }
        try {
            add(GameLabName(spec.Lab), FFiles.ListContainer(path, spec.Mask));
        } catch (const std::exception& e) {
            Warn(path, e.what());
        }
        return;
    }
    case TGroupSource::Project:
        if (FCtx.Locations.ProjectDir.empty()) return;
        add("Project Directory", FFiles.ListDirectory(FCtx.Locations.ProjectDir, spec.Mask));
        return;
    case TGroupSource::GameDir:
    case TGroupSource::CDDir: {
        const std::string& dir = spec.Source == TGroupSource::GameDir ? FCtx.Settings.GameDir : FCtx.Settings.CDDir;
        if (!dir.empty()) add(dir, FFiles.ListDirectory(dir, spec.Mask));
        return;
    }
    case TGroupSource::Special: add("Special", spec.Items); return;
    case TGroupSource::NamedSectors: add("Named sectors", request.SectorNames); return;
    case TGroupSource::Tree: AddTree(spec.TreeFile); return;
    }
}

// The order matters: the groups must exist before one can be chosen, and the group and text must
// be set before Refilter. The filter and used names are cleared, so SetUsedNames has to be called
// after Begin, not before.
void TResPicker::Begin(const TPickRequest& request) {
    const TPickSpec& spec = PickSpec(request.Kind);
    FKind = request.Kind;
    FValue = request.Value;
    FGroups.clear();
    FFilter.clear();
    FFilterUpper.clear();
    FUsedOnly = false;
    FUsed.clear();
    for (const TGroupSpec& g : spec.Groups) AddGroup(g, request);

    // The remembered group is found by caption, not index, since the groups were just rebuilt and
    // may have shifted. With equal captions the first wins; a caption no longer present falls
    // through to the next choices.
    FGroup = -1;
    if (spec.Remember != TRememberKind::None)
        if (auto r = FRemembered.find(spec.Remember); r != FRemembered.end())
            for (std::size_t i = 0; i < FGroups.size(); ++i)
                if (FGroups[i].Caption == r->second) {
                    FGroup = static_cast<int>(i);
                    break;
                }
    if (FGroup < 0) FGroup = GroupHolding(PresetText(spec.Preset, request.Value));
    if (FGroup < 0 && !FGroups.empty()) FGroup = 0;

    // Splits the value at commas, trims blanks and drops empty pieces: "a, b,,c" becomes a, b, c.
    FTaunts.clear();
    if (spec.Preset == TPreset::Taunts) {
        std::string_view rest = request.Value;
        while (!rest.empty()) {
            const std::size_t comma = rest.find(',');
            std::string_view piece = TrimBlanks(rest.substr(0, comma));
            if (!piece.empty()) FTaunts.emplace_back(piece);
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
        FText.clear();
    } else {
        FText = PresetText(spec.Preset, request.Value);
    }
    Refilter();
}

// Groups without a name list, such as the SUB headings of a tree, are skipped, so the answer is a
// group with names to show.
int TResPicker::GroupHolding(const std::string& name) const {
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < FGroups.size(); ++i)
        if (const TNameList& items = FGroups[i].Items)
            if (std::any_of(items->begin(), items->end(), [&](const std::string& n) { return SameText(n, name); }))
                return static_cast<int>(i);
    return -1;
}

std::string TResPicker::Finish(bool confirmed) {
    const TPickSpec& spec = PickSpec(FKind);
    // Keyed by the remember kind rather than the pick kind, so operations whose specs share a
    // remember kind also share the remembered group.
    if (spec.Remember != TRememberKind::None && FGroup >= 0)
        FRemembered[spec.Remember] = FGroups[static_cast<std::size_t>(FGroup)].Caption;
    if (!confirmed) return spec.Preset == TPreset::LevelExt ? ChangeFileExt(FValue, "") : FValue;
    switch (spec.Answer) {
    case TAnswer::Text: return FText;
    case TAnswer::TextWithoutExt: return ChangeFileExt(FText, "");
    case TAnswer::Taunts: {
        std::string joined;
        // The reverse of the split in Begin, without blanks: a value of "a, b" left untouched
        // comes back as "a,b".
        for (const std::string& t : FTaunts) joined += (joined.empty() ? "" : ",") + t;
        return joined;
    }
    }
    return FText;
}

// An index of -1 is accepted and empties the shown list; anything else out of range leaves the
// state as it was.
void TResPicker::SelectGroup(int index) {
    if (index < -1 || index >= static_cast<int>(FGroups.size())) return;
    FGroup = index;
    Refilter();
}

void TResPicker::SetFilter(const std::string& text) {
    FFilter = text;
    FFilterUpper = UpperCase(text);
    Refilter();
}

// Stores a name whole and without its extension: "tree.itm" adds TREE.ITM and TREE. IsUsed relies
// on both forms being upper case.
void TResPicker::SetUsedNames(const std::vector<std::string>& names) {
    FUsed.clear();
    for (const std::string& n : names) {
        FUsed.insert(UpperCase(n));
        FUsed.insert(UpperCase(ChangeFileExt(n, "")));
    }
    Refilter();
}

void TResPicker::SetUsedOnly(bool on) {
    FUsedOnly = on;
    Refilter();
}

// With "tree" used by the level, the file "Tree.itm" misses as TREE.ITM but matches as TREE. The
// extension itself is not compared in that second step, so another file with the same base name
// counts as used too. With no used names, nothing is used, and a list narrowed to used names is
// empty.
bool TResPicker::IsUsed(const std::string& name) const {
    if (FUsed.empty()) return false;
    std::string up = UpperCase(name);
    if (FUsed.count(up)) return true;
    // A level names objects and palettes without the extension the files have.
    return FUsed.count(ChangeFileExt(up, "")) > 0 && !ExtractFileExt(up).empty();
}

void TResPicker::Refilter() {
    FShown.clear();
    if (FGroup >= 0 && FGroups[static_cast<std::size_t>(FGroup)].Items) {
        const std::vector<std::string>& items = *FGroups[static_cast<std::size_t>(FGroup)].Items;
        FShown.reserve(items.size());
        // Declared outside the loop so its buffer is reused from name to name.
        std::string up;
        for (const std::string& name : items) {
            if (!FFilterUpper.empty()) {
                up = name;
                MakeUpperCase(up);
                if (up.find(FFilterUpper) == std::string::npos) continue;
            }
            if (FUsedOnly && !IsUsed(name)) continue;
            FShown.push_back(name);
        }
    }
    // The old FSelected refers to the previous FShown. Passing the unchanged text recomputes it,
    // or sets -1 when the name was filtered out.
    SetText(FText);
}

// Text that matches no shown name is kept as typed, only without a selection; Finish still answers
// with it.
void TResPicker::SetText(const std::string& text) {
    FText = text;
    FSelected = -1;
    for (std::size_t i = 0; i < FShown.size(); ++i)
        if (SameText(FShown[i], text)) {
            FSelected = static_cast<int>(i);
            break;
        }
}

// Scans an object file for its first line beginning INT USE_ID, compared in exactly this case:
// "INT USE_ID 12" gives 12. If the number there is missing or malformed the answer is -1, without
// trying later lines.
int TResPicker::UseIdOf(const std::string& name) {
    std::unique_ptr<TFile> file = FFiles.OpenResource(name);
    if (!file) throw EInOutError(name + " not found");
    TLECTextFile text(std::move(file));
    while (!text.Eof()) {
        std::string_view line = text.ReadlnView();
        std::size_t a = line.find_first_not_of(" \t");
        if (a == std::string_view::npos) continue;
        // Returns the next word and moves a past it. At the end of the line a becomes npos, and
        // further calls go on answering an empty word.
        auto word = [&line, &a]() {
            a = line.find_first_not_of(" \t", a);
            if (a == std::string_view::npos) return std::string_view();
            std::size_t b = std::min(line.find_first_of(" \t", a), line.size());
            std::string_view w = line.substr(a, b - a);
            a = b;
            return w;
        };
        // Evaluated left to right, so the second word is read only after INT matched, and the
        // cursor then stands before the number.
        if (word() != "INT" || word() != "USE_ID") continue;
        bool ok = false;
        const std::string_view n = word();
        const std::int32_t id = ValInt(n, ok);
        return ok && !n.empty() ? id : -1;
    }
    return -1;
}

std::string TResPicker::Click(int shownIndex) {
    if (shownIndex < 0 || shownIndex >= static_cast<int>(FShown.size())) return {};
    std::string name = FShown[static_cast<std::size_t>(shownIndex)];
    // In taunt mode a click only names what to preview; AddTaunts changes the list.
    if (TauntMode()) return name;
    FText = name;
    FSelected = shownIndex;
    if (FKind == TPickKind::UseId) {
        int id = -1;
        try {
            id = UseIdOf(name);
        } catch (const std::exception& e) {
            FCtx.Log.LogMessage(MsgWarning, e.what());
        }
        // FText is set directly because SetText would look for the number among the shown names
        // and lose the clicked selection. Without a usable id the text stays the object's name.
        if (id >= 0) FText = std::to_string(id);
    }
    return name;
}

void TResPicker::AddTaunts(const std::vector<int>& shownIndices) {
    for (int i : shownIndices) {
        if (i < 0 || i >= static_cast<int>(FShown.size())) continue;
        const std::string& name = FShown[static_cast<std::size_t>(i)];
        // Checked against the growing list, so names that differ only in case, or an index given
        // twice, are added once.
        if (std::none_of(FTaunts.begin(), FTaunts.end(), [&](const std::string& t) { return SameText(t, name); }))
            FTaunts.push_back(name);
    }
}

// All indices refer to the list as it was, hence the copy. Erasing one by one would shift them:
// removing 0 and 1 from a, b, c would leave b instead of c.
void TResPicker::RemoveTaunts(const std::vector<int>& tauntIndices) {
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < FTaunts.size(); ++i)
        if (std::find(tauntIndices.begin(), tauntIndices.end(), static_cast<int>(i)) == tauntIndices.end())
            kept.push_back(FTaunts[i]);
    FTaunts = std::move(kept);
}

} // namespace dw
