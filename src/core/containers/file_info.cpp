/*
 * Keeps entries in directory order beside an upper-cased name index for lookups; Add and Clear
 * change both together so that positions stay right.
 */
#include "containers/file_info.h"

#include "base/format.h"
#include "containers/paths.h"

namespace dw {

std::string TFileInfo::GetString(int column) const { return column == 1 ? FmtInt(Size) : std::string(); }

int TFileList::IndexOf(const std::string& name) const {
    auto it = FIndex.find(UpperCase(name));
    return it == FIndex.end() ? -1 : it->second;
}

int TFileList::IndexOfInfo(const TFileInfo* info) const {
    // Compares addresses, so entries with equal names are told apart.
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].Info.get() == info) return static_cast<int>(i);
    return -1;
}

void TFileList::Add(std::string name, std::unique_ptr<TFileInfo> info) {
    // emplace leaves an existing key alone, so the first duplicate wins; Count() is still the new
    // item's position here.
    FIndex.emplace(UpperCase(name), Count());
    FItems.push_back({std::move(name), std::move(info)});
}

void TFileList::Clear() {
    FItems.clear();
    FIndex.clear();
}

} // namespace dw
