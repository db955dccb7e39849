/*
 * Converts, compares, orders and searches names by folding ASCII letters one character at a time,
 * and numbers distinct names for TFoldedNames.
 */
#include "base/text_case.h"

#include <algorithm>

namespace dw {

std::string UpperCase(std::string_view s) {
    std::string r(s);
    MakeUpperCase(r);
    return r;
}

std::string LowerCase(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = LoCase(c);
    return r;
}

void MakeUpperCase(std::string& s) {
    for (char& c : s) c = UpCase(c);
}

bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return UpCase(x) == UpCase(y); });
}

bool LessText(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Plain char may be signed, which would sort bytes from 128 up before the letters.
        return static_cast<unsigned char>(LoCase(x)) < static_cast<unsigned char>(LoCase(y));
    });
}

// An exact spelling is answered from FSeen; a new one is folded in the reused FKey and looked up
// in FFolded. The next free number is offered but taken only if the folded form is new: "Wall",
// "WALL", "Door" give 0, 0, 1.
int TFoldedNames::Add(const std::string& name) {
    if (name.empty()) return -1;
    auto spelled = FSeen.find(name);
    if (spelled != FSeen.end()) return spelled->second;
    FKey.assign(name);
    MakeUpperCase(FKey);
    auto [folded, added] = FFolded.try_emplace(FKey, static_cast<int>(FFirst.size()));
    if (added) FFirst.push_back(name);
    FSeen.emplace(name, folded->second);
    return folded->second;
}

bool ContainsText(std::string_view s, std::string_view part) {
    if (part.empty()) return false;
    return std::search(s.begin(), s.end(), part.begin(), part.end(),
                       [](char x, char y) { return UpCase(x) == UpCase(y); }) != s.end();
}

} // namespace dw
