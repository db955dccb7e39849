#pragma once
// Words and values: splitting lines into blank-separated words, the number conversions every
// reader uses, the keyword-anchored line scanner, and the lookup of the program's data files.
// Positions are 1-based, as the level formats' messages count them.
#include "base/dirs.h"

#include <bit>
#include <cstdint>
#include <cstring>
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

// Plain number words, converted in one pass: "-123" (up to 9 digits), "-12.34" (up to 15
// digits) and hexadecimal digits (up to 8). Each takes the number at p only when it fills its
// word (the end or a blank follows) and then moves p past it; otherwise p stays and false is
// answered. The general conversions give the same values for these words.
inline bool EndsWordAt(const char* p, const char* e) { return p == e || IsBlank(*p); }

// The decimal digits from s on, appended to m (m * 10 + digit each, wrapping past 64 bits); answers
// where they end. Runs of up to seven digits with eight bytes to read are taken in one word: the
// length of a number is no branch to guess.
[[gnu::always_inline]] inline const char* DigitRun(const char* s, const char* e, std::uint64_t& m) {
    if constexpr (std::endian::native == std::endian::little) {
        if (e - s >= 8) {
            constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ull, kZeros = 0x3030303030303030ull;
            std::uint64_t w;
            std::memcpy(&w, s, 8);
            // A byte is a digit when it and the byte six above it both lie in 0x30..0x3F; a carry
            // out of a byte only reaches bytes after a non-digit.
            const std::uint64_t other = ((w & kHigh) ^ kZeros) | (((w + 0x0606060606060606ull) & kHigh) ^ kZeros);
            if (other != 0) {
                const int n = std::countr_zero(other) / 8;
                if (n == 0) return s;
                static constexpr std::uint64_t kScale[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
                // The n digits in the word's top bytes, zeros below them, then summed in pairs,
                // fours and eights.
                std::uint64_t v = ((w - kZeros) << (8 * (8 - n)));
                v = (v * 2561) >> 8;
                v = ((v & 0x00FF00FF00FF00FFull) * 6553601) >> 16;
                v = ((v & 0x0000FFFF0000FFFFull) * 42949672960001ull) >> 32;
                m = m * kScale[n] + v;
                return s + n;
            }
        }
    }
    while (s < e && static_cast<unsigned>(*s - '0') < 10u) m = m * 10 + static_cast<std::uint64_t>(*s++ - '0');
    return s;
}

[[gnu::always_inline]] inline bool PlainInt(const char*& p, const char* e, std::int32_t& v) {
    const char* s = p;
    bool neg = s < e && *s == '-';
    if (neg) ++s;
    const char* d = s;
    std::uint64_t m = 0;
    // Past 19 digits m wraps, but such words are refused below anyway.
    s = DigitRun(s, e, m);
    if (s == d || s - d > 9 || !EndsWordAt(s, e)) return false;
    v = static_cast<std::int32_t>(neg ? -static_cast<std::int64_t>(m) : static_cast<std::int64_t>(m));
    p = s;
    return true;
}

[[gnu::always_inline]] inline bool PlainFixed(const char*& p, const char* e, double& v) {
    static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* s = p;
    bool neg = s < e && *s == '-';
    if (neg) ++s;
    auto digit = [](char ch) { return static_cast<unsigned>(ch - '0') < 10u; };
    std::uint64_t m = 0;
    const char* d = s;
    s = DigitRun(s, e, m);
    long digits = s - d, decimals = 0;
    if (s < e && *s == '.') {
        const char* f = ++s;
        if (e - s >= 2 && digit(s[0]) && digit(s[1]) && (e - s == 2 || !digit(s[2]))) {
            // Two decimals, as writers give them. A whole number divides back to itself exactly
            // (m * 100 stays below 2^53), so every value takes the one division, no branch.
            const unsigned frac = static_cast<unsigned>(s[0] - '0') * 10u + static_cast<unsigned>(s[1] - '0');
            s += 2;
            if (digits > 13 || !EndsWordAt(s, e)) return false;
            const double r = static_cast<double>(m * 100 + frac) / 100.0;
            v = neg ? -r : r;
            p = s;
            return true;
        }
        s = DigitRun(s, e, m);
        decimals = s - f;
        digits += decimals;
    }
    if (digits == 0 || digits > 15 || !EndsWordAt(s, e)) return false;
    // The digits and the power of ten are exact doubles: one division rounds correctly.
    double r = static_cast<double>(m) / kPow10[decimals];
    v = neg ? -r : r;
    p = s;
    return true;
}

// The value of a hexadecimal digit, -1 for any other character.
inline int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

[[gnu::always_inline]] inline bool PlainHex(const char*& p, const char* e, std::uint32_t& v) {
    const char* s = p;
    std::uint32_t acc = 0;
    int n = 0;
    for (int h; s < e && n < 9 && (h = HexValue(*s)) >= 0; ++s, ++n) acc = acc * 16 + static_cast<std::uint32_t>(h);
    if (n == 0 || n > 8 || !EndsWordAt(s, e)) return false;
    v = acc;
    p = s;
    return true;
}

// A literal of a row form, of 1 to 16 characters, as a template argument: its bytes become
// constants of the comparison.
template <std::size_t N>
struct TLiteral {
    static_assert(N >= 2 && N <= 17, "a literal of 1 to 16 characters");
    static constexpr std::size_t Size = N - 1;
    char S[N] = {};
    consteval TLiteral(const char (&s)[N]) {
        for (std::size_t k = 0; k < N; ++k) S[k] = s[k];
    }
    // Bytes from..from+7 (those past the end zero), the first in the lowest byte.
    constexpr std::uint64_t Word(std::size_t from) const {
        std::uint64_t w = 0;
        for (std::size_t k = 0; k < 8 && from + k < Size; ++k)
            w |= static_cast<std::uint64_t>(static_cast<unsigned char>(S[from + k])) << (8 * k);
        return w;
    }
    // Which of those bytes belong to the literal.
    constexpr std::uint64_t Mask(std::size_t from) const {
        const std::size_t n = Size - from < 8 ? Size - from : 8;
        return n == 8 ? ~0ull : (1ull << (8 * n)) - 1;
    }
};

// A line read field by field in the form its writer gives it: each literal right after the
// blanks, each value a plain number or word. Where the scan's general rules would read the
// same line, they give the same values; a false step sends the reader to the general scan.
class TFieldCursor {
public:
    explicit TFieldCursor(std::string_view line) : P(line.data()), E(line.data() + line.size()) {}

    [[gnu::always_inline]] bool Lit(std::string_view lit) {
        Blanks();
        const std::size_t n = lit.size();
        if (static_cast<std::size_t>(E - P) < n) return false;
        // Literals are a few letters: a loop beats a call.
        for (std::size_t k = 0; k < n; ++k)
            if (P[k] != lit[k]) return false;
        P += n;
        return true;
    }
    // A literal known when compiling (c.Lit<"X:">()): compared in one or two word loads.
    template <TLiteral L>
    [[gnu::always_inline]] bool Lit() {
        Blanks();
        return Exact<L>();
    }
    // The literal right here, blanks and all: rows in their writer's exact form take a
    // separator and the next label in one comparison (c.Exact<" V1: ">()).
    template <TLiteral L>
    [[gnu::always_inline]] bool Exact() {
        constexpr std::size_t n = L.Size;
        if (static_cast<std::size_t>(E - P) >= 16) {
            constexpr std::uint64_t w0 = L.Word(0), m0 = L.Mask(0);
            if (((LoadWord(P) ^ w0) & m0) != 0) return false;
            if constexpr (n > 8) {
                constexpr std::uint64_t w1 = L.Word(8), m1 = L.Mask(8);
                if (((LoadWord(P + 8) ^ w1) & m1) != 0) return false;
            }
        } else if (static_cast<std::size_t>(E - P) < n || std::memcmp(P, L.S, n) != 0) {
            return false;
        }
        P += n;
        return true;
    }
    // The forms of the numbers right here, no blanks skipped.
    [[gnu::always_inline]] bool IntHere(std::int32_t& v) { return PlainInt(P, E, v); }
    [[gnu::always_inline]] bool FixedHere(double& v) { return PlainFixed(P, E, v); }
    [[gnu::always_inline]] bool HexHere(std::uint32_t& v) { return PlainHex(P, E, v); }
    [[gnu::always_inline]] void SkipBlanks() { Blanks(); }
    [[gnu::always_inline]] bool Int(std::int32_t& v) { return Blanks(), PlainInt(P, E, v); }
    [[gnu::always_inline]] bool Fixed(double& v) { return Blanks(), PlainFixed(P, E, v); }
    [[gnu::always_inline]] bool Hex(std::uint32_t& v) { return Blanks(), PlainHex(P, E, v); }
    // A word of at least one character.
    [[gnu::always_inline]] bool Word(std::string_view& w) {
        Blanks();
        const char* s = P;
        while (P < E && !IsBlank(*P)) ++P;
        w = std::string_view(s, static_cast<std::size_t>(P - s));
        return P > s;
    }

private:
    [[gnu::always_inline]] void Blanks() {
        while (P < E && IsBlank(*P)) ++P;
    }
    // Eight bytes at p as a little-endian word, the order TLiteral::Word gives.
    [[gnu::always_inline]] static std::uint64_t LoadWord(const char* p) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
        return w;
    }
    const char* P;
    const char* E;
};

// Data files: the project directory, then the program directory, then its DWDATA folder,
// whatever the letter case of the names on disk. Directories end in '/' (or are empty); the
// project directory is the open level's, empty while it has none.
std::string FindDataFile(const TAppDirs& dirs, const std::string& projectDir, const std::string& name);

} // namespace dw
