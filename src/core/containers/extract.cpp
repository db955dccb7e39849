#include "containers/extract.h"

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
    auto dst = CreateDiskFile(target);
    CopyFileData(*src, *dst, src->Fsize());
    dst->Close();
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
