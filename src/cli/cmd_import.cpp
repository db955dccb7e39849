// Import commands: Dark Forces levels, FixUp files, and pictures written out as BMP.
#include "cli/cli.h"

#include "base/file_lock.h"
#include "base/files.h"
#include "base/format.h"
#include "base/log.h"
#include "cli/log_echo.h"
#include "levelio/df_import.h"
#include "levelio/fixup.h"
#include "levelio/lvt.h"
#include "model/construction.h"
#include "model/level.h"
#include "resources/images.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace dw::cli {

namespace {

int Result(const TLogEcho& log) { return log.ErrorsReported() ? ExitFailed : ExitOk; }

// The readers report a file they cannot open and go on with nothing; a command has nothing
// to write then. Raises the file's error.
void MustOpen(const TAppContext& ctx, const std::string& path) { ctx.Files.OpenFileRead(path); }

int ImportDf(const TAppContext& ctx, const Args& args, std::ostream&, std::ostream& err);
int FixUp(const TAppContext& ctx, const Args& args, std::ostream&, std::ostream& err);
int Image(const TAppContext& ctx, const Args& args, std::ostream& out, std::ostream& err);

const Command kImportDf{"import-df", "import-df LEVEL.lev OUT.lvt [--textures 0|1|2]",
                        "convert a Dark Forces level (and the .O file beside it) into an Outlaws level, each "
                        "object without a sector given the one it stands in; "
                        "textures: 0 all DEFAULT.PCX (default), 1 keep names, 2 names with .PCX",
                        ImportDf};
const Command kFixUp{"fixup", "fixup LEVEL.lvt FILE.nfu OUT.lvt", "apply a FixUp file to a level and write the result",
                     FixUp};
const Command kImage{"image", "image IMAGE OUT.bmp", "write a PCX or NWX picture as an 8-bit BMP", Image};

int ImportDf(const TAppContext& ctx, const Args& args, std::ostream&, std::ostream& err) {
    std::vector<std::string> files;
    int textures = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--textures") {
            if (i + 1 >= args.size() || args[i + 1].size() != 1 || args[i + 1][0] < '0' || args[i + 1][0] > '2')
                return UsageError(kImportDf, err);
            textures = args[++i][0] - '0';
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.size() != 2) return UsageError(kImportDf, err);
    TLogEcho log(ctx.Log, err);
    MustOpen(ctx, files[0]);
    TLevel level;
    ImportLEV(ctx, level, files[0], textures);
    // As the editor's import does: every object without a sector gets the one it stands in.
    for (int ob = 0; ob < level.Objects.Count(); ++ob)
        if (level.Objects[ob].Sector == -1) LayerObject(ctx.Log, level, ob);
    SaveLVT(ctx.Progress, level, files[1]);
    return Result(log);
}

int FixUp(const TAppContext& ctx, const Args& args, std::ostream&, std::ostream& err) {
    if (args.size() != 3) return UsageError(kFixUp, err);
    TLogEcho log(ctx.Log, err);
    MustOpen(ctx, args[0]);
    // The output's lock from before the read: a level fixed over itself is one read-modify-write.
    TFileLock lock(args[2]);
    TLevel level;
    LoadLVT(ctx, level, args[0], lock);
    ApplyFixUp(ctx, level, args[1]);
    SaveLVT(ctx.Progress, level, args[2], lock);
    return Result(log);
}

int Image(const TAppContext& ctx, const Args& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2) return UsageError(kImage, err);
    TLogEcho log(ctx.Log, err);
    TBitmap bm = OpenImage(ctx, args[0])->GetBitmap();
    SaveBmp(bm, args[1]);
    out << Format("Width: %d\nHeight: %d\n", bm.Width, bm.Height);
    return Result(log);
}

} // namespace

void AddImportCommands(CommandTable& t) {
    t.push_back(kImportDf);
    t.push_back(kFixUp);
    t.push_back(kImage);
}

} // namespace dw::cli
