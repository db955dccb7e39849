#pragma once
// The command table of dustwork-cli. Exit codes: 0 ok, 1 failed, 2 bad usage.
#include "base/app_context.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace dw {
class TLevel;
}

namespace dw::cli {

enum ExitCode { ExitOk = 0, ExitFailed = 1, ExitUsage = 2 };

using Args = std::vector<std::string>; // the words after the command's name

struct Command {
    std::string Name;
    std::string Usage;   // "resave IN.lvt OUT.lvt"
    std::string Summary; // one line for "help"
    int (*Run)(const TAppContext& ctx, const Args& args, std::ostream& out, std::ostream& err);
};

using CommandTable = std::vector<Command>;

// Each command group adds its commands here.
void AddLevelCommands(CommandTable& t);
void AddContainerCommands(CommandTable& t);
void AddCheckCommands(CommandTable& t);
void AddImportCommands(CommandTable& t);
void AddPublishCommands(CommandTable& t);

CommandTable AllCommands();

// Runs dustwork-cli with argv[1..], on services of its own (nobody is asked anything); used
// by main and by the tests.
int RunCli(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err);

// A new, empty level for one command, left to the program's exit: the program ends with its
// command, and the exit gives the memory back at once, where freeing a large level item by item
// costs a quarter of reading it.
TLevel& LevelLeftToExit();

// Prints "usage: dustwork-cli <usage>" on err and returns ExitUsage.
int UsageError(const Command& c, std::ostream& err);

} // namespace dw::cli
