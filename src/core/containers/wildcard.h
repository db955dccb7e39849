#pragma once
// Upper-case wildcard patterns cut from a ";"-separated mask text. Matching reads the pattern
// left to right without backtracking: "*" followed by a literal jumps to its first occurrence.
#include <string>
#include <vector>

namespace dw {

class TWildCardMask {
public:
    void Parse(const std::string& maskText);
    bool Matches(const std::string& name) const;
    const std::vector<std::string>& Patterns() const { return FPatterns; }

    static bool MatchPattern(const std::string& pattern, const std::string& upperName);

private:
    std::vector<std::string> FPatterns;
};

} // namespace dw
