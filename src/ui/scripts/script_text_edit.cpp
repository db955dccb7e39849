/*
 * Draws line numbers in a strip to the left of the text and offers completions for the word being
 * typed. The strip is a child widget that hands its size and painting back to the edit, which
 * reserves room for it through the viewport's left margin. An ordinary key press goes to the base
 * class first, then the word left of the caret becomes the completer's prefix, and a chosen
 * completion replaces that prefix.
 */
#include "script_text_edit.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStringListModel>
#include <QTextBlock>

namespace dw {

namespace {

// Painting is left to the edit because firstVisibleBlock and the block geometry are protected
// members of QPlainTextEdit, out of this widget's reach.
class TGutter : public QWidget {
public:
    explicit TGutter(TScriptTextEdit* edit) : QWidget(edit), FEdit(edit) {}
    QSize sizeHint() const override { return {FEdit->GutterWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* e) override { FEdit->PaintGutter(e); }

private:
    TScriptTextEdit* FEdit;
};

// A ':' joins a word as '_' does, so "a:b" is completed as one word.
bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == '_' || c == ':'; }

// Completion starts after this many typed characters of a word.
constexpr int CompletionPrefix = 2;

} // namespace

TScriptTextEdit::TScriptTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FGutter = new TGutter(this);
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { setViewportMargins(GutterWidth(), 0, 0, 0); });
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& r, int dy) {
        if (dy)
            FGutter->scroll(0, dy);
        else
            FGutter->update(0, r.y(), FGutter->width(), r.height());
    });
    // blockCountChanged reports changes only, so the margin for the first, empty document is set
    // by hand.
    setViewportMargins(GutterWidth(), 0, 0, 0);

    FWords = new QStringListModel(this);
    FCompleter = new QCompleter(FWords, this);
    FCompleter->setWidget(this);
    FCompleter->setCaseSensitivity(Qt::CaseInsensitive);
    // This promises the completer a sorted list, which lets it search by halves; words handed over
    // unsorted could be missed.
    FCompleter->setModelSorting(QCompleter::CaseInsensitivelySortedModel);
    FCompleter->setCompletionMode(QCompleter::PopupCompletion);
    connect(FCompleter, qOverload<const QString&>(&QCompleter::activated), this, &TScriptTextEdit::InsertCompletion);
}

void TScriptTextEdit::SetCompletionWords(const QStringList& words) { FWords->setStringList(words); }

int TScriptTextEdit::GutterWidth() const {
    int digits = 1;
    // 1000 lines take three divisions and give 4 digits; below that the width stays at 3 digits,
    // so the text does not shift as a short script grows.
    for (int n = std::max(1, blockCount()); n >= 10; n /= 10) ++digits;
    return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(digits, 3);
}

void TScriptTextEdit::PaintGutter(QPaintEvent* e) {
    QPainter p(FGutter);
    p.fillRect(e->rect(), palette().color(QPalette::AlternateBase));
    p.setPen(palette().color(QPalette::PlaceholderText));
    // Starts at the first visible block and stops once a block begins below the rectangle to
    // repaint, so the cost does not grow with the script's length.
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= e->rect().bottom()) {
        const int height = qRound(blockBoundingRect(block).height());
        if (block.isVisible() && top + height >= e->rect().top())
            p.drawText(0, top, FGutter->width() - 4, fontMetrics().height(), Qt::AlignRight,
                       QString::number(block.blockNumber() + 1));
        block = block.next();
        top += height;
    }
}

void TScriptTextEdit::resizeEvent(QResizeEvent* e) {
    QPlainTextEdit::resizeEvent(e);
    const QRect r = contentsRect();
    FGutter->setGeometry(QRect(r.left(), r.top(), GutterWidth(), r.height()));
}

void TScriptTextEdit::mouseDoubleClickEvent(QMouseEvent* e) {
    QPlainTextEdit::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton) emit DoubleClicked();
}

QString TScriptTextEdit::WordBeforeCaret() const {
    const QTextCursor c = textCursor();
    const QString line = c.block().text();
    int start = c.positionInBlock();
    while (start > 0 && IsWordChar(line[start - 1])) --start;
    return line.mid(start, c.positionInBlock() - start);
}

void TScriptTextEdit::ShowCompletion(bool forced) {
    const QString prefix = WordBeforeCaret();
    if (isReadOnly() || (!forced && prefix.size() < CompletionPrefix)) {
        FCompleter->popup()->hide();
        return;
    }
    if (prefix != FCompleter->completionPrefix()) FCompleter->setCompletionPrefix(prefix);
    // Nothing is offered when the only match is the word already typed in full, whatever its case.
    if (FCompleter->completionCount() == 0 ||
        (FCompleter->completionCount() == 1 &&
         FCompleter->currentCompletion().compare(prefix, Qt::CaseInsensitive) == 0)) {
        FCompleter->popup()->hide();
        return;
    }
    FCompleter->popup()->setCurrentIndex(FCompleter->completionModel()->index(0, 0));
    QRect r = cursorRect();
    r.setWidth(FCompleter->popup()->sizeHintForColumn(0) +
               FCompleter->popup()->verticalScrollBar()->sizeHint().width());
    FCompleter->complete(r);
}

void TScriptTextEdit::InsertCompletion(const QString& word) {
    QTextCursor c = textCursor();
    // The prefix length tells how much to replace: after "wa" the two characters to the left are
    // selected and the whole word goes in, so its own case wins over the typed one.
    const auto typed = static_cast<int>(FCompleter->completionPrefix().size());
    c.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, typed);
    c.insertText(word);
    setTextCursor(c);
}

void TScriptTextEdit::keyPressEvent(QKeyEvent* e) {
    if (FCompleter->popup()->isVisible()) {
        // Returning before the base class matters: otherwise Enter would also break the line and
        // Tab would type a tab.
        switch (e->key()) {
        case Qt::Key_Enter:
        case Qt::Key_Return:
        case Qt::Key_Tab:
        case Qt::Key_Escape:
        case Qt::Key_Backtab: e->ignore(); return; // the completer takes them
        default: break;
        }
    }
    const bool forced = e->key() == Qt::Key_Space && (e->modifiers() & Qt::ControlModifier);
    // The base class must edit the text first, as the prefix is then read from the document.
    // Ctrl+Space is held back so that no space is typed.
    if (!forced) QPlainTextEdit::keyPressEvent(e);
    const bool typed = !e->text().isEmpty() && (IsWordChar(e->text().back()) || e->key() == Qt::Key_Backspace);
    if (forced || (typed && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))))
        ShowCompletion(forced);
    else
        FCompleter->popup()->hide();
}

} // namespace dw
