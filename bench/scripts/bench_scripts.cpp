// The script editor's work on the largest script it holds (100000 characters): Assist on a line
// that counts the whole text, the line ends of a save, and a templates file of the size cap.
#include "base/batch_context.h"
#include "scripts/script_assist.h"
#include "scripts/script_editor.h"
#include "scripts/script_templates.h"

#include <benchmark/benchmark.h>

using namespace dw;

namespace {

// An INF of items of nine lines each, about maxChars long.
std::vector<std::string> BigInf(std::size_t maxChars) {
    // The ITEMS line keeps its 7 however many items follow, so the count in the text differs from
    // the true one in a large script.
    std::vector<std::string> lines{"INF 1.0", "LEVELNAME BIG", "ITEMS 7"};
    std::size_t size = 30;
    // The size is tested only between items, so the last item is always whole and the text may
    // pass maxChars. An item counts 142 characters while its number has one digit: for 400 the
    // size goes 30, 172, 314, 456, giving three items.
    for (int i = 0; size < maxChars; ++i)
        for (const std::string& l :
             {"ITEM: SECTOR\tNAME: ELEV" + std::to_string(i), std::string("SEQ"),
              std::string("\tCLASS: ELEVATOR MOVE_FLOOR"), std::string("\tEVENT_MASK: 32"),
              std::string("\tENTITY_MASK: *"), std::string("\tSPEED: 30"), std::string("\tSTOP: 0 HOLD"),
              std::string("\tSTOP: 16 5"), std::string("SEQEND")}) {
            lines.push_back(l);
            // The 2 allows for a two-character line end.
            size += l.size() + 2;
        }
    return lines;
}

// Stands in for the user so that a run never waits: flags come back unchanged, no menu entry is
// chosen and there are no sector names.
struct NoAsking : TAssistPort {
    std::optional<std::uint32_t> EditFlags(TAssistFlags, std::uint32_t v) override { return v; }
    const TMenuNode* PopupMenu(TAssistMenu) override { return nullptr; }
    std::vector<std::string> SectorNames() override { return {}; }
};

void BM_AssistItemsOnALargeInf(benchmark::State& state) {
    TBatchContext ctx;
    TScriptKeywords keys;
    NoAsking port;
    TScriptAssist assist(ctx, keys, port);
    const std::vector<std::string> lines = BigInf(MaxScriptLength);
    // Index 2 is the ITEMS line of BigInf's header. The lines are const, so each iteration works
    // on the same text.
    for (auto _ : state) benchmark::DoNotOptimize(assist.Run(TScriptKind::Inf, lines, 2, 1));
    state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_AssistItemsOnALargeInf)->Unit(benchmark::kMicrosecond);

void BM_SaveLineEndsOfALargeScript(benchmark::State& state) {
    std::string text;
    // Lines are joined with a single newline here, and the throughput below is measured on this
    // input, not on the converted result.
    for (const std::string& l : BigInf(MaxScriptLength)) text += l + "\n";
    for (auto _ : state) benchmark::DoNotOptimize(ToFileText(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_SaveLineEndsOfALargeScript)->Unit(benchmark::kMicrosecond);

void BM_ParseTemplatesFileAtTheCap(benchmark::State& state) {
    std::string file;
    for (int t = 0; file.size() < MaxTemplatesFileSize; ++t) {
        // Templates differ only in their number; they share one shortcut and one three-item body.
        // The file is complete before timing starts.
        file += "[Template " + std::to_string(t) + "]Ctrl+1\r\n\r\n";
        for (const std::string& l : BigInf(400)) file += l + "\r\n";
    }
    for (auto _ : state) benchmark::DoNotOptimize(ParseTemplates(file));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(file.size()));
}
BENCHMARK(BM_ParseTemplatesFileAtTheCap)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
