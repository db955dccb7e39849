/*
 * Checks how a list of arguments is turned into a start action, and how that action becomes output
 * text and an exit code. The first test runs a table of argument lists through ParseCommandLine
 * alone. The second hands the parsed result on to ReplyTo, so it covers the two steps in the order
 * a start needs them.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

using namespace dw;

TEST(CommandLine, ActionsFileAndErrors) {
    struct Case {
        std::vector<std::string> Args;
        TStartAction Action;
        std::string File;
    };
    const Case cases[] = {
        {{}, TStartAction::Run, ""},
        {{"level.lvt"}, TStartAction::Run, "level.lvt"},
        {{"--help"}, TStartAction::Help, ""},
        {{"x.lab", "-h"}, TStartAction::Help, ""},
        {{"--version"}, TStartAction::Version, ""},
        {{"-v"}, TStartAction::Version, ""},
        {{"--frobnicate"}, TStartAction::BadUsage, ""},
        {{"-x", "--help"}, TStartAction::BadUsage, ""}, // the first fault ends the reading
        {{"a.lvt", "b.lvt"}, TStartAction::BadUsage, ""},
        // Qt's own options pass, with their values, in either spelling.
        {{"-style", "fusion", "pack.gob"}, TStartAction::Run, "pack.gob"},
        {{"--platform=offscreen", "-reverse", "a.lvt"}, TStartAction::Run, "a.lvt"},
        {{"-platform"}, TStartAction::BadUsage, ""},
        {{"-reverse=1"}, TStartAction::BadUsage, ""},
        // After "--" a name that begins with a dash is a file.
        {{"--", "-odd.lvt"}, TStartAction::Run, "-odd.lvt"},
        {{"-"}, TStartAction::Run, "-"},
    };
    for (const Case& c : cases) {
        const TCommandLine cl = ParseCommandLine(c.Args);
        std::string shown;
        for (const auto& a : c.Args) shown += a + " ";
        EXPECT_EQ(cl.Action, c.Action) << shown;
        EXPECT_EQ(cl.File, c.File) << shown;
        // Error must be filled for BadUsage and empty for the other actions. For {"x.lab", "-h"}
        // the row expects Help with an empty File, so a name read before the option must not
        // survive.
        EXPECT_EQ(cl.Error.empty(), c.Action != TStartAction::BadUsage) << shown;
    }
}

TEST(CommandLine, RepliesAndExitCodes) {
    TStartReply help = ReplyTo(ParseCommandLine({"--help"}), "dustwork");
    EXPECT_EQ(help.ExitCode, 0);
    // With a start position of 0, rfind can match only at index 0, which makes this a prefix test:
    // more text may follow.
    EXPECT_EQ(help.Out.rfind("Usage: dustwork [OPTION]... [FILE]\n", 0), 0u);
    EXPECT_EQ(help.Err, "");

    TStartReply version = ReplyTo(ParseCommandLine({"--version"}), "dustwork");
    EXPECT_EQ(version.ExitCode, 0);
    EXPECT_EQ(version.Out, "Dustwork Version 1.0 beta 3\n");

    TStartReply bad = ReplyTo(ParseCommandLine({"--nope"}), "dustwork");
    EXPECT_EQ(bad.ExitCode, 2);
    EXPECT_EQ(bad.Out, "");
    EXPECT_EQ(bad.Err, "dustwork: unknown option --nope\n" + UsageText("dustwork"));

    // -1 lies outside the 0 to 255 of a process's exit status, so Run cannot be mistaken for the 0
    // of help or the 2 of bad usage.
    EXPECT_EQ(ReplyTo(ParseCommandLine({"a.lvt"}), "dustwork").ExitCode, -1);
}
