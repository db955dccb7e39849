#include "levelio/sector_ranges.h"

#include "base/files.h"
#include "base/progress.h"
#include "base/worker_team.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace dw {

namespace {

// Small reads: a range's reader holds its own buffer, and the load's memory is counted.
constexpr int kProbeBlock = 8 * 1024, kRangeBlock = 16 * 1024;
// How far past a cut its sector head is looked for: a sector's block is a few KiB.
constexpr std::int32_t kProbeReach = 256 * 1024;
// How often the first range tells the progress of all of them, in its own sectors.
constexpr std::int32_t kReportEvery = 64;

// The start of the first line at or after byte at whose keyword is SECTOR, within reach; -1 if
// none. Lines are the same from any line start on, so a range read from there splits them as
// the whole file's reader does.
std::int64_t SectorHeadFrom(const TDiskFile& file, std::int32_t size, std::int64_t at, TMessageLog& log) {
    const std::int32_t from = static_cast<std::int32_t>(at - 1);
    TLECTextFile probe(std::make_unique<TFilePart>(file, from, size), kProbeBlock);
    TPartReader lines(probe, log); // splits lines only: says nothing
    probe.ReadlnView();            // the line byte at - 1 lies in; the next one starts a line
    while (!probe.Eof() && probe.FPos() < kProbeReach) {
        const std::int64_t pos = probe.FPos();
        if (lines.Next().Key == "SECTOR") return from + pos;
    }
    return -1;
}

// The allocator grows a new thread's heap a page at a time, and each step takes the process's
// memory map for writing, which every other reader then waits on: a quarter of the work of eight
// readers. Taking the room a range will need in blocks below the size the allocator maps apart,
// and giving it back, grows the heap in a few steps; what is given back is no memory in use.
void GrowThreadHeap(std::int64_t bytes) {
    constexpr std::size_t kStep = 96 * 1024;
    std::vector<void*> blocks;
    blocks.reserve(static_cast<std::size_t>(bytes / static_cast<std::int64_t>(kStep)) + 1);
    for (std::int64_t got = 0; got < bytes; got += static_cast<std::int64_t>(kStep))
        if (void* p = std::malloc(kStep)) blocks.push_back(p);
    for (void* p : blocks) std::free(p);
}

TNameRows OwnCopy(const TNameRows& t) {
    TNameRows c;
    c.reserve(t.size());
    for (const TName& n : t) c.emplace_back(n.view());
    return c;
}

// One range after the first, read on its own thread with its own names: copies of one name
// on several threads would share its count.
struct TRange {
    std::int64_t Start = 0;
    std::int64_t Stop = -1; // where the next range starts; -1: the end of the file
    TSectors Out;
    TNameRows Textures, Palettes, ColorMaps;
    std::atomic<std::int32_t> Done{0};
    std::int32_t Heads = 0;
    bool Failed = true;
};

} // namespace

TRangesRead ReadSectorsInRanges(TLECTextFile& f, TMessageLog& log, TSectors& out, const TSectorTables& tables,
                                std::int32_t n, TProgress& progress, const TLevelReading& how, std::int32_t& heads) {
    const auto* disk = dynamic_cast<const TDiskFile*>(f.f.get());
    const std::int32_t size = f.FSize();
    const std::int64_t from = f.FPos(), rest = size - from;
    const std::int64_t threads = how.Threads > 0 ? how.Threads : UsableThreads(8);
    const std::int64_t cuts = std::min<std::int64_t>(threads, rest / std::max<std::int32_t>(how.MinBytes, 1));
    if (!disk || cuts < 2 || n <= 0) return TRangesRead::NotTried;

    std::vector<std::int64_t> starts{from};
    try {
        for (std::int64_t j = 1; j < cuts; ++j) {
            const std::int64_t s = SectorHeadFrom(*disk, size, from + rest * j / cuts, log);
            if (s > starts.back()) starts.push_back(s);
        }
    } catch (const std::exception&) {
        return TRangesRead::NotTried; // a read that fails here is the one-thread reader's to report
    }
    if (starts.size() < 2) return TRangesRead::NotTried;

    // A range's share of the count, but no more than its bytes can hold: a wild count reserves
    // nothing wild.
    auto share = [&](std::int64_t bytes) {
        return static_cast<int>(std::min(n * bytes / std::max<std::int64_t>(rest, 1) + 16, bytes / 64 + 1));
    };
    std::vector<std::unique_ptr<TRange>> ranges;
    for (std::size_t j = 1; j < starts.size(); ++j) {
        auto r = std::make_unique<TRange>();
        r->Start = starts[j];
        r->Stop = j + 1 < starts.size() ? starts[j + 1] : -1;
        r->Textures = OwnCopy(tables.Textures);
        r->Palettes = OwnCopy(tables.Palettes);
        r->ColorMaps = OwnCopy(tables.ColorMaps);
        r->Out.Reserve(share((r->Stop < 0 ? size : r->Stop) - r->Start));
        ranges.push_back(std::move(r));
    }

    std::atomic<bool> abandon{false};
    std::atomic<std::size_t> next{0}, finished{0};
    auto read = [&](TRange& r) {
        try {
            GrowThreadHeap((r.Stop < 0 ? size : r.Stop) - r.Start); // the model is about the file's size
            TLECTextFile tf(std::make_unique<TFilePart>(*disk, static_cast<std::int32_t>(r.Start), size), kRangeBlock);
            TSectorReader reader(tf, log, r.Out, {r.Textures, r.Palettes, r.ColorMaps});
            reader.SetStrict(true);
            const auto got = reader.ReadBlocks(n, r.Stop < 0 ? -1 : r.Stop - r.Start, [&] {
                r.Done.fetch_add(1, std::memory_order_relaxed);
                if (abandon.load(std::memory_order_relaxed)) throw TPartReader::TAbandoned{};
            });
            r.Heads = got.Heads;
            r.Failed = r.Stop >= 0 ? !got.AtStop : !tf.Eof();
        } catch (...) {
            r.Failed = true;
        }
        if (r.Failed) abandon = true;
        ++finished;
    };
    // Ranges are taken in order by whoever is free; one nobody took stays failed.
    auto readRanges = [&] {
        for (std::size_t i; !abandon.load(std::memory_order_relaxed) && (i = next.fetch_add(1)) < ranges.size();)
            read(*ranges[i]);
    };

    std::int32_t own = 0, reported = 0;
    auto report = [&] {
        std::int32_t sum = own;
        for (const auto& r : ranges) sum += r->Done.load(std::memory_order_relaxed);
        if (sum > reported) {
            progress.AdvanceProgress(sum - reported);
            reported = sum;
        }
    };
    bool ok = false;
    // The calling thread reads the first range in f, then any range no worker has taken, and
    // tells the progress until the others are done.
    TWorkerTeam team(static_cast<unsigned>(ranges.size()) + 1);
    team.Run(readRanges, [&] {
        try {
            out.Reserve(out.Count() + share(starts[1] - from));
            TSectorReader reader(f, log, out, tables);
            reader.SetStrict(true);
            const auto got = reader.ReadBlocks(n, starts[1], [&] {
                if (++own % kReportEvery == 0) report();
                if (abandon.load(std::memory_order_relaxed)) throw TPartReader::TAbandoned{};
            });
            heads = got.Heads;
            ok = got.AtStop;
        } catch (...) {}
        if (!ok) abandon = true;
        readRanges();
        while (!abandon && finished < ranges.size()) {
            report();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    if (!ok) return TRangesRead::Abandoned;
    report();
    for (const auto& r : ranges) {
        if (r->Failed) return TRangesRead::Abandoned;
        heads += r->Heads;
    }
    // One head more than announced ends the sectors there: the one-thread reader says what follows.
    if (heads > n) return TRangesRead::Abandoned;
    out.ReserveEntries(out.Count() + heads - own);
    for (auto& r : ranges) out.Append(std::move(r->Out));
    return TRangesRead::Read;
}

} // namespace dw
