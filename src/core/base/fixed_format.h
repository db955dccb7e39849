#pragma once
// Numbers written straight into a caller's buffer, for writers that put out millions of them.
// Each writes the bytes of its format.h form (%f with two decimals, %d, %x) and answers the
// position past the last one; the caller leaves PutFixedRoom bytes of room for PutFixed2 (a
// double can have 309 digits) and PutNumberRoom for the others.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace dw {

inline constexpr std::size_t PutNumberRoom = 24, PutFixedRoom = 320;

// PutFixed2 of the values its quick path leaves: |v| >= 2^43, infinities and NaN.
char* PutFixed2Wide(char* p, double v);

namespace fixed_detail {

inline constexpr char DigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                     "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                     "8081828384858687888990919293949596979899";

inline constexpr auto Pow10 = [] {
    std::array<std::uint64_t, 20> t{};
    std::uint64_t x = 1;
    for (std::uint64_t& e : t) {
        e = x;
        x *= 10; // wraps after the last, unused
    }
    return t;
}();

// The number of decimal digits of v, from its bit length without a loop.
inline int DecimalDigits(std::uint64_t v) {
    const int t = ((64 - std::countl_zero(v | 1)) * 1233) >> 12;
    return t + 1 - ((v | 1) < Pow10[t]);
}

// v's decimal digits, two at a time from the last.
inline char* PutDigits(char* p, std::uint64_t v) {
    const int n = DecimalDigits(v);
    char* e = p + n;
    while (v >= 100) {
        e -= 2;
        std::memcpy(e, DigitPairs + 2 * (v % 100), 2);
        v /= 100;
    }
    if (v >= 10)
        std::memcpy(e - 2, DigitPairs + 2 * v, 2);
    else
        e[-1] = static_cast<char>('0' + v);
    return p + n;
}

} // namespace fixed_detail

// v with two decimals, rounded as the exact decimal conversion rounds (an exact half to even)
// and without a sign when it rounds to zero.
inline char* PutFixed2(char* p, double v) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    if (biased > 1023 + 42) [[unlikely]]
        return PutFixed2Wide(p, v);
    // v = m * 2^-shift exactly, and m * 100 < 2^60, so the rounding works on exact integers.
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    int shift = 1074;
    if (biased != 0) {
        m |= std::uint64_t{1} << 52;
        shift = 1075 - biased; // at least 10 here
    }
    std::uint64_t q = 0; // |v| * 100, rounded
    if (shift < 61) {
        const std::uint64_t scaled = m * 100;
        q = scaled >> shift;
        const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        if (rest > half || (rest == half && (q & 1))) ++q;
    }
    if ((bits >> 63) && q != 0) *p++ = '-';
    p = fixed_detail::PutDigits(p, q / 100);
    *p = '.';
    std::memcpy(p + 1, fixed_detail::DigitPairs + 2 * (q % 100), 2);
    return p + 3;
}

inline char* PutInt(char* p, std::int64_t v) {
    std::uint64_t u = static_cast<std::uint64_t>(v);
    if (v < 0) {
        *p++ = '-';
        u = 0 - u;
    }
    return fixed_detail::PutDigits(p, u);
}

// Upper-case hexadecimal without leading zeros.
inline char* PutHex(char* p, std::uint32_t v) {
    const int n = v == 0 ? 1 : (35 - std::countl_zero(v)) / 4;
    for (int i = n - 1; i >= 0; --i) {
        p[i] = "0123456789ABCDEF"[v & 15];
        v >>= 4;
    }
    return p + n;
}

} // namespace dw
