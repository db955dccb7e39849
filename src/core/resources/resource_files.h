#pragma once
// What the picker and the previews read of the game, as a port: the containers library lies on
// this library's tier, so the program hands in an implementation over it (app/game_resource_files.h).
#include "base/files.h"

#include <memory>
#include <string>
#include <vector>

namespace dw {

class TResourceFiles {
public:
    virtual ~TResourceFiles() = default;
    // The entries of a container that match the ";"-separated mask, sorted ignoring case. The
    // path may differ from the file on disk in letter case; a missing container raises its
    // path followed by " not found".
    virtual std::vector<std::string> ListContainer(const std::string& path, const std::string& mask) = 0;
    // The files of a disk directory that match the mask.
    virtual std::vector<std::string> ListDirectory(const std::string& dir, const std::string& mask) = 0;
    // The resource of that bare name (project directory first, then the game's containers), or
    // null. Safe from the preview thread.
    virtual std::unique_ptr<TFile> OpenResource(const std::string& name) = 0;
};

} // namespace dw
