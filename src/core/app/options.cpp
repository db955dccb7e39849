/*
 * Moves the options between the stored settings and the dialog's Controls. LoadControls fills
 * Controls, the view shows them, and Accept checks them and writes them back to FSettings and the
 * store. Confirmations and the script font bypass Controls and change FSettings at once.
 */
#include "app/options.h"

#include "base/files.h"
#include "base/paths.h"
#include "base/prompts.h"
#include "base/text_case.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace dw {

namespace {

// Keeps a choice within 0 to 2, so a stored 7 becomes 2 and -1 becomes 0.
int Clamp3(int v) { return std::clamp(v, 0, 2); }

std::string AbsoluteDir(const std::string& dir) {
    if (dir.empty()) return "/";
    std::error_code ec;
    auto p = std::filesystem::absolute(std::filesystem::path(dir), ec);
    // Resolves "." and ".." by text alone: "/g/x/../Outlaws" gives "/g/Outlaws/". If the absolute
    // path cannot be had, dir is used as given.
    std::string s = ec ? dir : p.lexically_normal().string();
    return WithTrailingSlash(s);
}

// Where the last folder begins when it is "Outlaws" in any letter case.
std::optional<std::size_t> OutlawsFolderStart(const std::string& dir) {
    std::string_view d = dir;
    while (d.size() > 1 && d.back() == '/') d.remove_suffix(1);
    // For "/mnt/cd/OUTLAWS/" this is 8. Only trailing slashes were cut, so the index also fits the
    // original string.
    std::size_t start = FileNameStart(d);
    if (!SameText(d.substr(start), "Outlaws")) return std::nullopt;
    return start;
}

} // namespace

std::string CDDirOfDrive(const std::string& drive) {
    if (drive.empty()) return "";
    std::string d = WithTrailingSlash(drive);
    // An existing folder keeps its spelling on disk; "Outlaws/" is appended only when none is
    // found.
    if (auto found = FindDirIgnoreCase(d, "Outlaws")) return *found;
    return d + "Outlaws/";
}

// Undoes CDDirOfDrive: "/mnt/cd/Outlaws/" gives "/mnt/cd/", and a path without that last folder
// comes back unchanged.
std::string DriveOfCDDir(const std::string& cdDir) {
    std::optional<std::size_t> cut = OutlawsFolderStart(cdDir);
    return cut ? cdDir.substr(0, *cut) : cdDir;
}

std::string MissingExecutableMessage(const std::string& dir) {
    return "Cannot locate Outlaws executable " + dir + GameExecutable;
}

bool TOptions::ReadAtStartUp() {
    bool stored = FSettings.ReadSettings(FStore, FPrompts);
    LoadControls();
    if (stored) return true;
    if (FView && FView->Execute(TOptionsPage::Outlaws)) return true;
    // Reached when nothing was stored and the view is absent or returned false.
    FSettings.SaveAtExit = false;
    return false;
}

bool TOptions::ShowOptions(TOptionsPage page) {
    // Refilled each time, so values left from an abandoned dialog do not come back.
    LoadControls();
    return FView && FView->Execute(page);
}

void TOptions::LoadControls() {
    // With no game directory yet, the chooser starts where the program was started, as a
    // directory list does.
    std::error_code ec;
    Controls.OutlawsDir = FSettings.GameDir;
    if (Controls.OutlawsDir.empty())
        Controls.OutlawsDir = WithTrailingSlash(std::filesystem::current_path(ec).string());
    Controls.CDDrive = DriveOfCDDir(FSettings.CDDir);
    Controls.FixErrors = Clamp3(FSettings.FixErrors);
    Controls.LevTextures = Clamp3(FSettings.LevTextures);
    Controls.ScrEditOnTop = FSettings.ScriptOnTop;
    Controls.LogTest = FSettings.LogTestSession;
    Controls.GameLauncher = FSettings.GameLauncher;
    Controls.ProjectsDir = FSettings.ProjectsDir;
}

bool TOptions::Accept() {
    std::string dir = AbsoluteDir(Controls.OutlawsDir);
    // Checked before any setting is changed, so a refusal leaves FSettings and the store as they
    // were.
    if (!FindFileIgnoreCase(dir, GameExecutable)) {
        FPrompts.MessageBox(MissingExecutableMessage(dir), "Error", MsgButtons::OK, MsgIcon::Error);
        return false;
    }
    FSettings.GameDir = dir;
    // An empty drive is kept empty, because AbsoluteDir would make it "/".
    FSettings.CDDir = Controls.CDDrive.empty() ? "" : CDDirOfDrive(AbsoluteDir(Controls.CDDrive));
    FSettings.FixErrors = Clamp3(Controls.FixErrors);
    FSettings.LevTextures = Clamp3(Controls.LevTextures);
    FSettings.ScriptOnTop = Controls.ScrEditOnTop;
    FSettings.LogTestSession = Controls.LogTest;
    FSettings.GameLauncher = Controls.GameLauncher;
    // A folder not made yet is fine: the first save into it makes it.
    FSettings.ProjectsDir = Controls.ProjectsDir.empty() ? "" : AbsoluteDir(Controls.ProjectsDir);
    FSettings.WriteSettings(FStore);
    return true;
}

void TOptions::ToggleConfirmation(int row) {
    // A row without a confirmation, such as one out of range, changes nothing.
    if (auto c = ConfirmAtRow(row)) FSettings.SetConfirmation(*c, !FSettings.ConfirmationOn(*c));
}

std::string TOptions::GridCell(int col, int row) const {
    // Row 0 holds the headings, so the confirmations are looked up from the rows below it.
    if (row == 0) return col == 0 ? "Action:" : "Confitm it?";
    auto c = ConfirmAtRow(row);
    if (!c) return "";
    if (col == 0) return ConfirmationOf(*c).Caption;
    return FSettings.ConfirmationOn(*c) ? "Yes" : "No";
}

void TOptions::SetScriptFont(const TFontRec& font) {
    FSettings.ScriptFont = font;
    // Called after the font is stored, so the listener can read the new one from the settings.
    if (OnScriptFontChanged) OnScriptFontChanged();
}

} // namespace dw
