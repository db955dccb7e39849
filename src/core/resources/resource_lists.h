#pragma once
// The hand-made resource lists beside the program: a list file (.oll) of named lists of names,
// and a tree file (.olh) that arranges those lists into the picker's groups.
#include "base/text_file.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dw {

class TMessageLog;

// List and message files are small; anything larger is refused rather than read for minutes.
inline constexpr std::int32_t MaxResourceTextBytes = 16 * 1024 * 1024;

using TNameList = std::shared_ptr<const std::vector<std::string>>;

struct TResList {
    std::string Name;
    TNameList Items;
};

// The lists of a list file in file order. Find answers the first of a name (any letter case).
class TResLists {
public:
    void Read(TTextFile& file);
    const TResList* Find(const std::string& name) const;
    const std::vector<TResList>& Lists() const { return FLists; }

private:
    std::vector<TResList> FLists;
};

// One group of the picker's tree. Groups are kept flat, in tree order: a group's children follow
// it, each with Parent naming it. Groups of one list share its items.
struct TResGroup {
    std::string Caption;
    int Parent = -1;
    int Depth = 0;
    TNameList Items; // null: a group without items
};

// Deeper SUB nesting than this is read as if flat, so a hostile file cannot build a towering tree.
inline constexpr int MaxTreeDepth = 16;

// Appends the groups of a tree file to groups, at top level unless a SUB is open. A LIST naming
// a list the list file lacks warns "Cannot find list %s in %s" and adds nothing.
void ReadTreeFile(TTextFile& tree, const TResLists& lists, const std::string& listFileName, TMessageLog& log,
                  std::vector<TResGroup>& groups);

} // namespace dw
