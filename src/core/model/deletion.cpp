/*
 * Removes sectors, walls, vertices and objects from a level and keeps the indices that point at
 * them consistent. Each removal first rewrites the references, while the old numbering still
 * holds, and takes the item out of its list last. The vertex operations build on this: they merge
 * vertices inside the sector, delete the wall that collapsed, then drop the sector if nothing is
 * left of it. With a deferred deletion object, the walk over all sectors shrinks to the recorded
 * referrers.
 */
#include "model/deletion.h"

#include "base/errors.h"
#include "base/format.h"
#include "model/deferred_deletions.h"
#include "model/scan.h"
#include "model/sector_removal.h"

namespace dw {

namespace {

// A reference above the deleted index moves down; one to it is gone. True when it was cleared.
inline bool Renumber(std::int32_t& ref, int deleted) {
    // With sector 3 deleted, 5 becomes 4, 3 becomes -1 and 2 stays. An unset -1 lies below every
    // valid index and so stays too.
    if (ref > deleted) {
        --ref;
    } else if (ref == deleted) {
        ref = -1;
        return true;
    }
    return false;
}

// A (sector, wall) reference into sector sc, whose wall wl is being deleted.
inline bool RenumberWallRef(std::int32_t& sector, std::int32_t& wall, int sc, int wl) {
    // Both halves are cleared together, so no wall index is left without its sector. The sector
    // index itself never shifts, as only a wall goes.
    if (sector != sc) return false;
    if (wall > wl) {
        --wall;
    } else if (wall == wl) {
        sector = -1;
        wall = -1;
        return true;
    }
    return false;
}

} // namespace

void CompactAdjoins(TWall& w) {
    if (w.Adjoin == -1 && w.DAdjoin != -1) {
        w.Adjoin = w.DAdjoin;
        w.Mirror = w.DMirror;
        w.DAdjoin = -1;
        w.DMirror = -1;
    }
}

void DeleteSector(TLevel& l, int sc) {
    (void)l.Sectors[sc]; // a bad index changes nothing
    ScanSectors(l.Sectors, ScanWallLinks, [&](int i, TSector& s) {
        // The sector's own references go with it, so they need no renumbering.
        if (i == sc) return;
        Renumber(s.VAdjoin, sc);
        Renumber(s.FloorSlope.Sector, sc);
        Renumber(s.CeilingSlope.Sector, sc);
        for (TWall& w : s.Walls) {
            bool cleared = false;
            if (Renumber(w.Adjoin, sc)) {
                w.Mirror = -1;
                cleared = true;
            }
            if (Renumber(w.DAdjoin, sc)) {
                w.DMirror = -1;
                cleared = true;
            }
            // Compacting waits until both pairs are renumbered; moved earlier, the second pair
            // would be renumbered twice or not at all.
            if (cleared) CompactAdjoins(w);
        }
    });
    for (TOB& o : l.Objects) Renumber(o.Sector, sc);
    l.Sectors.Delete(sc);
}

void DeleteSectorsAtOnce(TLevel& l, const std::vector<int>& sorted, TProgress* progress) {
    // Only a progress display can fail halfway; then the record puts back what was done.
    if (!progress) return TSectorRemoval::DeleteUnrecorded(l, sorted);
    TSectorRemoval removal;
    removal.Delete(l, sorted, progress);
}

void DeleteWall(TLevel& l, int sc, int wl, TDeferredDeletions* deferred) {
    (void)l.Sectors[sc].Walls[wl];
    auto renumber = [&](TSector& s) {
        // A slope has one reference and no second pair to move up, so the result is not needed
        // here.
        RenumberWallRef(s.FloorSlope.Sector, s.FloorSlope.Wall, sc, wl);
        RenumberWallRef(s.CeilingSlope.Sector, s.CeilingSlope.Wall, sc, wl);
        for (TWall& w : s.Walls) {
            bool a = RenumberWallRef(w.Adjoin, w.Mirror, sc, wl);
            bool d = RenumberWallRef(w.DAdjoin, w.DMirror, sc, wl);
            if (a || d) CompactAdjoins(w);
        }
    };
    if (deferred)
        for (int i : deferred->Referrers(sc)) renumber(l.Sectors[i]);
    else
        ScanSectors(l.Sectors, ScanWallLinks, [&](int, TSector& s) { renumber(s); });
    l.Sectors[sc].Walls.Delete(wl);
}

void RemoveVertex(TSector& s, int vx, int replacement) {
    (void)s.Vertices[vx];
    // The replacement is given in the old numbering, so all ends are redirected before any is
    // shifted. Removing vertex 2 in favour of 4 turns an end of 2 into 4 and then into 3, where
    // the old vertex 4 lands.
    for (TWall& w : s.Walls) {
        if (w.V1 == vx) w.V1 = replacement;
        if (w.V2 == vx) w.V2 = replacement;
    }
    for (TWall& w : s.Walls) {
        if (w.V1 > vx) --w.V1;
        if (w.V2 > vx) --w.V2;
    }
    s.Vertices.Delete(vx);
}

void DeleteVertex(TLevel& l, int sc, int vx, TDeferredDeletions* deferred) {
    TSector& s = l.Sectors[sc];
    (void)s.Vertices[vx];
    // The wall that starts at the vertex is preferred, and one that ends there serves only if none
    // starts there. In a triangle 0-1, 1-2, 2-0, deleting vertex 1 picks the second wall: it
    // shrinks to a point and is deleted, and the first wall now runs to old vertex 2, renumbered
    // 1.
    int wall = -1, n = -1;
    for (int j = 0; j < s.Walls.Count() && wall < 0; ++j)
        if (s.Walls[j].V1 == vx) {
            wall = j;
            n = s.Walls[j].V2;
        }
    for (int j = 0; j < s.Walls.Count() && wall < 0; ++j)
        if (s.Walls[j].V2 == vx) {
            wall = j;
            n = s.Walls[j].V1;
        }
    // A wall from the vertex to itself offers no other end, so 0 stands in. If no wall uses the
    // vertex, n is still -1 but is never written to a wall.
    RemoveVertex(s, vx, n == vx ? 0 : n);
    if (wall >= 0) DeleteWall(l, sc, wall, deferred);
    DeleteSectorIfEmpty(l, sc, deferred);
}

void DeleteWallAndVertices(TLevel& l, int sc, int wl, TDeferredDeletions* deferred) {
    TSector& s = l.Sectors[sc];
    const TWall& w = s.Walls[wl];
    // Mark counts the wall ends that use each vertex.
    for (TVertex& v : s.Vertices) v.Mark = 0;
    for (const TWall& x : s.Walls) {
        if (s.IsVertexIndexValid(x.V1)) ++s.Vertices[x.V1].Mark;
        if (s.IsVertexIndexValid(x.V2)) ++s.Vertices[x.V2].Mark;
    }
    // Copied because RemoveVertex rewrites the ends of this very wall, which w refers to.
    int v1 = w.V1, v2 = w.V2;
    bool ok1 = s.IsVertexIndexValid(v1), ok2 = s.IsVertexIndexValid(v2);
    if (ok1 && ok2) {
        if (v1 != v2)
            RemoveVertex(s, v1, v2);
        else if (s.Vertices[v1].Mark <= 2)
            RemoveVertex(s, v1, 0);
    } else if (ok1 != ok2) {
        // Only one end names a real vertex. It goes only if no other wall end uses it; the 0 lands
        // on this wall alone, which is deleted below.
        int v = ok1 ? v1 : v2;
        if (s.Vertices[v].Mark <= 1) RemoveVertex(s, v, 0);
    }
    // The counts are no marks for the next operation.
    for (TVertex& v : s.Vertices) v.Mark = 0;
    DeleteWall(l, sc, wl, deferred);
    DeleteSectorIfEmpty(l, sc, deferred);
}

bool DeleteSectorIfEmpty(TLevel& l, int sc, TDeferredDeletions* deferred) {
    const TSector& s = l.Sectors[sc];
    if (!s.Walls.Empty() && !s.Vertices.Empty()) return false;
    if (deferred)
        deferred->Delete(sc);
    else
        DeleteSector(l, sc);
    return true;
}

void DeleteObject(TLevel& l, int ob) { l.Objects.Delete(ob); }

void DeleteObjectsAtOnce(TLevel& l, const std::vector<int>& sorted) {
    // The whole list is checked before the first move, so a bad entry leaves the objects as they
    // were.
    for (std::size_t k = 0; k < sorted.size(); ++k) {
        (void)l.Objects[sorted[k]];
        if (k > 0 && sorted[k] <= sorted[k - 1])
            throw EListError(Format("Object list is not ascending at %d", sorted[k]));
    }
    // The kept objects move to the front in order; the deleted ones come off the end, which moves no entry.
    const int n = l.Objects.Count();
    // kept is the next free place at the front. Deleting 1 and 3 of five objects swaps 2 into
    // place 1 and 4 into place 2, giving 0, 2, 4, 3, 1, and the last two are then removed.
    int kept = 0;
    for (int i = 0, k = 0; i < n; ++i) {
        if (k < static_cast<int>(sorted.size()) && sorted[static_cast<std::size_t>(k)] == i) {
            ++k;
            continue;
        }
        if (kept != i) l.Objects.Exchange(kept, i);
        ++kept;
    }
    while (l.Objects.Count() > kept) l.Objects.Delete(l.Objects.Count() - 1);
}

} // namespace dw
