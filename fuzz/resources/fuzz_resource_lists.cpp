// A list file and a tree file from anywhere (the bytes before the first NUL are the list file,
// the rest the tree): groups or warnings, never a crash, a hang or a towering tree.
#include "base/batch_context.h"
#include "resources/mem_file.h"
#include "resources/resource_lists.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::uint8_t* end = data + size;
    const std::uint8_t* cut = std::find(data, end, 0);
    auto text = [](const std::uint8_t* a, const std::uint8_t* b, const char* name) {
        return std::make_unique<dw::TTextFile>(
            std::make_unique<dw::TMemoryFile>(name, std::vector<std::uint8_t>(a, b)));
    };
    dw::TBatchContext ctx;
    dw::TResLists lists;
    lists.Read(*text(data, cut, "f.oll"));
    std::vector<dw::TResGroup> groups;
    dw::ReadTreeFile(*text(cut == end ? end : cut + 1, end, "f.olh"), lists, "f.oll", ctx.Log, groups);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const dw::TResGroup& g = groups[i];
        // A parent comes before its children, and the nesting stays bounded.
        if (g.Parent >= static_cast<int>(i) || g.Depth > dw::MaxTreeDepth) std::abort();
    }
    return 0;
}
