#include "cli/cli.h"

namespace dw::cli {

void AddCheckCommands(CommandTable& t) { (void)t; }

} // namespace dw::cli
