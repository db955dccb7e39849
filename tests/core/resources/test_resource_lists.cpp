// The list and tree files of the data folder: their grammar, bad lines, and the files we ship.
#include "resources/mem_file.h"
#include "resources/resource_lists.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace dw {
namespace {

// The bytes are copied out of s, so the reader stands on its own and s may be a temporary.
std::unique_ptr<TTextFile> TextOf(const std::string& s, const std::string& name = "t.oll") {
    return std::make_unique<TTextFile>(
        std::make_unique<TMemoryFile>(name, std::vector<std::uint8_t>(s.begin(), s.end())));
}

// The reader dies at the end of the Read statement, so the returned lists can't lean on it.
TResLists ListsOf(const std::string& s) {
    TResLists lists;
    lists.Read(*TextOf(s));
    return lists;
}

// Twelve lines give four lists: walls, floors, a second WALLS and one with an empty name. A
// bracket opens a list only as the first character of its line, so the indented "[not a list]" is
// an item of walls. The line before the first header belongs to no list and is dropped.
TEST(ResourceLists, ListFileGrammar) {
    const TResLists l = ListsOf("before the first list\n"
                                "[walls] trailing words\n"
                                "  BRICK.PCX  \n"
                                "\n"
                                "ADOBE.PCX # a comment\n"
                                "# only a comment\n"
                                "  [not a list]\n"
                                "[floors\n"
                                "SAND.PCX\n"
                                "[WALLS]\n"
                                "LATER.PCX\n"
                                "[]\n");
    ASSERT_EQ(l.Lists().size(), 4u);
    EXPECT_EQ(l.Lists()[0].Name, "walls");
    // Blank and comment-only lines add no item, and blanks around a name or before its "#" are
    // cut.
    EXPECT_EQ(*l.Lists()[0].Items, (std::vector<std::string>{"BRICK.PCX", "ADOBE.PCX", "[not a list]"}));
    EXPECT_EQ(l.Lists()[1].Name, "floors"); // no "]": the rest of the line
    // Later lists of a name are kept but never found.
    EXPECT_EQ(l.Find("Walls"), &l.Lists()[0]);
    EXPECT_EQ(l.Lists()[2].Items->front(), "LATER.PCX");
    EXPECT_EQ(l.Find("missing"), nullptr);
}

// Five groups join the one already there. The LIST with an unknown name gives a warning and no
// group, while the unknown word, the surplus SUBEND and the bare LIST are skipped in silence.
TEST(ResourceLists, TreeFileBuildsNestedGroups) {
    test::TestContext ctx;
    const TResLists lists = ListsOf("[walls]\nA\nB\n[floors]\nF\n");
    // A group already in the vector shows that the reader appends, so the Parent indexes count
    // from the vector's start: "Outside" is 2, not 1.
    std::vector<TResGroup> groups{{"Before", -1, 0, nullptr}};
    auto tree = TextOf("LIST walls Wall textures\n"
                       "SUB\tOutside # the rest is a comment\n"
                       "  list FLOORS Floors\n"
                       "  SUB Deeper\n"
                       "  LIST nothere Missing\n"
                       "  SUBEND\n"
                       "SUBEND\n"
                       "SUBEND\n" // nothing open: stays at top level
                       "NONSENSE line\n"
                       "LIST walls Again\n"
                       "LIST\n",
                       "t.olh");
    // The third argument is only the name the warning gives for the list file.
    ReadTreeFile(*tree, lists, "t.oll", ctx.Log, groups);

    ASSERT_EQ(groups.size(), 6u);
    EXPECT_EQ(groups[1].Caption, " Wall textures"); // the blank after the list name included
    EXPECT_EQ(*groups[1].Items, (std::vector<std::string>{"A", "B"}));
    // Just the comment is cut: the tab after SUB and the blank before "#" stay in the caption.
    EXPECT_EQ(groups[2].Caption, "\tOutside ");
    EXPECT_EQ(groups[2].Items, nullptr);
    EXPECT_EQ(groups[3].Parent, 2);
    EXPECT_EQ(groups[3].Caption, " Floors");
    EXPECT_EQ(groups[4].Parent, 2);
    EXPECT_EQ(groups[4].Depth, 1);
    EXPECT_EQ(groups[5].Parent, -1);
    EXPECT_EQ(groups[5].Items, groups[1].Items); // one list, shared
    EXPECT_EQ(ctx.Logged(), (std::vector<std::string>{"Warning: Cannot find list nothere in t.oll"}));
}

// The SUBs beyond MaxTreeDepth add no group, so the size is MaxTreeDepth plus the final LIST. That
// LIST has no parent, as the 1000 SUBENDs lead back to the top level.
TEST(ResourceLists, DeepNestingIsCappedAndPairsStillClose) {
    test::TestContext ctx;
    const TResLists lists = ListsOf("[x]\nA\n");
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "SUB s\n";
    for (int i = 0; i < 1000; ++i) text += "SUBEND\n";
    text += "LIST x top\n";
    std::vector<TResGroup> groups;
    ReadTreeFile(*TextOf(text, "t.olh"), lists, "t.oll", ctx.Log, groups);
    ASSERT_EQ(groups.size(), static_cast<std::size_t>(MaxTreeDepth) + 1);
    EXPECT_EQ(groups.back().Parent, -1);
}

// Every tree we ship names lists that exist and hold names, and its SUBs pair.
TEST(ResourceLists, ShippedDataFilesAreWhole) {
    const std::filesystem::path data = std::filesystem::path(DW_FIXTURES_DIR) / "../../data/DWDATA";
    const char* trees[] = {"textures", "palettes", "objects", "use_id", "sounds", "sprites", "3dos", "music", "movies"};
    for (const char* t : trees) {
        // Adds the tree's name to the failures of this pass, as the checks are the same for all
        // nine.
        SCOPED_TRACE(t);
        test::TestContext ctx;
        TResLists lists;
        const std::string oll = (data / (std::string(t) + ".oll")).string();
        const std::string olh = (data / (std::string(t) + ".olh")).string();
        ASSERT_TRUE(FileExists(oll));
        ASSERT_TRUE(FileExists(olh));
        lists.Read(*std::make_unique<TTextFile>(std::make_unique<TDiskFile>(oll, TDiskFile::Mode::Read)));
        std::vector<TResGroup> groups;
        ReadTreeFile(*std::make_unique<TTextFile>(std::make_unique<TDiskFile>(olh, TDiskFile::Mode::Read)), lists, oll,
                     ctx.Log, groups);
        // The streamed part runs only when the check fails, so front() is not reached on an empty
        // log.
        EXPECT_TRUE(ctx.Logged().empty()) << ctx.Logged().front();
        EXPECT_FALSE(groups.empty());
        for (const TResGroup& g : groups)
            if (g.Items) {
                EXPECT_FALSE(g.Items->empty()) << g.Caption;
            }

        // A second pass over the raw text counts the pairs, because ReadTreeFile takes a surplus
        // SUBEND without a warning and a clean log proves nothing about pairing.
        int depth = 0;
        TTextFile f(std::make_unique<TDiskFile>(olh, TDiskFile::Mode::Read));
        while (!f.Eof()) {
            std::string line = f.Readln();
            // Without a "#", find gives npos and substr keeps the whole line.
            line = line.substr(0, line.find('#'));
            const std::size_t a = line.find_first_not_of(" \t");
            if (a == std::string::npos) continue;
            // If the word ends the line, npos - a is still a huge count, which substr cuts to what
            // is left.
            const std::string word = line.substr(a, line.find_first_of(" \t", a) - a);
            if (word == "SUB") ++depth;
            if (word == "SUBEND") {
                // The depth before the decrement is compared, so a SUBEND with nothing open fails
                // here.
                EXPECT_GT(depth--, 0);
            }
        }
        // Anything above zero is a SUB that was never closed.
        EXPECT_EQ(depth, 0);
    }
}

} // namespace
} // namespace dw
