#pragma once
// Locale-independent formatting: %d %u %x %X %f %g %e %s %c %%, with optional flags '-', '0', '+', ' ',
// a width and a precision (also '*' is not supported). '.' is always the decimal separator.
//   %d  signed decimal            %x/%X  upper-case hexadecimal of the value as unsigned 32 bits
//   %f  fixed, 2 decimals unless a precision is given
//   %g  up to 15 significant digits (or the precision), no trailing zeros
//   %s  the text
// Arguments are integers, doubles, or text; a mismatched argument is converted sensibly,
// a missing one prints nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace dw {

struct FmtArg {
    enum Kind { Int, UInt, Dbl, Str } kind;
    std::int64_t i = 0;
    std::uint64_t u = 0;
    double d = 0;
    std::string_view s;

    template <class T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T>, int> = 0>
    FmtArg(T v) : kind(Int), i(v) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && std::is_unsigned_v<T>, int> = 0>
    FmtArg(T v) : kind(UInt), u(v) {}
    FmtArg(double v) : kind(Dbl), d(v) {}
    FmtArg(float v) : kind(Dbl), d(v) {}
    FmtArg(std::string_view v) : kind(Str), s(v) {}
    FmtArg(const std::string& v) : kind(Str), s(v) {}
    FmtArg(const char* v) : kind(Str), s(v ? v : "") {}
};

std::string FormatArgs(std::string_view fmt, const std::vector<FmtArg>& args);

template <class... A>
std::string Format(std::string_view fmt, const A&... args) {
    return FormatArgs(fmt, std::vector<FmtArg>{FmtArg(args)...});
}

// Single-value helpers used on hot paths (writers).
std::string FmtFixed(double v, int decimals = 2);  // %f
std::string FmtGeneral(double v, int digits = 15); // %g
std::string FmtHex(std::uint32_t v);               // %x
std::string FmtInt(std::int64_t v);                // %d

// Append forms, which avoid a temporary string per value.
void AppendFixed(std::string& out, double v, int decimals = 2);
void AppendGeneral(std::string& out, double v, int digits = 15);
void AppendHex(std::string& out, std::uint32_t v);
void AppendInt(std::string& out, std::int64_t v);

} // namespace dw
