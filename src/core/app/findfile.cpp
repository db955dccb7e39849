/*
 * Finds a file or folder whose letter case may differ from the name asked for. Both public finders
 * go through FindEntry and differ only in the kind of entry they accept.
 */
#include "app/findfile.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace dw {

namespace fs = std::filesystem;

namespace {

bool SameNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

template <class Pred>
std::optional<std::string> FindEntry(const std::string& dir, const std::string& name, Pred isKind) {
    if (dir.empty() || name.empty()) return std::nullopt;
    std::string base = WithTrailingSlash(dir);
    // Two error codes, so an entry whose kind cannot be read is passed over without ending the
    // scan.
    std::error_code ec, kindEc;
    if (isKind(fs::path(base + name), kindEc)) return base + name;
    fs::directory_iterator it(base, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        // Returns the spelling on disk: "Town.lvt" may give "TOWN.LVT". If several entries match,
        // the first one listed wins.
        if (SameNoCase(entry, name) && isKind(it->path(), kindEc)) return base + entry;
    }
    return std::nullopt;
}

} // namespace

std::string WithTrailingSlash(const std::string& dir) {
    // A slash added to an empty dir would turn it into the root.
    if (dir.empty() || dir.back() == '/') return dir;
    return dir + '/';
}

std::optional<std::string> FindFileIgnoreCase(const std::string& dir, const std::string& name) {
    return FindEntry(dir, name, [](const fs::path& p, std::error_code& ec) { return fs::is_regular_file(p, ec); });
}

std::optional<std::string> FindDirIgnoreCase(const std::string& dir, const std::string& name) {
    auto r = FindEntry(dir, name, [](const fs::path& p, std::error_code& ec) { return fs::is_directory(p, ec); });
    if (r) *r = WithTrailingSlash(*r);
    return r;
}

} // namespace dw
