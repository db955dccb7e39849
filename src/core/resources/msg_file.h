#pragma once
// The game's message file (local.msg): one message a line, its number, a second number and
// the text, with script comments skipped.
#include "base/text_file.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dw {

struct TMsgItem {
    std::int32_t ID = 0;
    std::int32_t Second = 0; // kept, not shown
    std::string Text;        // from the blank after the second number on
};

// Every non-empty line in file order; a word that is not a number reads as 0.
std::vector<TMsgItem> ReadMessageFile(TTextFile& file);

} // namespace dw
