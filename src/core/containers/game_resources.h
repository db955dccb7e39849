#pragma once
// Finding a game resource by its bare name: the project directory first, then the game's LAB
// files in an order chosen by the extension. The program fills in where those files are.
#include "base/files.h"
#include "base/game_locations.h"

#include <memory>
#include <string>

namespace dw {

// The resource's file, or null when no place holds it. A LAB that must be consulted and does
// not exist raises its path followed by " not found". The locations are read under the
// container lock, so another thread may change them meanwhile.
std::unique_ptr<TFile> FindGameResource(const TGameLocations& locations, const std::string& name);

} // namespace dw
