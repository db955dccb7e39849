#pragma once
// Letter case of names: ASCII only, whatever the process locale. Game and file names are ASCII,
// and Qt sets the process locale at start-up, which would change what std::toupper does.
#include <string>
#include <string_view>
#include <unordered_set>

namespace dw {

constexpr char UpCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char LoCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
// In place, for loops that reuse one buffer.
void MakeUpperCase(std::string& s);
bool SameText(std::string_view a, std::string_view b);
// An order ignoring case: letters compare as lower case (so '_' sorts before them), bytes unsigned.
bool LessText(std::string_view a, std::string_view b);
// Whether part occurs in s ignoring case; an empty part occurs nowhere.
bool ContainsText(std::string_view s, std::string_view part);

// The distinct names of a collection without regard to case, empty names left out. A name seen
// before exactly is not folded again: levels repeat a few names many thousand times.
class TFoldedNames {
public:
    void Add(const std::string& name);
    std::size_t Count() const { return FFolded.size(); }
    bool Contains(std::string_view name) const { return FFolded.count(UpperCase(name)) != 0; }

private:
    std::unordered_set<std::string> FSeen, FFolded;
};

} // namespace dw
