#include "scripts/script_words.h"

#include <gtest/gtest.h>

using namespace dw;

namespace {

TEST(ScriptWords, ReplaceWordKeepsTheBlanksAround) {
    struct C {
        const char* Line;
        int N;
        const char* Text;
        const char* Want;
    } cases[] = {
        {"INF", 2, "1.0", "INF 1.0"}, // a missing word is appended after one blank
        {"INF 2.0", 2, "1.0", "INF 1.0"}, {"\tSOUND:  1   0  # x", 3, "door.wav", "\tSOUND:  1   door.wav  # x"},
        {"ITEMS 100", 1, "X", "X 100"},   {"A B", 4, "D", "A B D"}, // words 3 and 4 both missing: one blank
        {"A\tB\tC", 2, "", "A\t\tC"},     {"", 1, "X", " X"},
    };
    for (const C& c : cases) EXPECT_EQ(ReplaceWord(c.Line, c.N, c.Text), c.Want) << c.Line << " / " << c.N;
}

TEST(ScriptWords, WordAtColumnTakesTheNearerWord) {
    //                   123456789012345
    const char* line = "  AB    CD  EF";
    struct C {
        int Column, Want;
    } cases[] = {
        {1, 1}, {2, 1}, {3, 1},  {4, 1}, // before and inside the first word
        {5, 1},                          // the first blank after it
        {6, 1}, {7, 2},                  // further in: nearer edge; 7 is as far from 5 as from 9
        {8, 2}, {9, 2}, {10, 2}, {11, 2}, {12, 3}, {13, 3}, {14, 3}, {15, 3}, {40, 3}, // past the end: the last word
    };
    for (const C& c : cases) EXPECT_EQ(WordAtColumn(line, c.Column), c.Want) << c.Column;
    EXPECT_EQ(WordAtColumn("", 3), 1);
    EXPECT_EQ(WordAt("  a\tBc  d", 2), "Bc");
    EXPECT_EQ(WordAt("a", 2), "");
}

} // namespace

TEST(ScriptWords, WithLevelNameRenamesEveryLevelNameLineOnly) {
    EXPECT_EQ(WithLevelName("INF 1.0\nLEVELNAME UNTITLED\nITEMS 1\n", "ranch"), "INF 1.0\nLEVELNAME ranch\nITEMS 1\n");
    EXPECT_EQ(WithLevelName("LEVELNAME\n  LEVELNAME A\tB\nlevelname c", "x"),
              "LEVELNAME x\n  LEVELNAME x\tB\nlevelname c");
    EXPECT_EQ(WithLevelName("", "x"), "");
}
