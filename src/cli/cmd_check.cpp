#include "cli/cli.h"

#include "base/files.h"
#include "base/format.h"
#include "base/log.h"
#include "base/prompts.h"
#include "editors/consistency.h"
#include "levelio/lvt.h"
#include "model/level.h"

#include <ostream>

namespace dw::cli {

namespace {

// Nobody to ask in a batch run: errors are printed, questions are declined.
class TBatchPrompts : public TPrompts {
public:
    explicit TBatchPrompts(std::ostream& err) : FErr(err) {}
    MsgResult MessageBox(const std::string& text, const std::string&, MsgButtons buttons, MsgIcon icon) override {
        if (icon == MsgIcon::Error) FErr << text << "\n";
        switch (buttons) {
        case MsgButtons::OK: return MsgResult::OK;
        case MsgButtons::YesNo: return MsgResult::No;
        default: return MsgResult::Cancel;
        }
    }
    std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::vector<std::string> OpenFileDialog(const FileDialogOptions&) override { return {}; }
    std::optional<std::string> SaveFileDialog(const FileDialogOptions&) override { return std::nullopt; }
    std::optional<std::string> ChooseDirectory(const std::string&, const std::string&) override { return std::nullopt; }

private:
    std::ostream& FErr;
};

// Installs a prompts port for the length of a command and puts the previous one back.
class TPromptsScope {
public:
    explicit TPromptsScope(TPrompts* p) : FOld(Prompts()) { SetPrompts(p); }
    ~TPromptsScope() { SetPrompts(FOld); }
    TPromptsScope(const TPromptsScope&) = delete;
    TPromptsScope& operator=(const TPromptsScope&) = delete;

private:
    TPrompts* FOld;
};

const Command kCheck{"check", "check LEVEL.lvt [--fix never|always] [--out OUT.lvt]",
                     "list the level's consistency problems; with --fix always repair them, --out saves the result",
                     nullptr};

int RunCheck(const Args& args, std::ostream& out, std::ostream& err) {
    std::string levelPath, outPath;
    bool fix = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--fix" || a == "--out") {
            if (i + 1 >= args.size()) return UsageError(kCheck, err);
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

    TBatchPrompts prompts(err);
    TPromptsScope scope(&prompts);
    const unsigned long errorsBefore = ErrorCount();
    TLevel level;
    LoadLVT(level, levelPath);
    level.ComputeLimits();

    TConsistency check(level);
    check.Options.FixErrors = fix ? 2 : 1;
    // Never fixing declines the reordering too (the batch prompts answer No).
    check.Options.ConfirmVertexOrderFix = !fix;
    check.RunChecks(levelPath);

    for (const TConsistencyLine& line : check.Lines()) out << line.Text << "\n";
    out << Format("%d problems, %d fixed", static_cast<int>(check.Lines().size()), check.FixedCount()) << "\n";
    if (!outPath.empty()) SaveLVT(level, outPath);
    const bool readFailed = ErrorCount() != errorsBefore;
    return check.Lines().empty() && !readFailed ? ExitOk : ExitFailed;
}

} // namespace

void AddCheckCommands(CommandTable& t) {
    Command c = kCheck;
    c.Run = RunCheck;
    t.push_back(c);
}

} // namespace dw::cli
