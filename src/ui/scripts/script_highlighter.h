#pragma once
// Colours a script's keywords, numbers and comments ('#' to the end of the line), with the
// keyword tables Assist uses.
#include <QSet>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace dw {

class TScriptHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit TScriptHighlighter(QTextDocument* doc);
    // Upper-case words; an empty set colours comments and numbers only.
    void SetKeywords(const QSet<QString>& words);

protected:
    void highlightBlock(const QString& text) override;

private:
    QSet<QString> FWords;
    QTextCharFormat FKeyword, FNumber, FComment;
};

} // namespace dw
