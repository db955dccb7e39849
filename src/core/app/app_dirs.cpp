#include "app/app_dirs.h"

namespace dw {

namespace {
std::string g_helpFile;
}

void SetHelpFile(const std::string& path) { g_helpFile = path; }
const std::string& HelpFile() { return g_helpFile; }
std::string HelpFileOf(const std::string& programDir) { return programDir + HelpFileName; }

} // namespace dw
