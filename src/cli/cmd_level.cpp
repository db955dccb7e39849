// Level commands: resave and stats.
#include "cli/cli.h"

#include "app/statistics.h"
#include "base/file_lock.h"
#include "base/files.h"
#include "base/log.h"
#include "cli/log_echo.h"
#include "levelio/lvt.h"
#include "model/level.h"

#include <functional>
#include <ostream>
#include <string>

namespace dw::cli {

namespace {

// A level that cannot even be opened is not worth writing out.
bool CanOpen(const TFileOpener& files, const std::string& path, std::ostream& err) {
    try {
        files.OpenFileRead(path);
        return true;
    } catch (const std::exception& e) {
        err << e.what() << "\n";
        return false;
    }
}

int Resave(const TAppContext& ctx, const Args& args, std::ostream&, std::ostream& err) {
    TLogEcho echo(ctx.Log, err);
    if (!CanOpen(ctx.Files, args[0], err)) return ExitFailed;
    // The output's lock is held from before the read, so a writer between them is not lost
    // (resave A.lvt A.lvt reads and writes under that one lock).
    TFileLock lock(args[1]);
    TLevel& level = LevelLeftToExit();
    LoadLVT(ctx, level, args[0], lock);
    SaveLVT(ctx.Progress, level, args[1], lock);
    return echo.ErrorsReported() ? ExitFailed : ExitOk;
}

int Stats(const TAppContext& ctx, const Args& args, std::ostream& out, std::ostream& err) {
    TLogEcho echo(ctx.Log, err);
    if (!CanOpen(ctx.Files, args[0], err)) return ExitFailed;
    TLevel& level = LevelLeftToExit();
    LoadLVT(ctx, level, args[0]);
    const TMapStatistics st = MapStatistics(&level);
    for (const auto* fields : {&st.Counts, &st.Extents})
        for (const TStatField& f : *fields) out << f.Caption << ": " << f.Text << "\n";
    return echo.ErrorsReported() ? ExitFailed : ExitOk;
}

int RunResave(const TAppContext& ctx, const Args& a, std::ostream& out, std::ostream& err);
int RunStats(const TAppContext& ctx, const Args& a, std::ostream& out, std::ostream& err);

const Command kResave{"resave", "resave IN.lvt OUT.lvt",
                      "read a level (and its .obt) and write it again as OUT.lvt and OUT.obt", RunResave};
const Command kStats{"stats", "stats LEVEL.lvt", "print the counts and extent of a level", RunStats};

int RunResave(const TAppContext& ctx, const Args& a, std::ostream& out, std::ostream& err) {
    return a.size() == 2 ? Resave(ctx, a, out, err) : UsageError(kResave, err);
}
int RunStats(const TAppContext& ctx, const Args& a, std::ostream& out, std::ostream& err) {
    return a.size() == 1 ? Stats(ctx, a, out, err) : UsageError(kStats, err);
}

} // namespace

void AddLevelCommands(CommandTable& t) {
    t.push_back(kResave);
    t.push_back(kStats);
}

} // namespace dw::cli
