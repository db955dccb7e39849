#pragma once
// What the map window's commands ask the user, and the wait cursor they show.
#include "base/prompts.h"
#include "base/settings.h"
#include "mapper/map_ports.h"
#include "model/multi_selection.h"

#include <optional>
#include <string>

namespace dw {

// The questions of the commands go through the window's prompts; the switches that make them
// ask at all are the settings' confirmations.
class TMapAsking {
public:
    TMapAsking(TPrompts& prompts, const TSettings& settings) : FPrompts(prompts), FSettings(settings) {}

    bool ConfirmationOn(TConfirm c) const { return FSettings.ConfirmationOn(c); }
    // Yes to a question.
    bool Confirmed(const std::string& text, const std::string& caption, MsgIcon icon = MsgIcon::Question) const;
    // Yes, No or Cancel to a question.
    MsgResult YesNoCancel(const std::string& text, const std::string& caption) const;
    // A command that cannot run says why.
    void Refuse(const std::string& text, const std::string& caption) const;
    // A plain message box, captioned with the program's name.
    void Tell(const std::string& text) const;
    // A line of text typed in answer; none when cancelled.
    std::optional<std::string> AskText(const std::string& caption, const std::string& prompt,
                                       const std::string& preset) const;
    // A file to save to; none when cancelled.
    std::optional<std::string> AskSaveFile(const FileDialogOptions& options) const;
    // An existing file to open; none when cancelled.
    std::optional<std::string> AskOpenFile(const FileDialogOptions& options) const;

private:
    TPrompts& FPrompts;
    const TSettings& FSettings;
};

// The keys sorted ascending (by sector, then item), each once, so that deleting from the last
// entry to the first never shifts an index still to be deleted.
TMultiSelection Sorted(const TMultiSelection& m);

// The wait cursor for the length of a command, also when it fails.
class TWaitCursor {
public:
    explicit TWaitCursor(TMapShellPort* p) : FPort(p) {
        if (FPort) FPort->SetWaitCursor(true);
    }
    ~TWaitCursor() {
        if (FPort) FPort->SetWaitCursor(false);
    }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;

private:
    TMapShellPort* FPort;
};

} // namespace dw
