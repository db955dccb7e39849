#pragma once
// Putting a sector's walls and vertices into the order the game expects: every closed loop of
// walls on consecutive indices, wall j running from vertex j to vertex j+1 and the last wall of
// a loop back to the loop's first vertex.
#include "model/level.h"

namespace dw {

class TDeferredDeletions;

// Renumbers the walls and vertices of sector sc loop by loop and follows the new wall indices
// in every slope and mirror of the level that names sc. Changes nothing and answers false when
// the order cannot be rebuilt: a wall end that is no vertex of the sector, or two walls that
// start at one vertex. With deferred, only the sectors that may name sc are followed.
bool FixVertexOrder(TLevel& l, int sc, TDeferredDeletions* deferred = nullptr);

} // namespace dw
