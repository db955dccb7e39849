/*
 * Passes the arguments after the program's name to RunCli and returns its result as the exit code.
 */
#include "cli/cli.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return dw::cli::RunCli(args, std::cout, std::cerr);
}
