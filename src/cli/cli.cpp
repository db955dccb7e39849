/*
 * Dispatches one command line: a batch context is set up, the command groups fill a table, and the
 * first word picks the entry whose function receives the remaining words. Normal output goes to
 * one stream and complaints to the other, while the return value is the process's exit code.
 * Exceptions derived from std::exception end here as a printed line and a failure code, so a
 * command may simply throw.
 */
#include "cli/cli.h"

#include "app/app_dirs.h"
#include "app/version.h"
#include "base/batch_context.h"
#include "base/dirs.h"
#include "base/errors.h"
#include "containers/cache.h"
#include "model/level.h"

#include <exception>
#include <memory>
#include <ostream>

namespace dw::cli {

namespace {
const char* kVersion = VersionLine;

void PrintHelp(const CommandTable& t, std::ostream& out) {
    out << "dustwork-cli: batch work on Outlaws levels and containers\n\n"
        << "usage: dustwork-cli COMMAND [ARGS...]\n\n"
        << "commands:\n"
        << "  version\n      print the version\n"
        << "  help\n      print this text\n";
    for (const Command& c : t) out << "  " << c.Usage << "\n      " << c.Summary << "\n";
    out << "\nexit codes: 0 ok, 1 failed, 2 bad usage\n";
}
} // namespace

TLevel& LevelLeftToExit() {
    // The vector is never deleted, so no destructor frees the levels at exit; a plain static
    // vector would.
    static std::vector<std::unique_ptr<TLevel>>* kept = new std::vector<std::unique_ptr<TLevel>>; // still reachable
    kept->push_back(std::make_unique<TLevel>());
    // The reference survives later calls: when the vector grows, only the pointers move.
    return *kept->back();
}

CommandTable AllCommands() {
    CommandTable t;
    // The order of the groups is the order in the help text, and the lookup takes the first match,
    // so a name added twice runs the earlier command.
    AddLevelCommands(t);
    AddContainerCommands(t);
    AddCheckCommands(t);
    AddImportCommands(t);
    AddPublishCommands(t);
    return t;
}

int UsageError(const Command& c, std::ostream& err) {
    err << "usage: dustwork-cli " << c.Usage << "\n";
    return ExitUsage;
}

int RunCli(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err) {
    TBatchContext ctx(&OpenContainerEntry);
    // Data is looked up as the editor does: beside the program, then where it is installed.
    ctx.Dirs.ProgramDir = RunningProgramDir();
    // Needs ProgramDir, as HelpFile below needs DataDir.
    ctx.Dirs.DataDir = FindAppDataDirFromEnvironment(ctx.Dirs.ProgramDir);
    ctx.Dirs.HelpFile = HelpFileOf(ctx.Dirs.DataDir);
    CommandTable t = AllCommands();
    if (argv.empty()) {
        PrintHelp(t, err);
        return ExitUsage;
    }
    const std::string& name = argv[0];
    if (name == "version" || name == "--version") {
        out << "Dustwork " << kVersion << "\n";
        return ExitOk;
    }
    if (name == "help" || name == "--help" || name == "-h") {
        PrintHelp(t, out);
        return ExitOk;
    }
    for (const Command& c : t) {
        if (c.Name != name) continue;
        // From "list A.gob" the command gets just "A.gob", so its own arguments count from 0.
        Args args(argv.begin() + 1, argv.end());
        try {
            return c.Run(ctx, args, out, err);
        } catch (const std::exception& e) {
            err << e.what() << "\n";
            return ExitFailed;
        }
    }
    err << "dustwork-cli: unknown command '" << name << "' (try 'dustwork-cli help')\n";
    return ExitUsage;
}

} // namespace dw::cli
