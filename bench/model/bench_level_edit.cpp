// What an edit scope costs on a level of 10k sectors and 100k walls: a scope that moves one sector,
// and one that takes the whole sector list (as a structural change does), with the memory its
// committed record keeps.
#include "support/synthetic_level.h"

#include "model/level_edit.h"

#include <benchmark/benchmark.h>

using namespace dw;

namespace {

// Cells of ten walls each, in rows of 100.
const dwbench::CellShape kCell{6, {3}, {2, 4}};

struct Host : TLevelEditHost {
    TLevel L;
    std::size_t Held = 0;
    long Commits = 0;

    TLevel& EditedLevel() override { return L; }
    TSelectionState SelectionState() const override { return {}; }
    void RestoreSelectionState(const TSelectionState&) override {}
    void EditCommitted(const TLevelChange& c) override {
        Held = c.HeldBytes();
        ++Commits;
    }
    void EditRolledBack(const TLevelChange&) override {}
};

void Move(TSector& s, double dx) {
    for (TVertex& v : s.Vertices) v.X += dx;
}

void Report(benchmark::State& st, const Host& h) {
    st.counters["walls"] = static_cast<double>(h.L.Sectors.Count()) * kCell.Walls();
    st.counters["record_bytes"] = static_cast<double>(h.Held);
    if (h.Commits != static_cast<long>(st.iterations())) st.SkipWithError("a scope did not commit");
}

void BM_EditOneSector(benchmark::State& st) {
    Host h;
    dwbench::BuildGrid(h.L, kCell, 100, 100);
    double dx = 1;
    for (auto _ : st) {
        TLevelEdit edit(h, "Move sector");
        edit.Sector(5050);
        Move(h.L.Sectors[5050], dx);
        dx = -dx;
    }
    Report(st, h);
}

void BM_EditAllSectors(benchmark::State& st) {
    Host h;
    dwbench::BuildGrid(h.L, kCell, 100, 100);
    {
        // What the open scope holds before it compares: a copy of every sector.
        TLevelChange open("", h.L, {});
        open.RecordAllSectors(h.L);
        st.counters["open_bytes"] = static_cast<double>(open.HeldBytes());
    }
    double dx = 1;
    for (auto _ : st) {
        TLevelEdit edit(h, "Move sector");
        edit.AllSectors();
        Move(h.L.Sectors[5050], dx);
        dx = -dx;
    }
    Report(st, h);
}

} // namespace

BENCHMARK(BM_EditOneSector)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditAllSectors)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
