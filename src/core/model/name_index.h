#pragma once
// The distinct names of a level without regard to case, numbered in the order first met, as the
// level file's name tables hold them. A name is found by its shared text first, so each text is
// looked at once and each spelling folded once, however many items refer to it.
#include "base/text_case.h"
#include "model/name.h"

#include <cstdint>
#include <string>
#include <unordered_map>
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
        auto [it, added] = FByText.try_emplace(text, 0);
        if (added) it->second = FNames.Add(name);
        FLastText = text;
        FLastIndex = it->second;
        return FLastIndex;
    }
    std::size_t Count() const { return FNames.Count(); }
    // The first spelling met of each name, by number.
    const std::vector<std::string>& Names() const { return FNames.Names(); }

private:
    std::unordered_map<const void*, std::int32_t> FByText;
    TFoldedNames FNames;
    const void* FLastText = nullptr;
    std::int32_t FLastIndex = -1;
};

} // namespace dw
