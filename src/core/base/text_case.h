#pragma once
// Letter case of names: ASCII only, whatever the process locale. Game and file names are ASCII,
// and Qt sets the process locale at start-up, which would change what std::toupper does.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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

// The distinct names of a collection without regard to case, empty names left out, numbered in
// the order first met. A spelling seen before is not folded again: levels repeat a few names many
// thousand times.
class TFoldedNames {
public:
    // The number of name's folded form; -1 for the empty name.
    int Add(const std::string& name);
    std::size_t Count() const { return FFirst.size(); }
    bool Contains(std::string_view name) const { return FFolded.count(UpperCase(name)) != 0; }
    // The first spelling met of each name, by number.
    const std::vector<std::string>& Names() const { return FFirst; }

private:
    std::unordered_map<std::string, int> FSeen;   // every spelling met
    std::unordered_map<std::string, int> FFolded; // by folded form
    std::vector<std::string> FFirst;
    std::string FKey;
};

} // namespace dw
