/*
 * Edits one script at a time in a main window. FLogic keeps the script's state, kind and
 * templates, FAssist works out changes to the caret's line, and both are given this form to work
 * through. Menu actions call them, mostly inside Guarded, and the resulting text is written into
 * Memo. StateChanged and UpdateControls carry FLogic's state back to the title, the menus and the
 * highlighter. Script text handed to either goes through ToBytes, so that its offsets serve as
 * cursor positions too.
 */
#include "script_form.h"

#include "app/help_viewer.h"
#include "app/qt_records.h"
#include "app/window_front.h"
#include "containers/file_dialogs.h"
#include "containers/get_file_open_form.h"
#include "editors/flag_dialog.h"
#include "script_find_dialog.h"
#include "script_highlighter.h"
#include "script_text_edit.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QMenuBar>
#include <QTextBlock>

namespace dw {

namespace {

// The game's scripts are single-byte text: one character per byte, both ways.
QString FromBytes(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }
std::string ToBytes(const QString& s) { return s.toLatin1().toStdString(); }

} // namespace

// The order matters: BuildMenus connects to Memo and FFind, and StateChanged at the end uses the
// highlighter and the menu actions, so these have to exist by then.
TScriptForm::TScriptForm(const TAppContext& ctx, THelpViewer& help, QWidget* parent)
    : QMainWindow(parent), FCtx(ctx), FHelp(help), FLogic(FCtx, *this), FAssist(FCtx, FKeys, *this) {
    setObjectName("ScriptEdit");
    resize(640, 480);
    Memo = new TScriptTextEdit(this);
    Memo->setObjectName("Memo");
    setCentralWidget(Memo);
    FHighlighter = new TScriptHighlighter(Memo->document());
    FFind = new TScriptFindDialog(this);
    connect(FFind, &TScriptFindDialog::FindNext, this, [this] { FindNext(); });
    connect(FFind, &TScriptFindDialog::ReplaceOne, this, [this] { ReplaceOne(); });
    connect(FFind, &TScriptFindDialog::ReplaceAll, this, [this] { ReplaceAll(); });
    connect(Memo, &TScriptTextEdit::DoubleClicked, this, [this] { Assist(); });
    connect(Memo, &QPlainTextEdit::modificationChanged, this, [this] { UpdateControls(); });
    FOpenForm = new TGetFileOpenForm(this);
    FOpen = std::make_unique<TGetFileOpen>(FCtx, FOpenForm);
    FLogic.SetOpenDialog(FOpen.get());
    BuildMenus();
    ApplySettings();
    StateChanged();
}

// FLogic was given a plain pointer to the object FOpen owns, so it is taken back before the
// members are destroyed.
TScriptForm::~TScriptForm() { FLogic.SetOpenDialog(nullptr); }

// Runs an action and turns a std::exception into a log line. Slots that call FLogic or FAssist
// need it, because an exception must not pass through Qt's event loop.
void TScriptForm::Guarded(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        FCtx.Log.LogMessage(MsgError, e.what());
    }
}

void TScriptForm::BuildMenus() {
    QMenuBar* bar = menuBar();
    FileMenu = bar->addMenu("&File");
    QMenu* news = FileMenu->addMenu("&New");
    // Indexed by the number of the TScriptKind, so the captions have to stand in the order of the
    // enum, and a new kind needs its caption at the same place.
    static const char* const newCaptions[ScriptKindCount] = {"&INF", "&ITM", "&ATX", "&PHY", "RC&S",
                                                             "RCA",  "RC&M", "&CHK", "MSC"};
    for (int k = 0; k < ScriptKindCount; ++k) {
        const auto kind = static_cast<TScriptKind>(k);
        connect(news->addAction(newCaptions[k]), &QAction::triggered, this, [this, kind] {
            Guarded([&] {
                // The question comes first, since a new script takes the place of the text in the
                // editor; any answer but true leaves that text as it is.
                if (FLogic.CanAbandon()) FLogic.NewScript(KindInfo(kind).NewFileName, kind);
            });
        });
    }
    connect(FileMenu->addAction("&Open", QKeySequence::Open), &QAction::triggered, this,
            [this] { Guarded([&] { FLogic.Open(); }); });
    FileSave = FileMenu->addAction("&Save", QKeySequence::Save);
    connect(FileSave, &QAction::triggered, this, [this] { Guarded([&] { FLogic.Save(); }); });
    FileSaveAs = FileMenu->addAction("Save &As...");
    connect(FileSaveAs, &QAction::triggered, this, [this] { Guarded([&] { FLogic.SaveAs(); }); });
    FileMenu->addSeparator();
    connect(FileMenu->addAction("&Exit"), &QAction::triggered, this, &QWidget::close);

    QMenu* edit = bar->addMenu("&Edit");
    QAction* undo = edit->addAction("&Undo", QKeySequence::Undo);
    QAction* redo = edit->addAction("&Redo", QKeySequence::Redo);
    connect(undo, &QAction::triggered, Memo, &QPlainTextEdit::undo);
    connect(redo, &QAction::triggered, Memo, &QPlainTextEdit::redo);
    connect(Memo, &QPlainTextEdit::undoAvailable, undo, &QAction::setEnabled);
    connect(Memo, &QPlainTextEdit::redoAvailable, redo, &QAction::setEnabled);
    // undoAvailable and redoAvailable report changes only, so the state at the start is set by
    // hand.
    undo->setEnabled(false);
    redo->setEnabled(false);
    edit->addSeparator();
    connect(edit->addAction("&Cut", QKeySequence::Cut), &QAction::triggered, Memo, &QPlainTextEdit::cut);
    connect(edit->addAction("&Copy", QKeySequence::Copy), &QAction::triggered, Memo, &QPlainTextEdit::copy);
    connect(edit->addAction("&Paste", QKeySequence::Paste), &QAction::triggered, Memo, &QPlainTextEdit::paste);
    connect(edit->addAction("&Select All", QKeySequence::SelectAll), &QAction::triggered, Memo,
            &QPlainTextEdit::selectAll);
    edit->addSeparator();
    connect(edit->addAction("&Find...", QKeySequence::Find), &QAction::triggered, this,
            [this] { FFind->Open(false, Memo->textCursor().selectedText()); });
    connect(edit->addAction("Find &Next", QKeySequence::FindNext), &QAction::triggered, this, [this] { FindNext(); });
    connect(edit->addAction("&Replace...", QKeySequence(Qt::CTRL | Qt::Key_H)), &QAction::triggered, this,
            [this] { FFind->Open(true, Memo->textCursor().selectedText()); });
    edit->addSeparator();
    EditAssist = edit->addAction("Assist!", QKeySequence(Qt::Key_F10));
    connect(EditAssist, &QAction::triggered, this, [this] { Assist(); });

    TemplatesMenu = bar->addMenu("&Templates");
    TemplatesMenu->setObjectName("TemplatesMenu");

    // The insertion menus write into the caret's line as Assist's pop-ups do.
    const auto insertMenu = [this, bar](TAssistMenu which) {
        QMenu* m = bar->addMenu(AssistMenuTitle(which));
        FillMenu(m, AssistMenu(which), [this, which](const TMenuNode& leaf) { ApplyInsertMenu(which, leaf); });
        return m;
    };
    InfClassMenu = insertMenu(TAssistMenu::InfClass);
    InfMessageMenu = insertMenu(TAssistMenu::InfMessage);
    ItmFunctionMenu = insertMenu(TAssistMenu::ItmFunction);

    connect(bar->addAction("&Options"), &QAction::triggered, this, [this] {
        FCtx.Options.ShowOptions(TOptionsPage::Misc);
        // Applied once ShowOptions returns, so that a changed font or on-top setting shows at
        // once.
        ApplySettings();
    });
    QMenu* help = bar->addMenu("&Help");
    connect(help->addAction("&Script Editor Help", QKeySequence(Qt::Key_F1)), &QAction::triggered, this,
            [this] { FHelp.ShowTopic("Hlp_Script_Editor"); });
}

// Builds the menu recursively, a submenu for each node that is not a leaf. The actions keep
// pointers to the leaves, not copies, so the tree has to outlive the menu and must not be changed
// under it.
void TScriptForm::FillMenu(QMenu* menu, const TMenuNode& node, const std::function<void(const TMenuNode&)>& chosen) {
    for (const TMenuNode& item : node.Items) {
        if (item.IsLeaf()) {
            const TMenuNode* leaf = &item;
            connect(menu->addAction(QString::fromStdString(item.Caption)), &QAction::triggered, this,
                    [chosen, leaf] { chosen(*leaf); });
        } else {
            FillMenu(menu->addMenu(QString::fromStdString(item.Caption)), item, chosen);
        }
    }
}

// Rebuilt from scratch on each StateChanged, as the templates come from FLogic's present state.
// clear also deletes the old actions, and their shortcuts go with them.
void TScriptForm::FillTemplatesMenu() {
    TemplatesMenu->clear();
    const std::vector<TScriptTemplate>& t = FLogic.Templates();
    for (std::size_t i = 0; i < t.size(); ++i) {
        QAction* a = TemplatesMenu->addAction(QString::fromStdString(t[i].Caption));
        const QKeySequence key = QKeySequence::fromString(QString::fromStdString(t[i].Shortcut));
        // Qt gives Key_unknown for a key name it cannot read; such a template stays in the menu
        // without a shortcut.
        if (!t[i].Shortcut.empty() && !key.isEmpty() && key[0].key() != Qt::Key_unknown) a->setShortcut(key);
        // The action keeps the index and not a reference into the list, which may have changed by
        // the time it is chosen. InsertTemplate checks the index against the list again.
        const int index = static_cast<int>(i);
        connect(a, &QAction::triggered, this, [this, index] { InsertTemplate(index); });
    }
    TemplatesMenu->setEnabled(FLogic.Editable() && !t.empty());
}

// TemplateInsertAt picks the place and the text from the whole script and the caret. Does nothing
// when the script cannot be edited or the index is out of range.
void TScriptForm::InsertTemplate(int index) {
    const std::vector<TScriptTemplate>& t = FLogic.Templates();
    if (!FLogic.Editable() || index < 0 || index >= static_cast<int>(t.size())) return;
    QTextCursor c = Memo->textCursor();
    const TTemplateInsert ins = TemplateInsertAt(Text(), c.position(), t[static_cast<std::size_t>(index)].Text);
    c.setPosition(ins.Position);
    c.insertText(FromBytes(ins.Text));
    // Set after the insertion, so Caret counts in the text that already holds the template.
    c.setPosition(ins.Caret);
    Memo->setTextCursor(c);
    Memo->setFocus();
}

// Selects the caret's line without its line break and types over it, so the neighbouring lines
// stay apart and Undo brings the old line back. An empty line selects nothing and simply receives
// the text. The caret ends behind the new text.
void TScriptForm::ReplaceCaretLine(const std::string& line) {
    QTextCursor c = Memo->textCursor();
    c.movePosition(QTextCursor::StartOfBlock);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    c.insertText(FromBytes(line));
    Memo->setTextCursor(c);
}

// Hands the whole script and the caret to FAssist and writes back the one line it answers; with no
// answer the text is left alone. Needs an editable script of a known kind.
void TScriptForm::Assist() {
    if (!FLogic.Editable() || !FLogic.Kind()) return;
    Guarded([&] {
        const QTextCursor c = Memo->textCursor();
        std::vector<std::string> lines;
        for (QTextBlock b = Memo->document()->begin(); b.isValid(); b = b.next()) lines.push_back(ToBytes(b.text()));
        if (std::optional<std::string> line =
                FAssist.Run(*FLogic.Kind(), lines, c.blockNumber(), c.positionInBlock() + 1))
            ReplaceCaretLine(*line);
    });
}

void TScriptForm::ApplyInsertMenu(TAssistMenu menu, const TMenuNode& leaf) {
    if (!FLogic.Editable() || !FLogic.Kind()) return;
    Guarded([&] {
        const std::string line = ToBytes(Memo->textCursor().block().text());
        const std::string now = FAssist.ApplyMenu(*FLogic.Kind(), menu, leaf, line);
        // An unchanged line is not written, which would add an undo step and mark the script as
        // modified for nothing.
        if (now != line) ReplaceCaretLine(now);
    });
}

// Searches from the end of the selection, so a match just found is passed over: with "abc"
// selected at 10 to 13, the next search starts at 13. When nothing is found the selection stays as
// it was.
void TScriptForm::FindNext() {
    const std::string needle = ToBytes(FFind->FindText());
    if (needle.empty()) return;
    if (std::optional<int> at = FLogic.FindNext(Memo->textCursor().selectionEnd(), needle, FFind->MatchCase())) {
        QTextCursor c = Memo->textCursor();
        c.setPosition(*at);
        c.setPosition(*at + static_cast<int>(needle.size()), QTextCursor::KeepAnchor);
        // textCursor gives a copy, so the selection made on it shows only once it is set back.
        Memo->setTextCursor(c);
        Memo->ensureCursorVisible();
    }
}

// Replaces the selection only if it is the search text itself, then goes on to the next match. The
// first click therefore often just finds, and the second replaces what the first selected.
void TScriptForm::ReplaceOne() {
    // The find dialog is modeless and can still be clicked when the script is read-only. Read-only
    // stops the user's typing but not edits made through a cursor, so the check is needed here.
    if (!FLogic.Editable()) return;
    const QString sel = Memo->textCursor().selectedText();
    const Qt::CaseSensitivity cs = FFind->MatchCase() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (!sel.isEmpty() && sel.compare(FFind->FindText(), cs) == 0) Memo->textCursor().insertText(FFind->ReplaceText());
    FindNext();
}

void TScriptForm::ReplaceAll() {
    if (!FLogic.Editable()) return;
    const std::string needle = ToBytes(FFind->FindText());
    if (needle.empty()) return;
    QTextCursor c = Memo->textCursor();
    c.beginEditBlock(); // one undo step for all of them
    int from = 0;
    // The text is read again each round, because a replacement of another length shifts what
    // follows it.
    while (std::optional<int> at = FindInText(Text(), from, needle, FFind->MatchCase())) {
        c.setPosition(*at);
        c.setPosition(*at + static_cast<int>(needle.size()), QTextCursor::KeepAnchor);
        c.insertText(FFind->ReplaceText());
        // Goes on behind the replacement, so text just put in is not searched and the loop ends
        // even if it contains the needle. Replacing "ab" at 4 with "abc" continues at 7.
        from = c.position();
    }
    c.endEditBlock();
}

// The window comes up first, so the user has the editor in front even when opening fails and the
// error goes to the log.
void TScriptForm::OpenScript(const std::string& path) {
    ShowEditor();
    Guarded([&] { FLogic.OpenScript(path); });
}

void TScriptForm::ShowEditor() { BringToFront(this); }

// Runs at the start and again after the options window. An empty font name starts from the
// system's fixed-width font before the settings are applied to it.
void TScriptForm::ApplySettings() {
    QFont f = Memo->font();
    if (FCtx.Settings.ScriptFont.Name.empty()) f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    ApplyFont(f, FCtx.Settings.ScriptFont);
    Memo->setFont(f);
    // The tab stop is in pixels, not characters, so it has to be worked out anew for each font: a
    // space 8 pixels wide gives 64.
    Memo->setTabStopDistance(QFontMetricsF(f).horizontalAdvance(' ') * 8);
    const bool onTop = FCtx.Settings.ScriptOnTop;
    // Flags are touched only on a real change, which spares the window a needless hide and show.
    if (onTop != bool(windowFlags() & Qt::WindowStaysOnTopHint)) {
        const bool shown = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        if (shown) show(); // changing the flags hides the window
    }
}

// Each line break becomes a single '\n', as it takes one position in the document. In "ab\ncd" the
// c is at 3 here and for QTextCursor alike.
std::string TScriptForm::Text() const { return ToBytes(Memo->toPlainText()); }

void TScriptForm::SetText(const std::string& text) {
    Memo->setPlainText(FromBytes(text)); // also clears the undo history of the last file
    Memo->moveCursor(QTextCursor::Start);
}

bool TScriptForm::Modified() const { return Memo->document()->isModified(); }
void TScriptForm::SetModified(bool modified) { Memo->document()->setModified(modified); }

// For a change of script or kind: refreshes the controls, the templates and the keywords. Without
// a kind both word collections go out empty, which drops the words of the last script.
void TScriptForm::StateChanged() {
    UpdateControls();
    FillTemplatesMenu();
    QSet<QString> words;
    QStringList list;
    if (const std::optional<TScriptKind> kind = FLogic.Kind())
        for (const std::string& w : FKeys.WordsOf(*kind)) {
            words.insert(QString::fromStdString(w));
            list << QString::fromStdString(w);
        }
    FHighlighter->SetKeywords(words);
    Memo->SetCompletionWords(list);
}

// Brings the title, the read-only state and the menus in line with FLogic. Memo's
// modificationChanged calls it too, so it has to bear being run again at any time.
void TScriptForm::UpdateControls() {
    // Qt shows an asterisk in place of "[*]" while the window is marked as modified.
    setWindowTitle(QString::fromStdString(FLogic.Caption()) + "[*]");
    setWindowModified(FLogic.Started() && Modified());
    const bool editable = FLogic.Editable();
    Memo->setReadOnly(!editable);
    if (!FLogic.Started()) {
        // Written only when not already there: setting the text can raise modificationChanged,
        // which leads back here, and the comparison ends that round.
        if (Memo->toPlainText() != ScriptPlaceholder) {
            Memo->setPlainText(ScriptPlaceholder);
            // The placeholder is not the user's work and must not count as a change.
            SetModified(false);
        }
        QPalette p = Memo->palette();
        // The button colour as background shows that there is no script to type into; the other
        // branch brings the normal palette back.
        p.setColor(QPalette::Base, palette().color(QPalette::Button));
        Memo->setPalette(p);
    } else {
        Memo->setPalette(palette());
    }
    FileSave->setEnabled(editable);
    FileSaveAs->setEnabled(editable);
    EditAssist->setEnabled(editable && FLogic.Kind().has_value());
    const std::optional<TScriptKind> kind = FLogic.Kind();
    const TAssistKind assist = kind ? KindInfo(*kind).Assist : TAssistKind::None;
    InfClassMenu->setEnabled(editable && assist == TAssistKind::Inf);
    // Messages serve two kinds of assist: for Itm this menu and the item functions are on and the
    // class menu is off.
    InfMessageMenu->setEnabled(editable && (assist == TAssistKind::Inf || assist == TAssistKind::Itm));
    ItmFunctionMenu->setEnabled(editable && assist == TAssistKind::Itm);
}

namespace {

// Translates Assist's flag kinds to those of the flag dialog, so a new kind has to be added to
// both.
TFlagSet FlagSetOf(TAssistFlags which) {
    switch (which) {
    case TAssistFlags::EventMask: return TFlagSet::EventMask;
    case TAssistFlags::EntityMask: return TFlagSet::EntityMask;
    case TAssistFlags::SectorFlags: return TFlagSet::Sector;
    case TAssistFlags::WallFlags: return TFlagSet::Wall;
    case TAssistFlags::ModeFlags: return TFlagSet::Modes;
    }
    return TFlagSet::Sector;
}

} // namespace

// The property editors' flag editor, with every bit labelled.
std::optional<std::uint32_t> TScriptForm::EditFlags(TAssistFlags which, std::uint32_t value) {
    TFlagDialog dialog(this);
    const std::optional<TFlagTicks> ticks = dialog.Run(FlagDialogState(FlagSetOf(which), value));
    // Cancelling is passed on as nothing, which the caller can tell from a word of 0.
    if (!ticks) return std::nullopt;
    return WordOfTicks(*ticks);
}

// Shows the menu at the caret and waits for it to close. The answer points into the menu tree and
// not into the popup, so it outlives the popup; it is null when the user chose nothing.
const TMenuNode* TScriptForm::PopupMenu(TAssistMenu menu) {
    QMenu popup(this);
    const TMenuNode* chosen = nullptr;
    FillMenu(&popup, AssistMenu(menu), [&chosen](const TMenuNode& leaf) { chosen = &leaf; });
    // cursorRect is in the viewport's coordinates, so the viewport has to map it; its bottom left
    // corner keeps the caret's line in view.
    popup.exec(Memo->viewport()->mapToGlobal(Memo->cursorRect().bottomLeft()));
    return chosen;
}

// With no source of names set, the answer is an empty list.
std::vector<std::string> TScriptForm::SectorNames() {
    return FSectorNames ? FSectorNames() : std::vector<std::string>{};
}

void TScriptForm::closeEvent(QCloseEvent* e) {
    // Closing only hides the window; the text stays for the next time.
    Guarded([&] { FLogic.CanAbandon(); });
    // Stored in the same setting that ApplySettings reads, so the editor's present font is the one
    // applied next time.
    SaveFont(FCtx.Settings.ScriptFont, Memo->font());
    e->accept();
}

} // namespace dw
