/*
 * Replaces files by way of a temporary beside the target, and clears away temporaries whose
 * writers have died. TAtomicFile carries one replacement: Write, Append or an outside writer fills
 * the temporary, then Commit or Rename syncs it and moves it over the target. FFd tells whether
 * this object has the temporary open, and FPending whether it must still unlink it. The names from
 * TempPathBeside carry the writer's pid, which TempWriterPid reads back for the stale check. An
 * exception before the rename leaves the target's content as it was.
 */
#include "base/atomic_file.h"

#include "base/errors.h"
#include "base/paths.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace dw {

namespace {

// The error number comes in by value, because a close or the string building could change errno
// before strerror reads it.
[[noreturn]] void Fail(const std::string& path, const char* what, int err) {
    throw EInOutError(path + ": " + what + " (" + std::strerror(err) + ")");
}

void WriteAllTo(int fd, const std::string& path, const char* p, std::size_t left) {
    while (left > 0) {
        // write may take fewer bytes than asked: if 65536 of 100000 are taken, the next round
        // starts at p + 65536 with 34464 left.
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        // A return of 0 sets no errno, so ENOSPC stands in for it; treating it as an error also
        // keeps the loop from spinning.
        if (n <= 0) Fail(path, "write error", n < 0 ? errno : ENOSPC);
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

void FsyncPath(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail(path, "cannot open", errno);
    int rc = ::fsync(fd);
    // Saved first, since close may overwrite errno.
    int err = errno;
    ::close(fd);
    if (rc != 0) Fail(path, "cannot flush to disk", err);
}

// A fsynced copy of src at dst, made under a temporary and renamed in, a chunk at a time.
void CopyDurably(const std::string& src, const std::string& dst, TFileSteps* steps) {
    int in = ::open(src.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) Fail(src, "cannot open", errno);
    // Supplies the temporary's name, its removal on an exception and the final rename; the bytes
    // go through the separate descriptor below.
    TAtomicFile out(dst, steps);
    int fd = ::open(out.TempPath().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        int err = errno;
        ::close(in);
        out.Keep(); // not ours
        Fail(dst, "cannot create", err);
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
    // close can report a write error that came late, so it is checked before Commit puts the copy
    // in place.
    if (::close(fd) != 0) Fail(dst, "write error", errno);
    out.Commit();
}

} // namespace

std::string TempPathBeside(const std::string& path) {
    static std::atomic<std::uint32_t> counter{0};
    // The whole pid above 16 bits of counter, so a later run can tell whether the writer lives.
    const std::uint64_t pid = static_cast<std::uint64_t>(::getpid());
    for (;;) {
        // Pid 4660 (hex 1234) with counter 5 gives hex 12340005. The counter part wraps after
        // 65536 names, so the name is still checked below.
        const std::uint64_t n = (pid << TempCounterBits) | (counter.fetch_add(1) & 0xffff);
        char hex[17];
        const auto end = std::to_chars(hex, hex + sizeof hex, n, 16).ptr;
        std::string p = path + "new" + std::string(hex, end) + ExtractFileExt(path);
        struct stat st {};
        // lstat, unlike stat, also sees a link whose target is missing, so such a name counts as
        // taken.
        if (::lstat(p.c_str(), &st) != 0) return p;
    }
}

long TempWriterPid(const std::string& target, const std::string& name) {
    const std::string head = ExtractFileName(target) + "new";
    const std::string ext = ExtractFileExt(target);
    // The length test demands at least one character between head and extension, and keeps the two
    // from overlapping in a short name.
    if (name.size() <= head.size() + ext.size() || name.compare(0, head.size(), head) != 0 ||
        name.compare(name.size() - ext.size(), ext.size(), ext) != 0)
        return 0;
    const std::string hex = name.substr(head.size(), name.size() - head.size() - ext.size());
    // Sixteen hex digits fill 64 bits; the limit and the digit check keep stoull from throwing.
    if (hex.size() > 16 ||
        !std::all_of(hex.begin(), hex.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }))
        return 0;
    return static_cast<long>(std::stoull(hex, nullptr, 16) >> TempCounterBits);
}

namespace {

// Signal 0 delivers nothing and just tests for the process; EPERM means it exists but belongs to
// somebody else.
bool ProcessLives(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

// Whether name in the directory is a temporary of target that a dead writer left.
bool StaleTemporary(const std::string& target, const std::string& name) {
    const long pid = TempWriterPid(target, name);
    // Pid 0 marks a name that is no temporary. This process's own are spared, as another writer in
    // it may still be using them.
    return pid > 0 && pid != ::getpid() && !ProcessLives(pid);
}

} // namespace

std::vector<std::string> SortedNamesIn(const std::string& dir) {
    std::vector<std::string> names;
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return names;
    while (const dirent* e = ::readdir(d)) names.emplace_back(e->d_name);
    ::closedir(d);
    // RemoveStaleTemporariesAmong searches by halves and relies on this order.
    std::sort(names.begin(), names.end());
    return names;
}

void RemoveStaleTemporariesAmong(const std::string& target, const std::vector<std::string>& names) {
    const std::string head = ExtractFileName(target) + "new";
    const std::string dir = ExtractFilePath(target);
    // In sorted order the names that begin with head form one run, so the loop starts at its first
    // and stops after its last.
    for (auto it = std::lower_bound(names.begin(), names.end(), head);
         it != names.end() && it->compare(0, head.size(), head) == 0; ++it)
        if (StaleTemporary(target, *it)) ::unlink((dir + *it).c_str());
}

void RemoveStaleTemporaries(const std::string& path) { RemoveStaleTemporaries(std::vector<std::string>{path}); }

void RemoveStaleTemporaries(const std::vector<std::string>& paths) {
    // Each directory is listed once, however many of its files are asked for.
    std::vector<std::pair<std::string, std::vector<std::string>>> listed;
    for (const std::string& p : paths) {
        std::string dir = ExtractFilePath(p);
        auto it = std::find_if(listed.begin(), listed.end(), [&](const auto& l) { return l.first == dir; });
        if (it == listed.end()) it = listed.insert(listed.end(), {dir, SortedNamesIn(dir)});
        RemoveStaleTemporariesAmong(p, it->second);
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
    // The link shares the old file's data, so renaming a new file over path later leaves the
    // backup with the old content.
    if (::link(path.c_str(), temp.c_str()) == 0) {
        try {
            if (steps) steps->Before("rename backup", backup);
            if (::rename(temp.c_str(), backup.c_str()) != 0) Fail(backup, "cannot replace", errno);
        } catch (...) {
            ::unlink(temp.c_str());
            throw;
        }
        // Done before returning, so the backup's name is flushed before Commit replaces the
        // target.
        SyncDirectoryOf(backup);
        return;
    }
    CopyDurably(path, backup, steps);
}

TAtomicFile::TAtomicFile(std::string target, TFileSteps* steps, const std::string& temp, TStaleCheck stale)
    : FTarget(std::move(target)), FTemp(temp.empty() ? TempPathBeside(FTarget) : temp), FSteps(steps),
      FOwnTemp(!temp.empty()) {
    if (stale == TStaleCheck::Now) RemoveStaleTemporaries(FTarget);
}

TAtomicFile::~TAtomicFile() { Discard(); }

void TAtomicFile::Step(const char* step, const std::string& path) {
    if (FSteps) FSteps->Before(step, path);
}

std::string TAtomicFile::Retarget(const std::string& message) const {
    std::string out = message;
    // The search resumes after the inserted name, so replaced text is not scanned again.
    for (std::size_t at = out.find(FTemp); at != std::string::npos; at = out.find(FTemp, at + FTarget.size()))
        out.replace(at, FTemp.size(), FTarget);
    return out;
}

// Both members are reset, so the destructor finds nothing left to do after an explicit call.
void TAtomicFile::Discard() noexcept {
    if (FFd >= 0) ::close(FFd);
    FFd = -1;
    if (FPending) ::unlink(FTemp.c_str());
    FPending = false;
}

void TAtomicFile::Create() {
    Step("create", FTemp);
    // A name given by the caller may be left over from an earlier run, and O_EXCL would then
    // refuse it.
    if (FOwnTemp) ::unlink(FTemp.c_str());
    // O_EXCL: never through a link or over a file somebody else put there.
    FFd = ::open(FTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (FFd < 0) {
        int err = errno;
        FPending = false;                    // not ours to remove
        Fail(FTarget, "cannot create", err); // the name the user asked for
    }
    Step("write", FTemp);
}

void TAtomicFile::CloseTemp() {
    const int fd = FFd;
    // Cleared before the close, so that Discard, run after a failure here, does not close the same
    // number again.
    FFd = -1;
    if (::close(fd) != 0) Fail(FTarget, "write error", errno);
}

void TAtomicFile::Append(std::string_view bytes) {
    if (FFd < 0) Create();
    WriteAllTo(FFd, FTarget, bytes.data(), bytes.size());
    FWritten += bytes.size();
    // Only a hint: the disk writes while the caller makes the next bytes; Sync still fsyncs.
    constexpr std::uint64_t Batch = 1 << 20;
    // Two appends of 600 KiB: the first stays below the batch, the second brings 1200 KiB and
    // starts all of it.
    if (FWritten - FWrittenOut >= Batch) {
        ::sync_file_range(FFd, static_cast<off_t>(FWrittenOut), static_cast<off_t>(FWritten - FWrittenOut),
                          SYNC_FILE_RANGE_WRITE);
        FWrittenOut = FWritten;
    }
}

// Creates the temporary without looking at FFd, so it must not follow Append.
void TAtomicFile::Write(std::string_view bytes) {
    Create();
    WriteAllTo(FFd, FTarget, bytes.data(), bytes.size());
    ::sync_file_range(FFd, 0, 0, SYNC_FILE_RANGE_WRITE); // under way before the fsync; a hint only
    CloseTemp();
}

void TAtomicFile::Sync() {
    // Commit syncs before the backup and Rename asks again; the second call ends here.
    if (FSynced) return;
    Step("fsync", FTemp);
    // After Append the descriptor is still open and is flushed directly; after Write or an outside
    // writer the file is reopened by name.
    if (FFd >= 0) {
        if (::fsync(FFd) != 0) Fail(FTemp, "cannot flush to disk", errno);
        CloseTemp();
    } else
        FsyncPath(FTemp);
    // The new file keeps the permissions of the one it replaces.
    struct stat st {};
    // The mask drops the file type bits: 0100644 becomes 0644. With no file to replace, the
    // temporary keeps the mode it was created with.
    if (::stat(FTarget.c_str(), &st) == 0) ::chmod(FTemp.c_str(), st.st_mode & 07777);
    FSynced = true;
}

void TAtomicFile::Rename() {
    Sync();
    Step("rename", FTarget);
    if (::rename(FTemp.c_str(), FTarget.c_str()) != 0) Fail(FTarget, "cannot replace", errno);
    // Cleared after success alone, so a failed rename still has its temporary removed.
    FPending = false;
}

void TAtomicFile::Commit(const std::string& backup) {
    Sync();
    // Must come before the rename, while the target's name still holds the old content.
    if (!backup.empty()) LinkOrCopyBackup(FTarget, backup, FSteps);
    Rename();
    Step("fsync directory", FTarget);
    SyncDirectoryOf(FTarget);
}

} // namespace dw
