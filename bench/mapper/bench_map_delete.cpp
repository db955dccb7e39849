// The map window's Delete on half the sectors of a level, selected at random: the whole
// command, with its confirmation, the edit scope's record for undo and the renumbering; then
// its undo and redo.
#include "base/batch_context.h"
#include "levelio/lvt.h"
#include "mapper/map_window.h"
#include "support/synthetic_level.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

using namespace dw;

namespace {

std::vector<int> RandomHalfOf(int span) {
    std::vector<int> order(static_cast<std::size_t>(span));
    for (int i = 0; i < span; ++i) order[static_cast<std::size_t>(i)] = i;
    std::mt19937 rng(25);
    std::shuffle(order.begin(), order.end(), rng);
    order.resize(static_cast<std::size_t>(span / 2));
    return order;
}

// The level of n sectors saved once, for the runs on a level as the editor reads it: its items in
// the lists' own blocks, not one allocation each.
const std::string& SavedLevel(int n) {
    static std::map<int, std::string> saved;
    auto it = saved.find(n);
    if (it != saved.end()) return it->second;
    static const std::string dir = [] {
        const auto d = std::filesystem::temp_directory_path() / ("dw-bench-delete-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d.string() + "/";
    }();
    TLevel level;
    dwbench::BuildTenWallGrid(level, n);
    TBatchContext ctx;
    const std::string path = dir + "grid" + std::to_string(n) + ".lvt";
    SaveLVT(ctx.Progress, level, path);
    return saved.emplace(n, path).first->second;
}

// A window on a fresh level of n sectors with the listed ones selected; read from a file when
// loaded, else built item by item.
struct Fixture {
    std::unique_ptr<TBatchContext> Ctx = std::make_unique<TBatchContext>();
    std::unique_ptr<TMapWindow> W;
    Fixture(int n, const std::vector<int>& selected, bool loaded = false) {
        Ctx->Settings.SetConfirmation(TConfirm::MultipleDelete, false); // nobody answers Yes here
        W = std::make_unique<TMapWindow>(*Ctx);
        if (loaded)
            LoadLVT(*Ctx, W->Doc().EditedLevel(), SavedLevel(n));
        else
            dwbench::BuildTenWallGrid(W->Doc().EditedLevel(), n);
        W->Doc().SetLoaded(true);
        for (int sc : selected) W->Doc().SCMultiSel().AddSector(sc);
    }
    ~Fixture() {
        W.reset();
        Ctx.reset();
    }
};

// What a user's level is when Delete is pressed: not in the processor's caches, which the
// painting and the rest of the machine have filled since. Writes more than any cache holds.
void EvictCaches() {
    static std::vector<char> junk(std::size_t{64} << 20); // twice the last-level cache here
    for (std::size_t i = 0; i < junk.size(); i += 64) junk[i] = static_cast<char>(junk[i] + 1);
    benchmark::DoNotOptimize(junk.data());
}

// Arguments: the level's sectors, and how many of the first of them the half is drawn from;
// cold: the caches emptied before each run.
void MapDeleteHalf(benchmark::State& st, bool cold, bool loaded = false) {
    const int n = static_cast<int>(st.range(0)), span = static_cast<int>(st.range(1));
    const std::vector<int> order = RandomHalfOf(span);
    for (auto _ : st) {
        st.PauseTiming();
        auto f = std::make_unique<Fixture>(n, order, loaded);
        if (cold) EvictCaches();
        st.ResumeTiming();
        f->W->DeleteSectors();
        st.PauseTiming();
        if (f->W->Doc().Level().Sectors.Count() != n - span / 2) {
            st.SkipWithError("the sectors were not deleted");
            break;
        }
        f.reset(); // closing the window is not part of the command
        st.ResumeTiming();
    }
    const int deleted = span / 2;
    st.counters["per_sector"] = benchmark::Counter(
        static_cast<double>(deleted), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_MapDeleteHalfSectors(benchmark::State& st) { MapDeleteHalf(st, false); }
void BM_MapDeleteHalfSectorsCold(benchmark::State& st) { MapDeleteHalf(st, true); }
void BM_MapDeleteHalfSectorsLoaded(benchmark::State& st) { MapDeleteHalf(st, false, true); }

// Undo (phase 0) and redo (phase 1) of deleting a random half of n sectors.
void BM_MapUndoRedoDeleteHalf(benchmark::State& st) {
    const int n = static_cast<int>(st.range(0));
    const bool undo = st.range(1) == 0;
    Fixture f(n, RandomHalfOf(n));
    f.W->DeleteSectors();
    for (auto _ : st) {
        st.PauseTiming();
        if (!undo) f.W->Undo();
        st.ResumeTiming();
        if (undo)
            f.W->Undo();
        else
            f.W->Redo();
        st.PauseTiming();
        if (f.W->Doc().Level().Sectors.Count() != (undo ? n : n - n / 2)) {
            st.SkipWithError("the step was not undone or redone");
            break;
        }
        if (undo) f.W->Redo();
        st.ResumeTiming();
    }
    st.counters["per_sector"] = benchmark::Counter(
        static_cast<double>(n / 2), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Delete in wall mode on one wall of every other sector: each collapses into its end, and the
// references into its sector follow.
void BM_MapDeleteWalls(benchmark::State& st) {
    const int n = static_cast<int>(st.range(0));
    for (auto _ : st) {
        st.PauseTiming();
        auto f = std::make_unique<Fixture>(n, std::vector<int>{});
        f->Ctx->Settings.SetConfirmation(TConfirm::MultipleDelete, false);
        f->W->SetWallMode();
        for (int sc = 0; sc < n; sc += 2) f->W->Doc().WLMultiSel().AddWall(sc, 5);
        st.ResumeTiming();
        f->W->DeleteWalls();
        st.PauseTiming();
        if (f->W->Doc().Level().Sectors[0].Walls.Count() != 9) {
            st.SkipWithError("the walls were not deleted");
            break;
        }
        f.reset();
        st.ResumeTiming();
    }
    st.counters["per_wall"] = benchmark::Counter(
        static_cast<double>(n / 2), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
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
// A fixed count of runs: emptying the caches costs more than the smaller deletions themselves.
BENCHMARK(BM_MapDeleteHalfSectorsCold)
    ->Args({1000, 1000})
    ->Args({10000, 10000})
    ->Args({40000, 40000})
    ->Args({100000, 100000})
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);
// On the level as read from its file.
BENCHMARK(BM_MapDeleteHalfSectorsLoaded)
    ->Args({1000, 1000})
    ->Args({10000, 10000})
    ->Args({40000, 40000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapDeleteWalls)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapUndoRedoDeleteHalf)
    ->ArgNames({"sectors", "redo"})
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
