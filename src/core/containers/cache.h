#pragma once
// Opening containers, and the process-wide cache of open containers that serves container
// paths ("x.lab>entry") to TFileOpener. The cache keeps up to 11 containers before it evicts
// the earliest one not pinned; pinned (shared) ones stay until FreeContainerCache.
#include "containers/container.h"

#include <memory>
#include <string>
#include <vector>

namespace dw {

// Frees every cached container (at shutdown, and between tests).
void FreeContainerCache();

// A new directory object of the kind the path's extension names; the caller owns it.
std::unique_ptr<TContainerFile> OpenContainer(const std::string& path);
// The cached object for the path (opened first if absent), pinned until FreeContainerCache.
TContainerFile* OpenSharedContainer(const std::string& path);
bool ContainerHasFile(const std::string& containerPath, const std::string& name);

// A path with ">": the entry of the cached container. The entry opener of TFileOpener.
std::unique_ptr<TFile> OpenContainerEntry(const std::string& path);

struct TCachedContainer {
    std::string Path;
    bool Shared;
};
// The cache's contents in order, oldest first.
std::vector<TCachedContainer> CachedContainers();

} // namespace dw
