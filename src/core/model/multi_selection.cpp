#include "model/multi_selection.h"

#include "base/errors.h"
#include "base/format.h"

#include <charconv>

namespace dw {

namespace {

// A key field must be exactly 4 characters wide, or decoding by position breaks.
void CheckFits(int v) {
    if (v < TMultiSelection::MinIndex || v > TMultiSelection::MaxIndex)
        throw EListError(Format("Index does not fit a selection key: %d", v));
}

// The strict integer conversion: leading blanks, an optional sign, decimal digits, nothing else.
int StrictInt(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        neg = s[i] == '-';
        ++i;
    }
    int v = 0;
    const char* b = s.data() + i;
    const char* e = s.data() + s.size();
    auto r = std::from_chars(b, e, v);
    if (b == e || r.ec != std::errc() || r.ptr != e || *b == '-' || *b == '+')
        throw EConvertError(Format("'%s' is not a valid integer value", s));
    return neg ? -v : v;
}

} // namespace

std::string TMultiSelection::Key1(int a) {
    CheckFits(a);
    return Format("%4d", a);
}

std::string TMultiSelection::Key2(int a, int b) {
    CheckFits(a);
    CheckFits(b);
    return Format("%4d%4d", a, b);
}

int TMultiSelection::Add(const std::string& key) {
    FKeys.push_back(key);
    return Count() - 1;
}

int TMultiSelection::IndexOf(const std::string& key) const {
    for (std::size_t i = 0; i < FKeys.size(); ++i)
        if (FKeys[i] == key) return static_cast<int>(i);
    return -1;
}

int TMultiSelection::AddSector(int sector) { return Add(Key1(sector)); }
int TMultiSelection::AddWall(int sector, int wall) { return Add(Key2(sector, wall)); }
int TMultiSelection::AddVertex(int sector, int vertex) { return Add(Key2(sector, vertex)); }
int TMultiSelection::AddObject(int object) { return Add(Key1(object)); }

// An index that cannot have a key is never in the list.
int TMultiSelection::FindSector(int sector) const {
    if (sector < MinIndex || sector > MaxIndex) return -1;
    return IndexOf(Key1(sector));
}
int TMultiSelection::FindWall(int sector, int wall) const {
    if (sector < MinIndex || sector > MaxIndex || wall < MinIndex || wall > MaxIndex) return -1;
    return IndexOf(Key2(sector, wall));
}
int TMultiSelection::FindVertex(int sector, int vertex) const { return FindWall(sector, vertex); }
int TMultiSelection::FindObject(int object) const { return FindSector(object); }

void TMultiSelection::Check(int pos) const {
    if (pos < 0 || pos >= Count()) throw EListError(Format("List index out of bounds (%d)", pos));
}

int TMultiSelection::Field(int pos, std::size_t start) const {
    Check(pos);
    const std::string& k = FKeys[static_cast<std::size_t>(pos)];
    return StrictInt(start < k.size() ? k.substr(start, 4) : std::string());
}

int TMultiSelection::GetSector(int pos) const { return Field(pos, 0); }
int TMultiSelection::GetWall(int pos) const { return Field(pos, 4); }
int TMultiSelection::GetVertex(int pos) const { return Field(pos, 4); }
int TMultiSelection::GetObject(int pos) const { return Field(pos, 0); }

void TMultiSelection::Delete(int pos) {
    Check(pos);
    FKeys.erase(FKeys.begin() + pos);
}

const std::string& TMultiSelection::Strings(int pos) const {
    Check(pos);
    return FKeys[static_cast<std::size_t>(pos)];
}

} // namespace dw
