#include "script_highlighter.h"

namespace dw {

TScriptHighlighter::TScriptHighlighter(QTextDocument* doc) : QSyntaxHighlighter(doc) {
    FKeyword.setForeground(QColor(0x00, 0x33, 0x99));
    FKeyword.setFontWeight(QFont::Bold);
    FNumber.setForeground(QColor(0x8a, 0x3b, 0x00));
    FComment.setForeground(QColor(0x2e, 0x7d, 0x32));
    FComment.setFontItalic(true);
}

void TScriptHighlighter::SetKeywords(const QSet<QString>& words) {
    FWords = words;
    rehighlight();
}

void TScriptHighlighter::highlightBlock(const QString& text) {
    const int comment = text.indexOf('#');
    const int end = comment < 0 ? text.size() : comment;
    int i = 0;
    while (i < end) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        const int start = i;
        while (i < end && text[i] != ' ' && text[i] != '\t') ++i;
        const QString word = text.mid(start, i - start);
        bool number = false;
        word.toDouble(&number);
        if (FWords.contains(word.toUpper()))
            setFormat(start, i - start, FKeyword);
        else if (number || word == "*")
            setFormat(start, i - start, FNumber);
    }
    if (comment >= 0) setFormat(comment, text.size() - comment, FComment);
}

} // namespace dw
