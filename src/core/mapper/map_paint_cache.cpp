/*
 * Keeps a flat copy of the level, and an index built from it, in step with edits while redoing as
 * little as the changes allow. Moves leave flags and a list of sectors behind; the next Ensure
 * reads them to choose between a full build, a coordinate refresh and new extents, then clears
 * them. Queries pass through EnsureIndex, so the copy is current before the index is built from
 * it. Other edits must be reported through Invalidate or CoordinatesMoved, as coordinates are not
 * compared with the level here.
 */
#include "mapper/map_paint_cache.h"

#include "base/log.h"
#include "model/geometry.h"
#include "model/level.h"
#include "model/multi_selection.h"
#include "model/transform.h"

namespace dw {

namespace {

// Hears the vertices a sector drag moved: their sectors are noted for the paint cache, and
// their new places are written into it while at hand, where its shape matches the level's.
class TDragSink : public TMovedVertexSink {
public:
    TDragSink(const TLevel& l, std::vector<int>& moved, std::vector<std::pair<int, int>>& marked, TFlatLevel& cache)
        : L(l), MovedSectors(moved), Marked(marked), Seen(static_cast<std::size_t>(l.Sectors.Count()), 0), Cache(cache),
          CacheFits(static_cast<int>(cache.Sectors.size()) == l.Sectors.Count()) {}

    void Moved(int sc, int vx, const TVertex& v) override {
        Marked.emplace_back(sc, vx);
        const auto i = static_cast<std::size_t>(sc);
        if (!Seen[i]) {
            Seen[i] = 1;
            MovedSectors.push_back(sc);
            // Checked once per sector, before its first vertex is written, since with a differing
            // count the write could land in another sector's range. Once false the flag stays
            // false, and MoveSectors then has the sectors reread from the level.
            if (CacheFits && Cache.Sectors[i].VertexCount != L.Sectors[sc].Vertices.Count()) CacheFits = false;
        }
        if (CacheFits)
            Cache.Vertices[static_cast<std::size_t>(Cache.Sectors[i].FirstVertex) + static_cast<std::size_t>(vx)] = {
                v.X, v.Z};
    }
    // Whether every moved vertex found its place in the cache.
    bool Fits() const { return CacheFits; }

private:
    const TLevel& L;
    std::vector<int>& MovedSectors;
    std::vector<std::pair<int, int>>& Marked;
    std::vector<char> Seen;
    TFlatLevel& Cache;
    bool CacheFits;
};

} // namespace

bool TMapPaintCache::Fresh(const TLevel& l) const {
    return FValid && !FCoordinatesMoved && static_cast<int>(FFlat.Sectors.size()) == l.Sectors.Count();
}

void TMapPaintCache::Ensure(const TLevel& l) {
    // Must be decided before the flags are cleared below, or the index would outlive the copy it
    // was built from.
    if (!FValid || FCoordinatesMoved) FIndexValid = false;
    if (!FValid) {
        FFlat.Build(l);
    } else if (FCoordinatesMoved) {
        bool refreshed;
        // The widest change wins: after CoordinatesMoved the sector list no longer covers all that
        // changed. With the list alone, the vertices are already in the copy and just the extents
        // need work.
        if (FMovedAll)
            refreshed = FFlat.RefreshCoordinates(l);
        else if (FMovedInLevelOnly)
            refreshed = FFlat.RefreshSectors(l, FMovedSectors);
        else
            refreshed = FFlat.Rebound(FMovedSectors);
        if (!refreshed) FFlat.Build(l);
    }
    FValid = true;
    FCoordinatesMoved = false;
    FMovedSectors.clear();
    FMovedAll = false;
    FMovedInLevelOnly = false;
}

void TMapPaintCache::MoveSectors(TLevel& l, const TMultiSelection& sel, double dx, double dz) {
    FIndexValid = false; // the move writes its vertices into the copy as it goes
    // The moved vertices are the only marked ones afterwards (every other mark cleared).
    if (FMarksKnown) {
        for (auto [sc, vx] : FMarkedByMove) l.Sectors[sc].Vertices[vx].Mark = 0;
    } else {
        ClearVertexMarks(l);
    }
    // Stays false until the move has finished, so a throw makes the next move clear the marks of
    // the whole level.
    FMarksKnown = false;
    FMarkedByMove.clear();
    TDragSink sink(l, FMovedSectors, FMarkedByMove, FFlat);
    try {
        TranslateSectorsFromClearMarks(l, sel, dx, dz, &sink);
    } catch (...) {
        // A bad entry stops the marking before anything moves; refresh everything anyway.
        FMovedAll = true;
        throw;
    }
    FMarksKnown = true;
    if (!sink.Fits()) FMovedInLevelOnly = true;
    // Each drag lists its sectors anew, so repeats pile up until Ensure runs: two drags of 3
    // sectors in a level of 5 give 6 entries, and everything is refreshed instead.
    if (static_cast<int>(FMovedSectors.size()) > l.Sectors.Count()) FMovedAll = true;
    FCoordinatesMoved = true;
}

void TMapPaintCache::CoordinatesMoved(bool marksDisturbed) {
    FIndexValid = false;
    if (marksDisturbed) FMarksKnown = false;
    FMovedAll = true;
    FCoordinatesMoved = true;
}

void TMapPaintCache::EnsureIndex(const TLevel& l) {
    Ensure(l);
    if (!FIndexValid) {
        FIndex.Build(FFlat);
        FIndexValid = true;
    }
}

void TMapPaintCache::Prepare(const TLevel& l, TMapMode mode) {
    EnsureIndex(l);
    switch (mode) {
    case TMapMode::Sector: FIndex.Prepare(FFlat, TLevelIndex::qkSectorAt); break;
    case TMapMode::Wall: FIndex.Prepare(FFlat, TLevelIndex::qkNearestWall); break;
    case TMapMode::Vertex: FIndex.Prepare(FFlat, TLevelIndex::qkNearestVertex); break;
    default: break;
    }
}

std::optional<int> TMapPaintCache::SectorAt(const TLevel& l, int layer, int from, double x, double z) {
    EnsureIndex(l);
    int sc = from;
    if (!FIndex.SectorAt(l, FFlat, layer, sc, x, z)) return std::nullopt;
    return sc;
}

std::optional<TWallRef> TMapPaintCache::NearestWall(const TLevel& l, int layer, double x, double z) {
    EnsureIndex(l);
    TWallRef r;
    if (!FIndex.NearestWall(FLog, l, FFlat, layer, x, z, r.Sector, r.Wall)) return std::nullopt;
    return r;
}

std::optional<TVertexRef> TMapPaintCache::NearestVertex(const TLevel& l, int layer, double x, double z) {
    EnsureIndex(l);
    TVertexRef r;
    if (!FIndex.NearestVertex(l, FFlat, layer, x, z, r.Sector, r.Vertex)) return std::nullopt;
    return r;
}

std::optional<TVertexRef> TMapPaintCache::NextNearestVertex(const TLevel& l, int layer, TVertexRef from, double x,
                                                            double z) {
    EnsureIndex(l);
    // The parameter is a local copy: it goes in as the starting vertex and comes back as the one
    // found.
    if (!FIndex.NextNearestVertex(l, FFlat, layer, from.Sector, from.Vertex, x, z)) return std::nullopt;
    return from;
}

} // namespace dw
