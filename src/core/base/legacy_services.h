#pragma once
// The process-wide services of the time before the application context, kept for the mapper
// until it takes the context. Each name reaches the context the program installed with
// UseLegacyContext, or defaults of its own (silent prompts, an in-memory clipboard, ...).
// Only names are declared here, so that the base headers can include this one at their end.
#include <memory>
#include <string>

namespace dw {

class TClipboardPort;
class TFile;
class TFileOpener;
class TMessageLog;
class TOptionsPort;
class TProgress;
class TPrompts;
class TSettings;
struct TAppContext;
struct TAppDirs;
struct TGameLocations;
enum class MsgButtons;
enum class MsgIcon;
enum class MsgResult;
enum class TMsgLevel;

// Kept for the mapper until it takes the context: the program's context becomes what the
// names below reach (null: back to the defaults). The context must outlive its use.
void UseLegacyContext(const TAppContext* context);
// Kept for the mapper until it takes the context: the services the names below reach, for
// the old signatures that call the new ones.
TAppContext LegacyContext();

// Kept for the mapper until it takes the context: null until installed; with none, message
// boxes answer OK / No / Cancel and ask nothing.
TPrompts* Prompts();
void SetPrompts(TPrompts* p);
MsgResult MsgBox(const std::string& text, const std::string& caption, MsgButtons buttons, MsgIcon icon);

// Kept for the mapper until it takes the context.
TMessageLog& MessageLog();
void LogMessage(TMsgLevel level, const std::string& text);
unsigned long ErrorCount();

// Kept for the mapper until it takes the context.
TProgress& Progress();
void ResetProgress(int count);
void SetProgressTitle(const std::string& text);
void StepProgress();
void HideProgress();

// Kept for the mapper until it takes the context.
TSettings& Settings();
bool ConfirmationOn(int row);

// Kept for the mapper until it takes the context: nullptr goes back to the in-memory port.
TClipboardPort& Clipboard();
void SetClipboard(TClipboardPort* port);

// Kept for the mapper until it takes the context.
TFileOpener& LegacyFileOpener();
std::unique_ptr<TFile> OpenFileRead(const std::string& path);

// Kept for the mapper until it takes the context.
TGameLocations& LegacyGameLocations();

// Kept for the mapper until it takes the context: the project directory of the open level,
// and the program's directories.
void SetProjectDir(const std::string& dir);
void SetProgramDir(const std::string& dir);
const std::string& ProjectDir();
const std::string& ProgramDir();

} // namespace dw
