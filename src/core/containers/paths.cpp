#include "containers/paths.h"

#include <algorithm>

namespace dw {

namespace {

char Up(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char Low(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Index of the last separator of the path, or npos. The first '>' counts as a separator
// but later ones do not: there is one container level only.
std::size_t SplitPos(std::string_view path) {
    std::size_t gt = path.find('>');
    std::size_t slash = path.find_last_of("/\\");
    std::size_t pos = std::string_view::npos;
    if (path.size() >= 2 && path[1] == ':' && ((path[0] | 0x20) >= 'a' && (path[0] | 0x20) <= 'z')) pos = 1;
    if (gt != std::string_view::npos && (pos == std::string_view::npos || gt > pos)) pos = gt;
    if (slash != std::string_view::npos && (pos == std::string_view::npos || slash > pos)) pos = slash;
    return pos;
}

std::size_t NameStart(std::string_view path) {
    std::size_t p = SplitPos(path);
    return p == std::string_view::npos ? 0 : p + 1;
}

std::size_t ExtStart(std::string_view path) {
    std::size_t start = NameStart(path);
    std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || dot < start) return std::string_view::npos;
    return dot;
}

} // namespace

std::string UpperCase(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = Up(c);
    return r;
}

std::string LowerCase(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = Low(c);
    return r;
}

bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Up(x) == Up(y); });
}

bool IsContainerPath(std::string_view path) { return path.find('>') != std::string_view::npos; }

std::string PathName(std::string_view path) { return std::string(path.substr(NameStart(path))); }

std::string PathDir(std::string_view path) { return std::string(path.substr(0, NameStart(path))); }

std::string PathExt(std::string_view path) {
    std::size_t e = ExtStart(path);
    return e == std::string_view::npos ? std::string() : std::string(path.substr(e));
}

std::string PathChangeExt(std::string_view path, std::string_view ext) {
    std::size_t e = ExtStart(path);
    std::string r(path.substr(0, e == std::string_view::npos ? path.size() : e));
    r += ext;
    return r;
}

std::string SafeEntryFileName(std::string_view entryName) {
    std::size_t p = entryName.find_last_of("/\\:");
    std::string name(p == std::string_view::npos ? entryName : entryName.substr(p + 1));
    if (name.empty() || name == "." || name == "..") return {};
    return name;
}

} // namespace dw
