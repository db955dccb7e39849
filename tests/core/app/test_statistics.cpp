/*
 * Checks the figures of the statistics display as the caption and text pairs a user would read.
 * MapStatistics is tried without a level and then on a small level built by hand, whose counts and
 * extents can be worked out from its squares and its one object. For the system part, ParseMemInfo
 * turns a sample text into numbers, which SystemStatistics then formats together with the system
 * name and the free disk space.
 */
#include "app/statistics.h"

#include "support/level_builder.h"

#include <gtest/gtest.h>

using namespace dw;

namespace {

// A missing caption gives a text that names it, so the failed comparison tells which field was
// absent.
std::string Field(const std::vector<TStatField>& fields, const std::string& caption) {
    for (const TStatField& f : fields)
        if (f.Caption == caption) return f.Text;
    return "(no field " + caption + ")";
}

} // namespace

TEST(Statistics, WithoutALevelEveryMapFieldIsNA) {
    const TMapStatistics st = MapStatistics(nullptr);
    // The sizes are asserted first because the loop below would pass on empty lists without
    // checking anything.
    ASSERT_EQ(st.Counts.size(), 7u);
    ASSERT_EQ(st.Extents.size(), 8u);
    for (const auto* fields : {&st.Counts, &st.Extents})
        for (const TStatField& f : *fields) EXPECT_EQ(f.Text, "N/A") << f.Caption;
}

TEST(Statistics, CountsNamesWithoutRegardToCaseAndMeasuresTheExtentsNow) {
    TLevel level;
    const int a = test::AddSquare(level, 0, 0, 8, {-2, 16, 3});
    const int b = test::AddSquare(level, 8, 0, 8, {0, 8, 1});
    // The object lies outside both squares, so it alone sets MaxX to 100.50 and MinZ to -3.25. The
    // squares reach only from 0 to 16 in X and from 0 to 8 in Z.
    test::AddObject(level, 100.5, 4, -3.25);
    // Every texture slot of both sectors holds one name in other cases, or nothing.
    for (int sc : {a, b}) {
        TSector& s = level.Sectors[sc];
        s.FloorTx.Name = "Wood.pcx";
        s.CeilingTx.Name = "WOOD.PCX";
        s.FloorOverlay.Name = "";
        s.CeilingOverlay.Name = "wood.PCX";
        for (TWall& w : s.Walls) {
            w.Mid.Name = "wood.pcx";
            w.Top.Name = "WOOD.pcx";
            w.Bot.Name = "";
            w.Overlay.Name = "Wood.PCX";
        }
    }
    level.Sectors[a].Palette = "ranch";
    // An empty name is not counted, so only the first sector's colormap is left and the expected
    // count is 1.
    level.Sectors[b].ColorMap = "";
    // The one name that differs by more than case: with "wood.pcx" it makes 2 textures, the empty
    // slots adding none.
    level.Sectors[b].Walls[2].Bot.Name = "ROCK.PCX";

    const TMapStatistics st = MapStatistics(&level);
    EXPECT_EQ(st.Counts, (std::vector<TStatField>{{"Sectors", "2"},
                                                  {"Vertices", "8"},
                                                  {"Walls", "8"},
                                                  {"Objects", "1"},
                                                  {"Textures", "2"},
                                                  {"Palettes", "1"},
                                                  {"Colormaps", "1"}}));
    // Nothing recorded the extents in the level: they are measured.
    EXPECT_EQ(st.Extents, (std::vector<TStatField>{{"MinX", " 0.00"},
                                                   {"MaxX", "100.50"},
                                                   {"MinY", "-2.00"},
                                                   {"MaxY", "16.00"},
                                                   {"MinZ", "-3.25"},
                                                   {"MaxZ", " 8.00"},
                                                   {"MinLayer", "1"},
                                                   {"MaxLayer", "3"}}));
    EXPECT_EQ(level.MaxX, 0); // and the level is left as it was
}

TEST(Statistics, SystemFactsFromMemInfoAndTheDisk) {
    const TMemoryFacts m = ParseMemInfo("MemTotal:       16303412 kB\n"
                                        "MemFree:         1200000 kB\n"
                                        "MemAvailable:    8123456 kB\n"
                                        "SwapTotal:       2097148 kB\n"
                                        "SwapFree:        2000000 kB\n");
    // The figure comes from MemAvailable, not from the smaller MemFree, and is taken over without
    // conversion.
    EXPECT_EQ(m.AvailableKiB, 8123456);
    EXPECT_EQ(m.SwapFreeKiB, 2000000);
    // A line whose value is not a number must count as no value at all.
    EXPECT_FALSE(ParseMemInfo("MemTotal: 5 kB\nSwapFree: none\n").SwapFreeKiB);

    TSystemFacts f;
    f.System = "Debian GNU/Linux 12 (bookworm), Linux 6.1.0";
    f.Memory = m;
    // This is one byte short of 6 MB, so rounding to the nearest would show 6 instead of 5.
    f.DiskFreeBytes = 5LL * 1048576 + 1048575; // whole megabytes, rounded down
    const std::vector<TStatField> sys = SystemStatistics(f);
    EXPECT_EQ(Field(sys, "Operating System"), f.System);
    EXPECT_EQ(Field(sys, "Physical"), "8123456 KB");
    EXPECT_EQ(Field(sys, "Swap"), "2000000 KB");
    EXPECT_EQ(Field(sys, "Free Disk Space"), "5 MB");
    // Nothing was set for this fact, yet its field must still be listed, with "N/A" as its text.
    EXPECT_EQ(Field(sys, "Disk is"), "N/A");
}
