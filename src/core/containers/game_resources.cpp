/*
 * Finds a game file by name and opens it from the first place that has it: the project directory,
 * then the LABs listed for its extension, then a general list of LABs. The result is null when
 * none has it.
 */
#include "containers/game_resources.h"

#include "containers/cache.h"
#include "containers/disk_files.h"
#include "containers/paths.h"

#include <vector>

namespace dw {

namespace {

// The order decides which LAB wins when several hold the name; an unlisted extension gives an
// empty list and leaves the search to the fallback.
std::vector<TGameLab> SearchOrder(const std::string& upperExt) {
    if (upperExt == ".PCX" || upperExt == ".ATX") return {LabOlpatch2, LabOltex, LabOutlaws};
    if (upperExt == ".ITM") return {LabOlpatch2, LabOlpatch1, LabOlobj, LabOlweap};
    if (upperExt == ".NWX") return {LabOlpatch2, LabOlobj, LabOlweap};
    if (upperExt == ".WAV") return {LabOlsfx, LabOltaunt};
    return {};
}

// The LAB's path as it lies on disk (any letter case), or the path as set when absent, so
// that the error names the file looked for.
std::string LabOnDisk(const std::string& path) { return path.empty() ? path : FindFileNoCase(path); }

} // namespace

std::unique_ptr<TFile> FindGameResource(const TGameLocations& locations, const std::string& name) {
    TGameLocations loc;
    {
        // Copied under the lock, which ends with this block, so the search below works on one
        // consistent snapshot.
        std::lock_guard lock(ContainerMutex());
        loc = locations;
    }
    if (!loc.ProjectDir.empty()) {
        // ProjectDir is joined as it stands, so it must end in a separator.
        std::string local = FindFileNoCase(loc.ProjectDir + name);
        if (FileExists(local)) return std::make_unique<TDiskFile>(local, TDiskFile::Mode::Read);
    }
    auto search = [&](const std::vector<TGameLab>& labs) -> TContainerFile* {
        for (TGameLab lab : labs) {
            std::string path = LabOnDisk(loc.Labs[lab]);
            if (ContainerHasFile(path, name)) return OpenSharedContainer(path);
        }
        return nullptr;
    };
    TContainerFile* dir = search(SearchOrder(UpperCase(PathExt(name))));
    // Also reached when the extension's own LABs lack the name, so LabOlpatch2 may be asked twice.
    if (!dir) dir = search({LabOlpatch2, LabOlpatch1, LabOutlaws});
    return dir ? dir->OpenFile(name, false) : nullptr;
}

} // namespace dw
