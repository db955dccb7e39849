#pragma once
// Geometric queries on a level: containment, nearest items under the pointer, wall lengths,
// floor and ceiling heights with slopes. Indices in and out; -1 means none.
// A layer argument restricts a query to sectors of that layer; ALL_LAYERS means every layer.
// The adjoin topology is in adjoins.h, the editing operations in editing.h.
#include "model/level.h"

#include <algorithm>
#include <cmath>

namespace dw {

class TMessageLog;

double ArcCos(double x);
// Signed angle (radians) under which V1-V2 is seen from (x, z); positive when V1 to V2 turns
// clockwise around the point.
double SubtendedAngle(const TVertex& v1, const TVertex& v2, double x, double z);
// Winding test; a point on a corner is inside, a sector wound the wrong way holds nothing.
bool IsPointInSector(const TSector& sc, double x, double z);

// sc: in, the sector to skip when a layer number is given; out, the sector found.
bool GetSectorAt(const TLevel& l, int layer, int& sc, double x, double z);
// Walls of zero length are skipped, each with a warning to the log.
bool GetNearestWall(TMessageLog& log, const TLevel& l, int layer, double x, double z, int& sc, int& wl);
bool GetNearestVertex(const TLevel& l, int layer, double x, double z, int& sc, int& vx);
// Like GetNearestVertex, but prefers another vertex at the place of the current (sc, vx),
// so repeated calls cycle through coincident vertices.
bool GetNextNearestVertex(const TLevel& l, int layer, int& sc, int& vx, double x, double z);
bool GetNearestObject(const TLevel& l, int layer, double x, double z, int& ob);

double WallLength(const TLevel& l, int sc, int wl);
int WallWithV1(const TLevel& l, int sc, int vx);
int WallWithV2(const TLevel& l, int sc, int vx);

// Height of a sloped floor or ceiling above its hinge at (x, z).
double SlopeOffset(const TLevel& l, const TSlope& slope, double x, double z);
// A slope whose hinge wall is gone warns and gives the flat height.
double GetFloorY(TMessageLog& log, const TLevel& l, int sc, double x, double z);
double GetCeilingY(TMessageLog& log, const TLevel& l, int sc, double x, double z);
// The first sector holding the object between its floor and ceiling.
bool GetObjectSector(TMessageLog& log, const TLevel& l, int layer, int ob, int& sc);

inline bool PassesLayer(const TSector& s, int layer) { return layer == ALL_LAYERS || s.Layer == layer; }

// The steps GetSectorAt and GetNearestWall take for one wall, V1 = (x1, z1) to V2 = (x2, z2),
// and the point (x, z); the level index takes the very same ones over the walls near the point.

// Whether the wall crosses the line Z = z where the point faces it from inside; d is then the
// distance along X from the point to the crossing.
inline bool RayMeetsWallInside(double x1, double z1, double x2, double z2, double x, double z, double& d) {
    // Walls that cannot cross the line go first: most walls of a level.
    if (z1 == z2) return false;
    if (z < std::min(z1, z2) || z > std::max(z1, z2)) return false;
    double xc;
    if (x1 == x2) {
        xc = x1;
    } else {
        double m = (z1 - z2) / (x1 - x2);
        xc = (m * x1 + z - z1) / m;
    }
    d = std::fabs(xc - x);
    // The point faces the wall from inside when it is nearer the inner normal's end.
    double mx = (x1 + x2) / 2, mz = (z1 + z2) / 2;
    double dx = x1 - x2, dz = z1 - z2;
    auto dist2 = [x, z](double px, double pz) { return (px - x) * (px - x) + (pz - z) * (pz - z); };
    return dist2(mx - dz, mz + dx) < dist2(mx + dz, mz - dx);
}

// The nearest-wall rule for a wall of squared length l2 > 0: true when the wall is taken, with
// best and preferred updated (a tie within 0.001 goes to the first wall the point lies right of).
bool NearestWallStep(double x1, double z1, double x2, double z2, double l2, double x, double z, double& best,
                     bool& preferred);

} // namespace dw
