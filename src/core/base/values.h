#pragma once
// Words and values: splitting lines into blank-separated words, the number conversions every
// reader uses, the keyword-anchored line scanner, and the lookup of the program's data files.
// Positions are 1-based, as the level formats' messages count them.
#include "base/dirs.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Skips blanks from pos, takes the word up to the next blank; pos becomes the position after
// it (length + 1 at the end). The view form is for hot paths and points into line.
std::string_view NextWordView(std::string_view line, int& pos);
std::string NextWord(std::string_view line, int& pos);
// The n-th (1-based) word, upper-cased; empty when there are fewer words.
std::string GetWord(std::string_view line, int n);
// The same word as written, pointing into line.
std::string_view WordView(std::string_view line, int n);
// Forward from pos, or backwards from -pos (stopping at 1) when pos is negative.
int SkipBlanks(std::string_view line, int pos);
int SkipNonBlanks(std::string_view line, int pos);
void StripComment(std::string& text);

inline double Min(double a, double b) { return a < b ? a : b; }
inline double Max(double a, double b) { return a > b ? a : b; }

// x rounded to two decimals, halves to even.
double RoundTo2(double x);

// The standard integer conversion: leading spaces, an optional sign, decimal digits or '$'
// and hexadecimal digits. Returns the value converted so far and sets failPos to the 1-based
// position of the first character that does not fit (0 on success; length + 1 when the text
// ends where a digit was needed).
std::int32_t ValStd(std::string_view text, int& failPos);

// Empty text gives 0 and ok for all four.
std::int32_t ValInt(std::string_view text, bool& ok);
std::int32_t ValHex(std::string_view text, bool& ok);
std::uint32_t ValDword(std::string_view text, bool& ok);
double ValDouble(std::string_view text, bool& ok);

// Strict forms raising a conversion error.
std::uint32_t StrToDword(std::string_view text); // "<text> is not a valid number"
std::int32_t StrToInt(std::string_view text);    // "'<text>' is not a valid integer value"
std::string DwordToStr(std::uint32_t v);

// A destination of ScanFormat. The conversion letter decides how the word is read; the
// destination's type decides how the value is stored.
struct ScanArg {
    enum Kind { Byte, Char, Int, Dword, Double, Str } kind;
    void* p;
    ScanArg(std::uint8_t* v) : kind(Byte), p(v) {}
    ScanArg(char* v) : kind(Char), p(v) {}
    ScanArg(std::int32_t* v) : kind(Int), p(v) {}
    ScanArg(std::uint32_t* v) : kind(Dword), p(v) {}
    ScanArg(double* v) : kind(Double), p(v) {}
    ScanArg(std::string* v) : kind(Str), p(v) {}
};

// Reads values out of line by the literal words that precede them in fmt (%b %c %d %f %s %u
// %x). A literal that is not found skips its conversion and leaves the destination as it was;
// a word that does not convert makes the result false but stores what was converted, and
// scanning goes on.
bool ScanFormat(std::string_view line, std::string_view fmt, std::initializer_list<ScanArg> dest);

// The same scan with the format taken apart once, for readers that scan many lines.
class TScanFormat {
public:
    explicit TScanFormat(std::string_view fmt);
    bool Scan(std::string_view line, std::initializer_list<ScanArg> dest) const;

private:
    struct Step {
        std::size_t At, Len; // the literal within FFormat
        char Conv;
    };
    std::string FFormat;
    std::vector<Step> FSteps;
    bool FBad = false; // a '%' without its letter
};

// Data files: the project directory, then the program directory, then its DWDATA folder,
// whatever the letter case of the names on disk. Directories end in '/' (or are empty); the
// project directory is the open level's, empty while it has none.
std::string FindDataFile(const TAppDirs& dirs, const std::string& projectDir, const std::string& name);

} // namespace dw
