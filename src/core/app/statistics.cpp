/*
 * Turns a level and a set of system facts into caption and text pairs ready to show. MapStatistics
 * gathers its counts in one walk over the sectors and their walls, then takes the extents from
 * MeasureLimits. ParseMemInfo turns text into optional numbers that can travel in TSystemFacts to
 * SystemStatistics, where a number still missing becomes "N/A".
 */
#include "app/statistics.h"

#include "base/format.h"
#include "model/level.h"
#include "model/name_index.h"

#include <charconv>
#include <sstream>

namespace dw {

namespace {

// MapStatistics pairs these captions with its counts array by position, so both must keep the same
// order.
const char* const CountNames[] = {"Sectors", "Vertices", "Walls", "Objects", "Textures", "Palettes", "Colormaps"};
// The first six pair with the coordinates by position; indexes 6 and 7 are the layers, which are
// printed as whole numbers.
const char* const ExtentNames[] = {"MinX", "MaxX", "MinY", "MaxY", "MinZ", "MaxZ", "MinLayer", "MaxLayer"};

std::string Count(long n) { return Format("%d", n); }

} // namespace

TMapStatistics MapStatistics(const TLevel* level) {
    TMapStatistics st;
    // Without a level the rows and their order stay the same, and just the texts differ.
    if (!level) {
        for (const char* n : CountNames) st.Counts.push_back({n, "N/A"});
        for (const char* n : ExtentNames) st.Extents.push_back({n, "N/A"});
        return st;
    }
    long vertices = 0, walls = 0;
    // Distinct names without regard to case; the empty name does not count.
    TNameIndex textures, palettes, colormaps;
    // Vertices and walls are summed per sector: two sectors with 4 vertices each add 8.
    for (const TSector& s : level->Sectors) {
        vertices += s.Vertices.Count();
        walls += s.Walls.Count();
        palettes.IndexOf(s.Palette);
        colormaps.IndexOf(s.ColorMap);
        for (const TTexture* t : {&s.FloorTx, &s.CeilingTx, &s.FloorOverlay, &s.CeilingOverlay})
            textures.IndexOf(t->Name);
        for (const TWall& w : s.Walls)
            for (const TTexture* t : {&w.Mid, &w.Top, &w.Bot, &w.Overlay}) textures.IndexOf(t->Name);
    }
    const long counts[] = {level->Sectors.Count(),
                           vertices,
                           walls,
                           level->Objects.Count(),
                           static_cast<long>(textures.Count()),
                           static_cast<long>(palettes.Count()),
                           static_cast<long>(colormaps.Count())};
    for (int i = 0; i < 7; ++i) st.Counts.push_back({CountNames[i], Count(counts[i])});

    const TLevelValues m = MeasureLimits(*level);
    const double extents[] = {m.MinX, m.MaxX, m.MinY, m.MaxY, m.MinZ, m.MaxZ};
    for (int i = 0; i < 6; ++i) st.Extents.push_back({ExtentNames[i], Format("%5.2f", extents[i])});
    st.Extents.push_back({ExtentNames[6], Count(m.MinLayer)});
    st.Extents.push_back({ExtentNames[7], Count(m.MaxLayer)});
    return st;
}

TMemoryFacts ParseMemInfo(const std::string& text) {
    TMemoryFacts facts;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string key = line.substr(0, colon);
        std::optional<std::int64_t>* field = key == "MemAvailable" ? &facts.AvailableKiB
                                             : key == "SwapFree"   ? &facts.SwapFreeKiB
                                                                   : nullptr;
        if (!field) continue;
        // from_chars accepts no leading blanks, so the search from the colon skips the padding. It
        // stops at the first character that is no digit: "SwapFree:   2048 kB" gives 2048.
        const std::size_t digits = line.find_first_of("0123456789", colon);
        if (digits == std::string::npos) continue;
        std::int64_t v = 0;
        auto [end, ec] = std::from_chars(line.data() + digits, line.data() + line.size(), v);
        // A number too large for 64 bits leaves the field as it was.
        if (ec == std::errc()) *field = v;
    }
    return facts;
}

std::vector<TStatField> SystemStatistics(const TSystemFacts& facts) {
    auto kb = [](const std::optional<std::int64_t>& v) { return v ? Format("%d KB", *v) : std::string("N/A"); };
    auto mb = [](const std::optional<std::int64_t>& v) {
        // Whole-number division drops the remainder: 1572864 bytes show as "1 MB".
        return v ? Format("%d MB", *v / 1048576) : std::string("N/A");
    };
    return {{"Operating System", facts.System.empty() ? std::string("N/A") : facts.System},
            {"Physical", kb(facts.Memory.AvailableKiB)},
            {"Swap", kb(facts.Memory.SwapFreeKiB)},
            {"Free Disk Space", mb(facts.DiskFreeBytes)},
            {"Disk is", mb(facts.DiskTotalBytes)}};
}

} // namespace dw
