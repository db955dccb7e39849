/*
 * Checks how text becomes values: splitting lines into words, rounding, reading integers and
 * fractions, and pulling labelled values out of a line with ScanFormat. The Val readers return the
 * value they reached and report success through a flag, while the StrTo forms throw EConvertError.
 * The quick Plain readers are held to the results of ValInt and ValDouble. The last test stands
 * apart and looks up data files in temporary directories.
 */
#include "base/errors.h"
#include "base/values.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <filesystem>
#include <string>

using namespace dw;

TEST(Words, NextWordGetWordAndSkips) {
    int pos = 1;
    // The text is 13 characters long and positions count from 1: "set" fills 3 to 5, so pos comes
    // back as 6, the tab just after the word.
    std::string line = "  set\tlight 3";
    EXPECT_EQ(NextWord(line, pos), "set");
    EXPECT_EQ(pos, 6);
    EXPECT_EQ(NextWord(line, pos), "light");
    EXPECT_EQ(NextWord(line, pos), "3");
    EXPECT_EQ(pos, 14); // length + 1 at the end
    EXPECT_EQ(NextWord(line, pos), "");
    pos = 1;
    EXPECT_EQ(NextWord("", pos), "");
    EXPECT_EQ(pos, 1);

    EXPECT_EQ(GetWord("  set  light 3", 2), "LIGHT");
    EXPECT_EQ(GetWord("  set  light 3", 4), "");

    // A positive start walks forward to the first position that does not match, or to length + 1
    // when there is none: 5 for the four characters of "ab  ". A negative start walks backwards
    // from the same position.
    EXPECT_EQ(SkipBlanks("ab  cd", 3), 5);
    EXPECT_EQ(SkipBlanks("ab  ", 3), 5);
    EXPECT_EQ(SkipNonBlanks("ab  cd", 1), 3);
    EXPECT_EQ(SkipBlanks("ab  cd", -4), 2); // backwards over the blanks
    EXPECT_EQ(SkipNonBlanks("ab  cd", -6), 4);
    EXPECT_EQ(SkipNonBlanks("abcd", -3), 1); // stops at the first position

    std::string t = "TEXTURE: A.PCX # used twice";
    StripComment(t);
    EXPECT_EQ(t, "TEXTURE: A.PCX ");
}

// The halves are exact in binary and show the tie rule: 0.125 is 12.5 hundredths and goes to the
// even 12, 0.375 is 37.5 and goes to 38. 1.005 is no tie, as the nearest double lies just below
// it.
TEST(Values, RoundTo2HalvesToEven) {
    const double cases[][2] = {{0.125, 0.12}, {-0.375, -0.38}, {0.375, 0.38},     {0.625, 0.62},
                               {1.005, 1.0},  {-2.5, -2.5},    {123.456, 123.46}, {0.0, 0.0}};
    for (auto& c : cases) EXPECT_DOUBLE_EQ(RoundTo2(c[0]), c[1]) << c[0];
}

TEST(Values, IntegerConversions) {
    struct Case {
        const char* text;
        std::int32_t value;
        bool ok;
    };
    // A failed row still has a value: the number built before the offending character, or before
    // the digit that would overflow, 214748364 for "2147483648". Leading spaces are skipped but a
    // tab is not, and $ starts a hexadecimal number whose 32 bits are taken as signed.
    const Case ints[] = {
        {"12", 12, true},
        {"-5", -5, true},
        {"+5", 5, true},
        {"  7", 7, true},
        {"\t7", 0, false},
        {"", 0, true},
        {"$1a", 26, true},
        {"$FFFFFFFF", -1, true},
        {"2147483647", 2147483647, true},
        {"-2147483648", INT32_MIN, true},
        {"2147483648", 214748364, false},
        {"12x", 12, false},
        {"1.5", 1, false},
        {"-", 0, false},
    };
    for (const Case& c : ints) {
        bool ok;
        EXPECT_EQ(ValInt(c.text, ok), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
    bool ok;
    EXPECT_EQ(ValHex("1A", ok), 26);
    EXPECT_TRUE(ok);
    EXPECT_EQ(ValHex("FFFFFFF0", ok), static_cast<std::int32_t>(0xFFFFFFF0u));
    EXPECT_TRUE(ok);
    ValHex("1G", ok);
    EXPECT_FALSE(ok);
    ValHex("100000000", ok); // past 32 bits
    EXPECT_FALSE(ok);
}

TEST(Values, ValDword) {
    struct Case {
        const char* text;
        std::uint32_t value;
        bool ok;
    };
    // Negative text wraps modulo 2^32: -1073741824 becomes 4294967296 - 1073741824 = 3221225472,
    // which is 0xC0000000. A lone minus is a valid 0 here, although ValInt refuses it.
    const Case cases[] = {
        {"4294967295", 0xFFFFFFFFu, true},
        {"-1", 0xFFFFFFFFu, true},
        {"12x", 12, false},
        {"", 0, true},
        {"2147483648", 0x80000000u, true},
        {"-1073741824", 0xC0000000u, true},
        {"-2147483648", 0x80000000u, true},
        {"4294967296", 0, true}, // ten digits wrap
        {"-", 0, true},
        {"42949672950", 0, false},
        {"$F0000000", 0xF0000000u, true},
    };
    for (const Case& c : cases) {
        bool ok;
        std::uint32_t v = ValDword(c.text, ok);
        EXPECT_EQ(ok, c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    EXPECT_EQ(StrToDword("4294967295"), 0xFFFFFFFFu);
    EXPECT_EQ(StrToDword(""), 0u);
    try {
        StrToDword("12x");
        ADD_FAILURE();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "12x is not a valid number");
    }
    EXPECT_EQ(DwordToStr(0xFFFFFFFFu), "4294967295");
    EXPECT_EQ(DwordToStr(0x80000000u), "2147483648");
}

TEST(Values, StrictCountConversion) {
    EXPECT_EQ(StrToInt("42"), 42);
    try {
        StrToInt("4x");
        ADD_FAILURE();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'4x' is not a valid integer value");
    }
    // The strict form refuses the empty text that ValInt and StrToDword both read as 0.
    EXPECT_THROW(StrToInt(""), EConvertError);
}

// The quick number readers take a word only where it ends, and give it the general conversion's
// value, whatever bytes follow it in the line (digits taken a word at a time must stop at the
// first byte that is not one, even bytes next to the digits' range or above 0xF9).
TEST(Values, PlainNumbersMatchTheGeneralConversions) {
    const std::string ints[] = {"0",     "7",       "-5",      "42",       "-123",      "9999",
                                "12345", "-654321", "9081726", "12345678", "123456789", "-987654321"};
    const std::string fixeds[] = {"0.00",    "1.75",       "-7.00",      "1024.00",   "12.5",          "-0.125",
                                  "3.14159", "9081726.25", "12345678.5", "0.1234567", "123456789012.5"};
    const std::string tails[] = {"",          " ",         "\tX: 1",   " 12345678901234", ": 12345678",
                                 "? 1 2 3 4", "/ 1 2 3 4", "::::::::", "\xfa 1234567"};
    for (const std::string& tail : tails) {
        // A number followed by a blank or the end of the line must be taken; one glued to another
        // character, such as "42?", must be refused.
        const bool ends = tail.empty() || IsBlank(tail[0]);
        for (const std::string& w : ints) {
            SCOPED_TRACE(w + tail);
            const std::string line = w + tail;
            const char* p = line.data();
            std::int32_t v = 0;
            bool ok;
            ASSERT_EQ(PlainInt(p, line.data() + line.size(), v), ends);
            if (!ends) continue;
            EXPECT_EQ(v, ValInt(w, ok));
            EXPECT_EQ(p, line.data() + w.size());
        }
        for (const std::string& w : fixeds) {
            SCOPED_TRACE(w + tail);
            const std::string line = w + tail;
            const char* p = line.data();
            double v = 0;
            bool ok;
            ASSERT_EQ(PlainFixed(p, line.data() + line.size(), v), ends);
            if (!ends) continue;
            // Exact equality, with no tolerance: the quick reader has to arrive at the same double
            // as ValDouble, even for 123456789012.5.
            EXPECT_EQ(v, ValDouble(w, ok));
            EXPECT_EQ(p, line.data() + w.size());
        }
    }
}

TEST(Values, ValDoubleIgnoresTheProcessLocale) {
    // Copied into a string because a later setlocale call may overwrite the buffer behind the
    // returned pointer.
    std::string saved = std::setlocale(LC_ALL, nullptr);
    bool comma = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    struct Case {
        const char* text;
        double value;
        bool ok;
    };
    // Under a comma locale strtod would stop at the dot of "1.5" and accept "1,5". These rows
    // demand the opposite, and also refuse inf and nan, which strtod accepts.
    const Case cases[] = {
        {"1.5", 1.5, true},  {"-2", -2, true},  {"+3", 3, true},      {".5", 0.5, true},
        {"1e3", 1000, true}, {"", 0, true},     {"1,5", 1, false},    {"abc", 0, false},
        {"inf", 0, false},   {"nan", 0, false}, {"1.5x", 1.5, false}, {"1535.022197", 1535.022197, true},
    };
    for (const Case& c : cases) {
        bool ok;
        EXPECT_EQ(ValDouble(c.text, ok), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
    // Restored before the skip, since GTEST_SKIP returns from the test and would leave the German
    // locale on for later tests.
    std::setlocale(LC_ALL, saved.c_str());
    if (!comma) GTEST_SKIP() << "no comma locale installed (scripts/deps makes de_DE.UTF-8)";
}

TEST(ScanFormat, LabelsAnchorTheValues) {
    double x = -7, z = -7;
    EXPECT_TRUE(ScanFormat("X: 1.5 Z: 2", "X: %f Z: %f", {&x, &z}));
    EXPECT_EQ(x, 1.5);
    EXPECT_EQ(z, 2.0);

    x = z = -7;
    EXPECT_TRUE(ScanFormat("Z: 2", "X: %f Z: %f", {&x, &z})); // a missing label skips its value
    EXPECT_EQ(x, -7);
    EXPECT_EQ(z, 2.0);

    x = z = -7;
    EXPECT_FALSE(ScanFormat("X: abc Z: 2", "X: %f Z: %f", {&x, &z}));
    EXPECT_EQ(z, 2.0); // scanning goes on after a failed conversion

    x = z = -7;
    // Neither label matches, yet the result is true: a missing label is no failure, unlike a value
    // that cannot be read.
    EXPECT_TRUE(ScanFormat("x: 1 z: 2", "X: %f Z: %f", {&x, &z})); // labels are case-sensitive
    EXPECT_EQ(x, -7);

    std::string name;
    std::uint32_t id = 0;
    EXPECT_TRUE(ScanFormat("NAME: BIG ROCK ID: 5", "NAME: %s ID: %x", {&name, &id}));
    EXPECT_EQ(name, "BIG");
    EXPECT_EQ(id, 5u);
}

TEST(ScanFormat, Conversions) {
    std::uint8_t b1 = 0, b2 = 0;
    char c = 0;
    std::int32_t d = 0, s = 0, w = 0;
    std::uint32_t x = 0, u = 0;
    // %b keeps the low eight bits, so 300 is stored as 300 - 256 = 44; %c takes the first
    // character of the next word.
    EXPECT_TRUE(ScanFormat("SHADE: 300 7 Lamp", "SHADE: %b %b %c", {&b1, &b2, &c}));
    EXPECT_EQ(b1, 44);
    EXPECT_EQ(b2, 7);
    EXPECT_EQ(c, 'L');
    EXPECT_TRUE(ScanFormat("SLOPEDFLOOR 4294967295 3 A: 1F", "SLOPEDFLOOR %u %d A: %x", {&s, &w, &x}));
    EXPECT_EQ(s, -1);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(x, 0x1Fu);
    EXPECT_TRUE(ScanFormat("F: 4000000000 0", "F: %u", {&u}));
    EXPECT_EQ(u, 4000000000u);
    EXPECT_FALSE(ScanFormat("V: 1", "V: %q", {&d})); // an unknown letter fails
    EXPECT_FALSE(ScanFormat("V1:", "V1: %d", {&d})); // the value is missing
    EXPECT_FALSE(ScanFormat("A: 1 2", "A: %d %d %d", {&d, &w, &s}));
    EXPECT_EQ(w, 2);
}

TEST(DataFiles, ProjectThenProgramThenDWDATA) {
    test::TempDir proj, prog;
    std::filesystem::create_directory(prog.Path("DWDATA"));
    prog.Write("DWDATA/usrlevel.chk", "x");
    prog.Write("both.olt", "program");
    proj.Write("Both.OLT", "project");
    TAppDirs dirs{prog.Dir(), ""};
    // An empty project directory leaves that step out, so the program's copy is found although the
    // project has one too.
    EXPECT_EQ(FindDataFile(dirs, "", "both.olt"), prog.Path("both.olt"));
    EXPECT_EQ(FindDataFile(dirs, "", "USRLEVEL.CHK"), prog.Path("DWDATA/usrlevel.chk")); // any letter case
    EXPECT_EQ(FindDataFile(dirs, "", "none.olh"), prog.Dir() + "DWDATA/none.olh");       // returned anyway
    EXPECT_EQ(FindDataFile(dirs, proj.Dir(), "both.olt"), proj.Path("Both.OLT"));
}
