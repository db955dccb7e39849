#pragma once
// Game files were named on a case-insensitive file system: find them whatever their letter case.
#include <optional>
#include <string>

namespace dw {

// The path of the regular file in dir whose name equals name ignoring case (an exact match
// first); empty when dir is empty or holds no such file.
std::optional<std::string> FindFileIgnoreCase(const std::string& dir, const std::string& name);

// The same for a subdirectory; the result ends in '/'.
std::optional<std::string> FindDirIgnoreCase(const std::string& dir, const std::string& name);

// dir with a trailing '/' (an empty dir stays empty).
std::string WithTrailingSlash(const std::string& dir);

} // namespace dw
