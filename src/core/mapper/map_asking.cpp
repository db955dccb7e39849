#include "mapper/map_asking.h"

#include "base/settings.h"

#include <algorithm>
#include <vector>

namespace dw {

bool ConfirmationOn(TConfirm c) { return Settings().ConfirmationOn(c); }

bool Confirmed(const std::string& text, const std::string& caption, MsgIcon icon) {
    return MsgBox(text, caption, MsgButtons::YesNo, icon) == MsgResult::Yes;
}

void Refuse(const std::string& text, const std::string& caption) {
    MsgBox(text, caption, MsgButtons::OK, MsgIcon::Warning);
}

void Tell(const std::string& text) { MsgBox(text, "Dustwork", MsgButtons::OK, MsgIcon::None); }

std::optional<std::string> AskText(const std::string& caption, const std::string& prompt, const std::string& preset) {
    TPrompts* p = Prompts();
    if (!p) return std::nullopt;
    return p->InputBox(caption, prompt, preset);
}

std::optional<std::string> AskSaveFile(const FileDialogOptions& options) {
    TPrompts* p = Prompts();
    if (!p) return std::nullopt;
    return p->SaveFileDialog(options);
}

TMultiSelection Sorted(const TMultiSelection& m) {
    std::vector<std::string> keys;
    keys.reserve(static_cast<std::size_t>(m.Count()));
    for (int i = 0; i < m.Count(); ++i) keys.push_back(m.Strings(i));
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    TMultiSelection r;
    for (const std::string& k : keys) r.Add(k);
    return r;
}

} // namespace dw
