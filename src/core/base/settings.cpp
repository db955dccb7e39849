/*
 * Loads the editor's settings from a store of named values, works out where the LAB files lie and
 * writes changes back. ReadSettings fills the fields, derives the LAB paths and then takes a
 * snapshot through WriteValues. WriteSettings builds the same kind of snapshot and writes only the
 * values that differ from the last one. The recent list is kept apart from this: WriteRecent
 * merges it with what is stored at that moment. FStored and FStoredRecent are the baseline for
 * telling changes, so they are renewed after a read or write, and set from the defaults by the
 * constructor.
 */
#include "base/settings.h"

#include "base/files.h"
#include "base/process_launcher.h"
#include "base/prompts.h"

#include <algorithm>

namespace dw {

// The position is the link to TConfirm: entry i belongs to the enumerator i + 1, and Confirms uses
// the same index. Moving a row here without moving the enumerator would attach a switch to the
// wrong stored name.
const std::array<TConfirmation, ConfirmationCount> Confirmations = {{
    {"Multiple delete", "MDelete", true},
    {"Multiple update", "MUpdate", true},
    {"Multiple insert", "MInsert", true},
    {"Sector delete", "SCDelete", false},
    {"Wall delete", "WLDelete", false},
    {"Vertex delete", "VXDelete", false},
    {"Object delete", "OBDelete", false},
    {"Wall split", "WLSplit", false},
    {"Wall extrude", "WLExtrude", false},
    {"Vertex order fix", "VXOrderFix", true},
}};

// Enumerators start at 1 and the array at 0: VertexOrderFix, 10, takes entry 9. The index is not
// checked, so rows from the grid go through ConfirmAtRow first.
const TConfirmation& ConfirmationOf(TConfirm c) { return Confirmations[static_cast<std::size_t>(c) - 1]; }

std::optional<TConfirm> ConfirmAtRow(int row) {
    if (row < 1 || row > ConfirmationCount) return std::nullopt;
    return static_cast<TConfirm>(row);
}

const std::array<const char*, LabPathCount> LabPathNames = {"outlaws.lab", "oltex.lab",    "olweap.lab",
                                                            "olobj.lab",   "olsfx.lab",    "olgeo.lab",
                                                            "oltaunt.lab", "olpatch1.lab", "olpatch2.lab"};

namespace {

// Pairs a stored name with a pointer to member, so that reading and writing walk one table and
// cannot disagree on a name.
struct BoundsName {
    const char* Name;
    TBounds TSettings::*Field;
};
const BoundsName BoundsNames[] = {
    {"MapperPos", &TSettings::MapperPos},         {"SectorEditPos", &TSettings::SectorEditPos},
    {"WallEditPos", &TSettings::WallEditPos},     {"VertexEditPos", &TSettings::VertexEditPos},
    {"ObjectEditPos", &TSettings::ObjectEditPos}, {"ToolsPos", &TSettings::ToolsPos},
};

struct FlagName {
    const char* Name;
    bool TSettings::*Field;
};
const FlagName OnTopNames[] = {
    {"SectorEdit.OnTop", &TSettings::SectorEditOnTop}, {"WallEdit.OnTop", &TSettings::WallEditOnTop},
    {"VertexEdit.OnTop", &TSettings::VertexEditOnTop}, {"ObjectEdit.OnTop", &TSettings::ObjectEditOnTop},
    {"Tools.OnTop", &TSettings::ToolsOnTop},           {"Script.OnTop", &TSettings::ScriptOnTop},
};

// A missing or mistyped value keeps what the field holds.
void ReadInt(const TSettingsStore& store, const std::string& name, std::int32_t& field) {
    if (auto v = store.ReadInteger(name)) field = *v;
}
void ReadBool(const TSettingsStore& store, const std::string& name, bool& field) {
    if (auto v = store.ReadInteger(name)) field = *v != 0;
}
// Unlike the numbers, a missing directory does not keep the field's value: it is read as empty and
// replaces it.
std::string ReadDir(const TSettingsStore& store, const std::string& name) {
    return WithTrailingSlash(store.ReadString(name).value_or(""));
}

void ReadBoundsRec(const TSettingsStore& store, const std::string& name, TBounds& b) {
    ReadInt(store, name + ".left", b.Left);
    ReadInt(store, name + ".top", b.Top);
    ReadInt(store, name + ".width", b.Width);
    ReadInt(store, name + ".height", b.Height);
}
void WriteBoundsRec(TSettingsStore& store, const std::string& name, const TBounds& b) {
    store.WriteInteger(name + ".left", b.Left);
    store.WriteInteger(name + ".top", b.Top);
    store.WriteInteger(name + ".width", b.Width);
    store.WriteInteger(name + ".height", b.Height);
}

std::string RecentName(std::size_t i) { return "Recent" + std::to_string(i); }

} // namespace

TSettings::TSettings() : GameLauncher(DefaultGameLauncher(ProcessPath())) {
    for (int i = 0; i < ConfirmationCount; ++i) Confirms[i] = Confirmations[i].Default;
    RememberStored();
}

// Const because WriteSettings and this method change only the mutable baseline. Going through
// WriteValues gives the snapshot the same names and types that a later save compares with.
void TSettings::RememberStored() const {
    FStored = TMemorySettingsStore();
    WriteValues(FStored);
    FStoredRecent = Recent;
}

bool TSettings::ReadSettings(const TSettingsStore& store, TPrompts& prompts) {
    if (!store.KeyExists()) return false;
    GameDir = ReadDir(store, "GameDir");
    CDDir = ReadDir(store, "CD Dir");
    for (const auto& b : BoundsNames) ReadBoundsRec(store, b.Name, this->*b.Field);
    for (const auto& f : OnTopNames) ReadBool(store, f.Name, this->*f.Field);
    ReadBool(store, "LogTestSession", LogTestSession);
    ReadBool(store, "Editors.Visible", EditorsVisible);
    // Stored empty means "start directly"; not stored keeps the default.
    if (auto launcher = store.ReadString("GameLauncher")) GameLauncher = *launcher;
    ReadInt(store, "cc_FixErrors", FixErrors);
    ReadInt(store, "lev_textures", LevTextures);
    ReadInt(store, "AutosaveMinutes", AutosaveMinutes);
    ReadInt(store, "UndoMemoryMiB", UndoMemoryMiB);
    ProjectsDir = ReadDir(store, "ProjectsDir");
    for (int i = 0; i < ConfirmationCount; ++i) ReadBool(store, Confirmations[i].Name, Confirms[i]);
    // Stored order is kept, so Recent0 becomes the front of the list, which is the oldest entry
    // and the first to give way.
    for (int i = 0; i < MaxRecentRead; ++i) {
        std::string path = store.ReadString(RecentName(i)).value_or("");
        if (!path.empty()) AddRecent(Recent, path);
    }
    ReadFont(store, prompts);
    // Needs both GameDir and CDDir, so it comes after they are read.
    DeriveLabPaths();
    // Comes last, so that the baseline holds what the fields ended up with. A value the store
    // lacked is remembered as its field stands, and is not written until it changes.
    RememberStored();
    return true;
}

// The font's size and style have no guard: a missing one is reported, and the values read
// before it stay. The rest of the start goes on.
void TSettings::ReadFont(const TSettingsStore& store, TPrompts& prompts) {
    ScriptFont.Name = store.ReadString("ScriptFont.Name").value_or("");
    // Size comes before style, so a missing size also leaves the style unread.
    for (auto [name, field] :
         {std::pair{"ScriptFont.Size", &TFontRec::Size}, std::pair{"ScriptFont.Style", &TFontRec::Style}}) {
        auto v = store.ReadInteger(name);
        if (!v) {
            prompts.MessageBox(std::string("Invalid data type for '") + name + "'", "Dustwork", MsgButtons::OK,
                               MsgIcon::Error);
            return;
        }
        ScriptFont.*field = *v;
    }
}

// Serves both the snapshots and the save. A name written here must match the one ReadSettings asks
// for, or the value is lost at the next start.
void TSettings::WriteValues(TSettingsStore& store) const {
    store.WriteString("GameDir", GameDir);
    store.WriteString("CD Dir", CDDir);
    for (const auto& b : BoundsNames) WriteBoundsRec(store, b.Name, this->*b.Field);
    for (const auto& f : OnTopNames) store.WriteInteger(f.Name, this->*f.Field ? 1 : 0);
    store.WriteInteger("LogTestSession", LogTestSession ? 1 : 0);
    store.WriteInteger("Editors.Visible", EditorsVisible ? 1 : 0);
    store.WriteString("GameLauncher", GameLauncher);
    store.WriteInteger("cc_FixErrors", FixErrors);
    store.WriteInteger("lev_textures", LevTextures);
    store.WriteInteger("AutosaveMinutes", AutosaveMinutes);
    store.WriteInteger("UndoMemoryMiB", UndoMemoryMiB);
    store.WriteString("ProjectsDir", ProjectsDir);
    for (int i = 0; i < ConfirmationCount; ++i) store.WriteInteger(Confirmations[i].Name, Confirms[i] ? 1 : 0);
    store.WriteString("ScriptFont.Name", ScriptFont.Name);
    store.WriteInteger("ScriptFont.Size", ScriptFont.Size);
    store.WriteInteger("ScriptFont.Style", ScriptFont.Style);
}

namespace {

// Every recent value stored now, in order, gaps skipped; values past the four a start reads
// are taken too, so that none is left behind when the list is written again.
std::vector<std::string> StoredRecent(const TSettingsStore& store, std::size_t& names) {
    std::vector<std::string> list;
    // Ends as one past the highest index that held a value, even an empty one: with only Recent0
    // and Recent2 stored it is 3, while the list has at most two entries.
    names = 0;
    for (std::size_t i = 0;; ++i) {
        std::optional<std::string> v = store.ReadString(RecentName(i));
        // Gaps among the first four are stepped over; from index 4 on, the first missing name ends
        // the search.
        if (!v && i >= MaxRecent) break;
        if (v) names = i + 1;
        if (v && !v->empty() && std::find(list.begin(), list.end(), *v) == list.end()) list.push_back(*v);
    }
    return list;
}

bool Contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

} // namespace

void TSettings::WriteRecent(TSettingsStore& store, bool fresh) const {
    if (!fresh && Recent == FStoredRecent) return; // another instance's list stays as it is
    std::size_t names = 0;
    std::vector<std::string> merged = fresh ? std::vector<std::string>() : StoredRecent(store, names);
    // What this instance dropped goes; what it added comes last, as the newest.
    std::erase_if(merged, [&](const std::string& p) { return Contains(FStoredRecent, p) && !Contains(Recent, p); });
    for (const std::string& p : Recent)
        if (!Contains(merged, p)) merged.push_back(p);
    // A start reads four: the oldest give way, unless this instance itself holds more.
    const std::size_t keep = std::max(MaxRecent, Recent.size());
    // Example: this instance read a, b, c and added y, while another stored a, b, c, x. The merge
    // gives a, b, c, x, y, and with keep at 4 the front one goes, leaving b, c, x, y.
    if (merged.size() > keep) merged.erase(merged.begin(), merged.end() - static_cast<std::ptrdiff_t>(keep));
    for (std::size_t i = 0; i < merged.size(); ++i) store.WriteString(RecentName(i), merged[i]);
    // The merged list may be shorter than what was stored; leftover names would otherwise come
    // back as entries at the next start.
    for (std::size_t i = merged.size(); i < names; ++i) store.Remove(RecentName(i));
}

void TSettings::WriteSettings(TSettingsStore& store) const {
    // Must precede KeyExists and the merge, so that both see what other instances have written.
    store.Reload();
    const bool fresh = !store.KeyExists();
    TMemorySettingsStore now;
    WriteValues(now);
    for (const auto& [name, value] : now.Values()) {
        // Compared with this instance's baseline, not with the store: a value changed only by
        // another instance is therefore left alone.
        if (!fresh && FStored.Holds(name, value)) continue;
        if (const auto* text = std::get_if<std::string>(&value))
            store.WriteString(name, *text);
        else
            store.WriteInteger(name, std::get<std::int32_t>(value));
    }
    WriteRecent(store, fresh);
    store.Flush();
    // Renewed only after the flush: if a write throws, the old baseline stays and the next save
    // tries the same changes again.
    FStored = std::move(now);
    FStoredRecent = Recent;
}

void TSettings::WriteAtExit(TSettingsStore& store) const {
    if (SaveAtExit) WriteSettings(store);
}

// The game directory wins over the CD. When neither has the file, the path under CDDir is still
// recorded, without the file having been found there; with CDDir empty too, the entry is an empty
// string. Call it again after changing either directory.
void TSettings::DeriveLabPaths() {
    for (int i = 0; i < LabPathCount; ++i) {
        const std::string name = LabPathNames[i];
        if (auto p = FindFileIgnoreCase(GameDir, name))
            LabPaths[i] = *p;
        else if (auto q = FindFileIgnoreCase(CDDir, name))
            LabPaths[i] = *q;
        else
            LabPaths[i] = CDDir.empty() ? std::string() : CDDir + name;
    }
}

// Paths compare exactly, case included. A path already present keeps its place and is not moved to
// the newest end. With a, b, c, d in the list, adding e leaves b, c, d, e.
bool AddRecent(std::vector<std::string>& list, const std::string& path) {
    if (std::find(list.begin(), list.end(), path) != list.end()) return false;
    if (list.size() >= MaxRecent) list.erase(list.begin());
    list.push_back(path);
    return true;
}

} // namespace dw
