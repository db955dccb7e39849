// Publish: a level's project directory packed into a LAB, as the editor's Publish does it.
#include "cli/cli.h"

#include "base/files.h"
#include "base/text_case.h"
#include "cli/log_echo.h"
#include "mapper/level_publish.h"

#include <ostream>

namespace dw::cli {

namespace {

int Publish(const TAppContext& ctx, const Args& args, std::ostream& out, std::ostream& err);

const Command kPublish{"publish", "publish LEVEL.lvt OUT.lab",
                       "pack the level's project directory into a LAB as the editor's Publish does (one entry name "
                       "per line); the mission files are copied beside OUT.lab when it lies elsewhere",
                       Publish};

int Publish(const TAppContext& ctx, const Args& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2 || UpperCase(ExtractFileExt(args[1])) != ".LAB") return UsageError(kPublish, err);
    const std::string& level = args[0];
    TLogEcho log(ctx.Log, err);
    ctx.Files.OpenFileRead(level); // a project is named by its level, which must be there
    const std::string dir = ExtractFilePath(level);
    const TMissionCheck check = CheckMission(ctx.Files, dir, ChangeFileExt(ExtractFileName(level), ""));
    for (const std::string& w : MissionWarnings(check)) err << "warning: " << w << "\n";
    const TPublishResult r = PublishProject(ctx, dir, args[1]);
    for (const std::string& name : r.Entries) out << name << "\n";
    return log.ErrorsReported() ? ExitFailed : ExitOk;
}

} // namespace

void AddPublishCommands(CommandTable& t) { t.push_back(kPublish); }

} // namespace dw::cli
