// A full consistency check of large synthetic levels: a grid of cells bounded by ten walls each,
// every inner wall adjoined to its neighbour, one object per cell and the multiplayer starts.
#include "base/prompts.h"
#include "base/settings.h"
#include "editors/checker_panel.h"
#include "editors/checker_recheck.h"
#include "editors/consistency.h"

#include "support/synthetic_level.h"

#include "support/edit_host.h"

#include <benchmark/benchmark.h>

using namespace dw;

namespace {

constexpr double kSide = 30; // thirds and halves stay exact

// Three walls up the left side and down the right, two along the top and the bottom.
const dwbench::CellShape kCell{kSide, {kSide / 3, 2 * kSide / 3}, {kSide / 2}};

void BuildGrid(TLevel& l, int cols, int rows) {
    dwbench::BuildGrid(l, kCell, cols, rows);
    l.SetDefaultShades();
    for (TSector& s : l.Sectors) {
        s.Name = "CELL";
        for (TWall& w : s.Walls)
            if (w.Adjoin != -1) w.Flags = 0x1; // adjoined walls may carry adjoin flags
    }
    for (int i = 0; i < cols * rows; ++i) {
        auto o = l.NewObject();
        o->Name = i == 0 ? "PLAYER" : i <= 7 ? "STARTPOS" : i <= 15 ? "FLAGSTAR" : i <= 23 ? "BALLSTAR" : "CRATE";
        o->Flags2 = i <= 7 ? 0xF0000000 : i <= 15 ? 0xF0800000 : i <= 23 ? 0xF2000000 : 0xF0000000;
        o->Sector = i;
        const int col = i % cols, row = i / cols;
        o->X = col * kSide + kSide / 2;
        o->Z = row * kSide + kSide / 2;
        l.Objects.Add(std::move(o));
    }
}

int WallCount(const TLevel& l) {
    int n = 0;
    for (const TSector& s : l.Sectors) n += s.Walls.Count();
    return n;
}

// A level the checker has nothing to say about: the cost of looking at everything.
void BM_CheckCleanLevel(benchmark::State& st) {
    const int side = static_cast<int>(st.range(0));
    TLevel l;
    BuildGrid(l, side, side);
    TSilentPrompts prompts;
    TConsistency check(prompts, l);
    check.Options.FixErrors = 1;
    for (auto _ : st) {
        check.RunChecks("BENCH.LVT");
        benchmark::DoNotOptimize(check.Lines().data());
    }
    if (!check.Lines().empty()) st.SkipWithError("the synthetic level is not clean");
    st.counters["sectors"] = l.Sectors.Count();
    st.counters["walls"] = WallCount(l);
    st.SetComplexityN(WallCount(l));
}
BENCHMARK(BM_CheckCleanLevel)
    ->Arg(10)
    ->Arg(32)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Every cell with a lowercase name and a wall without MID texture, never fixed: the cost of
// forming two lines per sector.
void BM_CheckListingEverySector(benchmark::State& st) {
    const int side = static_cast<int>(st.range(0));
    TLevel l;
    BuildGrid(l, side, side);
    for (TSector& s : l.Sectors) {
        s.Name = "cell";
        s.Walls[0].Mid.Name.clear();
    }
    TSilentPrompts prompts;
    TConsistency check(prompts, l);
    check.Options.FixErrors = 1;
    for (auto _ : st) {
        check.RunChecks("BENCH.LVT");
        benchmark::DoNotOptimize(check.Lines().data());
    }
    st.counters["lines"] = static_cast<double>(check.Lines().size());
    st.SetComplexityN(WallCount(l));
}
BENCHMARK(BM_CheckListingEverySector)
    ->Arg(10)
    ->Arg(32)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Repairs that delete, on a fresh copy each run: every tenth cell without walls (an empty
// sector, deleted) and every tenth other cell with a zero-length wall (deleted with its vertex).
// Each deletion renumbers the whole level, so the cost per sector shows whether they add up.
void BM_CheckRepairingDeletions(benchmark::State& st) {
    const int side = static_cast<int>(st.range(0));
    TLevel l;
    BuildGrid(l, side, side);
    for (int sc = 0; sc < l.Sectors.Count(); ++sc) {
        TSector& s = l.Sectors[sc];
        if (sc % 10 == 3) {
            s.Walls.Clear();
        } else if (sc % 10 == 7) {
            s.Vertices.Emplace(s.Vertices[0]);
            // v0 -> new copy of v0 -> the old second corner: a wall of length 0 before the first.
            TWall& first = s.Walls[0];
            first.V1 = s.Vertices.Count() - 1;
            auto w = l.NewWall();
            w->V1 = 0;
            w->V2 = s.Vertices.Count() - 1;
            s.Walls.Insert(0, std::move(w));
        }
    }
    TSilentPrompts prompts;
    std::size_t lines = 0;
    for (auto _ : st) {
        st.PauseTiming();
        auto copy = CopyLevel(l);
        TConsistency check(prompts, *copy);
        check.Options.FixErrors = 2;
        st.ResumeTiming();
        check.RunChecks("BENCH.LVT");
        lines = check.Lines().size();
        st.PauseTiming();
        copy.reset();
        st.ResumeTiming();
    }
    st.counters["lines"] = static_cast<double>(lines);
    st.counters["per_sector"] =
        benchmark::Counter(static_cast<double>(l.Sectors.Count()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CheckRepairingDeletions)->Arg(32)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

// The checker panel's re-check after an edit: the copy the GUI thread takes, then the whole
// re-check as the panel waits for it (copy, worker thread, listing).
void BM_RecheckCopy(benchmark::State& st) {
    const int side = static_cast<int>(st.range(0));
    TLevel l;
    BuildGrid(l, side, side);
    for (auto _ : st) benchmark::DoNotOptimize(CopyLevel(l).get());
    st.counters["sectors"] = l.Sectors.Count();
}
BENCHMARK(BM_RecheckCopy)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_RecheckWhole(benchmark::State& st) {
    const int side = static_cast<int>(st.range(0));
    TLevel l;
    BuildGrid(l, side, side);
    TCheckerRecheck recheck;
    std::size_t lines = 0;
    for (auto _ : st) {
        recheck.Start(l, "BENCH.LVT", 1);
        recheck.Wait();
        lines = recheck.Poll()->Lines.size();
    }
    if (lines != 0) st.SkipWithError("the synthetic level is not clean");
    st.counters["sectors"] = l.Sectors.Count();
}
BENCHMARK(BM_RecheckWhole)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

// F10 on a clean level: the panel's run inside its edit scope, which copies nothing it does not repair.
using THost = dwbench::TPlainEditHost;

void BM_PanelRun(benchmark::State& st) {
    const int side = static_cast<int>(st.range(0));
    THost host;
    BuildGrid(host.L, side, side);
    TSilentPrompts prompts;
    TSettings settings;
    TCheckerPanel panel(prompts, settings);
    for (auto _ : st) panel.RunChecks(host, "BENCH.LVT");
    if (panel.Count() != 0) st.SkipWithError("the synthetic level is not clean");
}
BENCHMARK(BM_PanelRun)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
