#include "base/log.h"
#include "base/progress.h"
#include "base/prompts.h"

#include "support/fake_prompts.h"

#include <gtest/gtest.h>

using namespace dw;

TEST(MessageLog, KeepsThousandLinesNewestFirst) {
    TMessageLog log;
    for (int i = 1; i <= 1001; ++i) log.AddMessageLine("line " + std::to_string(i));
    ASSERT_EQ(log.Lines().size(), 1000u);
    EXPECT_EQ(log.Lines().front(), "line 1001");
    EXPECT_EQ(log.Lines().back(), "line 2");
}

TEST(MessageLog, LevelsDecideBoxAndLog) {
    test::FakePrompts prompts;
    SetPrompts(&prompts);
    MessageLog().Clear();
    LogMessage(MsgInfo, "quiet");
    EXPECT_TRUE(MessageLog().Lines().empty());
    LogMessage(MsgWarning, "careful");
    EXPECT_TRUE(prompts.Asked.empty());
    EXPECT_EQ(MessageLog().Lines().front(), "Warning: careful");
    LogMessage(MsgError, "broken");
    ASSERT_EQ(prompts.Asked.size(), 1u);
    EXPECT_EQ(prompts.Asked[0].Text, "broken");
    EXPECT_EQ(prompts.Asked[0].Caption, "Error");
    EXPECT_EQ(MessageLog().Lines().front(), "Error: broken");
    SetPrompts(nullptr);
}

namespace {
struct RecordingDisplay : TProgressDisplay {
    int Shows = 0;
    int Pos = -1;
    std::string Caption;
    void ShowProgress() override { ++Shows; }
    void HideProgress() override {}
    void SetCaption(const std::string& c) override { Caption = c; }
    void SetRange(int, int) override {}
    void SetPosition(int p) override { Pos = p; }
};
} // namespace

TEST(Progress, ScaledModeAndTwoSecondRule) {
    std::int64_t now = 0;
    RecordingDisplay d;
    TProgress p;
    p.SetDisplay(&d);
    p.SetClock([&] { return now; });

    p.ResetProgress(6000);
    EXPECT_TRUE(p.Scaled());
    EXPECT_EQ(p.Max(), 300);
    p.AdvanceProgress(3000);
    EXPECT_EQ(p.Position(), 150);
    EXPECT_EQ(d.Shows, 0);

    // Ten quick steps never show the dialog.
    p.ResetProgress(10);
    EXPECT_EQ(p.Max(), 9);
    for (int i = 0; i < 10; ++i) {
        now += 100;
        p.StepProgress();
    }
    EXPECT_EQ(d.Shows, 0);
    EXPECT_EQ(p.Position(), 10);

    // Past two seconds the next step shows it, once.
    now += 1500;
    p.StepProgress();
    p.StepProgress();
    EXPECT_EQ(d.Shows, 1);
    EXPECT_TRUE(p.Shown());

    p.SetProgressTitle("Loading");
    EXPECT_EQ(d.Caption, "Progress - Loading");
    p.HideProgress();
    EXPECT_EQ(p.Title(), "");
}
