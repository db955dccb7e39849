/*
 * Splits paths by position: FileNameStart and FileExtStart find the cuts, and the Extract and
 * Change functions take the text on either side. Directory part and file name therefore always
 * join back to the original path.
 */
#include "base/paths.h"

#include "base/text_case.h"

namespace dw {

bool HasDriveColon(std::string_view path) { return path.size() >= 2 && path[1] == ':' && IsAsciiLetter(path[0]); }

// "C:x.lab" has no separator but a drive colon, so its name starts at 2; "dir/" gives 4, an empty
// name.
std::size_t FileNameStart(std::string_view path) {
    std::size_t p = path.find_last_of("/\\");
    if (p != std::string_view::npos) return p + 1;
    return HasDriveColon(path) ? 2 : 0;
}

std::size_t FileExtStart(std::string_view path) {
    std::size_t dot = path.rfind('.');
    // In "dir.x/name" the dot at 3 lies before the name at 6, so it is no extension.
    if (dot == std::string_view::npos || dot < FileNameStart(path)) return std::string_view::npos;
    // A dot before a '>' belongs to the container's name.
    if (path.find('>', dot) != std::string_view::npos) return std::string_view::npos;
    return dot;
}

std::string ExtractFileName(std::string_view path) { return std::string(path.substr(FileNameStart(path))); }

std::string ExtractFilePath(std::string_view path) { return std::string(path.substr(0, FileNameStart(path))); }

std::string ExtractFileExt(std::string_view path) {
    std::size_t e = FileExtStart(path);
    return e == std::string_view::npos ? std::string() : std::string(path.substr(e));
}

// ext must bring its own dot, as the old one is cut off with the extension.
std::string ChangeFileExt(std::string_view path, std::string_view ext) {
    std::size_t e = FileExtStart(path);
    std::string r(path.substr(0, e == std::string_view::npos ? path.size() : e));
    r += ext;
    return r;
}

std::string WithTrailingSlash(std::string_view dir) {
    std::string r(dir);
    if (!r.empty() && !IsPathSeparator(r.back())) r += '/';
    return r;
}

} // namespace dw
