#pragma once
// The project of the map window: New, Open, Save, the recent projects, the caption and the
// question before work is lost.
#include "base/app_context.h"

#include <functional>
#include <string>
#include <vector>

namespace dw {

class TGetFileOpen;
class TMapWindow;

inline constexpr const char* LevelOpenFilter =
    "Outlaws files(*.lab;*.lvt)|*.lab;*.lvt|LAB Files(*.lab)|*.lab|Levels(*.lvt)|*.lvt";
inline constexpr const char* SaveProjectFilter = "Outlaws levels (*.lvt)|*.lvt";
inline constexpr const char* SaveQuestionText = "Level has been modified. Do you want to SAVE ?";

// The caption of a recent project's menu item: the path itself up to 20 characters, else the
// start of its directory, "...", and the file (or entry) name.
std::string RecentCaption(const std::string& path);

// The name New gives a level: the file-name part of the first 8 characters typed, or
// "Untitled" when that leaves no usable name.
std::string NewLevelName(const std::string& typed);

class TMapProject {
public:
    // The project asks through ctx's prompts, reads and writes through its files and
    // progress, keeps the recent list and the program's directory of its settings and dirs,
    // and points its game locations at the open level's directory.
    TMapProject(TMapWindow& w, const TAppContext& ctx) : W(w), FCtx(ctx) {}

    // No project file yet: Save asks for one.
    bool NotYetSaved() const { return FNotYetSaved; }
    // The LVT; for a level not yet saved, the proposed path.
    const std::string& ProjectFile() const { return FProjectFile; }
    // Shown in the caption; a container path for a level from one.
    const std::string& LevelTitle() const { return FLevelTitle; }
    const std::string& Caption() const { return FCaption; }
    bool MissionEnabled() const { return FMissionEnabled; }
    const std::string& MissionHint() const { return FMissionHint; }
    // A container named on the command line, for the container manager.
    const std::string& CommandLineContainer() const { return FCommandLineContainer; }

    // The recent projects; the settings' list unless a test gives its own.
    void SetRecentList(std::vector<std::string>* list) { FRecent = list; }
    std::vector<std::string>& RecentProjects();
    // The open dialog that reaches into containers; without one, a plain one is used.
    void SetOpenDialog(TGetFileOpen* d) { FOpenDialog = d; }
    TGetFileOpen* OpenDialog() const { return FOpenDialog; }
    // The services the project's commands (publish, import) work with.
    const TAppContext& Context() const { return FCtx; }
    // Called when the caption, the recent list, the mission state or the loaded state may have changed.
    void SetOnChanged(std::function<void()> f) { FOnChanged = std::move(f); }
    // Empty while the level is not yet saved; ending in '/' otherwise. Game resources are
    // looked up there first.
    std::string ProjectDirectory() const;
    std::string LevelBaseName() const;

    void NewProject();
    // The new level NewProject makes, named without asking; not yet saved. The file Save proposes
    // is projectFile, or the program directory's folder of that name when it is empty.
    void StartNewLevel(const std::string& name, const std::string& projectFile = {});
    // Asks for a level (also one in a container) and opens it.
    void OpenProject();
    // False when no level was opened (nothing could be read, or the user declined a level read
    // only in part); the level shown stays as it was.
    bool OpenLevel(const std::string& path);
    void LevelOpened();
    // The level in memory was replaced from a file that is no project (an import): its history
    // starts afresh and nothing in it is selected yet.
    void LevelReplaced();
    // After LevelReplaced: the level from path becomes a project not yet saved, proposed as the
    // program directory's folder named for path's file (or entry) name.
    void ImportedLevelOpened(const std::string& path);
    void SaveLevel();
    // Save under a name asked for, whether or not the level has a project file.
    void SaveLevelAs();
    void AddRecent(const std::string& path);
    void OpenRecent(int index);
    // Asks about unsaved changes; false when the command must stop.
    bool SaveQuestion(const std::string& caption);
    // False keeps the program running.
    bool CanClose();
    // The first command-line argument: a level opens, a container is kept.
    void HandleCommandLine(const std::string& arg);

private:
    // Whether the object file beside a level file is there to be read.
    bool ObjectFileThere(const std::string& lvtPath) const;
    // An empty history bounded by the settings, for the level just opened or made.
    void StartHistory();
    void CopyLevelScriptsOutOfContainer();
    void MakeBackups();
    void Changed();

    TMapWindow& W;
    const TAppContext FCtx;
    bool FNotYetSaved = false;
    std::string FProjectFile;
    std::string FLevelTitle;
    std::string FCaption = "Dustwork";
    bool FMissionEnabled = false;
    std::string FMissionHint;
    std::string FCommandLineContainer;
    std::vector<std::string>* FRecent = nullptr;
    TGetFileOpen* FOpenDialog = nullptr;
    std::function<void()> FOnChanged;
};

} // namespace dw
