#pragma once
// The prompts port: every question and message a command puts to the user goes through it,
// so the logic is tested with a scripted fake and shown with Qt's dialogs in the editor.
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace dw {

enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgResult { OK, Cancel, Yes, No };

struct FileDialogOptions {
    std::string Title;
    std::string Filter;  // "Name|*.a;*.b|Other|*.*"
    int FilterIndex = 1; // 1-based, as the filter list is written
    std::string InitialDir;
    std::string FileName;
    std::string DefaultExt;
    bool MultiSelect = false;
    bool MustExist = false;
    bool OverwritePrompt = false;
};

class TPrompts {
public:
    virtual ~TPrompts() = default;
    virtual MsgResult MessageBox(const std::string& text, const std::string& caption, MsgButtons buttons,
                                 MsgIcon icon) = 0;
    // Empty optional: cancelled.
    virtual std::optional<std::string> InputBox(const std::string& caption, const std::string& prompt,
                                                const std::string& preset) = 0;
    virtual std::vector<std::string> OpenFileDialog(const FileDialogOptions& opt) = 0;
    virtual std::optional<std::string> SaveFileDialog(const FileDialogOptions& opt) = 0;
    virtual std::optional<std::string> ChooseDirectory(const std::string& caption, const std::string& start) = 0;
};

// Nobody to ask: message boxes answer OK / No / Cancel, and every other question is declined.
class TSilentPrompts : public TPrompts {
public:
    MsgResult MessageBox(const std::string& text, const std::string& caption, MsgButtons buttons,
                         MsgIcon icon) override;
    std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::vector<std::string> OpenFileDialog(const FileDialogOptions&) override { return {}; }
    std::optional<std::string> SaveFileDialog(const FileDialogOptions&) override { return std::nullopt; }
    std::optional<std::string> ChooseDirectory(const std::string&, const std::string&) override { return std::nullopt; }
};

// What a message box with these buttons answers when nobody is asked.
MsgResult SilentAnswer(MsgButtons buttons);

// How the application's error handler shows a failure: input/output errors as a plain box with
// their text, everything else as an error box; both captioned with the program's name.
void ShowException(TPrompts& prompts, const std::exception& e);

} // namespace dw
