/*
 * Turns text into numbers and cuts lines into blank-separated words, then combines the two into a
 * scanner that fills typed destinations from a line. A scan step finds its literal, tries the
 * quick plain-number path, and otherwise cuts out a word and hands it to Convert, which picks a
 * conversion by letter and a store routine by destination kind. ValStd and HexDigits carry the
 * integer work and report a 1-based failure position, which the callers turn into a flag, an
 * exception or an extra unsigned digit. A scan's read position moves forward through the line, so
 * literals must be listed in the order they occur there.
 */
#include "base/values.h"

#include "base/errors.h"
#include "base/files.h"
#include "base/format.h"
#include "base/text_case.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace dw {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Hexadecimal digits only, up to 32 bits; failPos as for ValStd, relative to text.
std::uint32_t HexDigits(std::string_view s, std::size_t from, int& failPos) {
    std::uint64_t acc = 0;
    // Nothing to read, as after a lone "$", fails one past the end instead of giving a silent 0.
    if (from >= s.size()) {
        failPos = static_cast<int>(s.size()) + 1;
        return 0;
    }
    for (std::size_t i = from; i < s.size(); ++i) {
        int d = HexValue(s[i]);
        // acc fits 32 bits before this step, so the product cannot overflow 64. For "100000000"
        // the ninth digit would exceed the limit: failPos becomes 9 and 0x10000000 is returned.
        std::uint64_t next = acc * 16 + static_cast<std::uint64_t>(d);
        if (d < 0 || next > 0xFFFFFFFFull) {
            failPos = static_cast<int>(i) + 1;
            return static_cast<std::uint32_t>(acc);
        }
        acc = next;
    }
    failPos = 0;
    return static_cast<std::uint32_t>(acc);
}

// The floating-point conversion; an empty text fails. Stores what was converted.
double FloatStd(std::string_view s, bool& ok) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool neg = false;
    // The sign is taken here because from_chars accepts no '+'. Its effect is applied at the
    // returns.
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
    ok = false;
    // Only digits and '.' may start the number: no "inf", "nan" or hexadecimal floats.
    if (i >= s.size() || !(IsDigit(s[i]) || s[i] == '.')) return 0;
    {
        // Plain decimals of up to 15 digits: the digits and the power of ten are exact
        // doubles, so one division gives the correctly rounded value from_chars would.
        static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        std::uint64_t m = 0;
        int digits = 0, decimals = -1;
        std::size_t k = i;
        // Stops once a sixteenth digit is taken, so m cannot overflow and longer numbers fall
        // through to from_chars. For "-12.5", m is 125 and decimals is 1, giving 125 / 10 = 12.5,
        // then negated.
        for (; k < s.size() && digits <= 15; ++k) {
            char c = s[k];
            if (IsDigit(c)) {
                m = m * 10 + static_cast<std::uint64_t>(c - '0');
                ++digits;
                if (decimals >= 0) ++decimals;
            } else if (c == '.' && decimals < 0) {
                decimals = 0;
            } else {
                break;
            }
        }
        // Reaching the end of the text is required: a stray character or an exponent leaves k
        // short and goes to the general conversion.
        if (k == s.size() && digits > 0 && digits <= 15) {
            ok = true;
            double v = static_cast<double>(m) / kPow10[decimals < 0 ? 0 : decimals];
            return neg ? -v : v;
        }
    }
    double v = 0;
    auto r = std::from_chars(s.data() + i, s.data() + s.size(), v, std::chars_format::general);
    if (r.ec == std::errc::invalid_argument) return 0;
    if (r.ec == std::errc::result_out_of_range) return 0;
    // Trailing characters clear ok but the number before them is still returned: "1.5x" gives 1.5
    // and false.
    ok = r.ptr == s.data() + s.size();
    return neg ? -v : v;
}

// The range is tested before the cast because casting an out-of-range double to an integer is
// undefined. NaN, the one value unequal to itself, becomes 0; other fractions are cut toward zero,
// so -2.9 gives -2.
std::int32_t ClampToInt32(double d) {
    if (!(d == d)) return 0;
    if (d >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (d <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(d);
}

// The casts of p rely on kind matching the pointer's real type, which the ScanArg constructors set
// together. Narrow destinations keep the low bits: 300 stored in a Byte becomes 44.
void StoreInt(const ScanArg& a, std::int64_t v) {
    switch (a.kind) {
    case ScanArg::Byte: *static_cast<std::uint8_t*>(a.p) = static_cast<std::uint8_t>(v); break;
    case ScanArg::Char: *static_cast<char*>(a.p) = static_cast<char>(v); break;
    case ScanArg::Int: *static_cast<std::int32_t*>(a.p) = static_cast<std::int32_t>(v); break;
    case ScanArg::Dword: *static_cast<std::uint32_t*>(a.p) = static_cast<std::uint32_t>(v); break;
    case ScanArg::Double: *static_cast<double*>(a.p) = static_cast<double>(v); break;
    case ScanArg::Str: *static_cast<std::string*>(a.p) = FmtInt(v); break;
    }
}

void StoreDouble(const ScanArg& a, double v) {
    if (a.kind == ScanArg::Double)
        *static_cast<double*>(a.p) = v;
    else if (a.kind == ScanArg::Str)
        *static_cast<std::string*>(a.p) = FmtGeneral(v);
    else
        StoreInt(a, ClampToInt32(v));
}

void StoreText(const ScanArg& a, std::string_view w) {
    if (a.kind == ScanArg::Str)
        static_cast<std::string*>(a.p)->assign(w);
    else if (a.kind == ScanArg::Char)
        *static_cast<char*>(a.p) = w.empty() ? '\0' : w[0];
    else {
        // The failure position is dropped on purpose of the store: a numeric destination gets
        // whatever prefix converted, so "12ab" stores 12 and the 's' conversion still reports
        // success.
        int fail;
        StoreInt(a, ValStd(w, fail));
    }
}

// Converts one word by its conversion letter into dest (null: nothing stored).
bool Convert(std::string_view w, char conv, const ScanArg* dest) {
    int fail = 0;
    switch (conv) {
    case 'b':
    case 'B':
    case 'd':
    case 'D': {
        std::int32_t v = ValStd(w, fail);
        // The byte letters cut the value to 8 bits before storing, so even an Int destination
        // receives 44 for "300".
        if (dest) StoreInt(*dest, conv == 'b' || conv == 'B' ? static_cast<std::uint8_t>(v) : v);
        return fail == 0;
    }
    case 'u':
    case 'U': {
        std::uint32_t v = static_cast<std::uint32_t>(ValStd(w, fail));
        // ValStd stops at the digit that would pass the signed limit; that digit is appended here
        // in unsigned arithmetic. "4294967295" stops at position 10 with 429496729, and 429496729
        // * 10 + 5 gives the full value. The size test keeps the index inside the word when the
        // failure lies past its end.
        if (fail > 0 && fail <= static_cast<int>(w.size()) && IsDigit(w[fail - 1])) {
            v = v * 10u + static_cast<std::uint32_t>(w[fail - 1] - '0');
            fail = 0;
        }
        if (dest) StoreInt(*dest, v);
        return fail == 0;
    }
    case 'x':
    case 'X': {
        std::uint32_t v = HexDigits(w, 0, fail);
        if (dest) StoreInt(*dest, v);
        return fail == 0;
    }
    case 'f':
    case 'F': {
        bool ok;
        double v = FloatStd(w, ok);
        if (dest) StoreDouble(*dest, v);
        return ok;
    }
    case 'c':
    case 'C':
        if (dest) {
            if (dest->kind == ScanArg::Str) {
                std::string& s = *static_cast<std::string*>(dest->p);
                s.clear();
                // A string destination gets one character, or none for an empty word, whereas
                // StoreInt would write the character's code as decimal text.
                if (!w.empty()) s.push_back(w[0]);
            } else
                StoreInt(*dest, w.empty() ? 0 : static_cast<unsigned char>(w[0]));
        }
        return true;
    case 's':
    case 'S':
        if (dest) StoreText(*dest, w);
        return true;
    default: return false;
    }
}

// Blanks alone give an empty view, which ScanStep takes as "no literal to look for".
std::string_view Trim(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && IsBlank(s[a])) ++a;
    while (b > a && IsBlank(s[b - 1])) --b;
    return s.substr(a, b - a);
}

} // namespace

std::string_view NextWordView(std::string_view line, int& pos) {
    std::size_t p = pos < 1 ? 0 : static_cast<std::size_t>(pos - 1);
    while (p < line.size() && IsBlank(line[p])) ++p;
    // start is held at the line's end because substr throws for a start beyond it. With "ab  cd"
    // and pos 1, the first call gives "ab" and pos 3, the second "cd" and pos 7; a further call
    // gives an empty word.
    std::size_t start = p < line.size() ? p : line.size();
    while (p < line.size() && !IsBlank(line[p])) ++p;
    if (p > line.size()) p = line.size();
    pos = static_cast<int>(p) + 1;
    if (line.empty()) pos = 1;
    return line.substr(start, p - start);
}

std::string NextWord(std::string_view line, int& pos) { return std::string(NextWordView(line, pos)); }

// Walks from the line's beginning on each call, so reading many words in sequence is cheaper with
// NextWordView and a kept position.
std::string_view WordView(std::string_view line, int n) {
    int pos = 1;
    std::string_view w;
    for (int k = 0; k < n; ++k) {
        w = NextWordView(line, pos);
        if (w.empty()) return {};
    }
    if (n < 1) return {};
    return w;
}

std::string GetWord(std::string_view line, int n) { return UpperCase(WordView(line, n)); }

int SkipBlanks(std::string_view line, int pos) {
    int len = static_cast<int>(line.size());
    // The backward walk stops on the nearest non-blank, or at 1 without testing that character.
    // For "ab" followed by two blanks, -4 gives 2. The forward walk can answer length + 1, so
    // check the result before indexing.
    if (pos < 0) {
        int p = -pos;
        if (p > len) p = len;
        while (p > 1 && IsBlank(line[static_cast<std::size_t>(p - 1)])) --p;
        return p < 1 ? 1 : p;
    }
    int p = pos < 1 ? 1 : pos;
    while (p <= len && IsBlank(line[static_cast<std::size_t>(p - 1)])) ++p;
    return p;
}

// Mirrors SkipBlanks with the test reversed: in "ab cd", -5 walks back over the second word and
// gives 3, the blank before it.
int SkipNonBlanks(std::string_view line, int pos) {
    int len = static_cast<int>(line.size());
    if (pos < 0) {
        int p = -pos;
        if (p > len) p = len;
        while (p > 1 && !IsBlank(line[static_cast<std::size_t>(p - 1)])) --p;
        return p < 1 ? 1 : p;
    }
    int p = pos < 1 ? 1 : pos;
    while (p <= len && !IsBlank(line[static_cast<std::size_t>(p - 1)])) ++p;
    return p;
}

// Cuts at the first '#' wherever it stands, quoted or not; blanks before it stay.
void StripComment(std::string& text) {
    std::size_t p = text.find('#');
    if (p != std::string::npos) text.erase(p);
}

double RoundTo2(double x) {
    double y = x * 100.0;
    // NaN, infinities and values whose product overflows are handed back unchanged.
    if (!std::isfinite(y)) return x;
    double r = std::floor(y);
    double frac = y - r;
    // An exact half goes to the even neighbour: 0.125 becomes 12.5 and rounds to 12, 0.375 becomes
    // 37.5 and rounds to 38. The comparison with 0.0 also suits negatives, where fmod of an odd
    // floor is -1.
    if (frac > 0.5 || (frac == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
    // Dividing gives the double nearest to r/100, which prints as written.
    return r / 100.0;
}

std::int32_t ValStd(std::string_view s, int& failPos) {
    std::size_t i = 0, n = s.size();
    while (i < n && s[i] == ' ') ++i;
    bool neg = false;
    if (i < n && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
    if (i < n && s[i] == '$') {
        // The whole text and an offset are passed, not a substring, so failPos still counts from
        // the start of s.
        std::uint32_t v = HexDigits(s, i + 1, failPos);
        // Negating as unsigned wraps without overflow. The 32 bits are then reread as signed:
        // "$FFFFFFFF" gives -1.
        return static_cast<std::int32_t>(neg ? 0u - v : v);
    }
    auto result = [neg](std::uint64_t m) {
        // Negation happens in 64 bits because 2147483648 has no positive 32-bit form, though its
        // negative is valid.
        return static_cast<std::int32_t>(neg ? -static_cast<std::int64_t>(m) : static_cast<std::int64_t>(m));
    };
    if (i >= n) {
        failPos = static_cast<int>(n) + 1;
        return 0;
    }
    const std::uint64_t limit = neg ? 2147483648ull : 2147483647ull;
    std::uint64_t acc = 0;
    for (; i < n; ++i) {
        if (!IsDigit(s[i])) {
            failPos = static_cast<int>(i) + 1;
            return result(acc);
        }
        std::uint64_t next = acc * 10 + static_cast<std::uint64_t>(s[i] - '0');
        // The digit that would pass the limit is left out: "2147483648" fails at position 10 and
        // returns 214748364. The unsigned conversions build on exactly this result.
        if (next > limit) {
            failPos = static_cast<int>(i) + 1;
            return result(acc);
        }
        acc = next;
    }
    failPos = 0;
    return result(acc);
}

std::int32_t ValInt(std::string_view text, bool& ok) {
    ok = true;
    // ValStd would report an empty text as a failure at position 1, so it is accepted before the
    // call.
    if (text.empty()) return 0;
    int fail;
    std::int32_t v = ValStd(text, fail);
    ok = fail == 0;
    return v;
}

std::int32_t ValHex(std::string_view text, bool& ok) {
    ok = true;
    if (text.empty()) return 0;
    int fail;
    std::uint32_t v = HexDigits(text, 0, fail);
    ok = fail == 0;
    return static_cast<std::int32_t>(v);
}

std::uint32_t ValDword(std::string_view text, bool& ok) {
    ok = true;
    if (text.empty()) return 0;
    int fail;
    std::uint32_t v = static_cast<std::uint32_t>(ValStd(text, fail));
    int len = static_cast<int>(text.size());
    if (fail == 0) return v;
    // Unsigned values past the signed range: the tenth digit is where the signed
    // conversion gives up, so it is added here (wrapping at 32 bits).
    if (fail == 10 && len == 10 && IsDigit(text[9])) return v * 10u + static_cast<std::uint32_t>(text[9] - '0');
    // A lone sign: nothing but the end is at fault.
    if (fail == len + 1) return v;
    ok = false;
    return v;
}

double ValDouble(std::string_view text, bool& ok) {
    ok = true;
    if (text.empty()) return 0;
    return FloatStd(text, ok);
}

// Empty text gives 0 without an exception, since ValDword accepts it; StrToInt calls ValStd
// directly and throws for it.
std::uint32_t StrToDword(std::string_view text) {
    bool ok;
    std::uint32_t v = ValDword(text, ok);
    if (!ok) throw EConvertError(std::string(text) + " is not a valid number");
    return v;
}

std::int32_t StrToInt(std::string_view text) {
    int fail;
    std::int32_t v = ValStd(text, fail);
    if (fail != 0) throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
    return v;
}

std::string DwordToStr(std::uint32_t v) { return FmtInt(v); }

namespace {

// A word of the plain number forms, converted in one pass; false, with nothing stored and rp
// unchanged, for any other word.
inline bool QuickNumber(std::string_view line, std::size_t& rp, char conv, const ScanArg& d) {
    const char* p = line.data() + rp;
    const char* e = line.data() + line.size();
    if (conv == 'x' || conv == 'X') {
        std::uint32_t v;
        if (!PlainHex(p, e, v)) return false;
        StoreInt(d, v);
    } else if (conv == 'd' || conv == 'D') {
        std::int32_t v;
        if (!PlainInt(p, e, v)) return false;
        // The usual destination kind is written directly, skipping the switch in StoreInt.
        if (d.kind == ScanArg::Int)
            *static_cast<std::int32_t*>(d.p) = v;
        else
            StoreInt(d, v);
    } else if (conv == 'f' || conv == 'F') {
        double v;
        if (!PlainFixed(p, e, v)) return false;
        if (d.kind == ScanArg::Double)
            *static_cast<double*>(d.p) = v;
        else
            StoreDouble(d, v);
    } else {
        return false;
    }
    // The Plain functions moved p past the word, so the new offset comes from it.
    rp = static_cast<std::size_t>(p - line.data());
    return true;
}

// One conversion of a scan: find the literal from rp on (skipped when absent), then take
// and convert the next word. Returns false for a failed conversion.
inline bool ScanStep(std::string_view line, std::size_t& rp, std::string_view lit, char conv, const ScanArg* d) {
    const std::size_t len = line.size();
    if (!lit.empty()) {
        // Usually the literal stands right after the blanks: no search needed then. The
        // literal starts with a non-blank, so no earlier match can begin among the blanks.
        std::size_t q = rp;
        while (q < len && IsBlank(line[q])) ++q;
        std::size_t n = lit.size(), k = 0;
        if (len - q >= n)
            while (k < n && line[q + k] == lit[k]) ++k;
        if (k == n) {
            rp = q + n;
        } else {
            // The search starts at rp, not at the line's start, so text already passed is not
            // matched again.
            std::size_t f = line.find(lit, rp);
            if (f == std::string_view::npos) return true; // skipped: destination unchanged
            rp = f + lit.size();
        }
    }
    while (rp < len && IsBlank(line[rp])) ++rp;
    std::size_t ws = rp;
    // Plain numbers are converted while their word is found; anything else takes the
    // general way below, which gives the same values for these.
    if (d && QuickNumber(line, rp, conv, *d)) return true;
    while (rp < len && !IsBlank(line[rp])) ++rp;
    // At the end of the line the word is empty: 'd' then stores 0 and fails, while 's' stores an
    // empty string and succeeds.
    return Convert(line.substr(ws, rp - ws), conv, d);
}

} // namespace

bool ScanFormat(std::string_view line, std::string_view fmt, std::initializer_list<ScanArg> dest) {
    bool ok = true;
    std::size_t rp = 0, fp = 0, di = 0;
    for (;; ++di) {
        std::size_t pct = fmt.find('%', fp);
        if (pct == std::string_view::npos) return ok;
        // Values from earlier conversions have already been stored when this returns false.
        if (pct + 1 >= fmt.size()) return false; // a '%' without its letter
        std::string_view lit = Trim(fmt.substr(fp, pct - fp));
        char conv = fmt[pct + 1];
        fp = pct + 2;
        // Conversions beyond the destinations get null: their words are still consumed and can
        // still make the result false. Format text after the last conversion is not checked.
        if (!ScanStep(line, rp, lit, conv, di < dest.size() ? dest.begin() + di : nullptr)) ok = false;
    }
}

TScanFormat::TScanFormat(std::string_view fmt) : FFormat(fmt) {
    std::size_t fp = 0;
    for (;;) {
        std::size_t pct = FFormat.find('%', fp);
        if (pct == std::string::npos) break;
        if (pct + 1 >= FFormat.size()) {
            FBad = true;
            break;
        }
        std::size_t a = fp, b = pct;
        while (a < b && IsBlank(FFormat[a])) ++a;
        while (b > a && IsBlank(FFormat[b - 1])) --b;
        // Offsets are kept instead of views because copying or moving the object can give FFormat
        // another buffer, which would leave views dangling.
        FSteps.push_back({a, b - a, FFormat[pct + 1]});
        fp = pct + 2;
    }
}

bool TScanFormat::Scan(std::string_view line, std::initializer_list<ScanArg> dest) const {
    bool ok = true;
    std::size_t rp = 0, di = 0;
    const std::string_view fmt = FFormat;
    for (const Step& s : FSteps) {
        if (!ScanStep(line, rp, fmt.substr(s.At, s.Len), s.Conv, di < dest.size() ? dest.begin() + di : nullptr))
            ok = false;
        ++di;
    }
    // FBad is applied after the loop, so the steps before a bad '%' still store their values, as
    // in ScanFormat.
    return ok && !FBad;
}

std::string FindDataFile(const TAppDirs& dirs, const std::string& projectDir, const std::string& name) {
    if (!projectDir.empty()) {
        std::string p = FindFileNoCase(projectDir + name);
        if (FileExists(p)) return p;
    }
    std::string p = FindFileNoCase(dirs.ProgramDir + name);
    if (FileExists(p)) return p;
    // An empty DataDir falls back to the program directory. This last candidate is returned
    // without an existence test, so callers must be ready for the open to fail.
    const std::string& data = dirs.DataDir.empty() ? dirs.ProgramDir : dirs.DataDir;
    return FindFileNoCase(data + "DWDATA/" + name);
}

} // namespace dw
