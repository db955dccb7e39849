#include "base/atomic_file.h"

#include "base/errors.h"
#include "base/format.h"
#include "base/paths.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dw {

namespace {

[[noreturn]] void Fail(const std::string& path, const char* what, int err) {
    throw EInOutError(path + ": " + what + " (" + std::strerror(err) + ")");
}

void WriteAllTo(int fd, const std::string& path, const char* p, std::size_t left) {
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) Fail(path, "write error", n < 0 ? errno : ENOSPC);
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

void FsyncPath(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail(path, "cannot open", errno);
    int rc = ::fsync(fd);
    int err = errno;
    ::close(fd);
    if (rc != 0) Fail(path, "cannot flush to disk", err);
}

// A fsynced copy of src at dst, made under a temporary and renamed in, a chunk at a time.
void CopyDurably(const std::string& src, const std::string& dst, TFileSteps* steps) {
    int in = ::open(src.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) Fail(src, "cannot open", errno);
    TAtomicFile out(dst, steps);
    int fd = ::open(out.TempPath().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        int err = errno;
        ::close(in);
        out.Keep(); // not ours
        Fail(out.TempPath(), "cannot create", err);
    }
    char buf[65536];
    try {
        for (;;) {
            ssize_t n = ::read(in, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) Fail(src, "read error", errno);
            if (n == 0) break;
            WriteAllTo(fd, dst, buf, static_cast<std::size_t>(n));
        }
    } catch (...) {
        ::close(in);
        ::close(fd);
        throw;
    }
    ::close(in);
    if (::close(fd) != 0) Fail(dst, "write error", errno);
    out.Commit();
}

} // namespace

std::string TempPathBeside(const std::string& path) {
    static std::atomic<std::uint32_t> counter{0};
    const std::uint32_t pid = static_cast<std::uint32_t>(::getpid());
    for (;;) {
        std::uint32_t n = (pid << 12) + counter.fetch_add(1);
        std::string p = Format("%s%s%x%s", path, "new", n, ExtractFileExt(path));
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0) return p;
    }
}

void SyncDirectoryOf(const std::string& path) {
    std::string dir = ExtractFilePath(path);
    if (dir.empty()) dir = ".";
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) Fail(dir, "cannot open the directory", errno);
    // Some file systems cannot fsync a directory; the rename has happened either way.
    ::fsync(fd);
    ::close(fd);
}

void LinkOrCopyBackup(const std::string& path, const std::string& backup, TFileSteps* steps) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return;
    // A link cannot replace a name, so the new backup is linked under a temporary first.
    std::string temp = TempPathBeside(backup);
    if (steps) steps->Before("link backup", backup);
    if (::link(path.c_str(), temp.c_str()) == 0) {
        try {
            if (steps) steps->Before("rename backup", backup);
            if (::rename(temp.c_str(), backup.c_str()) != 0) Fail(backup, "cannot replace", errno);
        } catch (...) {
            ::unlink(temp.c_str());
            throw;
        }
        SyncDirectoryOf(backup);
        return;
    }
    CopyDurably(path, backup, steps);
}

TAtomicFile::TAtomicFile(std::string target, TFileSteps* steps, const std::string& temp)
    : FTarget(std::move(target)), FTemp(temp.empty() ? TempPathBeside(FTarget) : temp), FSteps(steps),
      FOwnTemp(!temp.empty()) {}

TAtomicFile::~TAtomicFile() { Discard(); }

void TAtomicFile::Step(const char* step, const std::string& path) {
    if (FSteps) FSteps->Before(step, path);
}

std::string TAtomicFile::Retarget(const std::string& message) const {
    if (message.rfind(FTemp, 0) != 0) return message;
    return FTarget + message.substr(FTemp.size());
}

void TAtomicFile::Discard() noexcept {
    if (FPending) ::unlink(FTemp.c_str());
    FPending = false;
}

void TAtomicFile::Write(const std::string& bytes) {
    Step("create", FTemp);
    if (FOwnTemp) ::unlink(FTemp.c_str());
    // O_EXCL: never through a link or over a file somebody else put there.
    int fd = ::open(FTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        int err = errno;
        FPending = false; // not ours to remove
        Fail(FTemp, "cannot create", err);
    }
    try {
        Step("write", FTemp);
        WriteAllTo(fd, FTarget, bytes.data(), bytes.size());
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0) Fail(FTarget, "write error", errno);
}

void TAtomicFile::Sync() {
    if (FSynced) return;
    Step("fsync", FTemp);
    FsyncPath(FTemp);
    // The new file keeps the permissions of the one it replaces.
    struct stat st {};
    if (::stat(FTarget.c_str(), &st) == 0) ::chmod(FTemp.c_str(), st.st_mode & 07777);
    FSynced = true;
}

void TAtomicFile::Commit(const std::string& backup) {
    Sync();
    if (!backup.empty()) LinkOrCopyBackup(FTarget, backup, FSteps);
    Step("rename", FTarget);
    if (::rename(FTemp.c_str(), FTarget.c_str()) != 0) Fail(FTarget, "cannot replace", errno);
    FPending = false;
    Step("fsync directory", FTarget);
    SyncDirectoryOf(FTarget);
}

TAtomicFileSet::~TAtomicFileSet() {
    for (TPending& f : FFiles) {
        if (f.Fd >= 0) ::close(f.Fd);
        if (!f.Temp.empty()) ::unlink(f.Temp.c_str());
    }
}

int TAtomicFileSet::Create(const std::string& target) {
    std::string temp = TempPathBeside(target);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) Fail(temp, "cannot create", errno);
    FFiles.push_back({target, std::move(temp), fd});
    return fd;
}

void TAtomicFileSet::Close(int fd) {
    auto f = std::find_if(FFiles.begin(), FFiles.end(), [fd](const TPending& p) { return p.Fd == fd; });
    if (f == FFiles.end()) return;
    f->Fd = -1;
    if (::close(fd) != 0) Fail(f->Target, "write error", errno);
}

void TAtomicFileSet::Commit() {
    if (FFiles.empty()) return;
    for (TPending& f : FFiles)
        if (f.Fd >= 0) Close(f.Fd);
    // One flush of the file system instead of one per file; where syncfs is refused, each file.
    int probe = ::open(FFiles.front().Temp.c_str(), O_RDONLY | O_CLOEXEC);
    if (probe < 0) Fail(FFiles.front().Temp, "cannot open", errno);
    const bool flushed = ::syncfs(probe) == 0;
    ::close(probe);
    if (!flushed)
        for (const TPending& f : FFiles) FsyncPath(f.Temp);
    std::vector<std::string> dirs, oneFileEach;
    for (TPending& f : FFiles) {
        if (::rename(f.Temp.c_str(), f.Target.c_str()) != 0) Fail(f.Target, "cannot replace", errno);
        f.Temp.clear();
        std::string dir = ExtractFilePath(f.Target);
        if (std::find(dirs.begin(), dirs.end(), dir) != dirs.end()) continue;
        dirs.push_back(std::move(dir));
        oneFileEach.push_back(f.Target);
    }
    for (const std::string& file : oneFileEach) SyncDirectoryOf(file);
}

} // namespace dw
