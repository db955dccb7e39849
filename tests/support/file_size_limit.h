#pragma once
// Files cut as a full disk cuts them: a file size limit with its signal ignored.
#include <csignal>

#include <sys/resource.h>

namespace dw::test {

// Files limited to limit bytes while it lives, as a full disk cuts them.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t limit) : FHandler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &FOld);
        struct rlimit small = FOld;
        small.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~TFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FHandler);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    struct rlimit FOld {};
    void (*FHandler)(int);
};

} // namespace dw::test
