#pragma once
// What the statistics window shows: the counts and extents of the open level, and a few facts
// about the system it runs on. Each field is a caption with its text, ready to show.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dw {

class TLevel;

struct TStatField {
    std::string Caption;
    std::string Text;
    bool operator==(const TStatField&) const = default;
};

struct TMapStatistics {
    // Sectors, Vertices, Walls, Objects, Textures, Palettes, Colormaps.
    std::vector<TStatField> Counts;
    // MinX, MaxX, MinY, MaxY, MinZ, MaxZ ("%5.2f"), MinLayer, MaxLayer.
    std::vector<TStatField> Extents;
};

// Names are told apart without regard to case; an empty name is no texture. Without a level
// every field is "N/A". The extents are measured now, whatever the level last recorded.
TMapStatistics MapStatistics(const TLevel* level);

// What /proc/meminfo tells, in kibibytes; a value it lacks stays empty.
struct TMemoryFacts {
    std::optional<std::int64_t> AvailableKiB; // MemAvailable
    std::optional<std::int64_t> SwapFreeKiB;  // SwapFree
};
TMemoryFacts ParseMemInfo(const std::string& text);

struct TSystemFacts {
    std::string System; // the distribution and kernel
    TMemoryFacts Memory;
    std::optional<std::int64_t> DiskFreeBytes, DiskTotalBytes;
};
// "Operating System"; "Physical" and "Swap" in KB; "Free Disk Space" and "Disk is" in MB.
std::vector<TStatField> SystemStatistics(const TSystemFacts& facts);

} // namespace dw
