/*
 * Filters messages by level, counts and shows errors, and hands the text to AddMessageLine, which
 * drops the oldest line when full. OnChange runs last, once the lines are up to date.
 */
#include "base/log.h"

#include "base/prompts.h"

namespace dw {

void TMessageLog::AddMessageLine(const std::string& text) {
    if (FLines.size() >= MaxLines) FLines.pop_back();
    FLines.push_front(text);
    if (OnChange) OnChange();
}

// The error count is kept: clearing the lines does not forget a failure.
void TMessageLog::Clear() {
    FLines.clear();
    if (OnChange) OnChange();
}

bool LogLevelShown(TMsgLevel level) { return level >= MsgWarning; }

void TMessageLog::LogMessage(TMsgLevel level, const std::string& text) {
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
