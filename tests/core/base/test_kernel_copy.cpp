/*
 * Checks that CopyFileBytes copies a given range between descriptors, whether the target is a file
 * or a pipe, and that it reports a source that ends too soon. The names passed along with the
 * descriptors serve the error text.
 */
#include "base/errors.h"
#include "base/kernel_copy.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

using namespace dw;

namespace {

// Closes the descriptor at the end of its scope; the inner blocks rely on this to close the
// writing side before the result is checked.
struct TFd {
    int Fd;
    explicit TFd(int fd) : Fd(fd) {}
    ~TFd() { ::close(Fd); }
};

std::string Pattern(std::size_t n) {
    std::string s(n, '\0');
    // The pattern repeats after 253 bytes, so a copy from a slightly wrong offset does not match.
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i * 7 % 253);
    return s;
}

} // namespace

TEST(KernelCopy, CopiesTheRangeToAFileAndThroughAPipe) {
    test::TempDir dir;
    const std::string all = Pattern(300000);
    TFd in(::open(dir.Write("src.bin", all).c_str(), O_RDONLY));
    {
        TFd out(::open(dir.Path("dst.bin").c_str(), O_WRONLY | O_CREAT, 0644));
        CopyFileBytes(in.Fd, 1234, out.Fd, 200000, "src", "dst");
    }
    EXPECT_EQ(test::TempDir::Read(dir.Path("dst.bin")), all.substr(1234, 200000));
    // A pipe takes no kernel copy from a file here: the loop does it.
    int p[2];
    ASSERT_EQ(::pipe(p), 0);
    TFd readEnd(p[0]);
    {
        TFd writeEnd(p[1]);
        // 5000 bytes fit into a Linux pipe's default buffer, so the write ends although nobody
        // reads yet.
        CopyFileBytes(in.Fd, 10, writeEnd.Fd, 5000, "src", "pipe");
    }
    std::string got(5000, '\0');
    std::size_t have = 0;
    // A read from a pipe may return less than asked, hence the loop; 0 would mean the data ended
    // early.
    while (have < got.size()) {
        ssize_t n = ::read(readEnd.Fd, got.data() + have, got.size() - have);
        ASSERT_GT(n, 0);
        have += static_cast<std::size_t>(n);
    }
    EXPECT_EQ(got, all.substr(10, 5000));
}

TEST(KernelCopy, AShortSourceIsAnErrorNamingIt) {
    test::TempDir dir;
    TFd in(::open(dir.Write("src.bin", "12345").c_str(), O_RDONLY));
    TFd out(::open(dir.Path("dst.bin").c_str(), O_WRONLY | O_CREAT, 0644));
    try {
        // From offset 2 only 3 of the 5 bytes are left, while 10 are asked for.
        CopyFileBytes(in.Fd, 2, out.Fd, 10, "box.lab>a.pcx", "dst");
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()), "box.lab>a.pcx: unexpected end of file");
    }
}
