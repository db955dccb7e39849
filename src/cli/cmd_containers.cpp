/*
 * Lists, extracts, creates and rebuilds game containers. Each command checks its word count first,
 * so bad usage touches no file. Those that write a container lock its path before opening or
 * creating it and hold the lock until they return, while listing and extracting take none. Other
 * failures are thrown and become exit code 1 in RunCli.
 */
#include "cli/cli.h"

#include "base/errors.h"
#include "base/file_lock.h"
#include "base/format.h"
#include "containers/cache.h"
#include "containers/extract.h"
#include "containers/rebuild.h"

#include <filesystem>
#include <ostream>

namespace dw::cli {

namespace {

// The function is null in these constants because List and the others are defined later and refer
// back to them for their usage text.
const Command kList{"list", "list CONTAINER", "list the entries of a GOB, LFD, LAB or WAD with their sizes", nullptr};
const Command kExtract{"extract", "extract CONTAINER DIR [NAMES...]",
                       "write the named entries (all when none are named) into DIR", nullptr};
const Command kCreate{"create", "create CONTAINER FILES...",
                      "make a new GOB, LFD or LAB (kind by the extension) from the files", nullptr};
const Command kAdd{
    "add", "add CONTAINER FILES...",
    "rebuild the container with the files added (same names replaced); the old file becomes the ~ backup", nullptr};
const Command kDelete{"delete", "delete CONTAINER NAMES...",
                      "rebuild the container without the named entries; the old file becomes the ~ backup", nullptr};

void PrintCount(std::ostream& out, const std::string& path, TContainerFile& c) {
    out << path << ": " << FmtInt(c.ListFiles().Count()) << " files\n";
}

int List(const TAppContext& ctx, const Args& a, std::ostream& out, std::ostream& err) {
    if (a.size() != 1) return UsageError(kList, err);
    auto c = OpenContainer(a[0]);
    const TFileList& files = c->ListFiles();
    for (const TFileEntry& e : files) out << e.Name << '\t' << FmtInt(e.Info->Size) << '\n';
    out << FmtInt(files.Count()) << " files\n";
    return ExitOk;
}

int Extract(const TAppContext& ctx, const Args& a, std::ostream& out, std::ostream& err) {
    if (a.size() < 2) return UsageError(kExtract, err);
    auto c = OpenContainer(a[0]);
    const TFileList& files = c->ListFiles();
    std::vector<TKeptEntry> entries;
    // Two words are the container and the directory, so no names were given and every entry is
    // taken.
    if (a.size() == 2) {
        // The info pointer is borrowed from the list, so the container must stay open until the
        // extraction is done.
        for (const TFileEntry& e : files) entries.push_back({e.Name, e.Info.get()});
    } else {
        for (std::size_t i = 2; i < a.size(); ++i) {
            int k = files.IndexOf(a[i]);
            // Names are resolved before the directory is made: one unknown name ends the command
            // with nothing written.
            if (k < 0) throw EDwError("File not found: " + a[i]);
            entries.push_back({files.Name(k), files.Info(k)});
        }
    }
    std::error_code ec;
    // Missing parents are created too, and a directory that already exists is no error. The error
    // code form lets the failure be raised with the path in its message.
    std::filesystem::create_directories(a[1], ec);
    if (ec) throw EInOutError(a[1] + ": cannot create the directory (" + ec.message() + ")");
    ExtractEntries(ctx.Progress, *c, entries, a[1]);
    out << FmtInt(static_cast<std::int64_t>(entries.size())) << " files extracted\n";
    return ExitOk;
}

int Create(const TAppContext& ctx, const Args& a, std::ostream& out, std::ostream& err) {
    // The container's name alone is enough here; the list of files passed on is then empty.
    if (a.empty()) return UsageError(kCreate, err);
    TFileLock lock(a[0]);
    auto c = CreateContainerFromFiles(ctx, a[0], Args(a.begin() + 1, a.end()));
    PrintCount(out, a[0], *c);
    return ExitOk;
}

int Add(const TAppContext& ctx, const Args& a, std::ostream& out, std::ostream& err) {
    if (a.size() < 2) return UsageError(kAdd, err);
    // Locked before the read: a writer between our read and our rename would be lost.
    TFileLock lock(a[0]);
    auto old = OpenContainer(a[0]);
    auto c = RebuildContainerAdding(ctx, *old, Args(a.begin() + 1, a.end()));
    // The count is of the whole container: adding 2 files to 10, one of them replacing an entry of
    // the same name, gives 11.
    PrintCount(out, a[0], *c);
    return ExitOk;
}

int Delete(const TAppContext& ctx, const Args& a, std::ostream& out, std::ostream& err) {
    if (a.size() < 2) return UsageError(kDelete, err);
    // Held from before the read for the same reason as in Add.
    TFileLock lock(a[0]);
    auto old = OpenContainer(a[0]);
    auto kept = EntriesWithout(*old, Args(a.begin() + 1, a.end()));
    // The old container is the source of the kept entries, so it has to stay open until the
    // rebuild returns.
    auto c = RebuildContainerDeleting(ctx.Progress, *old, kept);
    PrintCount(out, a[0], *c);
    return ExitOk;
}

} // namespace

void AddContainerCommands(CommandTable& t) {
    // The command is taken by value, so setting its function leaves the constant as it was.
    auto add = [&t](Command c, int (*run)(const TAppContext&, const Args&, std::ostream&, std::ostream&)) {
        c.Run = run;
        t.push_back(std::move(c));
    };
    add(kList, List);
    add(kExtract, Extract);
    add(kCreate, Create);
    add(kAdd, Add);
    add(kDelete, Delete);
}

} // namespace dw::cli
