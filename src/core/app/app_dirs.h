#pragma once
// Process-wide places set at start-up: the help file beside the program.
#include <string>

namespace dw {

// The help file is HTML whose sections are named by their topics ("Hlp_Options", ...).
inline constexpr const char* HelpFileName = "help/Dustwork.html";

void SetHelpFile(const std::string& path);
const std::string& HelpFile();
// programDir ends in '/'.
std::string HelpFileOf(const std::string& programDir);

} // namespace dw
