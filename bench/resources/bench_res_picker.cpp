// The picker's logic narrowing a group of 2,000 names as the filter changes, without a window.
#include "base/batch_context.h"
#include "resources/res_picker.h"

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace dw;

namespace {

// Answers every container listing with the same 2,000 names whatever the arguments, so no disk
// access enters the timing. Directories are empty and opening a resource gives null.
struct TManyNames : TResourceFiles {
    std::vector<std::string> ListContainer(const std::string&, const std::string&) override {
        std::vector<std::string> names;
        char name[24];
        for (int i = 0; i < 2000; ++i) {
            std::snprintf(name, sizeof name, "TEX%04d.PCX", i);
            names.emplace_back(name);
        }
        return names;
    }
    std::vector<std::string> ListDirectory(const std::string&, const std::string&) override { return {}; }
    std::unique_ptr<TFile> OpenResource(const std::string&) override { return nullptr; }
};

void BM_PickerFilter2000Names(benchmark::State& state) {
    TBatchContext batch;
    batch.Locations.Labs[LabOltex] = "oltex.lab";
    TManyNames files;
    TResPicker picker(batch.Context, files);
    picker.Begin({TPickKind::Texture, "TEX1999.PCX", {}});
    bool narrow = true;
    for (auto _ : state) {
        // Alternating the two texts makes every call a real change of filter, so the time averages
        // narrowing and widening. TEX0100 to TEX0199 begin with the longer text, 100 names;
        // TEX0000 to TEX0999 begin with the shorter, 1,000.
        picker.SetFilter(narrow ? "tex01" : "tex0");
        benchmark::DoNotOptimize(picker.Shown().size());
        narrow = !narrow;
    }
}

} // namespace

BENCHMARK(BM_PickerFilter2000Names)->Unit(benchmark::kMicrosecond);
