// What a click and an edit cost on large levels: the queries under the pointer, by full scans
// and through the level index (and building that index after an edit), a sector deletion with
// its renumbering, deleting half the sectors one by one and in one pass, and a paste of 1000 sectors with its adjoin
// search.
#include "support/synthetic_level.h"

#include "base/log.h"
#include "base/memory_clipboard.h"
#include "base/prompts.h"
#include "model/clipboard.h"
#include "model/deletion.h"
#include "model/geometry.h"
#include "model/level_index.h"
#include "model/sector_removal.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace dw;

namespace {

const dwbench::CellShape& kCell = dwbench::kTenWallCell;

void BuildLevel(TLevel& l, int sectors) { dwbench::BuildTenWallGrid(l, sectors); }

struct Points {
    std::vector<std::pair<double, double>> p;
    std::size_t i = 0;
    Points(int sectors) {
        std::mt19937 rng(5);
        const int rows = (sectors + 99) / 100;
        double w = 600, h = 6.0 * rows;
        std::uniform_real_distribution<double> dx(0, w), dz(0, h);
        for (int k = 0; k < 1024; ++k) p.emplace_back(dx(rng), dz(rng));
    }
    const std::pair<double, double>& Next() { return p[i++ & 1023]; }
};

void BM_GetSectorAt(benchmark::State& st) {
    TLevel l;
    BuildLevel(l, static_cast<int>(st.range(0)));
    Points pts(l.Sectors.Count());
    for (auto _ : st) {
        auto [x, z] = pts.Next();
        int sc = -1;
        benchmark::DoNotOptimize(GetSectorAt(l, ALL_LAYERS, sc, x, z));
        benchmark::DoNotOptimize(sc);
    }
    st.counters["walls"] = static_cast<double>(l.Sectors.Count()) * 10;
}

void BM_GetNearestWall(benchmark::State& st) {
    TLevel l;
    BuildLevel(l, static_cast<int>(st.range(0)));
    TSilentPrompts prompts;
    TMessageLog log(prompts);
    Points pts(l.Sectors.Count());
    for (auto _ : st) {
        auto [x, z] = pts.Next();
        int sc = -1, wl = -1;
        benchmark::DoNotOptimize(GetNearestWall(log, l, ALL_LAYERS, x, z, sc, wl));
        benchmark::DoNotOptimize(wl);
    }
}

void BM_GetNearestVertex(benchmark::State& st) {
    TLevel l;
    BuildLevel(l, static_cast<int>(st.range(0)));
    Points pts(l.Sectors.Count());
    for (auto _ : st) {
        auto [x, z] = pts.Next();
        int sc = -1, vx = -1;
        benchmark::DoNotOptimize(GetNearestVertex(l, ALL_LAYERS, x, z, sc, vx));
        benchmark::DoNotOptimize(vx);
    }
}

void BM_GetNearestObject(benchmark::State& st) {
    TLevel l;
    BuildLevel(l, static_cast<int>(st.range(0)));
    Points pts(l.Sectors.Count());
    for (auto _ : st) {
        auto [x, z] = pts.Next();
        int ob = -1;
        benchmark::DoNotOptimize(GetNearestObject(l, ALL_LAYERS, x, z, ob));
        benchmark::DoNotOptimize(ob);
    }
}

// The same queries at the same points through the index, built once beforehand.
struct Indexed {
    TSilentPrompts Prompts;
    TMessageLog Log{Prompts};
    TLevel L;
    TFlatLevel F;
    TLevelIndex Ix;
    explicit Indexed(int sectors) {
        BuildLevel(L, sectors);
        F.Build(L);
        Ix.Build(F);
    }
};

// One query per point; q(index data, x, z, a, b) with the in/out arguments a and b.
template <class Q>
void IndexQuery(benchmark::State& st, int a0, int b0, Q q) {
    Indexed d(static_cast<int>(st.range(0)));
    Points pts(d.L.Sectors.Count());
    for (auto _ : st) {
        auto [x, z] = pts.Next();
        int a = a0, b = b0;
        benchmark::DoNotOptimize(q(d, x, z, a, b));
        benchmark::DoNotOptimize(b);
    }
}

void BM_IndexSectorAt(benchmark::State& st) {
    IndexQuery(st, -1, 0, [](Indexed& d, double x, double z, int& sc, int&) {
        return d.Ix.SectorAt(d.L, d.F, ALL_LAYERS, sc, x, z);
    });
}

void BM_IndexNearestWall(benchmark::State& st) {
    IndexQuery(st, -1, -1, [](Indexed& d, double x, double z, int& sc, int& wl) {
        return d.Ix.NearestWall(d.Log, d.L, d.F, ALL_LAYERS, x, z, sc, wl);
    });
}

void BM_IndexNearestVertex(benchmark::State& st) {
    IndexQuery(st, -1, -1, [](Indexed& d, double x, double z, int& sc, int& vx) {
        return d.Ix.NearestVertex(d.L, d.F, ALL_LAYERS, x, z, sc, vx);
    });
}

// From the first vertex of the level, as an Alt click after a click does from the current one.
void BM_IndexNextNearestVertex(benchmark::State& st) {
    IndexQuery(st, 0, 0, [](Indexed& d, double x, double z, int& sc, int& vx) {
        return d.Ix.NextNearestVertex(d.L, d.F, ALL_LAYERS, sc, vx, x, z);
    });
}

// What the first click after an edit pays before its query: the flat level, then the index.
void BM_FlatLevelBuild(benchmark::State& st) {
    TLevel l;
    BuildLevel(l, static_cast<int>(st.range(0)));
    TFlatLevel f;
    for (auto _ : st) {
        f.Build(l);
        benchmark::DoNotOptimize(f.Walls.data());
    }
}

// Build checks the flat level; each kind of query builds its lists at its first call. A click
// after an edit pays Build and the first query of its mode.
void BM_IndexBuild(benchmark::State& st) {
    Indexed d(static_cast<int>(st.range(0)));
    for (auto _ : st) {
        d.Ix.Build(d.F);
        benchmark::DoNotOptimize(d.Ix.Usable());
    }
}

// Build, then the first query of one kind at one point, which makes that kind's lists.
template <class Q>
void BuildAndQuery(benchmark::State& st, Q q) {
    Indexed d(static_cast<int>(st.range(0)));
    for (auto _ : st) {
        d.Ix.Build(d.F);
        int a = -1, b = -1;
        benchmark::DoNotOptimize(q(d, a, b));
    }
}

void BM_IndexBuildSectorAt(benchmark::State& st) {
    BuildAndQuery(st, [](Indexed& d, int& sc, int&) { return d.Ix.SectorAt(d.L, d.F, ALL_LAYERS, sc, 300, 30); });
}

void BM_IndexBuildNearestWall(benchmark::State& st) {
    BuildAndQuery(st, [](Indexed& d, int& sc, int& wl) {
        return d.Ix.NearestWall(d.Log, d.L, d.F, ALL_LAYERS, 300, 30, sc, wl);
    });
}

void BM_IndexBuildNearestVertex(benchmark::State& st) {
    BuildAndQuery(
        st, [](Indexed& d, int& sc, int& vx) { return d.Ix.NearestVertex(d.L, d.F, ALL_LAYERS, 300, 30, sc, vx); });
}

// Deletes a sector from the middle; a fresh cell is appended outside the timing so the level
// keeps its size.
void BM_DeleteSector(benchmark::State& st) {
    TLevel l;
    int n = static_cast<int>(st.range(0));
    BuildLevel(l, n);
    int k = 0;
    for (auto _ : st) {
        DeleteSector(l, n / 2);
        st.PauseTiming();
        const int col = k % 100, row = k / 100;
        dwbench::AddCell(l, kCell, 6.0 * col, -6.0 * (1 + row));
        ++k;
        st.ResumeTiming();
    }
}

// Deletes a random half of the level's sectors (the same half each round), from a fresh level
// built outside the timing. The counter is the time per deleted sector, which stays flat when the
// deletion is linear in the level.
std::vector<int> RandomHalf(int n) {
    std::vector<int> all(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) all[static_cast<std::size_t>(i)] = i;
    std::mt19937 rng(25);
    std::shuffle(all.begin(), all.end(), rng);
    all.resize(static_cast<std::size_t>(n / 2));
    std::sort(all.begin(), all.end());
    return all;
}

// del(level, half, removal): a removal may keep the deleted sectors, freed outside the timing
// as the edit history frees them long after.
template <class Delete>
void DeleteHalf(benchmark::State& st, Delete del) {
    const int n = static_cast<int>(st.range(0));
    const std::vector<int> half = RandomHalf(n);
    for (auto _ : st) {
        st.PauseTiming();
        TLevel l;
        BuildLevel(l, n);
        TSectorRemoval removal;
        st.ResumeTiming();
        del(l, half, removal);
        benchmark::DoNotOptimize(l.Sectors.Count());
        st.PauseTiming();
        removal = {};
        l.Clear(); // freeing the level is not part of the deletion
        st.ResumeTiming();
    }
    st.counters["per_sector"] = benchmark::Counter(
        static_cast<double>(half.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_DeleteHalfOneByOne(benchmark::State& st) {
    DeleteHalf(st, [](TLevel& l, const std::vector<int>& half, TSectorRemoval&) {
        for (auto it = half.rbegin(); it != half.rend(); ++it) DeleteSector(l, *it);
    });
}

void BM_DeleteHalfAtOnce(benchmark::State& st) {
    DeleteHalf(st, [](TLevel& l, const std::vector<int>& half, TSectorRemoval&) { DeleteSectorsAtOnce(l, half); });
}

// The same pass as a removal the edit scope records: the deleted sectors move into the record.
void BM_RemoveHalf(benchmark::State& st) {
    DeleteHalf(st, [](TLevel& l, const std::vector<int>& half, TSectorRemoval& r) { r.Delete(l, half); });
}

// A random half of n objects, deleted from a fresh list one by one from the last or at once.
template <class Delete>
void DeleteHalfObjects(benchmark::State& st, Delete del) {
    const int n = static_cast<int>(st.range(0));
    const std::vector<int> half = RandomHalf(n);
    for (auto _ : st) {
        st.PauseTiming();
        TLevel l;
        for (int i = 0; i < n; ++i) l.Objects.Add(l.NewObject());
        st.ResumeTiming();
        del(l, half);
        benchmark::DoNotOptimize(l.Objects.Count());
        st.PauseTiming();
        l.Clear(); // freeing the rest is not part of the deletion
        st.ResumeTiming();
    }
    st.counters["per_object"] = benchmark::Counter(
        static_cast<double>(half.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_DeleteHalfObjectsOneByOne(benchmark::State& st) {
    DeleteHalfObjects(st, [](TLevel& l, const std::vector<int>& half) {
        for (auto it = half.rbegin(); it != half.rend(); ++it) DeleteObject(l, *it);
    });
}

void BM_DeleteHalfObjectsAtOnce(benchmark::State& st) {
    DeleteHalfObjects(st, [](TLevel& l, const std::vector<int>& half) { DeleteObjectsAtOnce(l, half); });
}

// Pastes 1000 adjoined cells (ten rows of a hundred) into the level; removed again untimed.
void BM_PasteSectors1000(benchmark::State& st) {
    TLevel l;
    int n = static_cast<int>(st.range(0));
    BuildLevel(l, n);
    TSilentPrompts prompts;
    TMessageLog log(prompts);
    TMemoryClipboard clip;
    TMultiSelection sel;
    for (int i = 1; i < 1000; ++i) sel.AddSector(i);
    CopySectorsToClipboard(clip, l, 0, sel);
    for (auto _ : st) {
        int first = PasteSectors(log, clip, l, 0, -100);
        benchmark::DoNotOptimize(first);
        st.PauseTiming();
        while (l.Sectors.Count() > first) l.Sectors.Delete(l.Sectors.Count() - 1);
        st.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_GetSectorAt)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetNearestWall)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetNearestVertex)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetNearestObject)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IndexSectorAt)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IndexNearestWall)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IndexNearestVertex)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IndexNextNearestVertex)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlatLevelBuild)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IndexBuild)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IndexBuildSectorAt)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IndexBuildNearestWall)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IndexBuildNearestVertex)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeleteSector)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);
// One by one is quadratic: 40,000 sectors take over a minute a round.
BENCHMARK(BM_DeleteHalfOneByOne)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteHalfAtOnce)->Arg(1000)->Arg(10000)->Arg(40000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteHalfObjectsOneByOne)->Arg(2000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteHalfObjectsAtOnce)->Arg(2000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveHalf)->Arg(1000)->Arg(10000)->Arg(40000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteSectors1000)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
