#pragma once
// The editor's command line, read before any window or display exists: --help and --version
// answer at once, a bad option ends the program, and the one file argument (a level or a
// container) is handed to the map window once it shows.
#include <string>
#include <vector>

namespace dw {

enum class TStartAction { Run, Help, Version, BadUsage };

struct TCommandLine {
    TStartAction Action = TStartAction::Run;
    std::string File;  // empty: none given
    std::string Error; // for BadUsage: what was wrong
};

// args without the program's name. Options of the Qt toolkit (-style fusion, -platform xcb, ...)
// pass through for QApplication to take.
TCommandLine ParseCommandLine(const std::vector<std::string>& args);

std::string UsageText(const std::string& program);
// The product's name and version, one line.
std::string VersionText();

// What the program prints and its exit code for an action that ends it before the windows
// come; Run gives code -1 and prints nothing.
struct TStartReply {
    int ExitCode = -1;
    std::string Out, Err;
};
TStartReply ReplyTo(const TCommandLine& cl, const std::string& program);

} // namespace dw
