// Publish and Test: the project packed into a LAB, and the game started on it.
#include "base/files.h"
#include "base/process_launcher.h"
#include "mapper/level_publish.h"
#include "mapper/map_commands.h"
#include "mapper/map_window.h"

#include <exception>

namespace dw {

namespace {

// Checks that a project is ready, packs its directory into a LAB and, for Test, starts the game on
// it. Both commands pass SavedProject first and write through PublishTo, which turns an exception
// into a message and false. Publish asks about missing mission parts and lets the user choose the
// file. Test instead settles the program and its arguments first, then writes the LAB into the
// game directory and launches from there.
const char* LoadFirstText = "Load or create a level first";
const char* SaveFirstText = "Save the level first";
const char* PublishFailedText = "Publishing failed - check free disk space";
const char* ProjectDirText =
    "You're trying to publish to your project directory. This isn't a good idea. Want to continue?";
const char* GameProgramName = "olwin.exe";
const char* TestCaption = "Test";

// The program's name, so that a LAB beside it in the game directory takes the level's name.
std::string LabNameOf(const std::string& projectFile) { return ExtractFileName(ChangeFileExt(projectFile, ".lab")); }

// Publishing is given the project's directory, not the level in memory, so unsaved edits would be
// left out of the LAB. That is why a modified level is refused just like one without a project
// file.
bool SavedProject(TMapWindow& w) {
    if (!w.Doc().Loaded()) {
        w.Asking().Tell(LoadFirstText);
        return false;
    }
    if (w.Doc().Modified() || w.Project().NotYetSaved()) {
        w.Asking().Tell(SaveFirstText);
        return false;
    }
    return true;
}

// What Test starts: the launcher's words (if any), the game program, the level's arguments.
struct TGameStart {
    std::string Program;
    std::vector<std::string> Args;
};

// The game and its launcher are looked for before anything is written, so that a missing
// one is told, with where to set it, instead of publishing for nothing.
std::optional<TGameStart> GameStartOf(TMapWindow& w) {
    const TSettings& s = w.Project().Context().Settings;
    if (s.GameDir.empty()) {
        w.Asking().Refuse("The Outlaws directory is not set. Set it in the Options (View > Options..., page "
                          "\"Outlaws\").",
                          TestCaption);
        return std::nullopt;
    }
    const std::string gameDir = WithTrailingSlash(s.GameDir);
    std::optional<std::string> game = FindFileIgnoreCase(gameDir, GameProgramName);
    if (!game) {
        w.Asking().Refuse("Cannot start the game: there is no " + std::string(GameProgramName) + " in " + gameDir +
                              ". Set the Outlaws directory in the Options (View > Options..., page \"Outlaws\").",
                          TestCaption);
        return std::nullopt;
    }
    TGameStart start;
    // The first word is the launcher and the rest are its own arguments. With "run -a" the result
    // is Program = the path found for run and Args = -a, the game's path, then the level's
    // arguments. With no words the game itself is Program.
    std::vector<std::string> words = SplitCommandWords(s.GameLauncher);
    if (words.empty()) {
        start.Program = *game;
    } else {
        std::optional<std::string> launcher = FindExecutable(words.front(), ProcessPath());
        if (!launcher) {
            w.Asking().Refuse("Cannot start the game: the game launcher \"" + words.front() +
                                  "\" was not found. Install it, or set \"Game launcher\" in the Options (View > "
                                  "Options..., page \"Misc\"); left empty, " +
                                  GameProgramName + " is started directly.",
                              TestCaption);
            return std::nullopt;
        }
        start.Program = *launcher;
        start.Args.assign(words.begin() + 1, words.end());
        // The game's path must follow the launcher's own words and precede the game's arguments,
        // since the launcher gets them all in one list.
        start.Args.push_back(*game);
    }
    if (s.LogTestSession) {
        start.Args.emplace_back("/df");
        start.Args.emplace_back("testlog.txt");
    }
    // The level goes last and as a bare file name, without its directory; TestLevel starts the
    // game in the game directory, where the LAB of the same base name was just written.
    start.Args.push_back(ExtractFileName(w.Project().ProjectFile()));
    return start;
}

} // namespace

bool PublishTo(TMapWindow& w, const std::string& labPath) {
    const TAppContext& ctx = w.Project().Context();
    TWaitCursor wait(w.Ports().Shell());
    try {
        PublishProject(ctx, w.Project().ProjectDirectory(), labPath);
        return true;
    } catch (const std::exception& e) {
        ShowException(ctx.Prompts, e);
        return false;
    }
}

void PublishLevel(TMapWindow& w) {
    if (!SavedProject(w)) return;
    const TAppContext& ctx = w.Project().Context();
    const std::string dir = w.Project().ProjectDirectory();
    const TMissionCheck check = CheckMission(ctx.Files, dir, w.Project().LevelBaseName());
    // Declining either question ends the command before a file name is asked for, so nothing has
    // been written.
    if (check.NoMission() && !w.Asking().Confirmed(std::string(NoMissionText) + " Publish anyway?", "Confirm")) return;
    if (check.NoSecurity() && !w.Asking().Confirmed(std::string(NoSecurityText) + " Publish anyway?", "Confirm"))
        return;

    FileDialogOptions opt;
    opt.Title = "Save \"ready to go\" level as";
    opt.Filter = "LAB files(*.lab)|*.lab";
    opt.DefaultExt = "lab";
    opt.OverwritePrompt = true;
    opt.FileName = ctx.Settings.GameDir + LabNameOf(w.Project().ProjectFile());
    std::optional<std::string> chosen = w.Asking().AskSaveFile(opt);
    if (!chosen) return;
    if (SameDirectory(ExtractFilePath(*chosen), dir) &&
        !w.Asking().Confirmed(ProjectDirText, "Warning!", MsgIcon::Warning))
        return;
    // The result can be dropped here because PublishTo has already shown the error.
    PublishTo(w, *chosen);
}

void TestLevel(TMapWindow& w, TProcessLauncher& launcher) {
    if (!SavedProject(w)) return;
    std::optional<TGameStart> start = GameStartOf(w);
    if (!start) return;
    const std::string gameDir = WithTrailingSlash(w.Project().Context().Settings.GameDir);
    // The LAB is named after the project, so TOWN.lvt becomes TOWN.lab in the game directory. No
    // file name or mission question comes up on this path, and the game is not started when the
    // writing fails.
    if (!PublishTo(w, gameDir + LabNameOf(w.Project().ProjectFile()))) {
        w.Asking().Tell(PublishFailedText);
        return;
    }
    const TStartResult r = launcher.Start(start->Program, start->Args, gameDir);
    if (!r.Started)
        w.Asking().Refuse("Cannot start the game: " + start->Program + ": " + r.Error +
                              ". Check \"Game launcher\" and the Outlaws directory in the Options (View > Options...).",
                          TestCaption);
}

} // namespace dw
