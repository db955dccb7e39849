/*
 * Holds the state behind the mission editor: a tick and a file name for each mode, and an enabled
 * flag for each button. Show fills it from the project directory and has to run first, since the
 * other methods build their paths from the directory and level it stores. Tick and Clear then
 * change the disk and this state together.
 */
#include "scripts/mission_editor.h"

#include "base/app_context.h"
#include "base/errors.h"
#include "containers/disk_files.h"
#include "containers/paths.h"
#include "resources/itm_file.h"
#include "scripts/script_templates.h"

#include <filesystem>
#include <vector>

namespace dw {

namespace {

constexpr TMissionMode Modes[] = {TMissionMode::Solo, TMissionMode::Historic, TMissionMode::Multi};

} // namespace

// Solo, Historic and Multi have the same numbers, 0 to 2, as Rcs, Rca and Rcm, so a mode's index
// also finds its button. Reordering either enumeration breaks that. Multi switches the ITM and CHK
// buttons too.
void TMissionEditor::EnableMode(TMissionMode mode, bool on) {
    FEnabled[Index(mode)] = on;
    if (mode == TMissionMode::Multi) {
        FEnabled[static_cast<std::size_t>(TMissionButton::Itm)] = on;
        FEnabled[static_cast<std::size_t>(TMissionButton::Chk)] = on;
    }
}

void TMissionEditor::Show(const std::string& projectDir, const std::string& levelName) {
    FDir = projectDir;
    FLevel = levelName;
    // Modes without a file are skipped below, so without this reset they would keep the previous
    // level's state.
    FTicked = {};
    FEnabled = {};
    FFiles = {};
    for (TMissionMode m : Modes) {
        std::vector<std::string> found;
        ListDiskFiles(FDir, std::string("*") + MissionExtension(m), found);
        if (found.empty()) continue;
        FFiles[Index(m)] = found.front();
        FTicked[Index(m)] = true;
        EnableMode(m, true);
    }
}

void TMissionEditor::Tick(TMissionMode mode) {
    FTicked[Index(mode)] = true;
    // A file of that name in another letter case is the one replaced.
    const std::string path = FindFileNoCase(FDir + FLevel + MissionExtension(mode));
    const std::string name = PathName(path);
    WriteWholeFile(path, MissionTemplate(mode, FLevel));
    if (mode == TMissionMode::Multi) {
        const std::string itm = FDir + FLevel + ".itm";
        // An ITM already there is kept, and the CHK name is then taken from it, not assumed.
        if (!FileExists(FindFileNoCase(itm))) WriteWholeFile(itm, MissionItmTemplate(FLevel));
        const std::string chk = ItmCheckName(FCtx.Files, FindFileNoCase(itm));
        if (chk.empty() || !FileExists(FindFileNoCase(FDir + chk))) {
            const std::string from = FindCheckTemplateFile(FCtx.Dirs);
            if (from.empty()) throw EInOutError("usrlevel.chk not found");
            WriteWholeFile(FindFileNoCase(FDir + FLevel + ".chk"),
                           ReadFileBytes(FCtx.Files, from, MaxTemplatesFileSize));
        }
    }
    // Reached only when the writes above succeeded, so an error leaves the earlier name and
    // buttons.
    FFiles[Index(mode)] = name;
    EnableMode(mode, true);
}

void TMissionEditor::Clear(TMissionMode mode) {
    const std::string& name = FFiles[Index(mode)];
    if (FCtx.Prompts.MessageBox("Do you really want to delete " + name + "?", "Confirm", MsgButtons::YesNo,
                                MsgIcon::Question) != MsgResult::Yes) {
        FTicked[Index(mode)] = true;
        return;
    }
    std::error_code ec;
    // A file that is already gone sets no error, so the box is cleared all the same.
    std::filesystem::remove(FDir + name, ec);
    if (ec) throw EInOutError("Could not delete " + FDir + name + ": " + ec.message());
    FTicked[Index(mode)] = false;
    // Clearing Multi disables the ITM and CHK buttons but leaves those two files on disk.
    EnableMode(mode, false);
}

std::string TMissionEditor::ButtonFile(TMissionButton button) const {
    switch (button) {
    case TMissionButton::Rcs: return FDir + FFiles[Index(TMissionMode::Solo)];
    case TMissionButton::Rca: return FDir + FFiles[Index(TMissionMode::Historic)];
    case TMissionButton::Rcm: return FDir + FFiles[Index(TMissionMode::Multi)];
    case TMissionButton::Itm: return FindFileNoCase(FDir + FLevel + ".itm");
    // The name is asked of the ITM on each call, so a changed entry there is followed.
    case TMissionButton::Chk:
        return FindFileNoCase(FDir + ItmCheckName(FCtx.Files, FindFileNoCase(FDir + FLevel + ".itm")));
    }
    return {};
}

} // namespace dw
