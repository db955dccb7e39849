#pragma once
// Directory entries of a container and the list that holds them in directory order.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace dw {

class TFileInfo {
public:
    TFileInfo(std::int32_t size, std::int32_t offset) : Size(size), Offset(offset) {}
    virtual ~TFileInfo() = default;
    // Column 1 is the size; the name (column 0) is the list's own string.
    virtual std::string GetString(int column) const;

    std::int32_t Size;
    std::int32_t Offset;
};

class TLABFileInfo : public TFileInfo {
public:
    TLABFileInfo(std::int32_t size, std::int32_t offset, std::int32_t typeCode)
        : TFileInfo(size, offset), TypeCode(typeCode) {}
    std::int32_t TypeCode; // four characters in file order, read as a little-endian integer
};

struct TFileEntry {
    std::string Name;
    std::unique_ptr<TFileInfo> Info;
};

// Names with their owned records. Lookups ignore case and give the first of duplicates.
class TFileList {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    const std::string& Name(int i) const { return FItems.at(static_cast<std::size_t>(i)).Name; }
    TFileInfo* Info(int i) const { return FItems.at(static_cast<std::size_t>(i)).Info.get(); }
    int IndexOf(const std::string& name) const;
    int IndexOfInfo(const TFileInfo* info) const;

    void Add(std::string name, std::unique_ptr<TFileInfo> info);
    void Clear();
    void Reserve(std::size_t n) { FItems.reserve(n); }

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

private:
    std::vector<TFileEntry> FItems;
    std::unordered_map<std::string, int> FIndex; // upper-cased name -> first index
};

} // namespace dw
