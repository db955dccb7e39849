/*
 * Colours one line at a time: what precedes the first '#' is cut into words at spaces and tabs,
 * and each is tested as a keyword before it is tested as a number. No state passes between lines,
 * so it is only a new word set that needs the whole document done again.
 */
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
    // In "WAIT 30 # x" end is 8, so the words span 0 to 4 and 5 to 7, and the comment runs from 8
    // for 3 characters.
    const qsizetype comment = text.indexOf('#');
    const qsizetype end = comment < 0 ? text.size() : comment;
    qsizetype i = 0;
    while (i < end) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < end && text[i] != ' ' && text[i] != '\t') ++i;
        const QString word = text.mid(start, i - start);
        bool number = false;
        word.toDouble(&number);
        const auto at = static_cast<int>(start), length = static_cast<int>(i - start);
        if (FWords.contains(word.toUpper()))
            setFormat(at, length, FKeyword);
        else if (number || word == "*")
            setFormat(at, length, FNumber);
    }
    if (comment >= 0) setFormat(static_cast<int>(comment), static_cast<int>(text.size() - comment), FComment);
}

} // namespace dw
