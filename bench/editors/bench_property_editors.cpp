// The sector editor's refresh when the map's selection changes: every row read from the current
// sector and compared with the multiselected sectors (to show where their values differ).
#include "base/pick_port.h"
#include "base/prompts.h"
#include "editors/flag_edit.h"
#include "editors/sector_editor.h"

#include "support/synthetic_level.h"

#include "support/edit_host.h"

#include <benchmark/benchmark.h>

using namespace dw;

namespace {

using BenchHost = dwbench::TPlainEditHost;

struct NoFlagDialog : TFlagDialogPort {
    std::optional<TFlagTicks> Run(const TFlagDialogState&) override { return std::nullopt; }
};

// Arg: sectors multiselected besides the current one, in a level of 2,000 sectors. The current
// sector moves on each time, as it does when the user clicks through the map.
void BM_SectorEditorRefresh(benchmark::State& st) {
    const int selected = static_cast<int>(st.range(0));
    BenchHost host;
    dwbench::BuildTenWallGrid(host.L, 2000);
    for (int sc = 0; sc < selected; ++sc) host.Sel.SC.AddSector(sc);
    // Half the selected sectors differ from the others in a few rows: the comparisons go on past the first.
    for (int sc = 0; sc < host.L.Sectors.Count(); sc += 2) host.L.Sectors[sc].FloorY = 1;
    TSilentPrompts prompts;
    TNoPicker picker;
    NoFlagDialog dialog;
    TFlagEditor flags(dialog);
    TSectorEditor editor(host, TEditorServices{prompts, picker, flags});
    int sc = 0;
    for (auto _ : st) {
        editor.LoadSector(sc);
        sc = (sc + 1) % host.L.Sectors.Count();
        benchmark::DoNotOptimize(editor.Fields().FieldAt(0).GetText().data());
    }
    st.counters["selected"] = selected;
}
BENCHMARK(BM_SectorEditorRefresh)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
