/*
 * Keeps open container directories in one process-wide list, in the order they were added, and
 * opens entries through it. OpenSharedContainer and OpenContainerEntry look a path up first and
 * add it when absent; the former pins what it returns, the latter makes room before adding. The
 * helpers Find, EvictOne and Add take no lock and rely on the caller holding ContainerMutex. That
 * mutex is recursive, so ContainerHasFile can call OpenSharedContainer while holding it.
 */
#include "containers/cache.h"

#include "base/errors.h"
#include "containers/gob_dir.h"
#include "containers/lab_dir.h"
#include "containers/lfd_dir.h"
#include "containers/paths.h"
#include "containers/wad_dir.h"

#include <utility>

namespace dw {

namespace {

constexpr std::size_t MaxBeforeEviction = 10;

struct TCacheEntry {
    std::string Path;
    std::unique_ptr<TContainerFile> Dir;
};

std::vector<TCacheEntry>& Cache() {
    static std::vector<TCacheEntry> cache;
    return cache;
}

TContainerFile* Find(const std::string& path) {
    for (TCacheEntry& e : Cache())
        if (SameText(e.Path, path)) return e.Dir.get();
    return nullptr;
}

void EvictOne() {
    auto& cache = Cache();
    // This runs before an add: with 10 entries nothing goes and the list grows to 11, with 11 one
    // goes and the add brings it back to 11. If all are pinned, the list grows further.
    if (cache.size() <= MaxBeforeEviction) return;
    for (auto it = cache.begin(); it != cache.end(); ++it)
        if (!it->Dir->Shared) {
            cache.erase(it);
            return;
        }
}

TContainerFile* Add(const std::string& path) {
    // A failed open raises before the push, so the list is left unchanged.
    auto dir = OpenContainer(path);
    TContainerFile* p = dir.get();
    Cache().push_back({path, std::move(dir)});
    return p;
}

} // namespace

void FreeContainerCache() {
    std::lock_guard lock(ContainerMutex());
    // Pointers handed out by OpenSharedContainer dangle after this.
    Cache().clear();
}

std::unique_ptr<TContainerFile> OpenContainer(const std::string& path) {
    switch (ContainerKind(path)) {
    case TContainerKind::GOB: return std::make_unique<TGOBDirectory>(path);
    case TContainerKind::WAD: return std::make_unique<TWADDirectory>(path);
    case TContainerKind::LAB: return std::make_unique<TLABDirectory>(path);
    case TContainerKind::LFD: return std::make_unique<TFLDDirectory>(path);
    case TContainerKind::Missing: throw EDwError(path + " not found");
    case TContainerKind::NotContainer: break;
    }
    throw EDwError(path + " is not a container");
}

TContainerFile* OpenSharedContainer(const std::string& path) {
    std::lock_guard lock(ContainerMutex());
    TContainerFile* dir = Find(path);
    if (!dir) dir = Add(path);
    // An entry found in the list is pinned too, since the caller keeps a raw pointer that eviction
    // would free.
    dir->Shared = true;
    return dir;
}

bool ContainerHasFile(const std::string& containerPath, const std::string& name) {
    std::lock_guard lock(ContainerMutex());
    return OpenSharedContainer(containerPath)->HasFile(name);
}

std::unique_ptr<TFile> OpenContainerEntry(const std::string& path) {
    // "x.lab>entry" gives "x.lab"; without a '>' the whole path is taken.
    std::string container = path.substr(0, path.find('>'));
    std::lock_guard lock(ContainerMutex());
    TContainerFile* dir = Find(container);
    if (!dir) {
        // Evicting after the add could free the new entry itself when all the others are pinned.
        EvictOne();
        dir = Add(container);
    }
    return dir->OpenFile(PathName(path), false);
}

std::vector<TCachedContainer> CachedContainers() {
    std::lock_guard lock(ContainerMutex());
    std::vector<TCachedContainer> r;
    for (const TCacheEntry& e : Cache()) r.push_back({e.Path, e.Dir->Shared});
    return r;
}

} // namespace dw
