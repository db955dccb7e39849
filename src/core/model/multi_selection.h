#pragma once
// A multiselection: the items marked besides the current one, as an ordered list of fixed-width
// text keys ("%4d" for sectors and objects, "%4d%4d" for walls and vertices: sector, then item).
// Keys are decoded by character position, so every index stored must fit in 4 characters.
#include <string>
#include <vector>

namespace dw {

class TMultiSelection {
public:
    // Smallest and largest index a key can hold.
    static constexpr int MinIndex = -999;
    static constexpr int MaxIndex = 9999;

    int AddSector(int sector);
    int AddWall(int sector, int wall);
    int AddVertex(int sector, int vertex);
    int AddObject(int object);

    int FindSector(int sector) const;
    int FindWall(int sector, int wall) const;
    int FindVertex(int sector, int vertex) const;
    int FindObject(int object) const;

    // The sector is also how wall and vertex entries give their sector.
    int GetSector(int pos) const;
    int GetWall(int pos) const;
    int GetVertex(int pos) const;
    int GetObject(int pos) const;

    // The ordinary list operations.
    int Count() const { return static_cast<int>(FKeys.size()); }
    bool Empty() const { return FKeys.empty(); }
    void Delete(int pos);
    void Clear() { FKeys.clear(); }
    const std::string& Strings(int pos) const;
    int Add(const std::string& key);
    int IndexOf(const std::string& key) const;

    // The keys themselves.
    static std::string Key1(int a);
    static std::string Key2(int a, int b);

private:
    void Check(int pos) const;
    int Field(int pos, std::size_t start) const;

    std::vector<std::string> FKeys;
};

} // namespace dw
