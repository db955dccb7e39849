/*
 * Answers resource requests from containers, directories and the game's locations. FLocations is a
 * reference, so the locations must outlive this object.
 */
#include "app/game_resource_files.h"

#include "base/errors.h"
#include "base/text_case.h"
#include "containers/cache.h"
#include "containers/disk_files.h"
#include "containers/game_resources.h"
#include "containers/wildcard.h"

#include <algorithm>
#include <mutex>

namespace dw {

std::vector<std::string> TGameResourceFiles::ListContainer(const std::string& path, const std::string& mask) {
    const std::string onDisk = FindFileNoCase(path);
    // The error names the path as asked for, not the one looked up on disk.
    if (!FileExists(onDisk)) throw EInOutError(path + " not found");
    TWildCardMask wild;
    wild.Parse(mask);
    std::vector<std::string> names;
    {
        // The preview thread reads the same directory objects.
        std::lock_guard lock(ContainerMutex());
        // Held while the container is opened and listed; the matching names are copied, so nothing
        // shared is used after the lock ends.
        const TFileList& files = OpenSharedContainer(onDisk)->ListFiles();
        for (int i = 0; i < files.Count(); ++i)
            if (wild.Matches(files.Name(i))) names.push_back(files.Name(i));
    }
    // Names that compare equal keep their order in the container.
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return LessText(a, b); });
    return names;
}

std::vector<std::string> TGameResourceFiles::ListDirectory(const std::string& dir, const std::string& mask) {
    std::vector<std::string> names;
    ListDiskFiles(dir, mask, names);
    return names;
}

// The opened file belongs to the caller.
std::unique_ptr<TFile> TGameResourceFiles::OpenResource(const std::string& name) {
    return FindGameResource(FLocations, name);
}

} // namespace dw
