/*
 * Keeps the keywords in one vector sorted by their upper-case form, so adding and looking up both
 * use a binary search and the words come out already in order.
 */
#include "scripts/keyword_list.h"

#include "base/text_case.h"

#include <algorithm>

namespace dw {

// Adding a known word replaces its code: "Item" with 3, then "ITEM" with 7, leaves one entry with
// 7.
void TKeyWordList::AddKeyWord(std::string_view word, int code) {
    std::string w = UpperCase(word);
    auto at = std::lower_bound(FEntries.begin(), FEntries.end(), w,
                               [](const TEntry& e, const std::string& k) { return e.Word < k; });
    if (at != FEntries.end() && at->Word == w)
        at->Code = code;
    else
        FEntries.insert(at, {std::move(w), code});
}

int TKeyWordList::Get(std::string_view word) const {
    const std::string w = UpperCase(word);
    auto at = std::lower_bound(FEntries.begin(), FEntries.end(), w,
                               [](const TEntry& e, const std::string& k) { return e.Word < k; });
    // A keyword stored with code -1 could not be told from a missing one.
    return at != FEntries.end() && at->Word == w ? at->Code : -1;
}

std::vector<std::string> TKeyWordList::Words() const {
    std::vector<std::string> r;
    r.reserve(FEntries.size());
    for (const TEntry& e : FEntries) r.push_back(e.Word);
    return r;
}

} // namespace dw
