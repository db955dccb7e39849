/*
 * Loads a level, runs the consistency checks over it, prints the findings and, when an output is
 * named, saves the level there. The words are parsed and checked before anything is opened. The
 * load runs on a log used by this command alone, so that read errors can be told from the
 * findings, and both count towards the exit code.
 */
#include "cli/cli.h"

#include "base/file_lock.h"
#include "base/files.h"
#include "base/format.h"
#include "base/log.h"
#include "base/prompts.h"
#include "editors/consistency.h"
#include "levelio/lvt.h"
#include "model/level.h"

#include <optional>
#include <ostream>

namespace dw::cli {

namespace {

// Nobody to ask in a batch run: errors are printed, questions are declined.
class TBatchPrompts : public TSilentPrompts {
public:
    explicit TBatchPrompts(std::ostream& err) : FErr(err) {}
    MsgResult MessageBox(const std::string& text, const std::string&, MsgButtons buttons, MsgIcon icon) override {
        // Messages with another icon are dropped; the answer depends on the buttons alone.
        if (icon == MsgIcon::Error) FErr << text << "\n";
        return SilentAnswer(buttons);
    }

private:
    // Borrowed, so the stream must outlive the prompts.
    std::ostream& FErr;
};

// The function is null here because RunCheck comes later and needs this constant for its usage
// text; AddCheckCommands sets it on a copy.
const Command kCheck{"check", "check LEVEL.lvt [--fix never|always] [--out OUT.lvt]",
                     "list the level's consistency problems; with --fix always repair them, --out saves the result",
                     nullptr};

int RunCheck(const TAppContext& ctx, const Args& args, std::ostream& out, std::ostream& err) {
    std::string levelPath, outPath;
    // Leaving --fix out means the same as --fix never.
    bool fix = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--fix" || a == "--out") {
            if (i + 1 >= args.size()) return UsageError(kCheck, err);
            // Taking the value here moves the loop past it, so it is not mistaken for the level
            // path. A repeated option keeps its last value.
            const std::string& v = args[++i];
            if (a == "--out") {
                outPath = v;
            } else if (v == "always") {
                fix = true;
            } else if (v == "never") {
                fix = false;
            } else {
                return UsageError(kCheck, err);
            }
        } else if (a.starts_with("--") || !levelPath.empty()) {
            // Reached by an unknown option or by a second plain word.
            return UsageError(kCheck, err);
        } else {
            levelPath = a;
        }
    }
    if (levelPath.empty()) return UsageError(kCheck, err);
    if (!FileExists(levelPath)) {
        err << levelPath << " not found\n";
        return ExitFailed;
    }

    // The read's errors are printed as they are reported, and counted apart from the rest.
    TBatchPrompts prompts(err);
    TMessageLog log(prompts);
    // Same services as ctx except for the prompts and the log.
    const TAppContext run{prompts,   log,           ctx.Progress, ctx.Settings, ctx.Clipboard,
                          ctx.Files, ctx.Locations, ctx.Dirs,     ctx.Options,  ctx.Picker};
    // With --out, its lock is held from before the read (check --fix --out SAME is one
    // read-modify-write).
    std::optional<TFileLock> lock;
    // Without --out there is no lock and no save below, so --fix always then repairs just the
    // level in memory.
    if (!outPath.empty()) lock.emplace(outPath);
    TLevel& level = LevelLeftToExit();
    if (lock)
        LoadLVT(run, level, levelPath, *lock);
    else
        LoadLVT(run, level, levelPath);
    level.ComputeLimits();

    TConsistency check(prompts, level);
    check.Options.FixErrors = fix ? 2 : 1;
    // Never fixing declines the reordering too (the batch prompts answer No).
    check.Options.ConfirmVertexOrderFix = !fix;
    check.RunChecks(levelPath);

    for (const TConsistencyLine& line : check.Lines()) out << line.Text << "\n";
    out << Format("%d problems, %d fixed", static_cast<int>(check.Lines().size()), check.FixedCount()) << "\n";
    if (lock) SaveLVT(ctx.Progress, level, outPath, *lock);
    const bool readFailed = log.ErrorCount() != 0;
    // Success needs an empty list as well as a clean read: 3 lines with 3 fixed still give exit
    // code 1, though the repaired level has been saved.
    return check.Lines().empty() && !readFailed ? ExitOk : ExitFailed;
}

} // namespace

void AddCheckCommands(CommandTable& t) {
    Command c = kCheck;
    c.Run = RunCheck;
    t.push_back(c);
}

} // namespace dw::cli
