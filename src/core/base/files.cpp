/*
 * Reads and writes disk files through stdio behind the abstract file interface, and finds files
 * and directories whatever their letter case. Failures of an open file become EInOutError with the
 * path in front, while the lookup helpers use error codes and answer "not found" instead. A file
 * part borrows the descriptor of an open disk file and keeps its own position, so it must not
 * outlive that file's open state.
 */
#include "base/files.h"

#include "base/errors.h"
#include "base/text_case.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <unistd.h>

namespace dw {

// The base class bodies raise instead of being pure virtual, so a derived class may leave out what
// it does not support: TFilePart has no Fwrite, and calling it ends here.
std::string TFile::GetFullName() const { throw EAbstractError(); }
std::string TFile::GetShortName() const { throw EAbstractError(); }
std::int32_t TFile::Fread(void*, std::int32_t) { throw EAbstractError(); }
std::int32_t TFile::Fwrite(const void*, std::int32_t) { throw EAbstractError(); }
std::int32_t TFile::Fsize() { throw EAbstractError(); }
std::int32_t TFile::Fpos() { throw EAbstractError(); }
void TFile::Fseek(std::int32_t) { throw EAbstractError(); }

namespace {

// An err of 0 means there is no system reason to add, so the message ends after what.
[[noreturn]] void RaiseIO(const std::string& path, const char* what, int err) {
    std::string msg = path + ": " + what;
    if (err) {
        msg += " (";
        msg += std::strerror(err);
        msg += ")";
    }
    throw EInOutError(msg);
}

} // namespace

TDiskFile::TDiskFile(const std::string& path, Mode mode) : FPath(path) {
    // Create mode empties an existing file at once, and its '+' lets the same handle read back
    // what was written.
    FHandle = std::fopen(path.c_str(), mode == Mode::Read ? "rb" : "w+b");
    if (!FHandle) {
        int err = errno;
        if (err == ENOENT) throw EInOutError(path + " not found");
        RaiseIO(path, mode == Mode::Read ? "cannot open" : "cannot create", err);
    }
}

TDiskFile::~TDiskFile() {
    if (FHandle) std::fclose(FHandle);
}

void TDiskFile::Close() {
    if (!FHandle) return;
    std::FILE* h = FHandle;
    // The handle is forgotten before fclose, because a stream is gone even when closing it fails.
    // If this raises, the destructor then finds nothing to close a second time.
    FHandle = nullptr;
    if (std::fclose(h) != 0) RaiseIO(FPath, "cannot close", errno);
}

void TDiskFile::Flush() {
    if (!FHandle) return;
    // Two steps are needed: fflush hands stdio's buffer to the system, and only fsync makes the
    // system put it on the disk.
    if (std::fflush(FHandle) != 0) RaiseIO(FPath, "write error", errno);
    if (::fsync(::fileno(FHandle)) != 0) RaiseIO(FPath, "write error", errno);
}

int TDiskFile::Descriptor() const { return ::fileno(FHandle); }

// The part's size is what remains after from, and never negative: size 100 gives 70 from offset 30
// and 0 from offset 120.
TFilePart::TFilePart(const TDiskFile& file, std::int32_t from, std::int32_t size)
    : FPath(file.GetFullName()), FDescriptor(file.Descriptor()), FFrom(from), FSize(std::max(0, size - from)) {}

// Reads until count bytes are in or the file ends, since pread may answer fewer than asked or be
// interrupted by a signal. FFrom is 64 bits wide, so adding FPos to it does not overflow 32 bits.
std::int32_t TFilePart::Fread(void* buf, std::int32_t count) {
    std::int32_t done = 0;
    while (done < count) {
        const ::ssize_t n = ::pread(FDescriptor, static_cast<char*>(buf) + done, static_cast<std::size_t>(count - done),
                                    static_cast<::off_t>(FFrom + FPos));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) RaiseIO(FPath, "read error", errno);
        if (n == 0) break;
        done += static_cast<std::int32_t>(n);
        FPos += static_cast<std::int32_t>(n);
    }
    return done;
}

std::string TDiskFile::GetShortName() const { return ExtractFileName(FPath); }

std::int32_t TDiskFile::Fread(void* buf, std::int32_t count) {
    if (count <= 0) return 0;
    std::size_t n = std::fread(buf, 1, static_cast<std::size_t>(count), FHandle);
    // A short count alone is just the end of the file, and the caller sees it in the result;
    // ferror tells a real failure apart.
    if (n < static_cast<std::size_t>(count) && std::ferror(FHandle)) RaiseIO(FPath, "read error", errno);
    return static_cast<std::int32_t>(n);
}

std::int32_t TDiskFile::Fwrite(const void* buf, std::int32_t count) {
    if (count <= 0) return 0;
    std::size_t n = std::fwrite(buf, 1, static_cast<std::size_t>(count), FHandle);
    // A full disk is not raised but answered as a short count, so a caller that must know whether
    // everything was written compares the result with count.
    if (n < static_cast<std::size_t>(count) && errno != ENOSPC) RaiseIO(FPath, "write error", errno);
    return static_cast<std::int32_t>(n);
}

// Measures by seeking to the end and back, so the position is the same afterwards. Sizes that do
// not fit the 32-bit result are raised rather than cut.
std::int32_t TDiskFile::Fsize() {
    long cur = std::ftell(FHandle);
    if (cur < 0 || std::fseek(FHandle, 0, SEEK_END) != 0) RaiseIO(FPath, "cannot get size", errno);
    long end = std::ftell(FHandle);
    if (end < 0 || std::fseek(FHandle, cur, SEEK_SET) != 0) RaiseIO(FPath, "cannot get size", errno);
    if (end > INT32_MAX) RaiseIO(FPath, "file too large", 0);
    return static_cast<std::int32_t>(end);
}

std::int32_t TDiskFile::Fpos() {
    long cur = std::ftell(FHandle);
    if (cur < 0) RaiseIO(FPath, "cannot get position", errno);
    return static_cast<std::int32_t>(cur);
}

void TDiskFile::Fseek(std::int32_t pos) {
    if (std::fseek(FHandle, pos, SEEK_SET) != 0) RaiseIO(FPath, "seek error", errno);
}

std::unique_ptr<TFile> TFileOpener::OpenFileRead(const std::string& path) const {
    // The '>' test comes first, so a container entry's path never reaches the disk.
    if (path.find('>') != std::string::npos) {
        if (FEntries) return FEntries(path);
        throw EInOutError(path + " not found");
    }
    return std::make_unique<TDiskFile>(path, TDiskFile::Mode::Read);
}

std::unique_ptr<TDiskFile> CreateDiskFile(const std::string& path) {
    return std::make_unique<TDiskFile>(path, TDiskFile::Mode::Create);
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

namespace {

// Tries the exact name first, which saves reading the directory and settles the choice when names
// differ only in case. Otherwise the first match in directory order wins, and that order is not
// specified. isKind filters both steps, so a directory never answers for a file.
template <class Pred>
std::optional<std::string> FindEntry(const std::string& dir, const std::string& name, Pred isKind) {
    namespace fs = std::filesystem;
    if (dir.empty() || name.empty()) return std::nullopt;
    std::string base = WithTrailingSlash(dir);
    std::error_code ec, kindEc;
    if (isKind(fs::path(base + name), kindEc)) return base + name;
    fs::directory_iterator it(base, ec), end;
    // A directory that cannot be opened or read further sets ec, which ends the loop as "no
    // match".
    for (; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (SameText(entry, name) && isKind(it->path(), kindEc)) return base + entry;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> FindFileIgnoreCase(const std::string& dir, const std::string& name) {
    return FindEntry(dir, name, [](const std::filesystem::path& p, std::error_code& ec) {
        return std::filesystem::is_regular_file(p, ec);
    });
}

std::optional<std::string> FindDirIgnoreCase(const std::string& dir, const std::string& name) {
    auto r = FindEntry(dir, name, [](const std::filesystem::path& p, std::error_code& ec) {
        return std::filesystem::is_directory(p, ec);
    });
    if (r) *r = WithTrailingSlash(*r);
    return r;
}

std::string FindFileNoCase(const std::string& path) {
    // The cheap check for the exact path comes first; the directory is scanned only when that
    // fails.
    if (path.find('>') != std::string::npos || FileExists(path)) return path;
    std::string dir = ExtractFilePath(path);
    // A bare name is looked up in the current directory and answered bare.
    auto found = FindFileIgnoreCase(dir.empty() ? "./" : dir, ExtractFileName(path));
    if (!found) return path;
    return dir.empty() ? ExtractFileName(*found) : *found;
}

bool SameDirectory(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    const fs::path pa = a.empty() ? fs::path(".") : fs::path(a);
    const fs::path pb = b.empty() ? fs::path(".") : fs::path(b);
    std::error_code ec;
    // equivalent compares what the paths lead to on disk, so links and ".." are seen through, but
    // it reports an error when a path does not exist.
    const bool same = fs::equivalent(pa, pb, ec);
    if (!ec) return same;
    // One of them does not exist (yet): the names decide.
    fs::path ca = fs::weakly_canonical(pa, ec);
    // When links cannot be resolved, the path is made absolute and its "." and ".." are worked out
    // on the text alone.
    if (ec) ca = fs::absolute(pa, ec).lexically_normal();
    fs::path cb = fs::weakly_canonical(pb, ec);
    if (ec) cb = fs::absolute(pb, ec).lexically_normal();
    // A trailing '/' leaves an empty file name, which would make "/a/b/" differ from "/a/b";
    // taking the parent path drops it.
    auto trimmed = [](const fs::path& p) { return p.has_filename() ? p : p.parent_path(); };
    return trimmed(ca) == trimmed(cb);
}

} // namespace dw
