/*
 * Backs the process-wide service functions with one shared state: default services it owns, and a
 * pointer per service that selects either those or the installed context's. UseLegacyContext
 * switches the whole set, while SetPrompts and SetClipboard change a single choice until the next
 * switch. The accessors look their service up on every call, so a switch takes effect at once. The
 * project directory is stored beside the pointers and does not follow the context.
 */
#include "base/legacy_services.h"

#include "base/app_context.h"
#include "base/memory_clipboard.h"

namespace dw {

namespace {

// The installed prompts when there are some, silence otherwise: what MsgBox always did.
class TForwardPrompts : public TPrompts {
public:
    // Not owned: what it points to must stay alive until the target is changed.
    TPrompts* Target = nullptr;

    MsgResult MessageBox(const std::string& text, const std::string& caption, MsgButtons buttons,
                         MsgIcon icon) override {
        return Target ? Target->MessageBox(text, caption, buttons, icon) : SilentAnswer(buttons);
    }
    std::optional<std::string> InputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& preset) override {
        return Target ? Target->InputBox(caption, prompt, preset) : std::nullopt;
    }
    std::vector<std::string> OpenFileDialog(const FileDialogOptions& opt) override {
        return Target ? Target->OpenFileDialog(opt) : std::vector<std::string>{};
    }
    std::optional<std::string> SaveFileDialog(const FileDialogOptions& opt) override {
        return Target ? Target->SaveFileDialog(opt) : std::nullopt;
    }
    std::optional<std::string> ChooseDirectory(const std::string& caption, const std::string& start) override {
        return Target ? Target->ChooseDirectory(caption, start) : std::nullopt;
    }
};

// The pointers aim at members of the same object, so it must stay where it was built.
struct TLegacyState {
    TForwardPrompts Forward;
    // Declared after Forward because it keeps a reference to it; errors in the default log thus
    // reach prompts installed later.
    TMessageLog OwnLog{Forward};
    TProgress OwnProgress;
    TSettings OwnSettings;
    TMemoryClipboard Memory;
    TFileOpener OwnFiles;
    TGameLocations OwnLocations;
    TAppDirs OwnDirs;
    TNoOptions NoOptions;

    TMessageLog* Log = &OwnLog;
    TProgress* Progress = &OwnProgress;
    TSettings* Settings = &OwnSettings;
    // Null stands for Memory; Clipboard() makes that choice.
    TClipboardPort* Clipboard = nullptr;
    TFileOpener* Files = &OwnFiles;
    TGameLocations* Locations = &OwnLocations;
    TAppDirs* Dirs = &OwnDirs;
    TOptionsPort* Options = &NoOptions;
    std::string ProjectDir;
};

// Built on the first call, so static initialisers elsewhere can use the services in any order.
TLegacyState& State() {
    static TLegacyState state;
    return state;
}

// An empty dir stays empty, since a slash alone would name the root directory.
std::string WithSlash(const std::string& dir) {
    if (dir.empty() || dir.back() == '/' || dir.back() == '\\') return dir;
    return dir + '/';
}

} // namespace

// Overrides earlier SetPrompts and SetClipboard choices too. A program directory set before the
// switch stays in the previous TAppDirs and is not carried over.
void UseLegacyContext(const TAppContext* c) {
    TLegacyState& s = State();
    s.Forward.Target = c ? &c->Prompts : nullptr;
    s.Log = c ? &c->Log : &s.OwnLog;
    s.Progress = c ? &c->Progress : &s.OwnProgress;
    s.Settings = c ? &c->Settings : &s.OwnSettings;
    s.Clipboard = c ? &c->Clipboard : nullptr;
    s.Files = c ? &c->Files : &s.OwnFiles;
    s.Locations = c ? &c->Locations : &s.OwnLocations;
    s.Dirs = c ? &c->Dirs : &s.OwnDirs;
    s.Options = c ? &c->Options : &s.NoOptions;
}

// Prompts go through Forward, so a context taken now follows a later SetPrompts; the other
// services are those in use at the time of the call.
TAppContext LegacyContext() {
    TLegacyState& s = State();
    return {s.Forward, *s.Log, *s.Progress, *s.Settings, Clipboard(), *s.Files, *s.Locations, *s.Dirs, *s.Options};
}

TPrompts* Prompts() { return State().Forward.Target; }
void SetPrompts(TPrompts* p) { State().Forward.Target = p; }

MsgResult MsgBox(const std::string& text, const std::string& caption, MsgButtons buttons, MsgIcon icon) {
    return State().Forward.MessageBox(text, caption, buttons, icon);
}

TMessageLog& MessageLog() { return *State().Log; }
void LogMessage(TMsgLevel level, const std::string& text) { MessageLog().LogMessage(level, text); }
unsigned long ErrorCount() { return MessageLog().ErrorCount(); }

TProgress& Progress() { return *State().Progress; }
void ResetProgress(int count) { Progress().ResetProgress(count); }
void SetProgressTitle(const std::string& text) { Progress().SetProgressTitle(text); }
void StepProgress() { Progress().StepProgress(); }
void HideProgress() { Progress().HideProgress(); }

TSettings& Settings() { return *State().Settings; }
bool ConfirmationOn(int row) { return Settings().ConfirmationOn(row); }

TClipboardPort& Clipboard() {
    TLegacyState& s = State();
    return s.Clipboard ? *s.Clipboard : s.Memory;
}
void SetClipboard(TClipboardPort* port) { State().Clipboard = port; }

TFileOpener& LegacyFileOpener() { return *State().Files; }
std::unique_ptr<TFile> OpenFileRead(const std::string& path) { return LegacyFileOpener().OpenFileRead(path); }

TGameLocations& LegacyGameLocations() { return *State().Locations; }

void SetProjectDir(const std::string& dir) { State().ProjectDir = WithSlash(dir); }
// Written into the TAppDirs in use, so with a context installed this changes the context's own
// directories.
void SetProgramDir(const std::string& dir) { State().Dirs->ProgramDir = WithSlash(dir); }
const std::string& ProjectDir() { return State().ProjectDir; }
const std::string& ProgramDir() { return State().Dirs->ProgramDir; }

} // namespace dw
