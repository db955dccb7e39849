#include "cli/cli.h"

namespace dw::cli {

void AddImportCommands(CommandTable& t) { (void)t; }

} // namespace dw::cli
