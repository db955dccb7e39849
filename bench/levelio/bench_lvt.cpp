// Loading (into a fresh level; freeing it is not timed) and saving (to temporary files that
// are flushed to the disk and renamed over the old ones) synthetic levels of 1k, 10k and 100k walls, beside reading the
// same bytes from the file (the physical limit); the save also on 1 to 8 threads. Set TMPDIR to a memory file
// system to time the save without the disk. Loading also reports the loaded model's heap size against the LVT
// file's size.
#include "base/batch_context.h"
#include "base/files.h"
#include "base/paths.h"
#include "levelio/lvt.h"
#include "model/level.h"
#include "support/synthetic_level.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace dw;

namespace {

constexpr int kWallsPerSector = 8;

// Sectors of eight walls in a grid, adjoined to their neighbours, with a pool of textures
// and an object for every twentieth wall.
void MakeLevel(TLevel& L, int walls) {
    L.Clear();
    L.SetDefaultShades();
    L.LevelName = "BENCH";
    std::mt19937 rnd(42);
    std::uniform_real_distribution<double> off(-64, 64);
    std::vector<std::string> textures;
    for (int i = 0; i < 60; ++i) textures.push_back(std::string("TEX").append(std::to_string(i)).append(".PCX"));
    const int sectors = walls / kWallsPerSector;
    for (int i = 0; i < sectors; ++i) {
        // Four corners along the bottom, then four back along the top.
        const int col = i % 100, row = i / 100;
        const double x0 = col * 64.0, z0 = row * 64.0;
        dwbench::Corners corners;
        for (int k = 0; k < kWallsPerSector; ++k)
            corners.push_back({x0 + 32 * (k < 4 ? k : 7 - k) / 3.0, z0 + (k < 4 ? 0 : 48.125)});
        TSector& s = dwbench::AddSector(L, corners);
        s.Name = std::string("S").append(std::to_string(i));
        s.Ambient = static_cast<std::uint8_t>(rnd() % 32);
        s.FloorY = -off(rnd);
        s.CeilingY = s.FloorY + 16;
        s.FloorTx = {textures[rnd() % textures.size()], off(rnd), off(rnd)};
        s.CeilingTx = {textures[rnd() % textures.size()], 0, 0};
        s.Layer = static_cast<int>(rnd() % 5) - 2;
        if (i % 10 == 0) {
            s.Flags = SF_FLOORSLOPED;
            s.FloorSlope = {i, 0, 512.25};
        }
        for (int k = 0; k < kWallsPerSector; ++k) {
            TWall& w = s.Walls[k];
            w.Mid = {textures[rnd() % textures.size()], off(rnd), off(rnd)};
            w.Top.Name = textures[rnd() % textures.size()];
            if (k == 0 && i > 0) {
                w.Adjoin = i - 1;
                w.Mirror = 4;
            }
            w.Flags = static_cast<std::uint32_t>(rnd() % 4096);
            w.Light = static_cast<std::uint8_t>(rnd() % 32);
        }
    }
    for (int i = 0; i < walls / 20; ++i) {
        TOB& o = L.Objects.Add(L.NewObject());
        o.Name = std::string("OBJ").append(std::to_string(i % 40));
        o.Sector = sectors ? i % sectors : -1;
        o.X = off(rnd);
        o.Z = off(rnd);
        o.Yaw = 90;
    }
}

std::string BenchDir() {
    static std::string dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("dwbench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return WithTrailingSlash(d.string());
    }();
    return dir;
}

struct Sample {
    std::string Lvt, Obt;
    std::int64_t Bytes = 0, LvtBytes = 0;
};

// One saved level per size, made once.
const Sample& SampleOf(int walls) {
    static std::map<int, Sample> made;
    auto it = made.find(walls);
    if (it != made.end()) return it->second;
    Sample s;
    s.Lvt = BenchDir() + "w" + std::to_string(walls) + ".lvt";
    s.Obt = ChangeFileExt(s.Lvt, ".obt");
    TLevel L;
    MakeLevel(L, walls);
    TBatchContext ctx;
    SaveLVT(ctx.Progress, L, s.Lvt);
    s.LvtBytes = static_cast<std::int64_t>(std::filesystem::file_size(s.Lvt));
    s.Bytes = s.LvtBytes + static_cast<std::int64_t>(std::filesystem::file_size(s.Obt));
    return made.emplace(walls, s).first->second;
}

std::size_t HeapInUse() {
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

void LoadLoop(benchmark::State& st, int walls, const TLevelReading& how = {}) {
    const Sample& s = SampleOf(walls);
    TBatchContext ctx;
    for (auto _ : st) {
        auto L = std::make_unique<TLevel>();
        LoadLVT(ctx, *L, s.Lvt, how);
        benchmark::DoNotOptimize(L->Sectors.Count());
        // Freeing the model is not part of reading it.
        st.PauseTiming();
        L.reset();
        st.ResumeTiming();
    }
    st.SetBytesProcessed(st.iterations() * s.Bytes);
    // The model's heap size, measured on one more load.
    std::size_t before = HeapInUse();
    auto L = std::make_unique<TLevel>();
    LoadLVT(ctx, *L, s.Lvt, how);
    std::size_t model = HeapInUse() - before;
    st.counters["lvt_MB"] = static_cast<double>(s.LvtBytes) / 1e6;
    st.counters["model_MB"] = static_cast<double>(model) / 1e6;
    st.counters["model_per_lvt"] = static_cast<double>(model) / static_cast<double>(s.LvtBytes);
}

void BM_LoadLVT(benchmark::State& st) { LoadLoop(st, static_cast<int>(st.range(0))); }

// The same load by sector count (eight walls a sector), the sizes the load's goals name.
void BM_LoadLVTSectors(benchmark::State& st) { LoadLoop(st, static_cast<int>(st.range(0)) * kWallsPerSector); }
// On one thread: what the load costs where the machine has no processor to spare.
void BM_LoadLVTSectorsOneThread(benchmark::State& st) {
    LoadLoop(st, static_cast<int>(st.range(0)) * kWallsPerSector, TLevelReading{1});
}

void BM_SaveLVT(benchmark::State& st) {
    const Sample& s = SampleOf(static_cast<int>(st.range(0)));
    TBatchContext ctx;
    TLevel L;
    LoadLVT(ctx, L, s.Lvt);
    const std::string out = BenchDir() + "save" + std::to_string(st.range(0)) + ".lvt";
    for (auto _ : st) SaveLVT(ctx.Progress, L, out);
    st.SetBytesProcessed(st.iterations() * s.Bytes);
}

void SaveSectorsLoop(benchmark::State& st, const TLvtSaveOptions& options) {
    TLevel L;
    MakeLevel(L, static_cast<int>(st.range(0)) * kWallsPerSector);
    TBatchContext ctx;
    const std::string out = BenchDir() + "sectors" + std::to_string(st.range(0)) + ".lvt";
    SaveLVT(ctx.Progress, L, out, nullptr, options);
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(out) +
                                                 std::filesystem::file_size(ChangeFileExt(out, ".obt")));
    for (auto _ : st) SaveLVT(ctx.Progress, L, out, nullptr, options);
    st.SetBytesProcessed(st.iterations() * bytes);
}

// The same save by sector count (eight walls a sector), the sizes the save's goals name.
void BM_SaveLVTSectors(benchmark::State& st) { SaveSectorsLoop(st, {}); }

// The same on a given number of threads (the second argument; 0 as the save chooses).
void BM_SaveLVTSectorsOnThreads(benchmark::State& st) { SaveSectorsLoop(st, {static_cast<unsigned>(st.range(1))}); }

// Reading the same two files in the reader's block size: what no reader can beat.
void BM_ReadFileBytes(benchmark::State& st) {
    const Sample& s = SampleOf(static_cast<int>(st.range(0)));
    std::vector<char> buf(8096);
    const TFileOpener files;
    for (auto _ : st) {
        for (const std::string* p : {&s.Lvt, &s.Obt}) {
            auto f = files.OpenFileRead(*p);
            std::int32_t n;
            while ((n = f->Fread(buf.data(), static_cast<std::int32_t>(buf.size()))) > 0)
                benchmark::DoNotOptimize(buf[0]);
        }
    }
    st.SetBytesProcessed(st.iterations() * s.Bytes);
}

} // namespace

BENCHMARK(BM_ReadFileBytes)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLVT)->Arg(1000)->Arg(10000)->Arg(40000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLVTSectors)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLVTSectorsOneThread)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLVT)->Arg(1000)->Arg(10000)->Arg(40000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLVTSectors)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLVTSectorsOnThreads)
    ->ArgsProduct({{1000, 10000}, {1, 2, 4, 8}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(BenchDir(), ec);
    return 0;
}
