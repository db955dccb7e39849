#pragma once
// The editor's settings: read once at start-up, written when the Options dialog is confirmed
// and at exit. Paths are directories ending in '/'.
#include "base/memory_store.h"
#include "base/records.h"
#include "base/settings_store.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace dw {

class TPrompts;

// The confirmation switches, numbered as the rows of the Options grid.
enum class TConfirm {
    MultipleDelete = 1,
    MultipleUpdate,
    MultipleInsert,
    SectorDelete,
    WallDelete,
    VertexDelete,
    ObjectDelete,
    WallSplit,
    WallExtrude,
    VertexOrderFix,
};

// The confirmation switches, in the order of the Options grid (rows 1 to 10).
struct TConfirmation {
    const char* Caption;
    const char* Name;
    bool Default;
};
inline constexpr int ConfirmationCount = 10;
extern const std::array<TConfirmation, ConfirmationCount> Confirmations;
const TConfirmation& ConfirmationOf(TConfirm c);
// The switch of a grid row; nothing for a row outside 1 to 10.
std::optional<TConfirm> ConfirmAtRow(int row);

// The game's nine LAB containers, in the order their paths are derived: "outlaws.lab",
// "oltex.lab", "olweap.lab", "olobj.lab", "olsfx.lab", "olgeo.lab", "oltaunt.lab",
// "olpatch1.lab", "olpatch2.lab" (the order the game resource lookup numbers them in).
inline constexpr int LabPathCount = 9;
extern const std::array<const char*, LabPathCount> LabPathNames;

inline constexpr int MaxRecentRead = 4;

class TSettings {
public:
    TSettings();

    std::string GameDir; // "GameDir"
    std::string CDDir;   // "CD Dir": the CD's directory followed by "Outlaws/"

    TBounds MapperPos, SectorEditPos, WallEditPos, VertexEditPos, ObjectEditPos, ToolsPos;
    bool SectorEditOnTop = false, WallEditOnTop = false, VertexEditOnTop = false;
    bool ObjectEditOnTop = false, ToolsOnTop = false, ScriptOnTop = false;
    bool EditorsVisible = true; // "Editors.Visible": the property editor follows the map's mode

    bool LogTestSession = false;
    // "GameLauncher": what the game is started through, as words ("wine", or a wrapper with
    // its arguments); empty starts the game program itself. "wine" by default when on PATH.
    std::string GameLauncher;
    std::int32_t FixErrors = 0;   // "cc_FixErrors": 0 ask, 1 never fix, 2 always fix
    std::int32_t LevTextures = 0; // "lev_textures": 0 DEFAULT.PCX, 1 keep names, 2 .BM to .PCX
    std::array<bool, ConfirmationCount> Confirms{};

    std::vector<std::string> Recent;
    TFontRec ScriptFont; // "ScriptFont.Name", ".Size", ".Style"

    std::int32_t AutosaveMinutes = 5; // "AutosaveMinutes": 0 turns autosave off
    std::int32_t UndoMemoryMiB = 256; // "UndoMemoryMiB": the edit history's bound
    // "ProjectsDir": where new projects are proposed; empty: the documents directory's Dustwork folder.
    std::string ProjectsDir;

    // Derived at read time from GameDir and CDDir; empty when neither directory is set.
    std::array<std::string, LabPathCount> LabPaths;

    // Cleared only when the first start's Options dialog is cancelled.
    bool SaveAtExit = true;

    // False (and nothing changes) when the store holds no settings yet. A damaged value is
    // reported through prompts.
    bool ReadSettings(const TSettingsStore& store, TPrompts& prompts);
    // Another running instance shares the store: only the values this one changed since it read
    // or last wrote them are written, and the recent list is merged with the one stored now.
    // A store that holds nothing yet gets every value.
    void WriteSettings(TSettingsStore& store) const;
    // Writes unless the first start was cancelled.
    void WriteAtExit(TSettingsStore& store) const;

    void DeriveLabPaths();
    const std::string& LabPath(int index) const { return LabPaths.at(index); }

    bool ConfirmationOn(TConfirm c) const { return Confirms[static_cast<int>(c) - 1]; }
    void SetConfirmation(TConfirm c, bool on) { Confirms[static_cast<int>(c) - 1] = on; }

private:
    void ReadFont(const TSettingsStore& store, TPrompts& prompts);
    // Every value but the recent list.
    void WriteValues(TSettingsStore& store) const;
    void WriteRecent(TSettingsStore& store, bool fresh) const;
    void RememberStored() const;

    // What this instance last read or wrote: the base its own changes are told from.
    mutable TMemorySettingsStore FStored;
    mutable std::vector<std::string> FStoredRecent;
};

// Adds a path to a recent list: a path already there is left alone, and a fifth one drops the
// oldest. True when the list changed.
bool AddRecent(std::vector<std::string>& list, const std::string& path);
inline constexpr std::size_t MaxRecent = 4;

} // namespace dw
