/*
 * Checks the command line's entry point: version and help return 0, while an empty or unknown
 * command returns 2.
 */
#include "cli/cli.h"

#include <gtest/gtest.h>

#include <sstream>

using dw::cli::RunCli;

TEST(Cli, VersionAndHelpAndUsage) {
    std::ostringstream out, err;
    EXPECT_EQ(RunCli({"version"}, out, err), 0);
    EXPECT_EQ(out.str(), "Dustwork Version 1.0 beta 3\n");

    std::ostringstream hout, herr;
    EXPECT_EQ(RunCli({"help"}, hout, herr), 0);
    EXPECT_NE(hout.str().find("usage: dustwork-cli COMMAND"), std::string::npos);

    std::ostringstream uout, uerr;
    EXPECT_EQ(RunCli({}, uout, uerr), 2);
    EXPECT_EQ(RunCli({"no-such-command"}, uout, uerr), 2);
    // Both failing runs share uerr, so the message is searched for within it.
    EXPECT_NE(uerr.str().find("unknown command 'no-such-command'"), std::string::npos);
}
