/*
 * Copies a byte range between two descriptors with copy_file_range and, when the kernel refuses
 * that pair of files, hands the offset and count still left to a pread/write loop. Both ways read
 * at an explicit offset, so the file position of in stays put while that of out advances. Failures
 * leave as EInOutError; bytes already written are not undone.
 */
#include "base/kernel_copy.h"

#include "base/errors.h"

#include <cerrno>
#include <cstring>
#include <sys/types.h>
#include <unistd.h>

namespace dw {

namespace {

[[noreturn]] void Fail(const std::string& path, const char* what, int err) {
    throw EInOutError(path + ": " + what + " (" + std::strerror(err) + ")");
}

[[noreturn]] void ShortSource(const std::string& inName) { throw EInOutError(inName + ": unexpected end of file"); }

void CopyByLoop(int in, off_t offset, int out, std::int64_t left, const std::string& inName,
                const std::string& outName) {
    char buf[65536];
    while (left > 0) {
        const std::size_t want =
            left < static_cast<std::int64_t>(sizeof buf) ? static_cast<std::size_t>(left) : sizeof buf;
        ssize_t got = ::pread(in, buf, want, offset);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) Fail(inName, "read error", errno);
        if (got == 0) ShortSource(inName);
        // write may take fewer bytes than asked, so this goes on from done until the block is out;
        // only then do offset and left move.
        for (ssize_t done = 0; done < got;) {
            ssize_t n = ::write(out, buf + done, static_cast<std::size_t>(got - done));
            if (n < 0 && errno == EINTR) continue;
            // A write of 0 bytes sets no errno, so it is reported as a full disk instead of being
            // retried forever.
            if (n <= 0) Fail(outName, "write error", n < 0 ? errno : ENOSPC);
            done += n;
        }
        offset += got;
        left -= got;
    }
}

} // namespace

void CopyFileBytes(int in, std::int64_t offset, int out, std::int64_t count, const std::string& inName,
                   const std::string& outName) {
    off_t at = static_cast<off_t>(offset);
    std::int64_t left = count;
    while (left > 0) {
        // The call moves at forward itself, so only left is adjusted below.
        ssize_t n = ::copy_file_range(in, &at, out, nullptr, static_cast<std::size_t>(left), 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Across file systems, or a kind that cannot: the same bytes through a buffer.
            if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP || errno == EBADF)
                return CopyByLoop(in, at, out, left, inName, outName);
            if (errno == ENOSPC || errno == EFBIG || errno == EDQUOT) Fail(outName, "write error", errno);
            Fail(inName, "read error", errno);
        }
        if (n == 0) ShortSource(inName);
        left -= n;
    }
}

} // namespace dw
