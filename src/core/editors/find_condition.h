#pragma once
// One condition of a find query: an operator and a value, and how an item's value is tested
// against it. Numbers compare as signed 32-bit integers or doubles, texts without regard to
// the case of ASCII letters.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

// How the value box of a condition is read.
enum class TFindValueKind { Integer = 1, Text = 2, Double = 3, Dword = 4, Hex = 5 };

// The operator codes; None is always true.
enum class TFindOp { None = 0, Equal = 1, NotEqual = 2, Greater = 3, Less = 4, Set = 5, NotSet = 6 };

struct TFindCondition {
    TFindOp Op = TFindOp::None;
    std::int32_t Int = 0; // integer, hexadecimal and dword kinds
    double Double = 0;
    std::string Text;
};

bool MatchesInt(const TFindCondition& c, std::int32_t item);
// Set and NotSet are never true for doubles.
bool MatchesDouble(const TFindCondition& c, double item);
bool MatchesText(const TFindCondition& c, std::string_view item);

// The entries of an operator box: numbers, flag words (a dword kind) or texts.
const std::vector<std::string>& OperatorEntries(TFindValueKind kind);
// The operator an entry of the box stands for (compared without regard to case; unknown: None).
TFindOp OpFromEntry(std::string_view entry);

// The value a typed text gives, or the message that refuses it ("abc is not a valid double").
// An empty text reads as 0 (text kind: stays empty).
struct TFindParse {
    bool Ok = true;
    bool Keep = false; // accepted without a value: a lone "-" begun in a number box
    std::string Error;
};
TFindParse ParseFindValue(TFindValueKind kind, const std::string& text, TFindCondition& c);
// The stored value as its box shows it.
std::string FindValueText(TFindValueKind kind, const TFindCondition& c);

} // namespace dw
