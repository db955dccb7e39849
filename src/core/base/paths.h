#pragma once
// File names of this machine and of the Windows tools the game came with: names split at '/',
// at '\' and at a drive colon at the start ("C:x.lab"). A '>' marks an entry inside a
// container; splitting there is the containers library's job (containers/paths.h), but an
// extension never reaches back across one.
#include <cstddef>
#include <string>
#include <string_view>

namespace dw {

constexpr bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }
// "C:..." with a letter before the colon.
bool HasDriveColon(std::string_view path);
// Where the name begins: after the last separator, else after a drive colon, else 0.
std::size_t FileNameStart(std::string_view path);
// Where the extension (its '.') begins, or npos when the name has none.
std::size_t FileExtStart(std::string_view path);

std::string ExtractFileName(std::string_view path);
// The directory part, ending in its separator (or the drive colon); empty when none.
std::string ExtractFilePath(std::string_view path);
// From the last '.' of the name, dot included; empty when the name has none.
std::string ExtractFileExt(std::string_view path);
// path with its extension replaced by ext (ext added when it has none).
std::string ChangeFileExt(std::string_view path, std::string_view ext);
// dir ending in a separator ('/' added unless it ends in '/' or '\'); an empty dir stays empty.
std::string WithTrailingSlash(std::string_view dir);

} // namespace dw
