#pragma once
// The program's own places, fixed at start-up.
#include <string>

namespace dw {

struct TAppDirs {
    std::string ProgramDir;   // the directory of the running program, ending in '/'
    std::string HelpFile;     // the help file beside the program
    std::string DataDir;      // where DWDATA and help were found, ending in '/'; empty: ProgramDir
    std::string DocumentsDir; // the user's documents directory (XDG), ending in '/'; empty: unknown
};

// Where new projects and levels taken out of containers are proposed, ending in '/': the
// "ProjectsDir" setting when set, else the documents directory's "Dustwork" folder; never the
// program's directory (an installed program cannot write there). Empty when neither is known.
std::string NewProjectsDir(const TAppDirs& dirs, const std::string& projectsSetting);

// The directory holding DWDATA: beside the program (the build tree), then ../share/dustwork/
// (an install under any prefix), then dustwork/ under the XDG data directories (home first,
// then the ':'-separated list, /usr/local/share:/usr/share when that is empty). Falls back to
// the program's directory so a missing install still names a path.
std::string FindAppDataDir(const std::string& programDir, const std::string& xdgDataHome,
                           const std::string& xdgDataDirs);

// The same with $XDG_DATA_HOME (else ~/.local/share) and $XDG_DATA_DIRS of the process.
std::string FindAppDataDirFromEnvironment(const std::string& programDir);

// The directory of the running executable, ending in '/' (empty when the system does not say).
std::string RunningProgramDir();

} // namespace dw
