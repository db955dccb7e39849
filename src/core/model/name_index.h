#pragma once
// The distinct names of a level without regard to case, numbered in the order first met, as the
// level file's name tables hold them. A name is found by its shared text first, so each text is
// looked at once and each spelling folded once, however many items refer to it.
#include "base/text_case.h"
#include "model/name.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dw {

class TNameIndex {
public:
    // The number of the name; -1 for the empty name. The texts looked up must live as long as
    // the index: a freed text's address may come back as another's.
    std::int32_t IndexOf(const TName& name) {
        const void* text = name.Identity();
        if (!text) return -1;
        if (text == FLastText) return FLastIndex;
        if (!FSlots.empty()) {
            const std::size_t mask = FSlots.size() - 1;
            for (std::size_t i = Hash(text) & mask; FSlots[i].Text; i = (i + 1) & mask)
                if (FSlots[i].Text == text) return Last(text, FSlots[i].Index);
        }
        return Last(text, Add(name));
    }
    std::size_t Count() const { return FNames.Count(); }
    // The first spelling met of each name, by number.
    const std::vector<std::string>& Names() const { return FNames.Names(); }

private:
    // Texts by address, open addressed: a level has a few hundred, looked up once per reference.
    struct TSlot {
        const void* Text = nullptr;
        std::int32_t Index = -1;
    };

    static std::size_t Hash(const void* p) {
        auto h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
        h ^= h >> 29;
        h *= 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(h >> 32);
    }
    std::int32_t Last(const void* text, std::int32_t index) {
        FLastText = text;
        FLastIndex = index;
        return index;
    }
    std::int32_t Add(const TName& name);
    void Put(const void* text, std::int32_t index);

    std::vector<TSlot> FSlots; // a power of two, at most half full
    std::size_t FUsed = 0;
    TFoldedNames FNames;
    const void* FLastText = nullptr;
    std::int32_t FLastIndex = -1;
};

} // namespace dw
