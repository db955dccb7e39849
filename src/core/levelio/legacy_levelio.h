#pragma once
// The level files read and written with the process-wide services, kept for the mapper until
// it takes the context.
#include <string>

namespace dw {

class TLevel;

// Kept for the mapper until it takes the context.
void LoadLVT(TLevel& level, const std::string& path);
// Kept for the mapper until it takes the context.
void SaveLVT(const TLevel& level, const std::string& path);

} // namespace dw
