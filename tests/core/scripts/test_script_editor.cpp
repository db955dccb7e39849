/*
 * Tests the script editor from the opening of a script to its save, with a plain struct as the
 * text view and a temporary folder as the disk. The view holds the text with LF line ends and the
 * modified flag; the editor loads into it, asks before dropping changes and writes CR LF files.
 * Dialog answers are queued in ctx.Prompts beforehand, and a file dialog with none queued counts
 * as cancelled. The text helpers for line ends, search and template insertion are tested by
 * themselves.
 */
#include "scripts/script_editor.h"

#include "base/app_context.h"
#include "base/errors.h"
#include "support/file_steps.h"
#include "support/temp_dir.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

using namespace dw;
using namespace dw::test;

namespace {

struct FakeView : TScriptView {
    std::string FText;
    bool FModified = false;
    int Changes = 0;
    std::string Text() const override { return FText; }
    void SetText(const std::string& t) override { FText = t; }
    bool Modified() const override { return FModified; }
    void SetModified(bool m) override { FModified = m; }
    void StateChanged() override { ++Changes; }
    // Stands for typing at the end of the text; unlike SetText it marks the text as modified.
    void Type(const std::string& t) {
        FText += t;
        FModified = true;
    }
};

// The editor is built on ctx and view, so both must be declared before it.
struct EditorFixture : testing::Test {
    TempDir dir;
    TestContext ctx;
    FakeView view;
    TScriptEditor ed{ctx, view};
    EditorFixture() {
        ctx.Dirs.ProgramDir = dir.Dir(); // no templates files: the built-in ones serve
        // The default place for a script that has no name yet.
        ctx.Locations.ProjectDir = dir.Dir();
    }
};

TEST_F(EditorFixture, NewScriptTakesItsKindsFirstTemplateAndAsksForANameOnSave) {
    EXPECT_FALSE(ed.Started());
    EXPECT_EQ(ed.Caption(), "Script Editor");
    ed.NewScript(KindInfo(TScriptKind::Inf).NewFileName, TScriptKind::Inf);
    EXPECT_EQ(ed.Caption(), "Script Editor - Untitled.inf");
    EXPECT_TRUE(ed.NeedsName());
    EXPECT_EQ(view.FText, ToEditText(BuiltInTemplate(TScriptKind::Inf)));
    EXPECT_FALSE(view.FModified);

    // The first save asks for a name; cancelling it writes nothing.
    EXPECT_FALSE(ed.Save());
    ASSERT_EQ(ctx.Prompts.FileDialogs.size(), 1u);
    EXPECT_EQ(ctx.Prompts.FileDialogs[0].Title, "Save script file As");
    EXPECT_EQ(ctx.Prompts.FileDialogs[0].DefaultExt, "inf");
    EXPECT_TRUE(ctx.Prompts.FileDialogs[0].OverwritePrompt);
    EXPECT_EQ(ctx.Prompts.FileDialogs[0].FileName, dir.Dir() + "Untitled.inf"); // in the project
    EXPECT_TRUE(dir.Names().empty());

    // Saved: every line ends in CR LF, and the script has its name.
    view.FText = "INF 1.0\nITEMS 100";
    ctx.Prompts.SaveFiles.emplace_back(dir.Path("door.inf"));
    EXPECT_TRUE(ed.Save());
    // The last line had no line break and gets one in the file.
    EXPECT_EQ(TempDir::Read(dir.Path("door.inf")), "INF 1.0\r\nITEMS 100\r\n");
    EXPECT_FALSE(ed.NeedsName());
    EXPECT_EQ(ed.Caption(), "Script Editor - " + dir.Path("door.inf"));
    EXPECT_EQ(ctx.Prompts.FileDialogs.size(), 2u);
    view.Type("\nSEQ");
    EXPECT_TRUE(ed.Save()); // no question the second time
    EXPECT_EQ(ctx.Prompts.FileDialogs.size(), 2u);
    // Saving leaves the view's text alone: had it gained the final line break, an empty line would
    // stand before SEQ.
    EXPECT_EQ(TempDir::Read(dir.Path("door.inf")), "INF 1.0\r\nITEMS 100\r\nSEQ\r\n");
}

// Goes through the ways one script can replace another. Most steps rely on the state the step
// before left, so their order matters.
TEST_F(EditorFixture, OpenScriptLoadsAnExistingFileOrStartsOneOfThatName) {
    const std::string path = dir.Write("lvl.ITM", "ITEM 1.0\r\nNAME x\r\n");
    EXPECT_TRUE(ed.OpenScript(dir.Path("lvl.itm"))); // found whatever its letter case
    // The name is the one on disk, lvl.ITM, not the one asked for.
    EXPECT_EQ(ed.FileName(), path);
    EXPECT_EQ(view.FText, "ITEM 1.0\nNAME x\n");
    EXPECT_EQ(ed.Kind(), TScriptKind::Itm);
    EXPECT_FALSE(ed.NeedsName());
    ASSERT_EQ(ed.Templates().size(), 1u);
    EXPECT_EQ(ed.Templates()[0].Caption, "Simple ITM");

    // A modified text asks first: Cancel keeps it, No drops it.
    view.Type("DATA 1");
    // One answer is used per question: Cancel for the first call, No for the second.
    ctx.Prompts.Answers = {MsgResult::Cancel, MsgResult::No};
    EXPECT_FALSE(ed.OpenScript(dir.Path("new.rcm")));
    EXPECT_EQ(ed.FileName(), path);
    EXPECT_EQ(ctx.Prompts.Asked.back().Text, "Script modified. Save?");
    EXPECT_EQ(ctx.Prompts.Asked.back().Caption, "Modified");
    EXPECT_TRUE(ed.OpenScript(dir.Path("new.rcm")));
    EXPECT_EQ(ed.Kind(), TScriptKind::Rcm);
    EXPECT_TRUE(ed.NeedsName());
    EXPECT_EQ(view.FText, ToEditText(BuiltInTemplate(TScriptKind::Rcm)));
    // Answering No dropped the typed line without touching the file.
    EXPECT_EQ(TempDir::Read(path), "ITEM 1.0\r\nNAME x\r\n");

    // Yes saves, and a save that is cancelled keeps the text.
    view.Type("x");
    // new.rcm has no file yet, so Yes leads to the name dialog. No name is queued, the save is
    // cancelled, and the opening is given up with it.
    ctx.Prompts.Answers = {MsgResult::Yes};
    EXPECT_FALSE(ed.OpenScript(path));
    EXPECT_EQ(ed.Kind(), TScriptKind::Rcm);

    // A level's INF started from its template names the level.
    view.FModified = false;
    EXPECT_TRUE(ed.OpenScript(dir.Path("hideout.inf")));
    EXPECT_NE(view.FText.find("LEVELNAME hideout\n"), std::string::npos) << view.FText;

    // A name of no known kind: an empty script without templates.
    view.FModified = false;
    EXPECT_TRUE(ed.OpenScript(dir.Path("notes.txt")));
    EXPECT_FALSE(ed.Kind());
    EXPECT_TRUE(ed.Templates().empty());
    EXPECT_EQ(view.FText, "");
}

// A missing file raises, one with control bytes is refused with a message, and one that is too
// long is shown in part.
TEST_F(EditorFixture, BadFilesAreRefusedOrShownReadOnly) {
    ed.NewScript("a.inf", TScriptKind::Inf);
    const std::string before = view.FText;
    EXPECT_THROW(ed.LoadScript(dir.Path("missing.inf")), EDwError);
    // The length is given because the string would otherwise end at the zero byte.
    EXPECT_FALSE(ed.LoadScript(dir.Write("x.inf", std::string("INF\0\x01\x02", 6))));
    EXPECT_EQ(ed.FileName(), "a.inf"); // left as it was
    EXPECT_EQ(view.FText, before);
    // The one message is for the refused file; the missing one only raised.
    EXPECT_EQ(ctx.Prompts.Asked.size(), 1u);

    // Too long: the start, read-only, and no save overwrites the file with it.
    const std::string big = std::string(MaxScriptLength + 10, 'A');
    const std::string path = dir.Write("big.inf", big);
    EXPECT_TRUE(ed.LoadScript(path));
    EXPECT_TRUE(ed.ReadOnly());
    EXPECT_FALSE(ed.Editable());
    EXPECT_EQ(view.FText.size(), MaxScriptLength);
    EXPECT_EQ(ctx.Prompts.Asked.size(), 2u);
    // Makes sure the save is refused for being read-only, not for want of a change.
    view.FModified = true;
    EXPECT_FALSE(ed.Save());
    EXPECT_EQ(TempDir::Read(path), big);
}

// Lets the save fail at its first file step, then at its second, and so on, until a pass gets
// through without a failure. After each failure the file must be wholly old or wholly new.
TEST_F(EditorFixture, AFailedWriteLeavesTheOldFile) {
    const std::string path = dir.Write("lvl.inf", "INF 1.0\r\nOLD\r\n");
    ASSERT_TRUE(ed.LoadScript(path));
    view.Type("NEW");
    for (int step = 0;; ++step) {
        // Lives for one pass, so each pass hands its own to the editor before saving.
        TStepAt at(step, TStepAt::How::Fail);
        ed.SetFileSteps(&at);
        bool failed = false;
        try {
            ed.Save();
        } catch (const EInOutError&) {
            failed = true;
        }
        if (!failed) break;
        // Before the rename the old file stands; after it (the directory's fsync) the new one.
        const std::string now = TempDir::Read(path);
        EXPECT_TRUE(now == "INF 1.0\r\nOLD\r\n" || now == "INF 1.0\r\nOLD\r\nNEW\r\n") << "step " << step;
        // A failure at the very first step comes before the rename, so only the old text may be
        // there.
        if (step == 0) {
            EXPECT_EQ(now, "INF 1.0\r\nOLD\r\n");
        }
        // The text must still count as modified after a failure, or the user could close it
        // unsaved.
        EXPECT_TRUE(view.FModified);
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"lvl.inf"}) << "no temporary left";
    }
    EXPECT_EQ(TempDir::Read(path), "INF 1.0\r\nOLD\r\nNEW\r\n");
    EXPECT_FALSE(view.FModified);
}

// In such a name the part before ">" is the container and the part after it the entry.
TEST_F(EditorFixture, ContainerEntriesAreSavedIntoTheProjectByDefault) {
    ctx.Files.SetEntryOpener([](const std::string&) -> std::unique_ptr<TFile> { throw EInOutError("not here"); });
    EXPECT_THROW(ed.LoadScript("/g/olgeo.lab>town.inf"), EInOutError);
    // The opener's exception passes through, and the editor is left as if nothing had been opened.
    EXPECT_FALSE(ed.Started());
    // An opener that reads a disk file stands in for the container.
    const std::string inner = dir.Write("inner", "INF 1.0\r\n");
    ctx.Files.SetEntryOpener(
        [inner](const std::string&) { return std::unique_ptr<TFile>(new TDiskFile(inner, TDiskFile::Mode::Read)); });
    ASSERT_TRUE(ed.LoadScript("/g/olgeo.lab>town.inf"));
    // An entry is not saved back into its container, so the first save asks for a name and offers
    // town.inf in the project folder.
    EXPECT_TRUE(ed.NeedsName());
    EXPECT_EQ(ed.SaveDialogOptions().FileName, dir.Dir() + "town.inf");
}

TEST(ScriptText, TemplatesGoAtTheStartOfTheCaretsLine) {
    //            0123 4567
    const std::string text = "AB\nCD\nEF";
    TTemplateInsert t = TemplateInsertAt(text, 4, "X\r\nY");
    // Position 4 is the D, whose line starts at 3.
    EXPECT_EQ(t.Position, 3);
    EXPECT_EQ(t.Text, "X\nY\n");
    // The inserted text is 4 long and starts at 3, so its last line break is at 6.
    EXPECT_EQ(t.Caret, 6); // before the line break after the template
    EXPECT_EQ(TemplateInsertAt(text, 0, "X").Position, 0);
    EXPECT_EQ(TemplateInsertAt(text, 3, "X").Position, 3);
    // A caret past the end counts as being in the last line, which starts at 6.
    EXPECT_EQ(TemplateInsertAt(text, 99, "X").Position, 6);
}

TEST(ScriptText, LineEndsAndFind) {
    // CR LF, a lone CR and a lone LF each become one LF.
    EXPECT_EQ(ToEditText("a\r\nb\rc\n"), "a\nb\nc\n");
    EXPECT_EQ(ToFileText("a\nb"), "a\r\nb\r\n");
    // A text that already ends in a line break gets no second one, and an empty text stays empty.
    EXPECT_EQ(ToFileText("a\n\n"), "a\r\n\r\n");
    EXPECT_EQ(ToFileText(""), "");
    // The last argument asks for matching letter case: with it the first hit is at 4, without it
    // at 0.
    EXPECT_EQ(FindInText("seq SEQ", 0, "SEQ", true), 4);
    EXPECT_EQ(FindInText("seq SEQ", 0, "SEQ", false), 0);
    EXPECT_EQ(FindInText("seq SEQ", 5, "seq", false), std::nullopt);
}

TEST_F(EditorFixture, FindSaysNotFoundWhenOnlyTheTextBeforeHoldsIt) {
    ed.NewScript("a.inf", TScriptKind::Inf);
    view.FText = "SEQ\nSEQEND";
    EXPECT_EQ(ed.FindNext(3, "seq", false), 4);
    EXPECT_TRUE(ctx.Prompts.Asked.empty());
    // SEQ stands at 0 and 4, both before the start at 5. The search does not go round to the
    // beginning.
    EXPECT_EQ(ed.FindNext(5, "SEQ", true), std::nullopt);
    ASSERT_EQ(ctx.Prompts.Asked.size(), 1u);
    EXPECT_EQ(ctx.Prompts.Asked[0].Text, "Text not found");
    EXPECT_EQ(ctx.Prompts.Asked[0].Caption, "Not found");
}

} // namespace

namespace {

// The first call has no file queued and so counts as cancelled; the second takes the queued path.
TEST_F(EditorFixture, OpenAsksWithTheScriptFilterAndLoadsTheChoice) {
    EXPECT_FALSE(ed.Open()); // cancelled
    const std::string path = dir.Write("a.atx", "ATX 1.0\r\n");
    ctx.Prompts.OpenFiles.push_back({path});
    EXPECT_TRUE(ed.Open());
    EXPECT_EQ(ctx.Prompts.FileDialogs.back().Filter, ScriptFilter);
    EXPECT_EQ(ed.FileName(), path);
    EXPECT_EQ(ed.Kind(), TScriptKind::Atx);
    EXPECT_EQ(view.FText, "ATX 1.0\n");
}

} // namespace
