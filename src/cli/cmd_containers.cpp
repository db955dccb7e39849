#include "cli/cli.h"

namespace dw::cli {

void AddContainerCommands(CommandTable& t) { (void)t; }

} // namespace dw::cli
