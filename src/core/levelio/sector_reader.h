#pragma once
// The sector blocks of an LVT file (a head, its vertices, its walls), read into a list of
// sectors with the file's name tables. One reader reads them all, or several read ranges of one
// file on their own threads (sector_ranges.h).
#include "levelio/part_reader.h"
#include "model/level.h"
#include "model/name.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dw {

using TNameRows = std::vector<TName>;

// The file's name tables, which sector and wall rows refer to by row.
struct TSectorTables {
    const TNameRows& Textures;
    const TNameRows& Palettes;
    const TNameRows& ColorMaps;
};

class TSectorReader : public TPartReader {
public:
    TSectorReader(TLECTextFile& file, TMessageLog& log, TSectors& out, const TSectorTables& tables);

    // How ReadBlocks ended.
    struct TBlocksRead {
        std::int32_t Heads = 0; // sector heads read
        bool AtStop = false;    // at the top of the loop at byte stop
    };
    // Reads sector blocks as the header's NUMSECTORS does: until the end of the file or right
    // after the head of sector n + 1, and with stop >= 0 also when the next line starts at byte
    // stop between blocks (a reader that passes over stop inside a block is abandoned).
    // onSector is told of each head read.
    TBlocksRead ReadBlocks(std::int32_t n, std::int64_t stop, const std::function<void()>& onSector);

    // -1 is no name; any other row must be in the table.
    static const TName& Row(const TNameRows& t, std::int32_t row);

    using TPartReader::CountSaid;
    using TPartReader::Say;

private:
    void ReadSector(TSector& s);
    void ReadFloorRow(const TKeyLine& l, TSector& s);
    void ReadCeilingY(const TKeyLine& l, TSector& s);
    void ReadFloorOverlay(const TKeyLine& l, TSector& s);
    void ReadCeilingOverlay(const TKeyLine& l, TSector& s);
    template <TLiteral Label>
    bool QuickSurface(std::string_view text, double* y, TTexture& tx, double& angle);
    void IgnoredBeforeFirstSector(const char* what);
    void ReadVertices(TSector* cur, std::int32_t n);
    void ReadWalls(TSector* cur, std::int32_t n);
    void ScanWall(std::string_view row, TWall& w, std::int32_t& mid, std::int32_t& top, std::int32_t& bot,
                  std::int32_t& over, std::int32_t& light);
    void StoreWall(TWall& w, std::int32_t mid, std::int32_t top, std::int32_t bot, std::int32_t over,
                   std::string_view flags, std::int32_t light);

    TSectors& FOut;
    const TNameRows& FTextures;
    const TNameRows& FPalettes;
    const TNameRows& FColorMaps;
    TNameCache FNames; // the names that have no table
    std::string FText;
    std::string FlagsWord;
    // What each wall starts from, made once: copying it sets no default names only to clear them.
    const TWall FBlankWall;
};

} // namespace dw
