// What the edit history costs: the time and memory of recording a step, and of undoing and redoing
// it, for a move of one sector and for deleting half the sectors of a large level.
#include "support/synthetic_level.h"

#include "model/deletion.h"
#include "model/edit_history.h"
#include "model/level_edit.h"
#include "model/transform.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <set>
#include <vector>

using namespace dw;

namespace {

// Ten walls a cell: 10,000 cells make 100,000 walls.
const dwbench::CellShape kCell{6, {3}, {2, 4}};
// Four walls a cell: 100,000 cells make 400,000 walls.
const dwbench::CellShape kSquare{6, {}, {}};

struct Host : TLevelEditHost {
    TLevel L;
    TEditHistory History;

    TLevel& EditedLevel() override { return L; }
    TSelectionState SelectionState() const override { return {}; }
    void RestoreSelectionState(const TSelectionState&) override {}
    void EditCommitted(const TLevelChange& c) override { History.Record(c); }
    void EditRolledBack(const TLevelChange&) override {}
};

std::size_t HeapInUse() { return mallinfo2().uordblks; }

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Moves sector sc with the corners of its neighbours, as a drag does.
void MoveSector(Host& h, int sc, double dx) {
    TLevelEdit edit(h, "Move sector");
    std::set<int> touched{sc};
    for (const TWall& w : h.L.Sectors[sc].Walls)
        if (w.Adjoin >= 0) touched.insert(w.Adjoin);
    for (int s : touched) edit.Sector(s);
    TranslateSector(h.L, sc, dx, 0);
}

// Deleting the sectors from first on in one pass, as DeleteSector would from the last one down.
void DeleteFrom(TLevel& l, int first) {
    std::vector<int> tail;
    for (int sc = first; sc < l.Sectors.Count(); ++sc) tail.push_back(sc);
    DeleteSectorsAtOnce(l, tail);
}

void DeleteHalf(Host& h) {
    TLevelEdit edit(h, "Delete sectors");
    edit.AllSectors();
    edit.AllObjects();
    DeleteFrom(h.L, h.L.Sectors.Count() / 2);
}

std::size_t Walls(const TLevel& l) {
    std::size_t n = 0;
    for (const TSector& s : l.Sectors) n += static_cast<std::size_t>(s.Walls.Count());
    return n;
}

enum Phase { Record = 0, Undo = 1, Redo = 2 };

// Times one phase of the step made by `step`, with a start from the same state each iteration:
// the step from the level before it, an undo from after it, a redo from before it.
template <class Step>
void TimePhase(benchmark::State& st, Host& h, Phase phase, Step step) {
    for (auto _ : st) {
        if (phase == Redo) h.History.Undo(h);
        const auto t = std::chrono::steady_clock::now();
        switch (phase) {
        case Record: step(); break;
        case Undo: h.History.Undo(h); break;
        case Redo: h.History.Redo(h); break;
        }
        st.SetIterationTime(Seconds(t));
        if (phase == Undo) h.History.Redo(h);
        if (phase == Record) {
            // Freeing the step is not part of the next one.
            h.History.Undo(h);
            h.History.Clear();
        }
    }
}

// range(0): the phase timed.
void BM_MoveOneSector(benchmark::State& st) {
    Host h;
    dwbench::BuildGrid(h.L, kCell, 100, 100);
    const std::size_t heap = HeapInUse();
    MoveSector(h, 5050, 1);
    st.counters["step_heap_bytes"] = static_cast<double>(HeapInUse() - heap);
    st.counters["step_bytes"] = static_cast<double>(h.History.HeldBytes());
    st.counters["walls"] = static_cast<double>(Walls(h.L));
    const auto phase = static_cast<Phase>(st.range(0));
    if (phase == Record) {
        h.History.Undo(h);
        h.History.Clear();
    }
    TimePhase(st, h, phase, [&] { MoveSector(h, 5050, 1); });
}

// range(1): 0 for 10,000 sectors of ten walls, 1 for 100,000 squares.
void BuildHalvedLevel(benchmark::State& st, Host& h) {
    if (st.range(1) == 0)
        dwbench::BuildGrid(h.L, kCell, 100, 100);
    else
        dwbench::BuildGrid(h.L, kSquare, 100, 1000);
    st.counters["walls"] = static_cast<double>(Walls(h.L));
}

// range(0): the phase timed; range(1): the level (BuildHalvedLevel).
void BM_DeleteHalfTheSectors(benchmark::State& st) {
    Host h;
    BuildHalvedLevel(st, h);
    const int kept = h.L.Sectors.Count() / 2;
    st.counters["sectors_deleted"] = h.L.Sectors.Count() - kept;
    DeleteHalf(h);
    st.counters["step_bytes"] = static_cast<double>(h.History.HeldBytes());
    const auto phase = static_cast<Phase>(st.range(0));
    if (phase == Record) {
        h.History.Undo(h);
        h.History.Clear();
    }
    TimePhase(st, h, phase, [&] { DeleteHalf(h); });
}

// The same deletion recorded as a removal (the scope's DeleteSectors) instead of copies of both lists.
void BM_RemoveHalfTheSectors(benchmark::State& st) {
    Host h;
    BuildHalvedLevel(st, h);
    std::vector<int> half;
    for (int sc = h.L.Sectors.Count() / 2; sc < h.L.Sectors.Count(); ++sc) half.push_back(sc);
    st.counters["sectors_deleted"] = static_cast<double>(half.size());
    auto remove = [&] {
        TLevelEdit edit(h, "Delete sectors");
        edit.DeleteSectors(half);
    };
    remove();
    st.counters["step_bytes"] = static_cast<double>(h.History.HeldBytes());
    const auto phase = static_cast<Phase>(st.range(0));
    if (phase == Record) {
        h.History.Undo(h);
        h.History.Clear();
    }
    TimePhase(st, h, phase, remove);
}

} // namespace

BENCHMARK(BM_MoveOneSector)->ArgName("phase")->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeleteHalfTheSectors)
    ->ArgNames({"phase", "squares"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveHalfTheSectors)
    ->ArgNames({"phase", "squares"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
