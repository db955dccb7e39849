/*
 * Numbers a text that IndexOf has not met and files it by address for later lookups.
 */
#include "model/name_index.h"

#include <algorithm>

namespace dw {

std::int32_t TNameIndex::Add(const TName& name) {
    // Keeps free slots so probing ends: 64 slots take 32 texts, the 33rd doubles them to 128.
    if ((FUsed + 1) * 2 > FSlots.size()) {
        std::vector<TSlot> old(std::max<std::size_t>(64, FSlots.size() * 2));
        old.swap(FSlots);
        for (const TSlot& s : old)
            if (s.Text) Put(s.Text, s.Index);
    }
    const std::int32_t index = FNames.Add(name);
    Put(name.Identity(), index);
    ++FUsed;
    return index;
}

void TNameIndex::Put(const void* text, std::int32_t index) {
    const std::size_t mask = FSlots.size() - 1;
    std::size_t i = Hash(text) & mask;
    while (FSlots[i].Text) i = (i + 1) & mask;
    FSlots[i] = {text, index};
}

} // namespace dw
