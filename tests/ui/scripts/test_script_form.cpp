// The script and mission editor windows over their logic: typing, templates, undo, saving,
// highlighting and the mission boxes.
#include "form_context.h"
#include "scripts/mission_form.h"
#include "scripts/script_form.h"
#include "scripts/script_text_edit.h"
#include "support/temp_dir.h"

#include <QCheckBox>
#include <QCompleter>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

using namespace dw;

namespace {

// Ctx and Dir are declared before Form, which is built from Ctx and so must be destroyed first.
// The constructor body runs after Form exists, so the two directories are set too late for
// anything the form does while it is being built, but in time for every script a test opens.
struct ScriptFormTest : testing::Test {
    test::TempDir Dir;
    test::FormContext Ctx;
    TScriptForm Form{Ctx, Ctx.Help};
    ScriptFormTest() {
        Ctx.Fakes.Dirs.ProgramDir = Dir.Dir(); // no templates files: the built-in ones serve
        Ctx.Fakes.Locations.ProjectDir = Dir.Dir();
    }
};

TEST_F(ScriptFormTest, ReadOnlyUntilAFileIsOpenThenTemplatesTypingUndoAndSave) {
    // With no script open the memo holds only the placeholder, so it refuses typing and saving is
    // off.
    EXPECT_TRUE(Form.Memo->isReadOnly());
    EXPECT_EQ(Form.Memo->toPlainText(), ScriptPlaceholder);
    EXPECT_FALSE(Form.FileSave->isEnabled());

    // The file has CR LF breaks while the memo works with single line feeds, so the texts expected
    // below differ from the bytes on disk.
    const std::string path = Dir.Write("lvl.inf", "INF 1.0\r\nITEMS 100\r\n");
    Form.OpenScript(path);
    EXPECT_FALSE(Form.Memo->isReadOnly());
    EXPECT_EQ(Form.windowTitle().toStdString(), "Script Editor - " + path + "[*]");
    ASSERT_EQ(Form.TemplatesMenu->actions().size(), 1);
    EXPECT_EQ(Form.TemplatesMenu->actions()[0]->text(), "Simple INF");

    // The template goes at the start of the caret's line; typing goes on before its last break.
    QTextCursor c = Form.Memo->textCursor();
    // "INF 1.0" and its break take positions 0 to 7, so the second line starts at 8 and 10 lies
    // between the T and the E of ITEMS.
    c.setPosition(10); // inside "ITEMS 100"
    Form.Memo->setTextCursor(c);
    Form.InsertTemplate(0);
    QTest::keyClicks(Form.Memo, "X");
    // The built-in template is converted as the memo's text is, or its line breaks would not
    // compare equal. The X lands after the template and before the break that parts it from ITEMS.
    const std::string tmpl = ToEditText(BuiltInTemplate(TScriptKind::Inf));
    EXPECT_EQ(Form.Memo->toPlainText().toStdString(), "INF 1.0\n" + tmpl + "X\nITEMS 100\n");
    EXPECT_TRUE(Form.Memo->document()->isModified());
    EXPECT_TRUE(Form.isWindowModified());

    // Typing undoes; the template's insertion is one step of its own.
    Form.Memo->undo();
    // The first undo takes back only the typed X; the template and its break stay until the
    // second.
    EXPECT_EQ(Form.Memo->toPlainText().toStdString(), "INF 1.0\n" + tmpl + "\nITEMS 100\n");
    Form.Memo->undo();
    EXPECT_EQ(Form.Memo->toPlainText().toStdString(), "INF 1.0\nITEMS 100\n");
    // Redo brings back the template but not the X, so the file saved next is expected without it.
    Form.Memo->redo();

    Form.FileSave->trigger();
    // The memo's text goes back through ToFileText for the comparison, since the file keeps its
    // own kind of line breaks.
    EXPECT_EQ(test::TempDir::Read(path), ToFileText("INF 1.0\n" + tmpl + "\nITEMS 100\n"));
    EXPECT_FALSE(Form.Memo->document()->isModified());
    EXPECT_TRUE(Ctx.Fakes.Logged().empty());
}

TEST_F(ScriptFormTest, TemplatesMenuTakesTheFilesCaptionsAndShortcuts) {
    // The templates file must be in place before NewScript, which fills the menu from it; the form
    // itself was built earlier, when the directory was still empty.
    std::filesystem::create_directory(Dir.Path("DWDATA"));
    Dir.Write("DWDATA/INFTEMPL.olt",
              "[Door]Ctrl+D\r\nINF 1.0\r\n[Lift] not a key\r\nINF 1.0\r\n[Plain]\r\nINF 1.0\r\n");
    Form.Logic().NewScript("Untitled.inf", TScriptKind::Inf);
    const QList<QAction*> items = Form.TemplatesMenu->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), "Door");
    EXPECT_EQ(items[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
    // What follows the bracket counts as a shortcut only if it reads as a key: "Ctrl+D" does, "not
    // a key" does not, and [Plain] has nothing there.
    EXPECT_TRUE(items[1]->shortcut().isEmpty());
    EXPECT_TRUE(items[2]->shortcut().isEmpty());
    // A new script starts with the first template.
    EXPECT_EQ(Form.Memo->toPlainText(), "INF 1.0");

    // Typing a keyword's start offers its completions.
    Form.Memo->moveCursor(QTextCursor::End);
    // The new line keeps the typed letters a word of their own; without it they would run on from
    // "INF 1.0" and the completion prefix would not be EVENT_M.
    QTest::keyClick(Form.Memo, Qt::Key_Return);
    QTest::keyClicks(Form.Memo, "EVENT_M");
    EXPECT_EQ(Form.Memo->Completer()->completionPrefix(), "EVENT_M");
    EXPECT_EQ(Form.Memo->Completer()->currentCompletion(), "EVENT_MASK:");
}

TEST_F(ScriptFormTest, KeywordsAreHighlightedAndCommentsToo) {
    Form.OpenScript(Dir.Write("a.inf", "SEQ  junk # a comment\r\n"));
    const QTextBlock b = Form.Memo->document()->firstBlock();
    // A highlighter puts its formats in the block's layout and leaves the document's own character
    // formats alone, so they are read from there.
    const QList<QTextLayout::FormatRange> f = b.layout()->formats();
    // Two ranges only: SEQ at 0 to 2 and the comment from the # at 10. The word "junk" at 5 to 8
    // is no keyword and gets no format.
    ASSERT_EQ(f.size(), 2);
    EXPECT_EQ(f[0].start, 0);
    EXPECT_EQ(f[0].length, 3);
    EXPECT_EQ(f[0].format.fontWeight(), QFont::Bold);
    EXPECT_EQ(f[1].start, 10);
    EXPECT_TRUE(f[1].format.fontItalic());
}

TEST_F(ScriptFormTest, AssistRewritesTheCaretLineAsOneUndoStep) {
    Form.OpenScript(Dir.Write("a.inf", "INF 2.0\r\nITEMS 3\r\n"));
    QTextCursor c = Form.Memo->textCursor();
    c.setPosition(9);
    Form.Memo->setTextCursor(c);
    Form.EditAssist->trigger();
    EXPECT_EQ(Form.Memo->toPlainText().toStdString(), "INF 2.0\nITEMS 100\n");
    Form.Memo->undo();
    EXPECT_EQ(Form.Memo->toPlainText().toStdString(), "INF 2.0\nITEMS 3\n");
}

TEST(MissionForm, BoxesAndButtonsFollowTheFiles) {
    test::TempDir project, program;
    test::FormContext ctx;
    ctx.Fakes.Dirs.ProgramDir = program.Dir();
    program.Write("usrlevel.chk", "1346918739 default.phy\r\n");
    std::vector<std::string> opened;
    // The form hands each path it wants opened to this callback, so the test sees which script a
    // button asks for without an editor window.
    TMissionForm form(ctx, [&opened](const std::string& p) { opened.push_back(p); });
    project.Write("CANYON.rcs", "RCP 1.0");
    form.ShowMissionEditor(project.Dir(), "CANYON");
    EXPECT_TRUE(form.CBSolo->isChecked());
    EXPECT_FALSE(form.CBMulti->isChecked());
    EXPECT_TRUE(form.BNRCS->isEnabled());
    EXPECT_FALSE(form.BNITM->isEnabled());

    // The project has no CANYON.chk yet; ticking the box is what enables the button for it.
    form.CBMulti->click();
    EXPECT_TRUE(form.CBMulti->isChecked());
    EXPECT_TRUE(form.BNCHK->isEnabled());
    form.BNCHK->click();
    EXPECT_EQ(opened, std::vector<std::string>{project.Dir() + "CANYON.chk"});

    // Unticking Solo asks first. The answer is queued before the click because the prompt is
    // answered during it; No must leave both the tick and the .rcs file as they were.
    ctx.Fakes.Prompts.Answers = {MsgResult::No};
    form.CBSolo->click();
    EXPECT_TRUE(form.CBSolo->isChecked());
    EXPECT_TRUE(std::filesystem::exists(project.Path("CANYON.rcs")));
    form.close();
}

// The map window and the mission editor show the editor again; a minimized one comes back into sight.
TEST_F(ScriptFormTest, ShownAgainComesBackFromMinimized) {
    Form.ShowEditor();
    Form.showMinimized();
    ASSERT_TRUE(Form.isMinimized());
    Form.ShowEditor();
    EXPECT_FALSE(Form.isMinimized());
    EXPECT_TRUE(Form.isVisible());
}

} // namespace
