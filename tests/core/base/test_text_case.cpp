#include "base/text_case.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

using namespace dw;

namespace {

// Runs the checks under the German locale the GUI may run in, then restores the old one.
class TextCase : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::setlocale(LC_ALL, nullptr);
        FSaved = old ? old : "C";
        FHave = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    void TearDown() override { std::setlocale(LC_ALL, FSaved.c_str()); }
    bool FHave = false;

private:
    std::string FSaved;
};

} // namespace

TEST_F(TextCase, FoldsAsciiLettersOnly) {
    // "\xE4" is a Latin-1 a-umlaut: a byte no ASCII rule may touch, whatever the locale.
    struct Case {
        std::string in, upper, lower;
    } cases[] = {
        {"wood.pcx", "WOOD.PCX", "wood.pcx"},
        {"MiXeD_09-z@[`{", "MIXED_09-Z@[`{", "mixed_09-z@[`{"},
        {"b\xE4r\xC4", "B\xE4R\xC4", "b\xE4r\xC4"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UpperCase(c.in), c.upper) << c.in;
        EXPECT_EQ(LowerCase(c.in), c.lower) << c.in;
        std::string s = c.in;
        MakeUpperCase(s);
        EXPECT_EQ(s, c.upper);
    }
    EXPECT_TRUE(SameText("Oltex.LAB", "OLTEX.lab"));
    EXPECT_FALSE(SameText("oltex.lab", "oltex.la"));
    EXPECT_FALSE(SameText("\xE4", "\xC4"));
    EXPECT_FALSE(SameText("@", "`")); // differ by the case bit but are no letters
    if (!FHave) GTEST_SKIP() << "no de_DE locale installed";
}

TEST_F(TextCase, OrderIgnoresCaseAndSortsUnderscoreBeforeLetters) {
    struct Case {
        const char* a;
        const char* b;
        bool less;
    } cases[] = {
        {"apple", "BANANA", true}, {"BANANA", "apple", false}, {"Key", "kEY", false}, {"kEY", "Key", false},
        {"_x", "a", true},         {"A", "_x", false},         {"ab", "ABC", true},   {"z", "\xE4", true},
    };
    for (const Case& c : cases) EXPECT_EQ(LessText(c.a, c.b), c.less) << c.a << " < " << c.b;
    if (!FHave) GTEST_SKIP() << "no de_DE locale installed";
}

TEST(FoldedNames, CountsEachNameOnceWhateverItsCaseAndLeavesEmptyNamesOut) {
    TFoldedNames names;
    for (const char* n : {"Wall.PCX", "wall.pcx", "", "WALL.PCX", "floor.pcx", "wall.pcx", "Floor.pcx"}) names.Add(n);
    EXPECT_EQ(names.Count(), 2u);
    EXPECT_TRUE(names.Contains("wAll.pcx"));
    EXPECT_FALSE(names.Contains(""));
    // Numbered in the order first met, each with its first spelling.
    EXPECT_EQ(names.Add("FLOOR.PCX"), 1);
    EXPECT_EQ(names.Add("wall.PCX"), 0);
    EXPECT_EQ(names.Add(""), -1);
    EXPECT_EQ(names.Names(), (std::vector<std::string>{"Wall.PCX", "floor.pcx"}));
}
