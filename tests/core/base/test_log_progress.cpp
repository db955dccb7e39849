/*
 * Checks the message log, the prompts that answer by themselves, and the progress counter with its
 * delayed dialog. Log messages pass by level: information is dropped here, warnings are logged,
 * and errors are logged, counted and shown through the prompts. Recording fakes stand in for the
 * user and the display, and a hand-driven clock makes the timing exact.
 */
#include "base/log.h"
#include "base/progress.h"
#include "base/prompts.h"

#include "support/fake_prompts.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

using namespace dw;

TEST(MessageLog, KeepsThousandLinesNewestFirst) {
    TSilentPrompts prompts;
    TMessageLog log(prompts);
    for (int i = 1; i <= 1001; ++i) log.AddMessageLine("line " + std::to_string(i));
    ASSERT_EQ(log.Lines().size(), 1000u);
    EXPECT_EQ(log.Lines().front(), "line 1001");
    EXPECT_EQ(log.Lines().back(), "line 2");
}

TEST(MessageLog, LevelsDecideBoxAndLog) {
    test::FakePrompts prompts;
    TMessageLog log(prompts);
    log.LogMessage(MsgInfo, "quiet");
    EXPECT_TRUE(log.Lines().empty());
    log.LogMessage(MsgWarning, "careful");
    EXPECT_TRUE(prompts.Asked.empty());
    EXPECT_EQ(log.Lines().front(), "Warning: careful");
    EXPECT_EQ(log.ErrorCount(), 0u);
    log.LogMessage(MsgError, "broken");
    ASSERT_EQ(prompts.Asked.size(), 1u);
    // The box gets the bare text with the level as its caption, while the log line carries the
    // level as a prefix.
    EXPECT_EQ(prompts.Asked[0].Text, "broken");
    EXPECT_EQ(prompts.Asked[0].Caption, "Error");
    EXPECT_EQ(log.Lines().front(), "Error: broken");
    EXPECT_EQ(log.ErrorCount(), 1u);
}

// Two programs' worth of services side by side: an error goes to its own context's prompts
// and log and counts there only; settings changed in one stay out of the other.
TEST(AppContext, ContextsDoNotSeeEachOther) {
    test::TestContext a, b;
    a.Context.Log.LogMessage(MsgError, "broken");
    a.Context.Settings.SetConfirmation(TConfirm::WallSplit, true);
    EXPECT_EQ(a.Prompts.Asked.size(), 1u);
    EXPECT_EQ(a.Logged(), std::vector<std::string>{"Error: broken"});
    EXPECT_EQ(a.Log.ErrorCount(), 1u);
    EXPECT_TRUE(b.Prompts.Asked.empty());
    EXPECT_TRUE(b.Log.Lines().empty());
    EXPECT_EQ(b.Log.ErrorCount(), 0u);
    EXPECT_FALSE(b.Settings.ConfirmationOn(TConfirm::WallSplit));
}

TEST(SilentPrompts, AnswerWithoutAsking) {
    TSilentPrompts p;
    // Where a choice exists, the silent answer is the one that declines: Cancel if offered,
    // otherwise No.
    const std::pair<MsgButtons, MsgResult> cases[] = {{MsgButtons::OK, MsgResult::OK},
                                                      {MsgButtons::OKCancel, MsgResult::Cancel},
                                                      {MsgButtons::YesNo, MsgResult::No},
                                                      {MsgButtons::YesNoCancel, MsgResult::Cancel}};
    for (auto [buttons, answer] : cases) EXPECT_EQ(p.MessageBox("t", "c", buttons, MsgIcon::Question), answer);
    EXPECT_FALSE(p.InputBox("c", "p", "x"));
    EXPECT_TRUE(p.OpenFileDialog({}).empty());
    EXPECT_FALSE(p.SaveFileDialog({}));
    EXPECT_FALSE(p.ChooseDirectory("c", "/"));
}

using test::RecordingDisplay;

TEST(Progress, ScaledModeAndTwoSecondRule) {
    std::int64_t now = 0;
    RecordingDisplay d;
    TProgress p;
    p.SetDisplay(&d);
    // The lambda reads now by reference, so changing the variable moves the clock.
    p.SetClock([&] { return now; });

    p.ResetProgress(6000);
    EXPECT_TRUE(p.Scaled());
    // A large total is scaled down to 300 positions: 3000 of 6000 steps then give 3000 * 300 /
    // 6000 = 150.
    EXPECT_EQ(p.Max(), 300);
    p.AdvanceProgress(3000);
    EXPECT_EQ(p.Position(), 150);
    EXPECT_EQ(d.Shows, 0);

    // Ten quick steps never show the dialog.
    p.ResetProgress(10);
    // A small total is not scaled, and the maximum is one less than the total; ten steps therefore
    // end at position 10, one past it.
    EXPECT_EQ(p.Max(), 9);
    for (int i = 0; i < 10; ++i) {
        now += 100;
        p.StepProgress();
    }
    EXPECT_EQ(d.Shows, 0);
    EXPECT_EQ(p.Position(), 10);

    // Past two seconds the next step shows it, once.
    now += 1500;
    // The clock stands at 10 * 100 + 1500 = 2500, beyond the two seconds; the second step must not
    // show the dialog again.
    p.StepProgress();
    p.StepProgress();
    EXPECT_EQ(d.Shows, 1);
    EXPECT_TRUE(p.Shown());

    p.SetProgressTitle("Loading");
    EXPECT_EQ(d.Caption, "Progress - Loading");
    p.HideProgress();
    // Hiding also clears the title, so it does not carry over to the next task.
    EXPECT_EQ(p.Title(), "");
}
