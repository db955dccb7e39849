// Clipboard blocks come from other programs: any bytes must paste cleanly or be refused whole.
#include "base/errors.h"
#include "base/log.h"
#include "base/memory_clipboard.h"
#include "base/prompts.h"
#include "model/adjoins.h"
#include "model/clipboard.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace dw;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const bool objects = data[0] & 1;
    std::vector<std::uint8_t> block(data + 1, data + size);
    TSilentPrompts prompts;
    TMessageLog log(prompts);
    TMemoryClipboard clip;
    clip.SetBytes(objects ? CF_OLOBJECTS : CF_OLSECTORS, block);

    TLevel l;
    l.Clear();
    l.Sectors.Add(l.NewSector()); // something already there
    int before = objects ? l.Objects.Count() : l.Sectors.Count();
    std::uint32_t lastID = l.LastID;
    try {
        int first = objects ? PasteObjects(clip, l, 10, -10) : PasteSectors(log, clip, l, 10, -10);
        if (first != before) std::abort();
        if (!objects) {
            // Pasted geometry is sound enough for the queries that follow a paste.
            for (int s = first; s < l.Sectors.Count(); ++s)
                for (int w = 0; w < l.Sectors[s].Walls.Count(); ++w) (void)IsWallAdjoinValid(l, s, w);
        }
    } catch (const EDwError&) {
        // Refused: nothing may have changed.
        if ((objects ? l.Objects.Count() : l.Sectors.Count()) != before || l.LastID != lastID) std::abort();
    }
    return 0;
}
