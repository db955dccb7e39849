#pragma once
// Geometric queries on a level: containment, nearest items under the pointer, wall lengths,
// floor and ceiling heights with slopes. Indices in and out; -1 means none.
// A layer argument restricts a query to sectors of that layer; ALL_LAYERS means every layer.
// The adjoin topology is in adjoins.h, the editing operations in editing.h.
#include "model/level.h"

namespace dw {

double ArcCos(double x);
// Signed angle (radians) under which V1-V2 is seen from (x, z); positive when V1 to V2 turns
// clockwise around the point.
double SubtendedAngle(const TVertex& v1, const TVertex& v2, double x, double z);
// Winding test; a point on a corner is inside, a sector wound the wrong way holds nothing.
bool IsPointInSector(const TSector& sc, double x, double z);

// sc: in, the sector to skip when a layer number is given; out, the sector found.
bool GetSectorAt(const TLevel& l, int layer, int& sc, double x, double z);
bool GetNearestWall(const TLevel& l, int layer, double x, double z, int& sc, int& wl);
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
double GetFloorY(const TLevel& l, int sc, double x, double z);
double GetCeilingY(const TLevel& l, int sc, double x, double z);
// The first sector holding the object between its floor and ceiling.
bool GetObjectSector(const TLevel& l, int layer, int ob, int& sc);

inline bool PassesLayer(const TSector& s, int layer) { return layer == ALL_LAYERS || s.Layer == layer; }

} // namespace dw
