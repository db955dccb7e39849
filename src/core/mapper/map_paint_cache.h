#pragma once
// The level as painting and the queries under the pointer read it: a flat copy, refreshed
// only where moves changed it, and the index built from that copy when a query needs it.
#include "mapper/map_types.h"
#include "model/flat_level.h"
#include "model/level_index.h"

#include <optional>
#include <utility>
#include <vector>

namespace dw {

class TLevel;
class TMessageLog;
class TMultiSelection;

class TMapPaintCache {
public:
    // The nearest-wall query warns into log about walls it cannot measure.
    explicit TMapPaintCache(TMessageLog& log) : FLog(log) {}

    // The level changed in any way: the copy is built again when next read.
    void Invalidate() {
        FValid = false;
        FMarksKnown = false;
    }
    // Whether the copy holds the level as it is now.
    bool Fresh(const TLevel& l) const;
    // Builds or refreshes the copy as the changes since it was filled require.
    void Ensure(const TLevel& l);
    const TFlatLevel& Flat() const { return FFlat; }

    // Moves the sectors of the selection (each once) through the vertex marks, writing the
    // moved vertices into the copy as it goes.
    void MoveSectors(TLevel& l, const TMultiSelection& sel, double dx, double dz);
    // Any other move of coordinates: the copy refreshes all of them. A wall move disturbs the
    // marks a sector move left.
    void CoordinatesMoved(bool marksDisturbed);

    // ---- The queries under the pointer, on a layer ----
    // Readies the index for the next query of the mode.
    void Prepare(const TLevel& l, TMapMode mode);
    std::optional<int> SectorAt(const TLevel& l, int layer, int from, double x, double z);
    std::optional<TWallRef> NearestWall(const TLevel& l, int layer, double x, double z);
    std::optional<TVertexRef> NearestVertex(const TLevel& l, int layer, double x, double z);
    std::optional<TVertexRef> NextNearestVertex(const TLevel& l, int layer, TVertexRef from, double x, double z);

private:
    void EnsureIndex(const TLevel& l);

    TMessageLog& FLog;
    TFlatLevel FFlat;
    bool FValid = false;
    bool FCoordinatesMoved = false; // a move changed coordinates since the copy was filled
    // The sectors those moves may have changed, unless FMovedAll: the copy refreshes just them,
    // or only their extents when the moves wrote their vertices to it already.
    std::vector<int> FMovedSectors;
    bool FMovedAll = false;
    bool FMovedInLevelOnly = false;
    // The vertices the last sector move marked, while they are known to be the level's only
    // marked ones (nothing changed the level since): the next move clears just them.
    std::vector<std::pair<int, int>> FMarkedByMove;
    bool FMarksKnown = false;
    // Built from FFlat; stale whenever the copy is built or refreshed, or a move writes to it.
    TLevelIndex FIndex;
    bool FIndexValid = false;
};

} // namespace dw
