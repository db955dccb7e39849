/*
 * Copies a level's geometry into four contiguous arrays and keeps the copy current. Build fills
 * everything, and each sector records where its run of walls and vertices starts. The refresh
 * methods overwrite coordinates in place and recompute the extents, relying on those runs still
 * having the same length. When one of them returns false, part of the arrays may already be
 * updated, so the caller has to Build again.
 */
#include "model/flat_level.h"

#include "model/scan.h"

#include <algorithm>

namespace dw {

void TFlatLevel::Bound(Sector& c, const Vertex* v) {
    c.MinX = c.MinZ = 0;
    c.MaxX = c.MaxZ = -1; // no vertices: an empty extent
    for (int i = 0; i < c.VertexCount; ++i, ++v) {
        // The extent starts from the first vertex, not from the zeros above, which would stretch a
        // sector spanning 10 to 20 to reach 0.
        if (i == 0) {
            c.MinX = c.MaxX = v->X;
            c.MinZ = c.MaxZ = v->Z;
            continue;
        }
        c.MinX = std::min(c.MinX, v->X);
        c.MaxX = std::max(c.MaxX, v->X);
        c.MinZ = std::min(c.MinZ, v->Z);
        c.MaxZ = std::max(c.MaxZ, v->Z);
    }
}

void TFlatLevel::Build(const TLevel& l) {
    Sectors.clear();
    Walls.clear();
    Vertices.clear();
    Objects.clear();
    Sectors.reserve(static_cast<std::size_t>(l.Sectors.Count()));
    // Each sector's items are separate objects: ask for them a few sectors ahead.
    ScanSectors(l.Sectors, ScanVertices | ScanWallEnds | ScanWallLinks | ScanLayer, [&](int, const TSector& s) {
        Sector c;
        c.Layer = s.Layer;
        c.Flags = s.Flags;
        // The arrays' sizes before this sector's items are added are the starts of its runs.
        c.FirstWall = static_cast<int>(Walls.size());
        c.WallCount = s.Walls.Count();
        c.FirstVertex = static_cast<int>(Vertices.size());
        c.VertexCount = s.Vertices.Count();
        for (const TVertex& v : s.Vertices) Vertices.push_back({v.X, v.Z});
        int i = 0;
        for (const TWall& w : s.Walls) {
            // Only the first bad wall is kept, and V1 is tested before V2, so the recorded index
            // is the one met first in wall order.
            if (c.BadWall < 0) {
                if (!s.Vertices.IsIndexValid(w.V1))
                    c.BadWall = i, c.BadVertex = w.V1;
                else if (!s.Vertices.IsIndexValid(w.V2))
                    c.BadWall = i, c.BadVertex = w.V2;
            }
            const bool ok = s.Vertices.IsIndexValid(w.V1) && s.Vertices.IsIndexValid(w.V2);
            // A wall with a bad end is still stored, with both ends 0, so that wall i of the
            // sector stays at FirstWall + i. In a sector without vertices even 0 is no valid
            // index, so BadWall has to be looked at before the ends are used.
            Walls.push_back({ok ? w.V1 : 0, ok ? w.V2 : 0, w.Adjoin != -1});
            ++i;
        }
        // The pointer is taken after the sector's vertices are in, since adding them can move the
        // array.
        Bound(c, Vertices.data() + c.FirstVertex);
        Sectors.push_back(c);
    });
    Objects.reserve(static_cast<std::size_t>(l.Objects.Count()));
    for (const TOB& o : l.Objects) {
        Object c{o.X, o.Z, o.Flags2, l.IsSectorIndexValid(o.Sector), 0};
        // Sectors are complete by now, so the layer can be read from the copy. An object without a
        // valid sector keeps layer 0.
        if (c.HasSector) c.Layer = Sectors[static_cast<std::size_t>(o.Sector)].Layer;
        Objects.push_back(c);
    }
}

bool TFlatLevel::RefreshCoordinates(const TLevel& l) {
    // Matching counts are all that is compared, here and per sector below; changed flags, layers,
    // wall ends or adjoins go unnoticed and need Build.
    if (static_cast<int>(Sectors.size()) != l.Sectors.Count() || static_cast<int>(Objects.size()) != l.Objects.Count())
        return false;
    std::size_t si = 0;
    for (const TSector& s : l.Sectors) {
        Sector& c = Sectors[si++];
        if (c.VertexCount != s.Vertices.Count()) return false;
        Vertex* v = Vertices.data() + c.FirstVertex;
        for (const TVertex& x : s.Vertices) *v++ = {x.X, x.Z};
        Bound(c, Vertices.data() + c.FirstVertex);
    }
    std::size_t oi = 0;
    for (const TOB& o : l.Objects) {
        // HasSector and Layer are not touched, so an object that also changed sector needs Build.
        Objects[oi].X = o.X;
        Objects[oi].Z = o.Z;
        ++oi;
    }
    return true;
}

bool TFlatLevel::RefreshSectors(const TLevel& l, const std::vector<int>& sectors) {
    if (static_cast<int>(Sectors.size()) != l.Sectors.Count()) return false;
    // The indices are checked up front because the prefetching below reads entries up to 16 places
    // ahead of the one being copied.
    for (int sc : sectors)
        if (!l.IsSectorIndexValid(sc)) return false;
    // The sectors are scattered over the level: ask for them a few ahead.
    const auto* sp = l.Sectors.Data();
    const std::size_t n = sectors.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Three stages, each needing what the one before fetched: the sector 16 ahead, its lists 8
        // ahead, their items 4 ahead.
        if (i + 16 < n) scan_detail::Prefetch(sp[sectors[i + 16]]);
        if (i + 8 < n) scan_detail::PrefetchSector(*sp[sectors[i + 8]], ScanVertices);
        if (i + 4 < n) scan_detail::PrefetchItems(*sp[sectors[i + 4]], ScanVertices);
        const int sc = sectors[i];
        const TSector& s = l.Sectors[sc];
        Sector& c = Sectors[static_cast<std::size_t>(sc)];
        if (c.VertexCount != s.Vertices.Count()) return false;
        Vertex* v = Vertices.data() + c.FirstVertex;
        for (const TVertex& x : s.Vertices) *v++ = {x.X, x.Z};
        Bound(c, Vertices.data() + c.FirstVertex);
    }
    return true;
}

bool TFlatLevel::Rebound(const std::vector<int>& sectors) {
    // Works from the vertices already in the arrays and never reads the level, so positions
    // written here directly get matching extents.
    for (int sc : sectors) {
        if (sc < 0 || sc >= static_cast<int>(Sectors.size())) return false;
        Sector& c = Sectors[static_cast<std::size_t>(sc)];
        Bound(c, Vertices.data() + c.FirstVertex);
    }
    return true;
}

} // namespace dw
