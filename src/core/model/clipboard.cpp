#include "model/clipboard.h"

#include "model/adjoins.h"
#include "model/clip_records.h"

#include <algorithm>
#include <cmath>

namespace dw {

namespace {

// Takes the current item out of the selection again when it was added only for the copy.
class TTemporaryEntry {
public:
    TTemporaryEntry(TMultiSelection& sel, int pos) : FSel(sel), FPos(pos) {}
    ~TTemporaryEntry() {
        if (FPos >= 0) FSel.Delete(FPos);
    }
    TTemporaryEntry(const TTemporaryEntry&) = delete;
    TTemporaryEntry& operator=(const TTemporaryEntry&) = delete;

private:
    TMultiSelection& FSel;
    int FPos;
};

// A wall by its corners (a -> b) and its place in the level. NaN corners never coincide with
// anything, so such walls stay out of the index.
struct TEdge {
    double x1, z1, x2, z2;
    int t, j;
};

// By corners only: equal corners (0.0 and -0.0 alike) sort together.
struct TCornersLess {
    bool operator()(const TEdge& a, const TEdge& b) const {
        if (a.x1 != b.x1) return a.x1 < b.x1;
        if (a.z1 != b.z1) return a.z1 < b.z1;
        if (a.x2 != b.x2) return a.x2 < b.x2;
        return a.z2 < b.z2;
    }
};

} // namespace

bool CanPasteSectors(const TClipboardPort& port) { return port.HasFormat(CF_OLSECTORS); }
bool CanPasteObjects(const TClipboardPort& port) { return port.HasFormat(CF_OLOBJECTS); }

void CopySectorsToClipboard(TClipboardPort& port, const TLevel& l, int curSC, TMultiSelection& sel) {
    TTemporaryEntry added(sel, sel.FindSector(curSC) < 0 ? sel.AddSector(curSC) : -1);
    const TVertex& ref = l.Sectors[curSC].Vertices[0];
    std::vector<int> list;
    list.reserve(static_cast<std::size_t>(sel.Count()));
    for (int i = 0; i < sel.Count(); ++i) list.push_back(sel.GetSector(i));
    port.SetBytes(CF_OLSECTORS, SectorsBlock(l, list, ref.X, ref.Z));
}

void CopyObjectsToClipboard(TClipboardPort& port, const TLevel& l, int curOB, TMultiSelection& sel) {
    TTemporaryEntry added(sel, sel.FindObject(curOB) < 0 ? sel.AddObject(curOB) : -1);
    const TOB& ref = l.Objects[curOB];
    std::vector<int> list;
    list.reserve(static_cast<std::size_t>(sel.Count()));
    for (int i = 0; i < sel.Count(); ++i) list.push_back(sel.GetObject(i));
    port.SetBytes(CF_OLOBJECTS, ObjectsBlock(l, list, ref.X, ref.Z));
}

void AdjoinAmong(TMessageLog& log, TLevel& l, int first) {
    // Every wall of the range sorted by corners, then by level order; a twin of (a -> b) is a
    // wall (b -> a), so each wall's candidates are one run of the list, in the order a full
    // search would meet them.
    std::vector<TEdge> edges;
    for (int t = first; t < l.Sectors.Count(); ++t) {
        const TSector& s = l.Sectors[t];
        for (int j = 0; j < s.Walls.Count(); ++j) {
            const TWall& w = s.Walls[j];
            const TVertex& a = s.Vertices[w.V1];
            const TVertex& b = s.Vertices[w.V2];
            if (std::isnan(a.X) || std::isnan(a.Z) || std::isnan(b.X) || std::isnan(b.Z)) continue;
            edges.push_back(TEdge{a.X, a.Z, b.X, b.Z, t, j});
        }
    }
    std::stable_sort(edges.begin(), edges.end(), TCornersLess());
    std::vector<std::pair<int, int>> candidates;
    for (int c = first; c < l.Sectors.Count(); ++c) {
        const TSector& s = l.Sectors[c];
        for (int j = 0; j < s.Walls.Count(); ++j) {
            const TWall& w = s.Walls[j];
            const TVertex& a = s.Vertices[w.V1];
            const TVertex& b = s.Vertices[w.V2];
            candidates.clear();
            if (std::isnan(a.X) || std::isnan(a.Z) || std::isnan(b.X) || std::isnan(b.Z)) continue;
            TEdge twin{b.X, b.Z, a.X, a.Z, 0, 0};
            auto [lo, hi] = std::equal_range(edges.begin(), edges.end(), twin, TCornersLess());
            for (auto it = lo; it != hi; ++it) candidates.emplace_back(it->t, it->j);
            MakeAdjoinAmong(log, l, c, j, candidates);
        }
    }
}

int PasteSectors(TMessageLog& log, TClipboardPort& port, TLevel& l, double x, double z) {
    auto block = port.GetBytes(CF_OLSECTORS);
    if (!block) return -1;
    auto sectors = ReadSectorsBlock(*block, x, z);
    int first = l.Sectors.Count();
    l.Sectors.Reserve(first + static_cast<int>(sectors.size()));
    for (auto& s : sectors) {
        // IDs in the order a fresh sector and then its walls would draw them.
        s->ID = l.NewID();
        for (TWall& w : s->Walls) w.ID = l.NewID();
        l.Sectors.Add(std::move(s));
    }
    for (int c = first; c < l.Sectors.Count(); ++c) {
        TSector& s = l.Sectors[c];
        s.FloorSlope.Sector = c;
        s.CeilingSlope.Sector = c;
    }
    AdjoinAmong(log, l, first);
    return first;
}

int PasteObjects(TClipboardPort& port, TLevel& l, double x, double z) {
    auto block = port.GetBytes(CF_OLOBJECTS);
    if (!block) return -1;
    auto objects = ReadObjectsBlock(*block, x, z);
    int first = l.Objects.Count();
    for (auto& o : objects) {
        o->ID = l.NewID();
        l.Objects.Add(std::move(o));
    }
    return first;
}

} // namespace dw
