#pragma once
// Blank-separated words of one script line (blank: space or tab; words count from 1), as
// Assist reads and rewrites them.
#include <string>
#include <string_view>

namespace dw {

// Word n as written (letter case kept); empty when the line has fewer words.
std::string WordAt(std::string_view line, int n);
// The line with word n replaced by text, the blanks around it kept; a missing word n is
// appended after one blank.
std::string ReplaceWord(std::string_view line, int n, std::string_view text);
// The word a 1-based column belongs to: inside a word or on the blank after it, that word;
// before the first word, 1; among the blanks between two words, the nearer (the later when
// equal); past the end of the line, the last.
int WordAtColumn(std::string_view line, int column);
// The text (lines ended by LF) with word 2 of every "LEVELNAME" line set to name: a script started
// from a template for a level names that level.
std::string WithLevelName(std::string_view text, std::string_view name);

} // namespace dw
