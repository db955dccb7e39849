#pragma once
// The program's places beside its executable.
#include <string>

namespace dw {

// The help file is HTML whose sections are named by their topics ("Hlp_Options", ...).
inline constexpr const char* HelpFileName = "help/Dustwork.html";

// programDir ends in '/'.
std::string HelpFileOf(const std::string& programDir);

} // namespace dw
