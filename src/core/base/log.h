#pragma once
// The message log: newest line first, at most 1000 lines. Levels: 0 information (never shown),
// 1 warning (logged), 2 error (a message box captioned "Error", then logged).
#include <deque>
#include <functional>
#include <string>

namespace dw {

enum class TMsgLevel { Info = 0, Warning = 1, Error = 2 };
inline constexpr TMsgLevel MsgInfo = TMsgLevel::Info;
inline constexpr TMsgLevel MsgWarning = TMsgLevel::Warning;
inline constexpr TMsgLevel MsgError = TMsgLevel::Error;

class TMessageLog {
public:
    static constexpr std::size_t MaxLines = 1000;

    void AddMessageLine(const std::string& text);
    void Clear();
    const std::deque<std::string>& Lines() const { return FLines; }

    // Called after every change, so a window can show the log (the message window).
    std::function<void()> OnChange;

private:
    std::deque<std::string> FLines;
};

TMessageLog& MessageLog();

// Which levels reach the log; information is off and nothing turns it on.
bool LogLevelShown(TMsgLevel level);

void LogMessage(TMsgLevel level, const std::string& text);
void AddMessageLine(const std::string& text);

// Counts error-level messages, so batch tools can tell whether anything failed.
unsigned long ErrorCount();

} // namespace dw
