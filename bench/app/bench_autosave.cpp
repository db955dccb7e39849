// What an autosave of a level of 10k sectors and 100k walls costs the GUI thread: starting it
// (the deep copy and the worker's start), to hold against a 16 ms frame; and, for scale, the
// whole write the worker then does (SaveLVT into a temporary state directory).
#include "support/synthetic_level.h"

#include "app/autosave.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

using namespace dw;

namespace {

// Cells of ten walls each, in rows of 100.
const dwbench::CellShape kCell{6, {3}, {2, 4}};

const TLevel& Level() {
    static TLevel l = [] {
        TLevel x;
        dwbench::BuildGrid(x, kCell, 100, 100);
        x.SetDefaultShades();
        return x;
    }();
    return l;
}

struct StateDir {
    std::filesystem::path Path =
        std::filesystem::temp_directory_path() / ("dwbench-autosave-" + std::to_string(std::random_device{}()));
    ~StateDir() {
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
};

// The worker writes nothing, so only the calling thread's share is timed.
void BM_AutosaveStart(benchmark::State& st) {
    const TLevel& l = Level();
    StateDir dir;
    TAutosave a(
        dir.Path.string(), "1", [](const std::string&) { return false; }, [](const TLevel&, const std::string&) {});
    for (auto _ : st) {
        if (!a.Start(l, "/levels/BIG.LVT")) st.SkipWithError("a write was still running");
        st.PauseTiming();
        a.Wait();
        a.Poll();
        st.ResumeTiming();
    }
    st.counters["walls"] = static_cast<double>(l.Sectors.Count()) * kCell.Walls();
}
BENCHMARK(BM_AutosaveStart)->Unit(benchmark::kMillisecond);

void BM_AutosaveWholeWrite(benchmark::State& st) {
    const TLevel& l = Level();
    StateDir dir;
    TAutosave a(dir.Path.string(), "1", [](const std::string&) { return false; });
    for (auto _ : st) {
        a.Start(l, "/levels/BIG.LVT");
        a.Wait();
        if (auto r = a.Poll(); !r || !r->Error.empty()) st.SkipWithError("the write failed");
    }
}
BENCHMARK(BM_AutosaveWholeWrite)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
