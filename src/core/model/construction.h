#pragma once
// Operations that add geometry: splitting and extruding walls, regular polygons, and placing
// objects on floors and ceilings.
#include "model/level.h"

#include <memory>
#include <vector>

namespace dw {

class TMessageLog;

// Inserts a vertex at the wall's midpoint; the new first half takes index wl and the old wall,
// now the second half, wl + 1, which is returned.
int SplitWall(TLevel& l, int sc, int wl);
// A new four-walled sector on the outside of the wall, depth = factor x the wall's length,
// adjoined to it; returns its index.
int ExtrudeWall(TLevel& l, int sc, int wl, double factor);
// n vertices on a circle, in no sector; a square gets axis-parallel sides.
std::vector<std::unique_ptr<TVertex>> MakePolygon(TLevel& l, int n, bool clockwise, double cx, double cz,
                                                  double radius);
// A new sector with a regular polygon, values and wall look from the template when it is not -1.
int CreatePolygonSector(TLevel& l, int sides, int templateSector, int templateWall, double cx, double cz,
                        double radius);
// A regular polygon of walls inside an existing sector (wound so that it bounds a hole).
void AddPolygonToSector(TLevel& l, int sc, int sides, int templateSector, int templateWall, double cx, double cz,
                        double radius);

// Puts the object's Y on the floor (ceiling) nearest to it among the sectors holding it.
// Outside every sector: Sector becomes -1, Y stays, false.
bool PutObjectOnFloor(TMessageLog& log, TLevel& l, int layer, int ob);
bool PutObjectOnCeiling(TMessageLog& log, TLevel& l, int layer, int ob);
// Gives the object the sector it stands in on any layer; outside every sector -1 and false.
bool LayerObject(TMessageLog& log, TLevel& l, int ob);

} // namespace dw
