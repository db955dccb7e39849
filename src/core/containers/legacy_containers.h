#pragma once
// The container functions on the process-wide services, kept for the mapper until it takes
// the context.
#include <string>

namespace dw {

// Kept for the mapper until it takes the context: gives the process-wide file opener the
// container entries. Repeating is harmless.
void InitContainers();
// Kept for the mapper until it takes the context: the project directory of the process-wide
// game locations, as the open level changes.
void SetGameProjectDir(const std::string& dir);
// Kept for the mapper until it takes the context.
bool CopyWholeFile(const std::string& sourcePath, const std::string& destPath);

} // namespace dw
