#include "containers/extract.h"

#include "base/atomic_file.h"
#include "base/errors.h"
#include "base/kernel_copy.h"
#include "base/paths.h"
#include "base/progress.h"
#include "base/text_case.h"
#include "containers/disk_files.h"
#include "containers/paths.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace dw {

std::string ExtractTargetPath(const std::string& dir, const std::string& entryName) {
    std::string name = SafeEntryFileName(entryName);
    if (name.empty()) throw EDwError("Cannot extract an entry named \"" + entryName + "\": no file name is left");
    return WithTrailingSlash(dir) + name;
}

std::string ExtractEntry(TContainerFile& container, const TKeptEntry& entry, const std::string& dir) {
    std::string target = ExtractTargetPath(dir, entry.Name);
    auto src = container.OpenFilebyFI(entry.Info);
    CopyFileReplacing(*src, target);
    return target;
}

void CheckExtractTargets(const std::vector<TKeptEntry>& entries, const std::string& dir) {
    std::map<std::string, std::string> byFolded;
    for (const TKeptEntry& e : entries) {
        std::string target = ExtractTargetPath(dir, e.Name);
        auto [it, fresh] = byFolded.emplace(UpperCase(target), e.Name);
        if (!fresh)
            throw EDwError("Cannot extract \"" + it->second + "\" and \"" + e.Name +
                           "\": their names are the same file without regard to case");
        struct stat st {};
        if (::lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
            throw EDwError("Cannot extract \"" + e.Name + "\": " + target + " is a symbolic link");
    }
}

namespace {

// The container's bytes, open once for the whole extraction.
class TOpenContainer {
public:
    explicit TOpenContainer(const std::string& path) : FPath(path), FFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        if (FFd < 0) throw EInOutError(path + ": cannot open (" + std::strerror(errno) + ")");
    }
    ~TOpenContainer() { ::close(FFd); }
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
    CheckExtractTargets(entries, dir);
    if (container.FileChanged()) throw EDwError("File has be changed! reload.");
    progress.ResetProgress(static_cast<int>(entries.size()));
    progress.SetProgressTitle("Extracting files...");
    try {
        // Every entry lands whole or not at all: written beside, flushed once, renamed in.
        TOpenContainer source(container.GetFullName());
        TAtomicFileSet out;
        for (const TKeptEntry& e : entries) {
            progress.AdvanceProgress(1);
            const std::string target = ExtractTargetPath(dir, e.Name);
            int fd = out.Create(target);
            CopyFileBytes(source.Fd(), e.Info->Offset, fd, e.Info->Size, source.Path() + ">" + e.Name, target);
            out.Close(fd);
        }
        out.Commit();
    } catch (...) {
        progress.HideProgress();
        throw;
    }
    progress.HideProgress();
}

} // namespace dw
