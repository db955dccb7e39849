// The sectors made in runs on several threads: the same bytes as one run on one thread, and
// failures that end the save as before with no thread left running.
#include "base/errors.h"
#include "levelio/lvt.h"
#include "model/level.h"

#include "support/file_size_limit.h"
#include "support/file_steps.h"
#include "support/temp_dir.h"
#include "support/test_context.h"
#include "support/threads.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace dw;

namespace {

// Some 1,500 sectors of 0 to 11 walls. Names come in mixed letter cases (the table keeps the
// first spelling met), some first met late in the level, some empty or very long; values at
// the rounding edges of two decimals and far beyond.
void MakeLargeLevel(TLevel& L) {
    L.Clear();
    L.LevelName = "RUNS";
    std::mt19937 rnd(25);
    auto spelled = [&rnd](std::string s) {
        for (char& c : s) c = static_cast<char>(rnd() % 2 ? std::toupper(c) : std::tolower(c));
        return s;
    };
    auto texture = [&](int i) -> std::string {
        switch (rnd() % 8) {
        case 0: return "";
        case 1: return spelled("late" + std::to_string(i / 97) + ".pcx");
        default: return spelled("tex" + std::to_string(rnd() % 40) + ".pcx");
        }
    };
    const double edges[] = {0.005, -0.005, 0.015, 2.675, -1e-9, 1e15, -std::numeric_limits<double>::max(), 123.456};
    auto value = [&] {
        return rnd() % 4 ? std::uniform_real_distribution<double>(-9000, 9000)(rnd) : edges[rnd() % std::size(edges)];
    };
    for (int i = 0; i < 1500; ++i) {
        TSector& s = L.Sectors.Add(L.NewSector());
        s.ID = rnd();
        s.Name = i % 211 == 0 ? std::string(5000, 'n') : "s" + std::to_string(i);
        if (i % 5 == 0) s.FloorSound = spelled("drip.wav");
        s.Palette = i % 9 ? spelled("pal" + std::to_string(rnd() % 4)) : "";
        s.ColorMap = spelled("cmap" + std::to_string(rnd() % 3));
        s.FloorTx = {texture(i), value(), value()};
        s.CeilingTx = {texture(i), value(), value()};
        s.FloorOverlay = {texture(i), value(), value()};
        s.Gravity = value();
        s.Friction = value();
        s.FloorY = value();
        s.FloorAngle = value();
        s.Flags = static_cast<std::uint32_t>(rnd());
        s.FloorSlope = {i - 1, i % 7, value()};
        s.Layer = static_cast<int>(rnd() % 11) - 5;
        const int walls = static_cast<int>(rnd() % 12);
        for (int k = 0; k < walls; ++k) {
            auto v = std::make_unique<TVertex>();
            v->X = value();
            v->Z = value();
            s.Vertices.Add(std::move(v));
            TWall& w = s.Walls.Add(L.NewWall());
            w.ID = rnd();
            w.V1 = k;
            w.V2 = (k + 1) % walls;
            w.Mid = {texture(i), value(), value()};
            w.Top = {texture(i), value(), value()};
            w.Overlay = {texture(i), 0, 0};
            w.Adjoin = k % 3 ? -1 : static_cast<std::int32_t>(rnd() % 1500);
            w.Flags = static_cast<std::uint32_t>(rnd());
            w.Light = static_cast<std::uint8_t>(rnd());
        }
    }
    for (int i = 0; i < 50; ++i) {
        TOB& o = L.Objects.Add(L.NewObject());
        o.Name = "OBJ" + std::to_string(i);
        o.Sector = i * 29;
        o.X = value();
    }
}

std::string ReadBoth(const std::string& lvt) {
    return test::TempDir::Read(lvt) + "|" + test::TempDir::Read(ChangeFileExt(lvt, ".obt"));
}

} // namespace

TEST(SaveLVTInRuns, ManyRunsOnManyThreadsWriteTheBytesOfOneRun) {
    test::TestContext ctx;
    test::TempDir dir;
    TLevel L;
    MakeLargeLevel(L);
    const long threadsBefore = test::ThreadCount();
    // The whole level as one run on this thread: the sectors one after another.
    SaveLVT(ctx.Progress, L, dir.Path("one.lvt"), nullptr, {1, std::numeric_limits<std::size_t>::max()});
    const std::string want = ReadBoth(dir.Path("one.lvt"));
    ASSERT_GT(want.size(), 1u << 20);
    struct TCase {
        TLvtSaveOptions Options;
        const char* What;
    };
    for (const TCase& c : {TCase{{1, 2048}, "small runs, one thread"}, TCase{{4, 2048}, "small runs, four threads"},
                           TCase{{3, 64 << 10}, "runs of 64 KiB, three threads"}, TCase{{}, "the defaults"}}) {
        SaveLVT(ctx.Progress, L, dir.Path("runs.lvt"), nullptr, c.Options);
        EXPECT_TRUE(ReadBoth(dir.Path("runs.lvt")) == want) << c.What;
    }
    EXPECT_EQ(ctx.Progress.Position(), L.Sectors.Count() + 1); // the tables, then each sector
    EXPECT_TRUE(test::ThreadsBackTo(threadsBefore));
}

// A write that fails while the workers are busy (the file's creation at the first run's write,
// the disk filling up after some runs) reports what one thread reports, keeps the old pair and
// leaves no temporary and no thread.
TEST(SaveLVTInRuns, AFailedWriteEndsTheSaveAsOnOneThread) {
    test::TestContext ctx;
    test::TempDir dir;
    TLevel L;
    MakeLargeLevel(L);
    const std::string lvt = dir.Write("l.lvt", "old level"), obt = dir.Write("l.obt", "old objects");
    const long threadsBefore = test::ThreadCount();
    auto failure = [&](unsigned threads, bool full) -> std::string {
        const TLvtSaveOptions options{threads, 4096};
        if (!full) {
            test::TStepAt create(0, test::TStepAt::How::Fail);
            try {
                SaveLVT(ctx.Progress, L, lvt, &create, options);
            } catch (const EInOutError& e) {
                return e.what();
            }
            return "no error";
        }
        test::TFileSizeLimit limit(300000);
        try {
            SaveLVT(ctx.Progress, L, lvt, nullptr, options);
        } catch (const EInOutError& e) {
            return e.what();
        }
        return "no error";
    };
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "disk full" : "cannot create");
        const std::string one = failure(1, full);
        EXPECT_NE(one, "no error");
        EXPECT_EQ(failure(4, full), one);
        EXPECT_EQ(test::TempDir::Read(lvt), "old level");
        EXPECT_EQ(test::TempDir::Read(obt), "old objects");
        EXPECT_EQ(dir.Names(), (std::vector<std::string>{"l.lvt", "l.obt"}));
        EXPECT_TRUE(test::ThreadsBackTo(threadsBefore));
    }
}
