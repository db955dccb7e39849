#include "base/file_lock.h"

#include "base/atomic_file.h"
#include "base/errors.h"
#include "base/paths.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace dw {

namespace {

// The process holding a flock on fd's file, from the kernel's list; empty when unknown.
std::string LockHolder(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return {};
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream in(line);
        std::string n, kind, mode, access, pid, id;
        if (!(in >> n >> kind >> mode >> access >> pid >> id) || kind != "FLOCK") continue;
        std::size_t colon = id.rfind(':');
        if (colon != std::string::npos && id.substr(colon + 1) == std::to_string(st.st_ino)) return pid;
    }
    return {};
}

int OpenTarget(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0 || errno != ENOENT) return fd;
    std::string dir = ExtractFilePath(path);
    return ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Whether fd is still what path names (or path is still free when fd is its directory).
bool StillCurrent(int fd, const std::string& path) {
    struct stat a {
    }, b{};
    if (::fstat(fd, &a) != 0) return false;
    if (::lstat(path.c_str(), &b) != 0) return S_ISDIR(a.st_mode) && errno == ENOENT;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

TFileLock::TFileLock(const std::string& path, std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        FFd = OpenTarget(path);
        if (FFd < 0) throw EInOutError(path + ": cannot open to lock (" + std::strerror(errno) + ")");
        if (::flock(FFd, LOCK_EX | LOCK_NB) == 0) {
            if (StillCurrent(FFd, path)) {
                RemoveStaleTemporaries(path); // what a killed writer of this file left
                return;
            }
            ::close(FFd); // replaced while we waited: lock the new one
            continue;
        }
        int err = errno;
        if (err != EWOULDBLOCK && err != EINTR) {
            ::close(FFd);
            throw EInOutError(path + ": cannot lock (" + std::strerror(err) + ")");
        }
        if (std::chrono::steady_clock::now() >= until) {
            std::string who = LockHolder(FFd);
            ::close(FFd);
            FFd = -1;
            throw EInOutError(path + ": in use by another writer" + (who.empty() ? "" : " (process " + who + ")") +
                              "; try again later");
        }
        ::close(FFd);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool TFileLock::Holds(const std::string& path) const { return FFd >= 0 && StillCurrent(FFd, path); }

TFileLock::~TFileLock() {
    if (FFd >= 0) ::close(FFd); // closing drops the flock
}

} // namespace dw
