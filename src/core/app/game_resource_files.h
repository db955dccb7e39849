#pragma once
// The resource port over the game's containers and the disk, as the running program has them.
#include "base/game_locations.h"
#include "resources/resource_files.h"

namespace dw {

class TGameResourceFiles : public TResourceFiles {
public:
    explicit TGameResourceFiles(const TGameLocations& locations) : FLocations(locations) {}

    std::vector<std::string> ListContainer(const std::string& path, const std::string& mask) override;
    std::vector<std::string> ListDirectory(const std::string& dir, const std::string& mask) override;
    std::unique_ptr<TFile> OpenResource(const std::string& name) override;

private:
    const TGameLocations& FLocations;
};

} // namespace dw
