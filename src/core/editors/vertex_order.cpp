#include "editors/vertex_order.h"

#include "model/deferred_deletions.h"
#include "model/deletion.h"

#include <memory>
#include <vector>

namespace dw {

namespace {

// A (sector, wall) reference into sector sc follows the new wall order; one naming a wall that
// was not placed is dropped as a pair. True when it was dropped.
bool FollowWall(std::int32_t& sector, std::int32_t& wall, int sc, const std::vector<int>& newWall) {
    if (sector != sc) return false;
    if (wall >= 0 && wall < static_cast<int>(newWall.size()) && newWall[static_cast<std::size_t>(wall)] >= 0) {
        wall = newWall[static_cast<std::size_t>(wall)];
        return false;
    }
    sector = -1;
    wall = -1;
    return true;
}

template <class List, class T>
void Reorder(List& list, const std::vector<int>& order) {
    // Taken from the back, so each extraction is cheap.
    std::vector<std::unique_ptr<T>> old(static_cast<std::size_t>(list.Count()));
    for (int i = list.Count() - 1; i >= 0; --i) old[static_cast<std::size_t>(i)] = list.Extract(i);
    list.Reserve(static_cast<int>(order.size()));
    for (int i : order) list.Add(std::move(old[static_cast<std::size_t>(i)]));
}

} // namespace

bool FixVertexOrder(TLevel& l, int sc, TDeferredDeletions* deferred) {
    TSector& s = l.Sectors[sc];
    const int nv = s.Vertices.Count();
    const int nw = s.Walls.Count();

    // The wall that starts at each vertex; a second one means the loops cannot be told apart.
    std::vector<int> startsAt(static_cast<std::size_t>(nv), -1);
    for (int j = 0; j < nw; ++j) {
        const TWall& w = s.Walls[j];
        if (!s.IsVertexIndexValid(w.V1) || !s.IsVertexIndexValid(w.V2)) return false;
        int& slot = startsAt[static_cast<std::size_t>(w.V1)];
        if (slot >= 0) return false;
        slot = j;
    }

    std::vector<int> wallOrder, vertexOrder;
    wallOrder.reserve(static_cast<std::size_t>(nw));
    vertexOrder.reserve(static_cast<std::size_t>(nv));
    std::vector<int> newWall(static_cast<std::size_t>(nw), -1);
    std::vector<int> newVertex(static_cast<std::size_t>(nv), -1);
    auto placeWall = [&](int j) {
        newWall[static_cast<std::size_t>(j)] = static_cast<int>(wallOrder.size());
        wallOrder.push_back(j);
    };
    // A vertex is placed once, even when two walls end at it or a wall starts and ends there.
    auto placeVertex = [&](int v) {
        if (newVertex[static_cast<std::size_t>(v)] >= 0) return;
        newVertex[static_cast<std::size_t>(v)] = static_cast<int>(vertexOrder.size());
        vertexOrder.push_back(v);
    };

    for (int first = 0; first < nw; ++first) {
        if (newWall[static_cast<std::size_t>(first)] >= 0) continue;
        placeWall(first);
        const int loopStart = s.Walls[first].V1;
        int loopEnd = s.Walls[first].V2;
        placeVertex(loopStart);
        placeVertex(loopEnd);
        while (loopEnd != loopStart) {
            int k = startsAt[static_cast<std::size_t>(loopEnd)];
            if (k < 0 || newWall[static_cast<std::size_t>(k)] >= 0) break;
            placeWall(k);
            loopEnd = s.Walls[k].V2;
            if (loopEnd != loopStart) placeVertex(loopEnd);
        }
    }

    auto follow = [&](TSector& t) {
        FollowWall(t.FloorSlope.Sector, t.FloorSlope.Wall, sc, newWall);
        FollowWall(t.CeilingSlope.Sector, t.CeilingSlope.Wall, sc, newWall);
        for (TWall& w : t.Walls) {
            bool a = FollowWall(w.Adjoin, w.Mirror, sc, newWall);
            bool d = FollowWall(w.DAdjoin, w.DMirror, sc, newWall);
            // A dropped first pair must not leave a second pair behind it.
            if (a || d) CompactAdjoins(w);
        }
    };
    if (deferred)
        for (int i : deferred->Referrers(sc)) follow(l.Sectors[i]);
    else
        for (TSector& t : l.Sectors) follow(t);

    for (TWall& w : s.Walls) {
        int a = newVertex[static_cast<std::size_t>(w.V1)];
        int b = newVertex[static_cast<std::size_t>(w.V2)];
        w.V1 = a < 0 ? 0 : a;
        w.V2 = b < 0 ? 0 : b;
    }
    Reorder<TWalls, TWall>(s.Walls, wallOrder);
    Reorder<TVertices, TVertex>(s.Vertices, vertexOrder);
    return true;
}

} // namespace dw
