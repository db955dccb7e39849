#include "base/log.h"

#include "base/prompts.h"

namespace dw {

namespace {
unsigned long g_errors = 0;
TPrompts* g_prompts = nullptr;
} // namespace

TPrompts* Prompts() { return g_prompts; }
void SetPrompts(TPrompts* p) { g_prompts = p; }

MsgResult MsgBox(const std::string& text, const std::string& caption, MsgButtons buttons, MsgIcon icon) {
    if (g_prompts) return g_prompts->MessageBox(text, caption, buttons, icon);
    switch (buttons) {
    case MsgButtons::OK: return MsgResult::OK;
    case MsgButtons::OKCancel: return MsgResult::Cancel;
    case MsgButtons::YesNo: return MsgResult::No;
    case MsgButtons::YesNoCancel: return MsgResult::Cancel;
    }
    return MsgResult::Cancel;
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

TMessageLog& MessageLog() {
    static TMessageLog log;
    return log;
}

bool LogLevelShown(TMsgLevel level) { return level >= MsgWarning; }

void AddMessageLine(const std::string& text) { MessageLog().AddMessageLine(text); }

void LogMessage(TMsgLevel level, const std::string& text) {
    if (!LogLevelShown(level)) return;
    if (level >= MsgError) {
        ++g_errors;
        MsgBox(text, "Error", MsgButtons::OK, MsgIcon::Error);
        AddMessageLine("Error: " + text);
    } else {
        AddMessageLine("Warning: " + text);
    }
}

unsigned long ErrorCount() { return g_errors; }

} // namespace dw
