// A full consistency check of large synthetic levels: a grid of cells bounded by ten walls each,
// every inner wall adjoined to its neighbour, one object per cell and the multiplayer starts.
#include "editors/consistency.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace dw;

namespace {

constexpr double kSide = 30;  // thirds and halves stay exact

// Up the left side in three walls (0-2), along the top in two (3-4), down the right in three
// (5-7), back along the bottom in two (8-9): clockwise with Z up.
void AddCell(TLevel& l, double x0, double z0) {
    auto s = l.NewSector();
    s->Name = "CELL";
    const double t = kSide / 3, h = kSide / 2;
    const double pts[10][2] = {{x0, z0},           {x0, z0 + t},         {x0, z0 + 2 * t},   {x0, z0 + kSide},
                               {x0 + h, z0 + kSide}, {x0 + kSide, z0 + kSide}, {x0 + kSide, z0 + 2 * t},
                               {x0 + kSide, z0 + t}, {x0 + kSide, z0},      {x0 + h, z0}};
    for (const auto& p : pts) {
        auto v = l.NewVertex();
        v->X = p[0];
        v->Z = p[1];
        s->Vertices.Add(std::move(v));
    }
    for (int i = 0; i < 10; ++i) {
        auto w = l.NewWall();
        w->V1 = i;
        w->V2 = (i + 1) % 10;
        s->Walls.Add(std::move(w));
    }
    l.Sectors.Add(std::move(s));
}

void Join(TLevel& l, int a, int wa, int b, int wb) {
    TWall& x = l.Sectors[a].Walls[wa];
    TWall& y = l.Sectors[b].Walls[wb];
    x.Adjoin = b;
    x.Mirror = wb;
    y.Adjoin = a;
    y.Mirror = wa;
    x.Flags = y.Flags = 0x1;  // adjoined walls may carry adjoin flags
}

void BuildGrid(TLevel& l, int cols, int rows) {
    l.Clear();
    l.SetDefaultShades();
    l.Sectors.Reserve(cols * rows);
    auto index = [cols](int c, int r) { return r * cols + c; };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) AddCell(l, c * kSide, r * kSide);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (c + 1 < cols)  // right side against the neighbour's left side
                for (int k = 0; k < 3; ++k) Join(l, index(c, r), 5 + k, index(c + 1, r), 2 - k);
            if (r + 1 < rows)  // top against the bottom of the cell above
                for (int k = 0; k < 2; ++k) Join(l, index(c, r), 3 + k, index(c, r + 1), 9 - k);
        }
    }
    for (int i = 0; i < cols * rows; ++i) {
        auto o = l.NewObject();
        o->Name = i == 0 ? "PLAYER" : i <= 7 ? "STARTPOS" : i <= 15 ? "FLAGSTAR" : i <= 23 ? "BALLSTAR" : "CRATE";
        o->Flags2 = i <= 7 ? 0xF0000000 : i <= 15 ? 0xF0800000 : i <= 23 ? 0xF2000000 : 0xF0000000;
        o->Sector = i;
        o->X = (i % cols) * kSide + kSide / 2;
        o->Z = (i / cols) * kSide + kSide / 2;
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
    TConsistency check(l);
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
BENCHMARK(BM_CheckCleanLevel)->Arg(10)->Arg(32)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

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
    TConsistency check(l);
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

} // namespace

BENCHMARK_MAIN();
