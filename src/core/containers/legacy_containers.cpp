/*
 * Forwards calls that carry no context to the process-wide opener, game locations and context.
 */
#include "containers/legacy_containers.h"

#include "base/app_context.h"
#include "containers/cache.h"
#include "containers/disk_files.h"
#include "containers/file_dialogs.h"

#include <mutex>

namespace dw {

void InitContainers() { LegacyFileOpener().SetEntryOpener(&OpenContainerEntry); }

void SetGameProjectDir(const std::string& dir) {
    // Resource lookups read the locations under this same lock, so they cannot meet a half-changed
    // string.
    std::lock_guard lock(ContainerMutex());
    LegacyGameLocations().ProjectDir = dir;
}

bool CopyWholeFile(const std::string& sourcePath, const std::string& destPath) {
    return CopyWholeFile(LegacyFileOpener(), sourcePath, destPath);
}

TGetFileOpen::TGetFileOpen(TFileInsideForm* form) : TGetFileOpen(LegacyContext(), form) {}

} // namespace dw
