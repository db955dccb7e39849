/*
 * Appends the help file's relative path to programDir as it stands, adding no separator.
 */
#include "app/app_dirs.h"

namespace dw {

std::string HelpFileOf(const std::string& programDir) { return programDir + HelpFileName; }

} // namespace dw
