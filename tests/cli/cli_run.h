#pragma once
// One run of dustwork-cli as the tests see it: the exit code and what it wrote on each stream.
#include "cli/cli.h"

#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace dw::test {

struct CliRun {
    int Code;
    std::string Out, Err;
};

inline CliRun Cli(const std::vector<std::string>& argv) {
    std::ostringstream out, err;
    int code = cli::RunCli(argv, out, err);
    return {code, out.str(), err.str()};
}

// The run with files limited to limit bytes, as a full disk would cut them.
inline CliRun CliWithFullDisk(std::size_t limit, const std::vector<std::string>& argv) {
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &small);
    CliRun r = Cli(argv);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    return r;
}

} // namespace dw::test
