// A rubber band over every sector of a level, in the map window: once to select them all, once
// more to toggle them all off again.
#include "base/batch_context.h"
#include "mapper/map_window.h"
#include "support/synthetic_level.h"

#include <benchmark/benchmark.h>

#include <climits>
#include <memory>
#include <string>

using namespace dw;

namespace {

void BM_MapBandSelectAll(benchmark::State& st) {
    const int n = static_cast<int>(st.range(0));
    const bool off = st.range(1) != 0;
    const TRect all{INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2};
    for (auto _ : st) {
        st.PauseTiming();
        auto ctx = std::make_unique<TBatchContext>();
        auto w = std::make_unique<TMapWindow>(*ctx);
        dwbench::BuildTenWallGrid(w->Doc().EditedLevel(), n);
        w->Doc().SetLoaded(true);
        if (!w->View().Shadow()) w->View().ToggleShadow(); // every layer
        if (off) w->SelectInRectangle(all);
        st.ResumeTiming();
        w->SelectInRectangle(all);
        st.PauseTiming();
        if (w->Doc().SCMultiSel().Count() != (off ? 0 : n)) {
            st.SkipWithError(("the band took " + std::to_string(w->Doc().SCMultiSel().Count()) + " of " +
                              std::to_string(w->Doc().Level().Sectors.Count()))
                                 .c_str());
            break;
        }
        w.reset();
        ctx.reset();
        st.ResumeTiming();
    }
}

} // namespace

// Arguments: the level's sectors, and whether the band toggles a full selection off.
BENCHMARK(BM_MapBandSelectAll)
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
