#pragma once
// Deleting items. Indices are references, so each deletion renumbers every reference to the
// items after the deleted one and clears every reference to the deleted one.
#include "model/level.h"

#include <vector>

namespace dw {

class TDeferredDeletions;
class TProgress;

// Renumbers VAdjoin, the slopes' sectors, every wall's adjoins and every object's sector.
void DeleteSector(TLevel& l, int sc);
// The same as DeleteSector on each listed sector from the last to the first, in one pass over the
// level. The list is ascending without repeats; a bad entry raises before anything changes.
// progress, when given, advances by the level's sector count (the caller resets and hides it).
// TSectorRemoval (sector_removal.h) does the same and keeps what undo needs.
void DeleteSectorsAtOnce(TLevel& l, const std::vector<int>& sorted, TProgress* progress = nullptr);
// With deferred (the deletions of a long pass, deferred_deletions.h), the four below renumber
// only the sectors that may name sc, and a sector they empty goes to deferred instead of away.
// Renumbers every wall reference into sc; the vertices stay.
void DeleteWall(TLevel& l, int sc, int wl, TDeferredDeletions* deferred = nullptr);
// Collapses the wall (its start vertex merges into its end vertex), then deletes it.
void DeleteWallAndVertices(TLevel& l, int sc, int wl, TDeferredDeletions* deferred = nullptr);
// Removes the vertex and merges its two walls into one; an emptied sector goes too.
void DeleteVertex(TLevel& l, int sc, int vx, TDeferredDeletions* deferred = nullptr);
// Removes the vertex; walls that used it use the replacement.
void RemoveVertex(TSector& s, int vx, int replacement);
// Deletes the sector when it has no walls or no vertices; true when it did.
bool DeleteSectorIfEmpty(TLevel& l, int sc, TDeferredDeletions* deferred = nullptr);
void DeleteObject(TLevel& l, int ob);
// The same as DeleteObject on each listed object from the last to the first, in one pass. The list
// is ascending without repeats; a bad entry raises before anything changes.
void DeleteObjectsAtOnce(TLevel& l, const std::vector<int>& sorted);

// After a first pair is cleared, a remaining second pair moves into it.
void CompactAdjoins(TWall& w);

} // namespace dw
