#pragma once
// The sector blocks of a large LVT file read on several threads: the rest of the file is cut
// into ranges at sector heads, each range read by its own strict reader into its own list, and
// the lists joined in file order. Any message (each needs its line) or any surprise abandons
// the whole attempt, and the file is read again on one thread, so what is read and said never
// depends on the threads.
#include "levelio/lvt.h"
#include "levelio/sector_reader.h"

#include <cstdint>

namespace dw {

class TProgress;

enum class TRangesRead {
    NotTried,  // the file is small, not on disk, or has no heads to cut at: F is untouched
    Read,      // every sector read, F's own part included; the rest of the file needs no reading
    Abandoned, // read again from the start on one thread; out holds a part of what was read
};

// F stands right after the NUMSECTORS line of n sectors; nothing has been said so far. heads:
// the sector heads read, when Read.
TRangesRead ReadSectorsInRanges(TLECTextFile& f, TMessageLog& log, TSectors& out, const TSectorTables& tables,
                                std::int32_t n, TProgress& progress, const TLevelReading& how, std::int32_t& heads);

} // namespace dw
