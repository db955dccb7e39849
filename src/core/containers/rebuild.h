#pragma once
// Making containers from files and rebuilding them with entries added or deleted. A rebuild
// writes a temporary file beside the container, links the old file to its "~" backup and
// renames the new one over it, so the name always holds a whole container; on failure the
// container is left as it was and the temporary is removed. steps is a test's hook.
#include "containers/container.h"

#include <memory>
#include <string>
#include <vector>

namespace dw {

struct TAppContext;
class TProgress;
class TFileSteps;

struct TKeptEntry {
    std::string Name;
    const TFileInfo* Info; // a record of the container being rebuilt
};

// A new container at path (kind by its extension) holding the files, disk or container
// paths opened through ctx, in their order, with ctx's progress. Answers the new container,
// opened.
std::unique_ptr<TContainerFile> CreateContainerFromFiles(const TAppContext& ctx, const std::string& path,
                                                         const std::vector<std::string>& files,
                                                         TFileSteps* steps = nullptr);

// The container with the files added at the end; an entry whose stored name the new file
// would take is replaced. Answers the rebuilt container, opened anew: dir is stale afterwards.
std::unique_ptr<TContainerFile> RebuildContainerAdding(const TAppContext& ctx, TContainerFile& dir,
                                                       const std::vector<std::string>& paths,
                                                       TFileSteps* steps = nullptr);

// The container holding only the kept entries, in the order given.
std::unique_ptr<TContainerFile> RebuildContainerDeleting(TProgress& progress, TContainerFile& dir,
                                                         const std::vector<TKeptEntry>& kept,
                                                         TFileSteps* steps = nullptr);

// The entries of dir in directory order, without every entry named in names (any case).
// A name that the container does not list raises "File not found: " and the name.
std::vector<TKeptEntry> EntriesWithout(TContainerFile& dir, const std::vector<std::string>& names);

// Beside the container: its name, "new", a number unique to the operation, its extension.
std::string RebuildTempPath(const std::string& containerPath);

} // namespace dw
