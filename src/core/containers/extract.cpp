#include "containers/extract.h"

#include "base/atomic_file.h"
#include "base/errors.h"
#include "base/paths.h"
#include "base/progress.h"
#include "containers/paths.h"

namespace dw {

std::string ExtractTargetPath(const std::string& dir, const std::string& entryName) {
    std::string name = SafeEntryFileName(entryName);
    if (name.empty()) throw EDwError("Cannot extract an entry named \"" + entryName + "\": no file name is left");
    return WithTrailingSlash(dir) + name;
}

std::string ExtractEntry(TContainerFile& container, const TKeptEntry& entry, const std::string& dir) {
    std::string target = ExtractTargetPath(dir, entry.Name);
    auto src = container.OpenFilebyFI(entry.Info);
    // Written beside and renamed in: a cut write never leaves half a file under the name, and
    // a link found at the name is replaced, never written through.
    TAtomicFile out(target);
    try {
        auto dst = CreateDiskFile(out.TempPath());
        CopyFileData(*src, *dst, src->Fsize());
        dst->Close();
    } catch (const EInOutError& e) {
        throw EInOutError(out.Retarget(e.what()));
    }
    out.Commit();
    return target;
}

void ExtractEntries(TProgress& progress, TContainerFile& container, const std::vector<TKeptEntry>& entries,
                    const std::string& dir) {
    progress.ResetProgress(static_cast<int>(entries.size()));
    progress.SetProgressTitle("Extracting files...");
    try {
        for (const TKeptEntry& e : entries) {
            progress.AdvanceProgress(1);
            ExtractEntry(container, e, dir);
        }
    } catch (...) {
        progress.HideProgress();
        throw;
    }
    progress.HideProgress();
}

} // namespace dw
