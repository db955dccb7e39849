#pragma once
// The map window's autosave: which level is written, when, and what the log is told.
#include <cstdint>
#include <string>

namespace dw {

class TAutosave;
class TMapWindow;
class TMessageLog;

// The path the level's autosaves are kept under: its project file, or for a level not yet
// saved the path it came from (a container entry), so recovery can open it again.
std::string AutosaveLevelPath(const TMapWindow& w);

// Called every few seconds on the GUI thread: reports a finished write to the log (a line, no
// dialog), the first of a run of failures as an error, and starts the next one when it is due. Nothing starts in the
// middle of an edit (a drag).
void AutosaveTick(TAutosave& autosave, TMapWindow& w, TMessageLog& log, int minutes, std::int64_t nowMs);

} // namespace dw
