/*
 * Probes a fixed sequence of directories for a DWDATA subdirectory and answers the first that has
 * one. The environment is read in one thin wrapper, so the search itself depends only on its
 * arguments and the disk. Paths are joined by plain concatenation, so each directory must end in
 * '/' before a name is added.
 */
#include "base/dirs.h"

#include "base/paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace dw {

namespace {

bool HoldsData(const std::string& dir) {
    std::error_code ec;
    // The error code overload turns an unreadable or missing path into false, so the search moves
    // on instead of throwing.
    return std::filesystem::is_directory(dir + "DWDATA", ec);
}

} // namespace

std::string FindAppDataDir(const std::string& programDir, const std::string& xdgDataHome,
                           const std::string& xdgDataDirs) {
    std::string candidates[] = {programDir, programDir + "../share/dustwork/"};
    for (const std::string& c : candidates)
        if (HoldsData(c)) return c;
    if (!xdgDataHome.empty() && HoldsData(WithTrailingSlash(xdgDataHome) + "dustwork/"))
        return WithTrailingSlash(xdgDataHome) + "dustwork/";
    const std::string list = xdgDataDirs.empty() ? std::string("/usr/local/share:/usr/share") : xdgDataDirs;
    std::size_t start = 0;
    // Empty items are skipped: "/a::/b" tries /a/dustwork/ and /b/dustwork/. The last item has no
    // ':' after it, so its end is the list's size, and start then passes the size and ends the
    // loop.
    while (start <= list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        if (end > start) {
            std::string dir = WithTrailingSlash(list.substr(start, end - start)) + "dustwork/";
            if (HoldsData(dir)) return dir;
        }
        start = end + 1;
    }
    return programDir;
}

std::string FindAppDataDirFromEnvironment(const std::string& programDir) {
    auto env = [](const char* name) {
        const char* v = std::getenv(name);
        return std::string(v ? v : "");
    };
    std::string home = env("XDG_DATA_HOME");
    // With HOME unset too, home stays empty and the search skips that step.
    if (home.empty() && !env("HOME").empty()) home = WithTrailingSlash(env("HOME")) + ".local/share";
    return FindAppDataDir(programDir, home, env("XDG_DATA_DIRS"));
}

std::string NewProjectsDir(const TAppDirs& dirs, const std::string& projectsSetting) {
    if (!projectsSetting.empty()) return WithTrailingSlash(projectsSetting);
    return dirs.DocumentsDir.empty() ? std::string() : WithTrailingSlash(dirs.DocumentsDir) + "Dustwork/";
}

std::string RunningProgramDir() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : WithTrailingSlash(exe.parent_path().string());
}

} // namespace dw
