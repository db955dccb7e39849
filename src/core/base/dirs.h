#pragma once
// The program's own places, fixed at start-up.
#include <string>

namespace dw {

struct TAppDirs {
    std::string ProgramDir; // the directory of the running program, ending in '/'
    std::string HelpFile;   // the help file beside the program
};

} // namespace dw
