/*
 * Finds and rewrites words in a line by walking 1-based positions with SkipBlanks and
 * SkipNonBlanks, turning them into 0-based offsets only when the text is cut. WithLevelName
 * applies WordAt and ReplaceWord to a script line by line.
 */
#include "scripts/script_words.h"

#include "base/values.h"

#include <vector>

namespace dw {

std::string WordAt(std::string_view line, int n) { return std::string(WordView(line, n)); }

std::string ReplaceWord(std::string_view line, int n, std::string_view text) {
    int p = 1;
    // Leaves p on the first character of word n: the blanks before each word are skipped, but only
    // the words before n.
    for (int k = 1; k <= n; ++k) {
        p = SkipBlanks(line, p);
        if (k < n) p = SkipNonBlanks(line, p);
    }
    const int len = static_cast<int>(line.size());
    std::string r;
    if (p > len) {
        r = line;
        r += ' ';
        r += text;
        return r;
    }
    const int end = SkipNonBlanks(line, p);
    r = line.substr(0, static_cast<std::size_t>(p - 1));
    r += text;
    r += line.substr(static_cast<std::size_t>(end - 1));
    return r;
}

int WordAtColumn(std::string_view line, int column) {
    struct TSpan {
        int Start, After; // first character, first blank after (1-based)
    };
    std::vector<TSpan> words;
    for (int p = SkipBlanks(line, 1); p <= static_cast<int>(line.size()); p = SkipBlanks(line, p)) {
        const int after = SkipNonBlanks(line, p);
        words.push_back({p, after});
        p = after;
    }
    if (words.empty()) return 1;
    if (column > static_cast<int>(line.size())) return static_cast<int>(words.size());
    for (std::size_t k = 0; k < words.size(); ++k) {
        const TSpan& w = words[k];
        if (column < w.Start) {
            if (k == 0) return 1;
            // With words in columns 1-2 and 6-7, After is 3 and the next Start is 6. Column 4 is 1
            // from the first and 2 from the second, so it gives word 1; column 5 gives word 2.
            const int back = column - words[k - 1].After, ahead = w.Start - column;
            return back < ahead ? static_cast<int>(k) : static_cast<int>(k) + 1;
        }
        if (column <= w.After) return static_cast<int>(k) + 1;
    }
    return static_cast<int>(words.size());
}

std::string WithLevelName(std::string_view text, std::string_view name) {
    std::string out;
    out.reserve(text.size() + name.size());
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        out += WordAt(line, 1) == "LEVELNAME" ? ReplaceWord(line, 2, name) : std::string(line);
        // A last line without LF ends the loop here, so none is added that the text did not have.
        if (end == std::string_view::npos) break;
        out += '\n';
        text.remove_prefix(end + 1);
    }
    return out;
}

} // namespace dw
