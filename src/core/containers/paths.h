#pragma once
// Path syntax shared by disk files and container entries: "dir/x.lab>entry" names an entry
// inside a container. Paths split at '/', '\\', a drive colon at the start, and the first '>'.
#include "base/paths.h"
#include "base/text_case.h"

#include <string>
#include <string_view>

namespace dw {

bool IsContainerPath(std::string_view path);
// Everything after the last separator (or the first '>').
std::string PathName(std::string_view path);
// Everything up to and including the last separator (or the first '>').
std::string PathDir(std::string_view path);
// From the last '.' of the name part, dot included; empty when the name has none.
std::string PathExt(std::string_view path);
std::string PathChangeExt(std::string_view path, std::string_view ext);

// The file name under which an entry may be written to disk: the last path component of the
// name, or empty when that leaves nothing safe ("", ".", "..").
std::string SafeEntryFileName(std::string_view entryName);

} // namespace dw
