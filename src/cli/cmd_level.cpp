#include "cli/cli.h"

namespace dw::cli {

void AddLevelCommands(CommandTable& t) { (void)t; }

} // namespace dw::cli
