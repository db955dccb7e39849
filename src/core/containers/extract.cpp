/*
 * Writes container entries to disk as separate files. Each entry name becomes a path in the target
 * directory, and the whole set of paths is checked before the first file is created, so a refusal
 * there writes nothing. ExtractEntries then makes sure the container has not changed and passes on
 * to CopyEntries, which pairs entries with targets by index and copies the bytes through one open
 * descriptor.
 */
#include "containers/extract.h"

#include "base/copy_targets.h"
#include "base/errors.h"
#include "base/kernel_copy.h"
#include "base/paths.h"
#include "base/progress.h"
#include "base/text_case.h"
#include "containers/paths.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <set>
#include <unistd.h>

namespace dw {

std::string ExtractTargetPath(const std::string& dir, const std::string& entryName) {
    std::string name = SafeEntryFileName(entryName);
    if (name.empty()) throw EDwError("Cannot extract an entry named \"" + entryName + "\": no file name is left");
    return WithTrailingSlash(dir) + name;
}

namespace {

// The names in dir that are symbolic links, from one listing of it rather than a look per entry.
std::set<std::string> LinksIn(const std::string& dir) {
    std::set<std::string> links;
    std::error_code ec;
    // Links are looked at themselves, not followed, so one that points nowhere is found too; a
    // directory that does not exist gives an empty set.
    for (std::filesystem::directory_iterator it(dir.empty() ? "." : dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_symlink(ec)) links.insert(it->path().filename().string());
    return links;
}

// The entries' targets in dir, in order, once refused as CheckExtractTargets says.
std::vector<std::string> CheckedTargets(const std::vector<TKeptEntry>& entries, const std::string& dir) {
    const std::set<std::string> links = LinksIn(dir);
    std::vector<std::string> targets;
    targets.reserve(entries.size());
    std::map<std::string, std::string> byFolded;
    for (const TKeptEntry& e : entries) {
        const std::string& target = targets.emplace_back(ExtractTargetPath(dir, e.Name));
        // The key is the folded target, not the entry name, so names that shrink to the same file
        // collide as well; Door.itm and DOOR.ITM share one key. The map keeps the first entry's
        // name for the message.
        auto [it, fresh] = byFolded.emplace(UpperCase(target), e.Name);
        if (!fresh)
            throw EDwError("Cannot extract \"" + it->second + "\" and \"" + e.Name +
                           "\": their names are the same file without regard to case");
        if (links.count(ExtractFileName(target)))
            throw EDwError("Cannot extract \"" + e.Name + "\": " + target + " is a symbolic link");
    }
    return targets;
}

} // namespace

void CheckExtractTargets(const std::vector<TKeptEntry>& entries, const std::string& dir) {
    CheckedTargets(entries, dir);
}

namespace {

// The container's bytes, open once for the whole extraction.
class TOpenContainer {
public:
    explicit TOpenContainer(const std::string& path) : FPath(path), FFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        // After a throw here the destructor does not run, so close is not called on a failed
        // descriptor.
        if (FFd < 0) throw EInOutError(path + ": cannot open (" + std::strerror(errno) + ")");
    }
    ~TOpenContainer() { ::close(FFd); }
    // A copy would close the same descriptor a second time.
    TOpenContainer(const TOpenContainer&) = delete;
    TOpenContainer& operator=(const TOpenContainer&) = delete;
    int Fd() const { return FFd; }
    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
    int FFd;
};

} // namespace

void ExtractEntries(TProgress& progress, TContainerFile& container, const std::vector<TKeptEntry>& entries,
                    const std::string& dir) {
    const std::vector<std::string> targets = CheckedTargets(entries, dir);
    // The offsets in entries describe the container as it was read; in a rewritten file they could
    // point at other bytes.
    if (container.FileChanged()) throw EDwError("File has be changed! reload.");
    CopyEntries(progress, container, entries, targets);
}

void CopyEntries(TProgress& progress, TContainerFile& container, const std::vector<TKeptEntry>& entries,
                 const std::vector<std::string>& targets) {
    progress.ResetProgress(static_cast<int>(entries.size()));
    progress.SetProgressTitle("Extracting files...");
    try {
        // Copies of a container that stays intact need no flush; a name that holds a file is
        // replaced whole, and a new one is removed again when its copy fails.
        TOpenContainer source(container.GetFullName());
        // Declared inside the try, so on a failure its destructor, and then the closing of source,
        // runs before the progress is hidden.
        TCopyTargets out;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            progress.AdvanceProgress(1);
            const TKeptEntry& e = entries[i];
            // targets must be at least as long as entries, in the same order.
            const int fd = out.Create(targets[i]);
            CopyFileBytes(source.Fd(), e.Info->Offset, fd, e.Info->Size, source.Path() + ">" + e.Name, targets[i]);
            out.Land(fd);
        }
    } catch (...) {
        progress.HideProgress();
        throw;
    }
    progress.HideProgress();
}

} // namespace dw
