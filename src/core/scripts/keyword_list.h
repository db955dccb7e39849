#pragma once
// A sorted list of keywords, each with a code, looked up without regard to letter case.
#include <string>
#include <string_view>
#include <vector>

namespace dw {

class TKeyWordList {
public:
    void AddKeyWord(std::string_view word, int code);
    // The code of the keyword equal to word ignoring case; -1 when there is none.
    int Get(std::string_view word) const;
    // The keywords in sorted order (upper case), for highlighting and completion.
    std::vector<std::string> Words() const;

private:
    struct TEntry {
        std::string Word; // upper case
        int Code;
    };
    std::vector<TEntry> FEntries;
};

} // namespace dw
