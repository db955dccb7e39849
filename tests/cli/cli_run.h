#pragma once
// One run of dustwork-cli as the tests see it: the exit code and what it wrote on each stream.
#include "cli/cli.h"

#include <sstream>
#include <string>
#include <vector>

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

} // namespace dw::test
