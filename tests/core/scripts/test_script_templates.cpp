/*
 * Checks how template files become lists of caption, shortcut and text, and where they are looked
 * for. The grammar table feeds strings straight to ParseTemplates, while the LoadTemplates tests
 * write files into a TempDir and go through a TestContext, whose log shows what was reported. The
 * last test loads the data directory of the source tree and checks each kind's templates against
 * its KindInfo, handing check lists to a helper that works through them line by line.
 */
#include "scripts/script_templates.h"

#include "base/app_context.h"
#include "base/values.h"
#include "containers/lab_creator.h"
#include "scripts/script_words.h"
#include "support/temp_dir.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

using namespace dw;
using namespace dw::test;

namespace {

struct TGrammarCase {
    const char* Name;
    std::string Content;
    std::vector<std::tuple<std::string, std::string, std::string>> Templates; // caption, shortcut, text
    // Both are 0 when every line could be read; FirstBad counts lines from 1.
    int BadLines;
    int FirstBad;
};

class TemplatesGrammar : public testing::TestWithParam<TGrammarCase> {};

TEST_P(TemplatesGrammar, ReadsAsFarAsItCan) {
    const TGrammarCase& c = GetParam();
    const TTemplatesRead r = ParseTemplates(c.Content);
    std::vector<std::tuple<std::string, std::string, std::string>> got;
    for (const TScriptTemplate& t : r.Templates) got.emplace_back(t.Caption, t.Shortcut, t.Text);
    EXPECT_EQ(got, c.Templates);
    EXPECT_EQ(r.BadLines, c.BadLines);
    EXPECT_EQ(r.FirstBadLine, c.FirstBad);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TemplatesGrammar,
    testing::Values(
        TGrammarCase{"CaptionShortcutAndText",
                     "[Door]Ctrl+D\r\nINF 1.0\r\nITEMS 1",
                     {{"Door", "Ctrl+D", "INF 1.0\r\nITEMS 1"}},
                     0,
                     0},
        TGrammarCase{"LinesBeforeFirstIgnored", "notes\nmore\n[A]\nx", {{"A", "", "x"}}, 0, 0},
        TGrammarCase{"LeadingEmptyLinesDropped", "[A]\r\n\r\n\r\nx\r\n\r\ny\r\n", {{"A", "", "x\r\n\r\ny"}}, 0, 0},
        TGrammarCase{"TrailingEmptyLineKept", "[A]\nx\n\n[B]\ny", {{"A", "", "x\r\n"}, {"B", "", "y"}}, 0, 0},
        TGrammarCase{"NoCloseBracketTakesRest", "[Whole rest  \nx", {{"Whole rest  ", "", "x"}}, 0, 0},
        TGrammarCase{"ShortcutTrimmed", "[A]  Ctrl+1 \t\nx", {{"A", "Ctrl+1", "x"}}, 0, 0},
        TGrammarCase{"SecondBracketInCaptionEnds", "[A]B]\nx", {{"A", "B]", "x"}}, 0, 0},
        TGrammarCase{"EmptyTemplate", "[A]\n[B]\nx", {{"A", "", ""}, {"B", "", "x"}}, 0, 0},
        TGrammarCase{"TabsKept", "[A]\n\tSPEED: 30", {{"A", "", "\tSPEED: 30"}}, 0, 0},
        TGrammarCase{"BinaryLineSkipped", std::string("[A]\nx\n\x01\x02\x00z\ny", 12), {{"A", "", "x\r\ny"}}, 1, 3},
        TGrammarCase{"EmptyCaptionDropsItsText", "[]\nlost\n[B]\nkept\n[]x\nlost too", {{"B", "", "kept"}}, 2, 1},
        TGrammarCase{"NothingAtAll", "", {}, 0, 0}),
    [](const testing::TestParamInfo<TGrammarCase>& i) { return std::string(i.param.Name); });

TEST(LoadTemplates, MissingFileGivesBuiltInAndBadLinesOneWarning) {
    TempDir data;
    std::filesystem::create_directory(data.Path("DWDATA"));
    TestContext ctx;
    // "prog/" is never created and DWDATA is still empty, so the first load finds no file in
    // either place.
    ctx.Dirs.ProgramDir = data.Dir() + "prog/";
    ctx.Dirs.DataDir = data.Dir();

    std::vector<TScriptTemplate> t = LoadTemplates(ctx, TScriptKind::Inf);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].Caption, "Simple INF");
    EXPECT_EQ(t[0].Text, BuiltInTemplate(TScriptKind::Inf));
    EXPECT_TRUE(ctx.Logged().empty());

    // Found whatever the letter case on disk; bad lines read around, one warning names the file.
    const std::string file = data.Write("DWDATA/inftempl.OLT", std::string("[A]\nINF 1.0\n\x07\n\x07\n[B]\nINF 1.0"));
    t = LoadTemplates(ctx, TScriptKind::Inf);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[1].Caption, "B");
    // Two bad lines still make a single message, and the first load added none.
    ASSERT_EQ(ctx.Logged().size(), 1u);
    EXPECT_NE(ctx.Logged()[0].find(file), std::string::npos);
}

// A check list has no built-in text to fall back on: a missing file gives an empty list and one
// logged error, unlike the INF case above.
TEST(LoadTemplates, CheckListIsTheWholeDataFileOrAnError) {
    TempDir data;
    TestContext ctx;
    ctx.Dirs.ProgramDir = data.Dir();
    EXPECT_TRUE(LoadTemplates(ctx, TScriptKind::Chk).empty());
    EXPECT_EQ(ctx.Log.ErrorCount(), 1u);

    // The program directory's copy serves when DWDATA has none; DWDATA's comes first.
    data.Write("usrlevel.chk", "1 a.itm\r\n");
    ASSERT_EQ(LoadTemplates(ctx, TScriptKind::Chk).size(), 1u);
    EXPECT_EQ(LoadTemplates(ctx, TScriptKind::Chk)[0].Text, "1 a.itm\r\n");
    std::filesystem::create_directory(data.Path("DWDATA"));
    // The bracketed first line would open a template in the other grammar; here it has to stay in
    // the text, as does the missing final line break.
    data.Write("DWDATA/usrlevel.chk", "[not a caption]\r\n2 b.phy");
    const std::vector<TScriptTemplate> t = LoadTemplates(ctx, TScriptKind::Chk);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].Caption, "Simple CHK");
    EXPECT_EQ(t[0].Text, "[not a caption]\r\n2 b.phy");
}

// Every line of a check list: the LAB type code of the file's extension, then the file.
void ExpectValidCheckList(const std::string& text) {
    int lines = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find("\r\n", at);
        // ASSERT leaves just this helper, so the caller goes on with its next template.
        ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
        const std::string line = text.substr(at, end - at);
        at = end + 2;
        const std::array<char, 4> c = LABTypeCode(WordAt(line, 2));
        std::uint32_t code = 0;
        // Folds from the last byte down, so c[0] ends up lowest whatever the host's byte order:
        // {'A', 'B', 0, 0} gives 0x42, then 0x4241. The cast keeps bytes above 0x7F from being
        // sign-extended.
        for (int i = 3; i >= 0; --i) code = (code << 8) | static_cast<unsigned char>(c[static_cast<std::size_t>(i)]);
        EXPECT_NE(code, 0u) << line;
        EXPECT_EQ(WordAt(line, 1), DwordToStr(code)) << line;
        // An empty third word means the line holds exactly a code and a file name.
        EXPECT_EQ(WordAt(line, 3), "") << line;
        ++lines;
    }
    EXPECT_GT(lines, 0);
}

TEST(ShippedTemplates, EveryKindParsesIntoScriptsOfItsKind) {
    TestContext ctx;
    // A directory that does not exist cannot supply a file, so what is found comes from the data
    // directory.
    ctx.Dirs.ProgramDir = "/nonexistent/";
    ctx.Dirs.DataDir = std::string(DW_FIXTURES_DIR) + "/../../data/";
    for (int k = 0; k < ScriptKindCount; ++k) {
        const auto kind = static_cast<TScriptKind>(k);
        const TScriptKindInfo& info = KindInfo(kind);
        SCOPED_TRACE(info.TemplatesFile);
        const std::string file = FindDataFile(ctx.Dirs, {}, info.TemplatesFile);
        ASSERT_TRUE(FileExists(file));
        const std::vector<TScriptTemplate> t = LoadTemplates(ctx, kind);
        ASSERT_FALSE(t.empty());
        EXPECT_TRUE(ctx.Logged().empty());
        for (const TScriptTemplate& one : t) {
            EXPECT_FALSE(one.Text.empty()) << one.Caption;
            if (kind == TScriptKind::Chk) {
                ExpectValidCheckList(one.Text);
            } else {
                // Check lists are left out of this comparison because theirs carries the built-in
                // caption even when read from a file.
                EXPECT_NE(t.front().Caption, info.BuiltInCaption) << "the file was read, not the fallback";
                // Cuts the first line at its CR; for a one-line text find gives npos and substr
                // takes it whole.
                EXPECT_EQ(WordAt(one.Text.substr(0, one.Text.find('\r')), 1), info.Header) << one.Caption;
            }
        }
    }
}

} // namespace
