/*
 * Puts a command's question to the user through the prompts it was given and hands back the
 * answer. Yes/no questions come down to a bool that only an explicit Yes makes true, while a
 * cancelled text or file question comes back as an empty optional. The confirmation switches are
 * not looked at here, so a caller checks ConfirmationOn itself before it asks.
 */
#include "mapper/map_asking.h"

#include <vector>

namespace dw {

bool TMapAsking::Confirmed(const std::string& text, const std::string& caption, MsgIcon icon) const {
    return FPrompts.MessageBox(text, caption, MsgButtons::YesNo, icon) == MsgResult::Yes;
}

MsgResult TMapAsking::YesNoCancel(const std::string& text, const std::string& caption) const {
    return FPrompts.MessageBox(text, caption, MsgButtons::YesNoCancel, MsgIcon::Question);
}

void TMapAsking::Refuse(const std::string& text, const std::string& caption) const {
    FPrompts.MessageBox(text, caption, MsgButtons::OK, MsgIcon::Warning);
}

void TMapAsking::Tell(const std::string& text) const {
    FPrompts.MessageBox(text, "Dustwork", MsgButtons::OK, MsgIcon::None);
}

std::optional<std::string> TMapAsking::AskText(const std::string& caption, const std::string& prompt,
                                               const std::string& preset) const {
    return FPrompts.InputBox(caption, prompt, preset);
}

std::optional<std::string> TMapAsking::AskSaveFile(const FileDialogOptions& options) const {
    return FPrompts.SaveFileDialog(options);
}

std::optional<std::string> TMapAsking::AskOpenFile(const FileDialogOptions& options) const {
    std::vector<std::string> chosen = FPrompts.OpenFileDialog(options);
    // An empty list stands for a cancelled dialog; it must be caught before front() is read.
    if (chosen.empty()) return std::nullopt;
    return chosen.front();
}

TMultiSelection Sorted(const TMultiSelection& m) {
    TMultiSelection r = m;
    r.SortUnique();
    return r;
}

} // namespace dw
