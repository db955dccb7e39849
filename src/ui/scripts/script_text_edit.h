#pragma once
// The script editor's text control: plain text with a line-number gutter, no word wrap, tabs
// typed as tabs, and keyword completion from the kind's words.
#include <QPlainTextEdit>
#include <QStringList>

class QCompleter;
class QStringListModel;

namespace dw {

class TScriptTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TScriptTextEdit(QWidget* parent = nullptr);

    // The words completion offers (upper case, sorted).
    void SetCompletionWords(const QStringList& words);
    QCompleter* Completer() const { return FCompleter; }
    int GutterWidth() const;
    void PaintGutter(QPaintEvent* e);

signals:
    // A double click with the left button, after the caret moved there.
    void DoubleClicked();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QString WordBeforeCaret() const;
    void ShowCompletion(bool forced);
    void InsertCompletion(const QString& word);

    QWidget* FGutter;
    QCompleter* FCompleter;
    QStringListModel* FWords;
};

} // namespace dw
