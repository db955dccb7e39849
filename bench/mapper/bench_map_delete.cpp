// The map window's Delete on half the sectors of a level, selected at random: the whole
// command, with its confirmation, the edit scope's record for undo and the renumbering.
#include "base/batch_context.h"
#include "mapper/map_window.h"
#include "support/synthetic_level.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

using namespace dw;

namespace {

// Arguments: the level's sectors, and how many of the first of them the half is drawn from.
void BM_MapDeleteHalfSectors(benchmark::State& st) {
    const int n = static_cast<int>(st.range(0)), span = static_cast<int>(st.range(1));
    std::vector<int> order(static_cast<std::size_t>(span));
    for (int i = 0; i < span; ++i) order[static_cast<std::size_t>(i)] = i;
    std::mt19937 rng(25);
    std::shuffle(order.begin(), order.end(), rng);
    order.resize(static_cast<std::size_t>(span / 2));
    for (auto _ : st) {
        st.PauseTiming();
        auto ctx = std::make_unique<TBatchContext>();
        ctx->Settings.SetConfirmation(TConfirm::MultipleDelete, false); // nobody answers Yes here
        auto w = std::make_unique<TMapWindow>(*ctx);
        dwbench::BuildTenWallGrid(w->Doc().EditedLevel(), n);
        w->Doc().SetLoaded(true);
        for (int sc : order) w->Doc().SCMultiSel().AddSector(sc);
        st.ResumeTiming();
        w->DeleteSectors();
        st.PauseTiming();
        if (w->Doc().Level().Sectors.Count() != n - span / 2) {
            st.SkipWithError("the sectors were not deleted");
            break;
        }
        w.reset(); // closing the window is not part of the command
        ctx.reset();
        st.ResumeTiming();
    }
    const int deleted = span / 2;
    st.counters["per_sector"] = benchmark::Counter(
        static_cast<double>(deleted), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

// The half of the whole level, and on the largest also the half of its first 10,000 alone.
BENCHMARK(BM_MapDeleteHalfSectors)
    ->Args({1000, 1000})
    ->Args({3000, 3000})
    ->Args({10000, 10000})
    ->Args({40000, 40000})
    ->Args({100000, 10000})
    ->Args({100000, 100000})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
