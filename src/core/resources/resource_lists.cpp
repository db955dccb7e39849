/*
 * Parses the two text formats behind the picker's tree groups. TResLists::Read collects named
 * lists of items, and ReadTreeFile then walks a tree file and appends a group for a SUB or a LIST
 * found by name. The result is a flat vector in file order, where nesting is expressed by parent
 * indices and depths. In both files, text from '#' to the end of the line is ignored.
 */
#include "resources/resource_lists.h"

#include "base/format.h"
#include "base/log.h"
#include "base/text_case.h"

#include <string_view>

namespace dw {

namespace {

constexpr std::string_view Blanks = " \t";

std::string_view StripComment(std::string_view line) {
    const std::size_t hash = line.find('#');
    return hash == std::string_view::npos ? line : line.substr(0, hash);
}

std::string_view Trim(std::string_view s) {
    const std::size_t a = s.find_first_not_of(Blanks);
    if (a == std::string_view::npos) return {};
    return s.substr(a, s.find_last_not_of(Blanks) - a + 1);
}

// The next blank-separated word from pos on; pos moves to the character after it.
std::string_view NextWord(std::string_view line, std::size_t& pos) {
    const std::size_t a = line.find_first_not_of(Blanks, pos);
    if (a == std::string_view::npos) {
        // Leaving pos at the line's length lets the caller still take substr(pos), which is then
        // empty.
        pos = line.size();
        return {};
    }
    std::size_t b = line.find_first_of(Blanks, a);
    if (b == std::string_view::npos) b = line.size();
    pos = b;
    return line.substr(a, b - a);
}

} // namespace

void TResLists::Read(TTextFile& file) {
    FLists.clear();
    std::vector<std::string>* open = nullptr;
    // Items gather here, parallel to FLists, and become shared const vectors at the end. open is
    // reset whenever this vector grows, so it does not outlive a reallocation.
    std::vector<std::vector<std::string>> items;
    while (!file.Eof()) {
        std::string_view line = StripComment(file.ReadlnView());
        if (line.empty()) continue;
        // A header must start in the first column; an indented bracket is an ordinary item. For
        // "[walls]" close is 6, giving 5 characters from position 1. Without a closing bracket the
        // rest of the line is the name.
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            TResList list;
            list.Name =
                std::string(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
            FLists.push_back(std::move(list));
            open = &items.emplace_back();
            continue;
        }
        // Lines before the first header belong to no list and are ignored.
        if (!open) continue;
        std::string_view item = Trim(line);
        if (!item.empty()) open->emplace_back(item);
    }
    for (std::size_t i = 0; i < FLists.size(); ++i)
        FLists[i].Items = std::make_shared<const std::vector<std::string>>(std::move(items[i]));
}

const TResList* TResLists::Find(const std::string& name) const {
    for (const TResList& l : FLists)
        if (SameText(l.Name, name)) return &l;
    return nullptr;
}

void ReadTreeFile(TTextFile& tree, const TResLists& lists, const std::string& listFileName, TMessageLog& log,
                  std::vector<TResGroup>& groups) {
    // Holds indices into groups, which may already contain entries: with two there, the first SUB
    // becomes 2 and its LISTs get parent 2.
    std::vector<int> parents; // the open SUBs, innermost last
    int flattened = 0;        // SUBs opened beyond MaxTreeDepth, closed before the real ones
    while (!tree.Eof()) {
        std::string_view line = StripComment(tree.ReadlnView());
        std::size_t pos = 0;
        const std::string word = UpperCase(NextWord(line, pos));
        const int parent = parents.empty() ? -1 : parents.back();
        const int depth = static_cast<int>(parents.size());
        if (word == "LIST") {
            const std::string name(NextWord(line, pos));
            if (name.empty()) continue;
            const TResList* list = lists.Find(name);
            if (!list) {
                log.LogMessage(MsgWarning, Format("Cannot find list %s in %s", name, listFileName));
                continue;
            }
            groups.push_back({std::string(line.substr(pos)), parent, depth, list->Items});
        } else if (word == "SUB") {
            // At the depth limit a SUB adds no group, and its LISTs attach to the innermost real
            // one. Counting it lets its SUBEND be matched first, so the real parent is not closed
            // too early.
            if (depth >= MaxTreeDepth) {
                ++flattened;
                continue;
            }
            groups.push_back({std::string(line.substr(pos)), parent, depth, nullptr});
            parents.push_back(static_cast<int>(groups.size()) - 1);
        } else if (word == "SUBEND") {
            if (flattened > 0)
                --flattened;
            else if (!parents.empty())
                parents.pop_back();
        }
    }
}

} // namespace dw
