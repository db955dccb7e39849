#include "base/copy_targets.h"

#include "base/atomic_file.h"
#include "base/errors.h"
#include "base/paths.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dw {

namespace {

[[noreturn]] void Fail(const std::string& path, const char* what, int err) {
    throw EInOutError(path + ": " + what + " (" + std::strerror(err) + ")");
}

int CreateExclusive(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

} // namespace

TCopyTargets::~TCopyTargets() {
    for (const TOpen& f : FOpen) {
        if (f.Fd >= 0) ::close(f.Fd);
        ::unlink((f.Temp.empty() ? f.Target : f.Temp).c_str());
    }
}

int TCopyTargets::Create(const std::string& target) {
    int fd = CreateExclusive(target);
    if (fd >= 0) {
        FOpen.push_back({target, {}, fd});
        return fd;
    }
    if (errno != EEXIST) Fail(target, "cannot create", errno);
    // The directory is listed once for all its replaced names, not once per file.
    const std::string dir = ExtractFilePath(target);
    auto listed = FListed.find(dir);
    if (listed == FListed.end()) listed = FListed.emplace(dir, SortedNamesIn(dir)).first;
    RemoveStaleTemporariesAmong(target, listed->second);
    std::string temp = TempPathBeside(target);
    fd = CreateExclusive(temp);
    if (fd < 0) Fail(target, "cannot create", errno);
    struct stat st {};
    const bool file = ::lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    FOpen.push_back({target, std::move(temp), fd, file});
    if (file) ::fchmod(fd, st.st_mode & 07777);
    return fd;
}

void TCopyTargets::Land(int fd) {
    auto f = std::find_if(FOpen.begin(), FOpen.end(), [fd](const TOpen& o) { return o.Fd == fd; });
    if (f == FOpen.end()) return;
    f->Fd = -1;
    if (::close(fd) != 0) Fail(f->Target, "write error", errno);
    // A file is exchanged rather than renamed over: ext4 writes out a file renamed over another
    // (its guard for writers that never flush), a disk write per file that a copy does not need.
    // The old content, then under the temporary's name, goes. Anything else (a directory stays
    // and refuses), or where there is no exchange: a rename.
    if (!f->Temp.empty()) {
        if (f->OverFile && ::renameat2(AT_FDCWD, f->Temp.c_str(), AT_FDCWD, f->Target.c_str(), RENAME_EXCHANGE) == 0)
            ::unlink(f->Temp.c_str());
        else if (::rename(f->Temp.c_str(), f->Target.c_str()) != 0)
            Fail(f->Target, "cannot replace", errno);
    }
    FOpen.erase(f);
}

} // namespace dw
