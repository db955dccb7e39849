/*
 * Splits each non-blank line of a message file into two leading numbers and the rest, with
 * NumberWord moving one shared position along the line.
 */
#include "resources/msg_file.h"

#include "base/values.h"

namespace dw {

namespace {

constexpr std::string_view Blanks = " \t";

// Leaves pos just behind the word it read, even when that word is no number. With no word left,
// pos becomes the line's length, so the caller's substr still yields an empty text.
std::int32_t NumberWord(std::string_view line, std::size_t& pos) {
    const std::size_t a = line.find_first_not_of(Blanks, pos);
    if (a == std::string_view::npos) {
        pos = line.size();
        return 0;
    }
    std::size_t b = line.find_first_of(Blanks, a);
    if (b == std::string_view::npos) b = line.size();
    pos = b;
    bool ok = false;
    const std::int32_t v = ValInt(line.substr(a, b - a), ok);
    return ok ? v : 0;
}

} // namespace

std::vector<TMsgItem> ReadMessageFile(TTextFile& file) {
    std::vector<TMsgItem> items;
    while (!file.Eof()) {
        std::string_view line = file.ReadlnView();
        const std::size_t a = line.find_first_not_of(Blanks);
        if (a == std::string_view::npos) continue;
        line = line.substr(a, line.find_last_not_of(Blanks) - a + 1);
        TMsgItem item;
        std::size_t pos = 0;
        item.ID = NumberWord(line, pos);
        item.Second = NumberWord(line, pos);
        // For "100 0 Hello" pos is 5 here, so Text is " Hello" with its blank.
        item.Text = std::string(line.substr(pos));
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace dw
