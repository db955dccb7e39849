#include "containers/paths.h"

#include <algorithm>

namespace dw {

namespace {

// The first '>' counts as a separator but later ones do not: there is one container level only.
std::size_t NameStart(std::string_view path) {
    std::size_t start = FileNameStart(path);
    std::size_t gt = path.find('>');
    return gt == std::string_view::npos ? start : std::max(start, gt + 1);
}

} // namespace

bool IsContainerPath(std::string_view path) { return path.find('>') != std::string_view::npos; }

std::string PathName(std::string_view path) { return std::string(path.substr(NameStart(path))); }

std::string PathDir(std::string_view path) { return std::string(path.substr(0, NameStart(path))); }

std::string PathExt(std::string_view path) { return ExtractFileExt(path); }

std::string PathChangeExt(std::string_view path, std::string_view ext) { return ChangeFileExt(path, ext); }

std::string SafeEntryFileName(std::string_view entryName) {
    // A colon anywhere, not only a drive colon: the name must not reach outside the target folder.
    std::size_t p = entryName.find_last_of("/\\:");
    std::string name(p == std::string_view::npos ? entryName : entryName.substr(p + 1));
    if (name.empty() || name == "." || name == "..") return {};
    return name;
}

} // namespace dw
