#include "base/format.h"

#include "base/fixed_format.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

using dw::Format;

TEST(Format, Directives) {
    struct Case {
        std::string got, want;
    };
    const Case cases[] = {
        {Format("%d", -60), "-60"},
        {Format("%x", 0x1Au), "1A"},
        {Format("%x", -1), "FFFFFFFF"},
        {Format("%f", 1.0), "1.00"},
        {Format("%f", -0.375), "-0.38"},
        {Format("%f", 0.125), "0.12"},
        {Format("%f", -0.001), "0.00"},
        {Format("%f", -0.0), "0.00"},
        {Format("%g", -60.0), "-60"},
        {Format("%g", 0.5), "0.5"},
        {Format("%g", 1535.022197), "1535.022197"},
        {Format("%g", 0.1 + 0.2), "0.3"},
        {Format("%g", -0.0), "0"},
        {Format("%5.2f", 3.14159), " 3.14"},
        {Format("%4d%4d", 1, 23), "   1  23"},
        {Format("%s ID: %x", "SC 5", 255u), "SC 5 ID: FF"},
        {Format("100%%"), "100%"},
        {Format("%-4d|", 7), "7   |"},
        {Format("%03d", 7), "007"},
        {Format("%d", std::uint32_t{4294967295u}), "4294967295"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Format, IgnoresProcessLocale) {
    // A locale with a decimal comma must not change what is written.
    const char* old = std::setlocale(LC_ALL, nullptr);
    std::string saved = old ? old : "C";
    bool have = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8");
    EXPECT_EQ(Format("%f %g", 2.5, 0.25), "2.50 0.25");
    std::setlocale(LC_ALL, saved.c_str());
    if (!have) GTEST_SKIP() << "no comma locale installed";
}

TEST(Format, FixedTwoDecimalsMatchesExactRounding) {
    // The quick two-decimal path must give what the exact conversion gives, ties and
    // near-ties included.
    std::mt19937_64 rnd(3);
    std::uniform_real_distribution<double> wide(-1e7, 1e7);
    std::vector<double> values = {0.125,      -0.375,    0.005, 0.015,  0.025,   1.005, 2.675, -2.675, 1e15 - 1,
                                  123456.785, -0.004999, 0.995, 99.995, -99.995, 0.0,   -0.0,  5e-324, 1e14 + 0.125};
    std::uniform_real_distribution<double> unit(-1, 1);
    for (int e = -30; e <= 50; ++e)
        for (int i = 0; i < 500; ++i) values.push_back(std::ldexp(unit(rnd), e));
    for (int i = 0; i < 200000; ++i) {
        double v = wide(rnd);
        values.push_back(v);
        values.push_back(std::round(v) / 8.0);           // exact ties at the third decimal
        values.push_back(std::round(v * 1000) / 1000.0); // decimals written with three places
    }
    for (double v : values) {
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
        std::string want(buf, r.ptr);
        if (want.find_first_not_of("-0.") == std::string::npos) want = "0.00";
        ASSERT_EQ(dw::FmtFixed(v), want) << v;
    }
}

TEST(Format, FixedTwoDecimalsOfHardValues) {
    struct Case {
        double v;
        const char* want;
    };
    const Case cases[] = {
        {0.125, "0.12"}, // an exact half goes to even
        {0.375, "0.38"},
        {-0.125, "-0.12"},
        {2.675, "2.67"}, // just below the half in binary
        {1.005, "1.00"},
        {0.005, "0.01"}, // just above it
        {-0.005, "-0.01"},
        {-0.0, "0.00"},
        {-0.004, "0.00"}, // rounds to zero: no sign
        {5e-324, "0.00"},
        {-5e-324, "0.00"},
        {0.995, "0.99"}, // 0.99499999...
        {9.995, "9.99"},
        {99.995, "100.00"}, // carries into a new digit
        {999999.995, "999999.99"},
        {1023.99609375, "1024.00"},
        {8796093022207.99, "8796093022207.99"}, // the last of the quick path, 2^43 less a little
        {8796093022208.0, "8796093022208.00"},  // 2^43: the general conversion
        {-1e15, "-1000000000000000.00"},
        {1e22, "10000000000000000000000.00"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
    };
    for (const Case& c : cases) EXPECT_EQ(dw::FmtFixed(c.v), c.want) << c.v;
    // The longest form there is still fits the room a writer leaves.
    const std::string max = dw::FmtFixed(-std::numeric_limits<double>::max());
    EXPECT_EQ(max.size(), 313u);
    EXPECT_LE(max.size(), dw::PutFixedRoom);
}

TEST(Format, IntegersAtEveryDigitCount) {
    // Each power of ten and its neighbours, both signs, and the ends of the ranges.
    std::vector<std::int64_t> values = {0, std::numeric_limits<std::int64_t>::min(),
                                        std::numeric_limits<std::int64_t>::max()};
    for (std::int64_t p = 1; p <= 1000000000000000000; p *= 10)
        for (std::int64_t v : {p - 1, p, p + 1}) {
            values.push_back(v);
            values.push_back(-v);
        }
    for (std::int64_t v : values) {
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        ASSERT_EQ(dw::FmtInt(v), std::string(buf, r.ptr)) << v;
    }
    struct Case {
        std::uint32_t v;
        const char* want;
    };
    for (const Case& c : {Case{0, "0"}, Case{0xF, "F"}, Case{0x10, "10"}, Case{0xABCDEF, "ABCDEF"},
                          Case{0x0FFFFFFF, "FFFFFFF"}, Case{0x10000000, "10000000"}, Case{0xFFFFFFFF, "FFFFFFFF"}})
        EXPECT_EQ(dw::FmtHex(c.v), c.want) << c.v;
}
