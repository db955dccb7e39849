#include "editors/consistency.h"

#include "core/editors/broken_levels.h"
#include "core/editors/level_files.h"
#include "support/fake_prompts.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace dw;
using namespace dwtest;

namespace {

int CountFixedLines(const TConsistency& c) {
    int n = 0;
    for (const TConsistencyLine& line : c.Lines())
        if (line.Text.find("(Fixed)") != std::string::npos || line.Text.find("(fixed)") != std::string::npos) ++n;
    return n;
}

} // namespace

// Every case with "never" and "always", the vertex-order question on and off: the run ends,
// lists what it should, counts only what it repaired, and the level saves and loads cleanly.
class BrokenLevels : public ::testing::TestWithParam<std::tuple<int, int, bool>> {};

TEST_P(BrokenLevels, CheckedToTheEndAndSavedCleanly) {
    const auto [index, fixErrors, confirm] = GetParam();
    const BrokenCase c = BrokenCases()[static_cast<std::size_t>(index)];
    SCOPED_TRACE(c.Name);
    test::FakePrompts prompts; // answers Yes
    TLevel l;
    c.Build(l);
    const std::vector<std::string> expected = c.Lines(l, fixErrors == 2);
    TConsistency check(prompts, l);
    check.Options.FixErrors = fixErrors;
    check.Options.ConfirmVertexOrderFix = confirm;
    EXPECT_NO_THROW(check.RunChecks("/levels/BROKEN.LVT"));
    std::vector<std::string> lines;
    for (const TConsistencyLine& line : check.Lines()) lines.push_back(line.Text);
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(check.FixedCount(), CountFixedLines(check));
    const bool asks = confirm && (fixErrors == 2 ? c.AsksOrderAlways : c.AsksOrderNever);
    EXPECT_EQ(prompts.Asked.size(), asks ? 1u : 0u);

    test::TempDir dir;
    std::string path = dir.Path("broken.lvt");
    TProgress progress;
    ASSERT_NO_THROW(SaveLVT(progress, l, path));
    TLevel back;
    Reloaded r = Reload(back, path);
    EXPECT_EQ(r.Messages, 0u);
    EXPECT_EQ(r.Errors, 0u);
    EXPECT_EQ(Snapshot(back), Snapshot(l));
}

INSTANTIATE_TEST_SUITE_P(EveryCase, BrokenLevels,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(BrokenCases().size())),
                                            ::testing::Values(1, 2), ::testing::Bool()));

TEST(BrokenLevelRepairs, LeaveSoundIndices) {
    const std::vector<BrokenCase> cases = BrokenCases();
    test::FakePrompts prompts;

    // The sector that lost its last wall is gone; every index after it moved down with it.
    TLevel l;
    cases[4].Build(l);
    TConsistency check(prompts, l);
    check.Options.FixErrors = 2;
    check.RunChecks("");
    ASSERT_EQ(l.Sectors.Count(), 2);
    EXPECT_EQ(l.Sectors[1].Name, "LAST");
    EXPECT_EQ(l.Sectors[0].VAdjoin, 1);
    EXPECT_EQ(l.Objects[l.Objects.Count() - 1].Sector, 1);

    // The self-loop wall, kept and reordered, keeps its one vertex.
    TLevel m;
    cases[3].Build(m);
    TConsistency keep(prompts, m);
    keep.Options.FixErrors = 1;
    keep.RunChecks("");
    EXPECT_EQ(m.Sectors[1].Vertices.Count(), 4);
    EXPECT_EQ(m.Sectors[1].Walls[0].V1, m.Sectors[1].Walls[0].V2);

    // The collapsed wall leaves a square: nothing is orphaned, and a second run finds nothing.
    TLevel n;
    cases[5].Build(n);
    TConsistency fix(prompts, n);
    fix.Options.FixErrors = 2;
    fix.RunChecks("");
    EXPECT_EQ(n.Sectors[1].Vertices.Count(), 4);
    EXPECT_EQ(n.Sectors[1].Walls.Count(), 4);
    fix.RunChecks("");
    EXPECT_TRUE(fix.Lines().empty());
}
