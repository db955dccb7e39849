#include "containers/game_resources.h"

#include "containers/cache.h"
#include "containers/disk_files.h"
#include "containers/paths.h"

#include <vector>

namespace dw {

namespace {

TGameLocations& Locations() {
    static TGameLocations loc;
    return loc;
}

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

const char* GameLabName(TGameLab lab) {
    static const char* names[GameLabCount] = {"outlaws.lab", "oltex.lab",   "olweap.lab",   "olobj.lab",   "olsfx.lab",
                                              "olgeo.lab",   "oltaunt.lab", "olpatch1.lab", "olpatch2.lab"};
    return names[lab];
}

void SetGameLocations(const TGameLocations& locations) {
    std::lock_guard lock(ContainerMutex());
    Locations() = locations;
}

TGameLocations GameLocations() {
    std::lock_guard lock(ContainerMutex());
    return Locations();
}

void SetGameProjectDir(const std::string& dir) {
    std::lock_guard lock(ContainerMutex());
    Locations().ProjectDir = dir;
}

std::unique_ptr<TFile> FindGameResource(const std::string& name) {
    TGameLocations loc = GameLocations();
    if (!loc.ProjectDir.empty()) {
        std::string local = FindFileNoCase(loc.ProjectDir + name);
        if (FileExists(local)) return OpenFileRead(local);
    }
    auto search = [&](const std::vector<TGameLab>& labs) -> TContainerFile* {
        for (TGameLab lab : labs) {
            std::string path = LabOnDisk(loc.Labs[lab]);
            if (ContainerHasFile(path, name)) return OpenSharedContainer(path);
        }
        return nullptr;
    };
    TContainerFile* dir = search(SearchOrder(UpperCase(PathExt(name))));
    if (!dir) dir = search({LabOlpatch2, LabOlpatch1, LabOutlaws});
    return dir ? dir->OpenFile(name, false) : nullptr;
}

} // namespace dw
