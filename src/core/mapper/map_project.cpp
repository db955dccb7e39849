// The project: New, Open, Save, the recent projects and the question before work is lost.
#include "mapper/map_project.h"

#include "base/files.h"
#include "base/log.h"
#include "base/prompts.h"
#include "base/settings.h"
#include "base/values.h"
#include "containers/container.h"
#include "containers/disk_files.h"
#include "containers/file_dialogs.h"
#include "containers/game_resources.h"
#include "containers/paths.h"
#include "levelio/lvt.h"
#include "mapper/map_window.h"
#include "model/construction.h"

#include <algorithm>
#include <filesystem>
#include <mutex>

namespace dw {

namespace fs = std::filesystem;

namespace {

const char* MissionHintSaved = "Edit mission attributes";
const char* MissionHintNotSaved = "Diabled - save level first";

// The name without its extension.
std::string BaseName(const std::string& name) {
    std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// A new project's file proposed in a folder of its own, file's base name.
std::string ProposedProjectFile(const TAppContext& ctx, const std::string& file) {
    return NewProjectsDir(ctx.Dirs, ctx.Settings.ProjectsDir) + BaseName(file) + "/" + file;
}

// The folders of a file about to be saved; a failure is reported by the writer.
void MakeFolderOf(const std::string& file) {
    const std::string dir = ExtractFilePath(file);
    std::error_code ec;
    if (!dir.empty() && !fs::exists(dir, ec)) fs::create_directories(dir, ec);
}

bool IsUsableName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:>") == std::string::npos;
}

} // namespace

std::string RecentCaption(const std::string& path) {
    if (path.size() <= 20) return path;
    return PathDir(path).substr(0, 16) + "..." + (IsContainerPath(path) ? ">" : "/") + PathName(path);
}

std::string NewLevelName(const std::string& typed) {
    std::string name = PathName(typed.substr(0, 8));
    return IsUsableName(name) ? name : "Untitled";
}

std::vector<std::string>& TMapProject::RecentProjects() { return FRecent ? *FRecent : FCtx.Settings.Recent; }

std::string TMapProject::ProjectDirectory() const {
    return FNotYetSaved ? std::string() : ExtractFilePath(FProjectFile);
}

std::string TMapProject::LevelBaseName() const { return BaseName(ExtractFileName(FProjectFile)); }

// Data files and game resources are looked up in the project's directory first.
void TMapProject::Changed() {
    {
        // The preview thread may be reading the locations.
        std::lock_guard lock(ContainerMutex());
        FCtx.Locations.ProjectDir = ProjectDirectory();
    }
    W.ControlsChanged();
    if (FOnChanged) FOnChanged();
}

bool TMapProject::SaveQuestion(const std::string& caption) {
    if (!W.Doc().Loaded() || !W.Doc().Modified()) return true;
    switch (W.Asking().YesNoCancel(SaveQuestionText, caption)) {
    case MsgResult::Yes:
        SaveLevel();
        // A save whose file dialog was cancelled keeps the level rather than losing it.
        return !W.Doc().Modified();
    case MsgResult::No: return true;
    default: return false;
    }
}

void TMapProject::NewProject() {
    if (!SaveQuestion("Dustwork - New Project")) return;
    std::optional<std::string> typed = W.Asking().AskText("Create a level", "Level name:", "Untitled");
    if (!typed) return;
    StartNewLevel(NewLevelName(*typed));
}

void TMapProject::StartNewLevel(const std::string& name, const std::string& projectFile) {
    // A new level, not an edit of the one shown: it starts unmodified.
    TLevel& level = W.Doc().EditedLevel();
    level.Clear();
    level.SetDefaultShades();
    int sc = CreatePolygonSector(level, 4, -1, -1, 0, 0, 45.254833995939045);
    W.SelectSector(sc);
    level.Sectors[0].FloorY = 0.0;
    level.Sectors[0].CeilingY = 8.0;
    auto player = level.NewObject();
    player->Sector = 0;
    player->X = 0;
    player->Y = 0;
    player->Name = "PLAYER";
    player->Flags2 = 0xF0000000;
    level.Objects.Add(std::move(player));

    FProjectFile = projectFile.empty() ? ProposedProjectFile(FCtx, name + ".lvt") : projectFile;
    FLevelTitle = name;
    W.Repaint();
    FNotYetSaved = true;
    W.Doc().SetLoaded(true);
    StartHistory();
    LevelOpened();
}

void TMapProject::StartHistory() {
    W.Doc().SetHistoryLimit(static_cast<std::size_t>(std::max(0, FCtx.Settings.UndoMemoryMiB)) << 20);
    W.Doc().ClearHistory();
}

void TMapProject::OpenProject() {
    if (!SaveQuestion("Open Project")) return;
    TGetFileOpen plain(FCtx);
    TGetFileOpen& dialog = FOpenDialog ? *FOpenDialog : plain;
    // The dialog starts where the current level came from.
    std::string start;
    if (W.Doc().Loaded() && !FNotYetSaved)
        start = FProjectFile;
    else if (W.Doc().Loaded() && IsContainerPath(FLevelTitle))
        start = FLevelTitle;
    dialog.SetFileName(start);
    dialog.SetFilter(LevelOpenFilter);
    if (!dialog.Execute()) return;
    OpenLevel(dialog.FileName);
}

bool TMapProject::ObjectFileThere(const std::string& lvtPath) const {
    const std::string obt = ChangeFileExt(lvtPath, ".obt");
    if (!IsContainerPath(obt)) return FileExists(FindFileNoCase(obt));
    try {
        FCtx.Files.OpenFileRead(obt);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TMapProject::OpenLevel(const std::string& path) {
    // The reader reports what it cannot read and goes on; a level file that cannot be opened
    // at all must leave the current level and project as they are, so it is tried first.
    FCtx.Files.OpenFileRead(path);
    // Read aside: a file that is not a level, or is one only in part, is not shown as loaded.
    // The reader has told its own errors already.
    TLevel read;
    // A level without its object file is read whole, with no objects: saving it loses nothing.
    const bool withoutObjects = !ObjectFileThere(path);
    const unsigned long errors = FCtx.Log.ErrorCount();
    LoadLVT(FCtx, read, path);
    const bool inPart = FCtx.Log.ErrorCount() - errors > (withoutObjects ? 1u : 0u);
    if (read.Sectors.Empty()) {
        W.Asking().Refuse("No level could be read from " + path + ": it holds no sectors. Nothing was opened.",
                          "Open Project");
        return false;
    }
    if (inPart && !W.Asking().Confirmed("Only part of the level " + path +
                                            " could be read (the message window lists what failed).\n\n"
                                            "Open what was read? It will be saved under a name you choose, "
                                            "so the file stays as it is.",
                                        "Open Project", MsgIcon::Warning))
        return false;
    W.Doc().EditedLevel() = std::move(read);
    // The steps of the level shown before cannot apply to this one.
    StartHistory();
    if (IsContainerPath(path)) {
        FNotYetSaved = true;
        FLevelTitle = path;
        std::string entry = SafeEntryFileName(PathName(path));
        if (entry.empty()) entry = "Untitled.lvt";
        FProjectFile = ProposedProjectFile(FCtx, entry);
    } else {
        FLevelTitle = FProjectFile = path;
        // Saving over the file unasked would lose what could not be read.
        FNotYetSaved = inPart;
    }
    AddRecent(path);
    W.SetPanelText({}); // what the last command said was about the level shown before
    LevelOpened();
    if (inPart) {
        FCaption += " (read in part)";
        Changed();
    }
    return true;
}

void TMapProject::LevelReplaced() {
    StartHistory();
    W.Doc().ClearMultiSelections();
    W.Doc().ResetCurrent();
    W.Doc().SetLoaded(true);
}

void TMapProject::ImportedLevelOpened(const std::string& path) {
    FLevelTitle = path;
    FNotYetSaved = true;
    std::string base = BaseName(SafeEntryFileName(PathName(path)));
    if (base.empty()) base = "Untitled";
    FProjectFile = ProposedProjectFile(FCtx, base + ".lvt");
    LevelOpened();
}

void TMapProject::LevelOpened() {
    FMissionEnabled = !FNotYetSaved;
    FMissionHint = FNotYetSaved ? MissionHintNotSaved : MissionHintSaved;
    W.Doc().ClearMultiSelections();
    W.Doc().ResetCurrent();
    W.SetSectorMode();
    W.ResetViewForLevel(); // centred, grid 8, both shadows on, zoom 1, layer 1, toggle rule
    W.Doc().SetLoaded(true);
    FCaption = "Dustwork - " + FLevelTitle;
    Changed();
    W.Repaint();
}

void TMapProject::SaveLevel() {
    if (FNotYetSaved) {
        // The proposed folder is made only once the user has chosen to save there.
        FileDialogOptions opt;
        opt.Title = "Save Project As";
        opt.Filter = SaveProjectFilter;
        opt.DefaultExt = "lvt";
        opt.OverwritePrompt = true;
        opt.FileName = FProjectFile;
        std::optional<std::string> chosen = W.Asking().AskSaveFile(opt);
        if (!chosen) return;
        FProjectFile = *chosen;
        MakeFolderOf(FProjectFile);
        if (IsContainerPath(FLevelTitle)) CopyLevelScriptsOutOfContainer();
        FNotYetSaved = false;
    } else {
        MakeBackups();
    }
    MakeFolderOf(FProjectFile);
    {
        // The level is named for its file.
        TLevelEdit edit(W.Doc(), "Name level");
        W.Doc().EditedLevel().LevelName = LevelBaseName();
    }
    SaveLVT(FCtx.Progress, W.Doc().EditedLevel(), FProjectFile);

    W.Doc().MarkSaved();
    FLevelTitle = FProjectFile;
    FCaption = "Dustwork - " + FLevelTitle;
    AddRecent(FProjectFile);
    FMissionEnabled = true;
    FMissionHint = MissionHintSaved;
    Changed();
}

// The level's INF and ITM scripts come along when a level from a container is saved.
void TMapProject::CopyLevelScriptsOutOfContainer() {
    for (const char* ext : {".inf", ".itm"}) {
        const std::string from = PathChangeExt(FLevelTitle, ext);
        const std::string to = ChangeFileExt(FProjectFile, ext);
        try {
            CopyWholeFile(FCtx.Files, from, to);
        } catch (const std::exception& e) {
            FCtx.Log.LogMessage(MsgWarning, CopyFailedText(from, to, e.what()));
        }
    }
}

// The saved files are copied (not moved) to their backups: the writer replaces the originals
// only once the new files are complete, so a failed save leaves the level as it was.
void TMapProject::MakeBackups() {
    for (const std::string& file : {FProjectFile, FindFileNoCase(ChangeFileExt(FProjectFile, ".obt"))}) {
        if (!FileExists(file)) continue;
        fs::copy_file(file, BackupName(file), fs::copy_options::overwrite_existing);
    }
}

void TMapProject::AddRecent(const std::string& path) {
    if (!dw::AddRecent(RecentProjects(), path)) return;
    W.ControlsChanged();
    if (FOnChanged) FOnChanged();
}

void TMapProject::SaveLevelAs() {
    if (!W.Doc().Loaded()) return;
    const bool wasNotYetSaved = FNotYetSaved;
    FNotYetSaved = true; // so the file name is asked for
    try {
        SaveLevel();
    } catch (...) {
        if (FNotYetSaved) FNotYetSaved = wasNotYetSaved;
        throw;
    }
    if (FNotYetSaved) FNotYetSaved = wasNotYetSaved; // the dialog was cancelled
}

void TMapProject::OpenRecent(int index) {
    const std::vector<std::string>& list = RecentProjects();
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    const std::string path = list[static_cast<std::size_t>(index)];
    if (!SaveQuestion("Open Project")) return;
    OpenLevel(path);
}

bool TMapProject::CanClose() {
    if (!W.Doc().Loaded() || !W.Doc().Modified()) return true;
    switch (W.Asking().YesNoCancel(SaveQuestionText, "Exit Mapper")) {
    case MsgResult::Yes:
        SaveLevel();
        // Closing after a cancelled save dialog would lose the work the user asked to keep.
        return !W.Doc().Modified();
    case MsgResult::No: return true;
    default: return false;
    }
}

void TMapProject::HandleCommandLine(const std::string& arg) {
    if (arg.empty()) return;
    // A name relative to where the program was started would mean something else in the
    // recent list of a later run.
    std::error_code ec;
    fs::path full = fs::absolute(fs::path(arg), ec);
    const std::string path = ec ? arg : full.lexically_normal().string();
    if (ContainerKindOfName(path) != TContainerKind::NotContainer) {
        FCommandLineContainer = path;
        if (TMapShellPort* shell = W.Ports().Shell()) shell->ShowContainerManager(path);
        return;
    }
    if (UpperCase(PathExt(path)) == ".LVT") OpenLevel(path);
}

} // namespace dw
