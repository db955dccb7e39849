// What users wait for in the containers: reading a large LAB directory, extracting many
// megabytes of entries compared with the file system copying the same bytes, and handing many
// small entries to another program compared with extracting them.
#include "base/batch_context.h"
#include "base/format.h"
#include "base/memory_clipboard.h"
#include "containers/cache.h"
#include "containers/container_manager.h"
#include "containers/extract.h"
#include "containers/give_files.h"
#include "containers/rebuild.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;
using namespace dw;

namespace {

// Times reading, looking up, listing, extracting and copying entries of LAB containers that are
// built on demand in one temporary directory. The LAB builders write source files, pack them and
// return the path; a LAB that already exists is reused, so only the first benchmark that needs it
// builds it, and outside its timed loop. The benchmarks then open it and prepare their entry lists
// before the loop starts. The directory lives in a function-local static, so it is created at
// first use and removed with everything in it at normal exit.
class Scratch {
public:
    Scratch() {
        // The random suffix keeps runs apart, so the exists checks below should not meet a LAB
        // from another run.
        std::random_device rd;
        FDir = fs::temp_directory_path() / ("dwbench-" + FmtInt(rd()));
        fs::create_directories(FDir);
    }
    ~Scratch() {
        // The error_code overload reports a failed removal without throwing, which in a destructor
        // would end the program.
        std::error_code ec;
        fs::remove_all(FDir, ec);
    }
    std::string Path(const std::string& name) const { return (FDir / name).string(); }

private:
    fs::path FDir;
};

Scratch& Dir() {
    static Scratch s;
    return s;
}

void WriteFile(const std::string& path, std::size_t size, char fill) {
    std::ofstream(path, std::ios::binary) << std::string(size, fill);
}

// A LAB of n entries of the given size, made once per shape.
std::string MakeLab(const std::string& name, int n, std::size_t size, std::vector<std::string>* sources = nullptr) {
    std::string lab = Dir().Path(name);
    // The name alone decides reuse: n and size are ignored once the file exists, and sources stays
    // untouched. Callers that share a name must therefore pass the same shape, as those of big.lab
    // do with 10000 entries of 16 bytes.
    if (fs::exists(lab)) return lab;
    std::string src = Dir().Path(name + ".src");
    fs::create_directories(src);
    std::vector<std::string> files;
    for (int i = 0; i < n; ++i) {
        std::string p = src + "/tex" + FmtInt(i) + ".pcx";
        WriteFile(p, size, static_cast<char>('a' + i % 26));
        files.push_back(p);
    }
    TBatchContext ctx;
    CreateContainerFromFiles(ctx, lab, files);
    if (sources) *sources = files;
    return lab;
}

void BM_ReadLabDirectory10k(benchmark::State& state) {
    std::string lab = MakeLab("big.lab", 10000, 16);
    for (auto _ : state) {
        auto c = OpenContainer(lab);
        benchmark::DoNotOptimize(c->ListFiles().Count());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ReadLabDirectory10k)->Unit(benchmark::kMillisecond);

void BM_LookupInLab10k(benchmark::State& state) {
    std::string lab = MakeLab("big.lab", 10000, 16);
    auto c = OpenContainer(lab);
    int i = 0;
    for (auto _ : state) {
        // Building the name string is timed along with the lookup.
        benchmark::DoNotOptimize(c->GetFileInfo("TEX" + FmtInt(i) + ".PCX"));
        // 7919 shares no factor with 10000, so the index visits every entry once before repeating,
        // in scattered order: 0, 7919, 5838, 3757.
        i = (i + 7919) % 10000;
    }
}
BENCHMARK(BM_LookupInLab10k);

// The container manager listing a LAB of 10,000 entries, then sorting it by type, as a user
// opening oltex.lab and clicking "By Type" waits for it (the list control costs nothing here).
struct TNoList : TDirListControl {
    int ClientWidth() const override { return 400; }
    int FontSize() const override { return 9; }
    void Clear() override {}
    void AddEntry(const std::string&, const std::string&, const TFileInfo*) override {}
};
// Reports no selection and hands the manager the list whose Clear and AddEntry do nothing, so no
// drawing cost enters the timing.
struct TNoForm : TConManForm {
    TNoList List;
    TDirListControl& DirList() override { return List; }
    std::vector<int> SelectedRows() const override { return {}; }
    void SelectRows(const std::vector<int>&) override {}
};

void BM_ManagerShowAndSortLab10k(benchmark::State& state) {
    std::string lab = MakeLab("big.lab", 10000, 16);
    TBatchContext ctx;
    TTransferFolder folder(Dir().Path("transfer"));
    TNoForm form;
    TConMan man(ctx, folder, form);
    for (auto _ : state) {
        man.ShowContainer(lab);
        man.SortBy(TConSort::Type);
        benchmark::DoNotOptimize(man.Rows().size());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ManagerShowAndSortLab10k)->Unit(benchmark::kMillisecond);

// Paths of the loose files behind data.lab, filled by whichever of the two 100 MB benchmarks
// builds it first; later MakeLab calls return early and leave them as they are.
std::vector<std::string>& ExtractSources() {
    static std::vector<std::string> files;
    return files;
}

// 100 entries of 1 MB.
constexpr int kEntries = 100;
// 1 << 20 is 1,048,576 bytes, so one pass over the 100 entries moves 104,857,600.
constexpr std::size_t kEntrySize = 1 << 20;

void BM_Extract100MB(benchmark::State& state) {
    std::string lab = MakeLab("data.lab", kEntries, kEntrySize, &ExtractSources());
    auto c = OpenContainer(lab);
    std::vector<TKeptEntry> all;
    // The Info pointers are borrowed from the container's entries, so c has to stay alive while
    // the list is in use.
    for (const TFileEntry& e : c->ListFiles()) all.push_back({e.Name, e.Info.get()});
    std::string out = Dir().Path("out_extract");
    fs::create_directories(out);
    TProgress progress;
    // Each pass writes to the same folder, so all but the first meet files already there, as in
    // the file system copy below.
    for (auto _ : state) ExtractEntries(progress, *c, all, out);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kEntries * kEntrySize));
}
BENCHMARK(BM_Extract100MB)->Unit(benchmark::kMillisecond);

void BM_FileSystemCopy100MB(benchmark::State& state) {
    // Called for its side effect: it fills ExtractSources even when this benchmark is run alone.
    MakeLab("data.lab", kEntries, kEntrySize, &ExtractSources());
    std::string out = Dir().Path("out_copy");
    fs::create_directories(out);
    for (auto _ : state)
        for (const std::string& src : ExtractSources())
            fs::copy_file(src, out + "/" + fs::path(src).filename().string(), fs::copy_options::overwrite_existing);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kEntries * kEntrySize));
}
BENCHMARK(BM_FileSystemCopy100MB)->Unit(benchmark::kMillisecond);

// 2,000 entries of 1 to 16 KiB, as a LAB of textures and sounds holds them.
constexpr int kSmallEntries = 2000;

std::string MakeSmallLab() {
    std::string lab = Dir().Path("small.lab");
    if (fs::exists(lab)) return lab;
    std::string src = Dir().Path("small.src");
    fs::create_directories(src);
    std::vector<std::string> files;
    // The fixed seed gives the same entry sizes on each run, which keeps results comparable.
    std::mt19937 rng(25);
    for (int i = 0; i < kSmallEntries; ++i) {
        std::string p = src + "/tex" + FmtInt(i) + ".pcx";
        // The remainder lies in 0 to 15360, so sizes run from 1024 to 16384 bytes, both ends
        // included.
        WriteFile(p, 1024 + rng() % (15 * 1024 + 1), static_cast<char>('a' + i % 26));
        files.push_back(p);
    }
    TBatchContext ctx;
    CreateContainerFromFiles(ctx, lab, files);
    return lab;
}

// The sizes are random, so the bytes per pass are summed from the directory instead of computed
// from constants.
std::int64_t SmallLabBytes(TContainerFile& c) {
    std::int64_t bytes = 0;
    for (const TFileEntry& e : c.ListFiles()) bytes += e.Info->Size;
    return bytes;
}

// Copy in the container manager: every entry written into a fresh batch of the transfer folder.
void BM_GiveSmallEntries2000(benchmark::State& state) {
    auto c = OpenContainer(MakeSmallLab());
    TBatchContext ctx;
    TMemoryClipboard clipboard;
    TTransferFolder folder(Dir().Path("give"));
    for (auto _ : state) {
        TGiveFiles give(*c, folder, clipboard, ctx.Progress);
        for (const TFileEntry& e : c->ListFiles()) give.AddFile(e.Name, e.Info.get());
        give.CopyIt();
        state.PauseTiming();
        // Clearing the batch is not part of a copy, so it runs with the timer stopped.
        give.Clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * SmallLabBytes(*c));
}
BENCHMARK(BM_GiveSmallEntries2000)->Unit(benchmark::kMillisecond);

// The same entries extracted into an empty folder, the cost a copy to the clipboard should match.
void BM_ExtractSmallEntries2000(benchmark::State& state) {
    auto c = OpenContainer(MakeSmallLab());
    std::vector<TKeptEntry> all;
    for (const TFileEntry& e : c->ListFiles()) all.push_back({e.Name, e.Info.get()});
    std::string out = Dir().Path("out_small");
    TProgress progress;
    for (auto _ : state) {
        state.PauseTiming();
        // Emptying the folder untimed makes each pass create its files anew instead of overwriting
        // them. On the first pass the folder is absent, which remove_all accepts without error.
        fs::remove_all(out);
        fs::create_directories(out);
        state.ResumeTiming();
        ExtractEntries(progress, *c, all, out);
    }
    state.SetBytesProcessed(state.iterations() * SmallLabBytes(*c));
}
BENCHMARK(BM_ExtractSmallEntries2000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
