#pragma once
// The mission files of a level, beside it in the project directory: the story (RCS), historic
// (RCA) and multiplayer (RCM) lists, and for multiplayer the level's ITM and its CHK.
#include <string>

namespace dw {

class TFileOpener;
struct TAppDirs;

enum class TMissionMode { Solo, Historic, Multi };

// The mode's list as written for a new mission (CR LF, no line end after the last line).
std::string MissionTemplate(TMissionMode mode, const std::string& levelName);
// The multiplayer ITM written when the level has none.
std::string MissionItmTemplate(const std::string& levelName);
// ".rcs", ".rca", ".rcm".
const char* MissionExtension(TMissionMode mode);

// Writes bytes under path through a temporary, so a failure leaves the old file.
void WriteWholeFile(const std::string& path, const std::string& bytes);

} // namespace dw
