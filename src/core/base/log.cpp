#include "base/log.h"

#include "base/prompts.h"

namespace dw {

MsgResult SilentAnswer(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::OK: return MsgResult::OK;
    case MsgButtons::OKCancel: return MsgResult::Cancel;
    case MsgButtons::YesNo: return MsgResult::No;
    case MsgButtons::YesNoCancel: return MsgResult::Cancel;
    }
    return MsgResult::Cancel;
}

MsgResult TSilentPrompts::MessageBox(const std::string&, const std::string&, MsgButtons buttons, MsgIcon) {
    return SilentAnswer(buttons);
}

void TMessageLog::AddMessageLine(const std::string& text) {
    if (FLines.size() >= MaxLines) FLines.pop_back();
    FLines.push_front(text);
    if (OnChange) OnChange();
}

void TMessageLog::Clear() {
    FLines.clear();
    if (OnChange) OnChange();
}

bool LogLevelShown(int level) { return level >= MsgWarning; }

void TMessageLog::LogMessage(int level, const std::string& text) {
    if (!LogLevelShown(level)) return;
    if (level >= MsgError) {
        ++FErrors;
        FPrompts.MessageBox(text, "Error", MsgButtons::OK, MsgIcon::Error);
        AddMessageLine("Error: " + text);
    } else {
        AddMessageLine("Warning: " + text);
    }
}

} // namespace dw
