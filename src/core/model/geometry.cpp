/*
 * Answers where a point lies in a level and how high the floor or ceiling is there, in the X-Z
 * plane and by index. The nearest-item queries keep a running best distance and write their
 * outputs after the scan, so a failed query leaves the caller's values alone. Containment sums
 * signed angles over a sector's walls, and object placement adds the sloped heights to that test.
 * The code relies on walls running clockwise, with the inside to the right of V1 to V2.
 */
#include "model/geometry.h"

#include "model/scan.h"

#include "base/format.h"
#include "base/log.h"

#include <cmath>
#include <numbers>

namespace dw {

namespace {
inline double Sq(double v) { return v * v; }
inline double Dist2(double ax, double az, double bx, double bz) { return Sq(ax - bx) + Sq(az - bz); }
inline unsigned LayerNeed(int layer) { return layer == ALL_LAYERS ? 0u : unsigned(ScanLayer); }
} // namespace

// The arctangent of sine and cosine gives 0 to pi. x must lie in -1 to 1, or the root is not a
// number.
double ArcCos(double x) { return std::atan2(std::sqrt(1 - x * x), x); }

// Gets the angle by the law of cosines and its sign from a cross product. Seen from (0, 0), V1 (1,
// 0) and V2 (0, 1) give a2 = b2 = 1 and c2 = 2, so cosine 0, and s = -1 makes it -pi/2. The point
// must not be on a corner, where a2 or b2 is 0.
double SubtendedAngle(const TVertex& v1, const TVertex& v2, double x, double z) {
    double a2 = Dist2(v1.X, v1.Z, x, z);
    double b2 = Dist2(v2.X, v2.Z, x, z);
    double c2 = Dist2(v2.X, v2.Z, v1.X, v1.Z);
    double q = (a2 - c2 + b2) / (2 * std::sqrt(b2));
    double cosine = q / std::sqrt(a2);
    double angle;
    if (cosine > 1)
        angle = 0;
    else if (cosine < -1)
        angle = std::numbers::pi;
    else
        angle = ArcCos(cosine);
    double s = (x - v2.X) * (z - v1.Z) - (x - v1.X) * (z - v2.Z);
    return s < 0 ? -angle : angle;
}

bool IsPointInSector(const TSector& sc, double x, double z) {
    double sum = 0;
    for (const TWall& w : sc.Walls) {
        const TVertex& v1 = sc.Vertices[w.V1];
        const TVertex& v2 = sc.Vertices[w.V2];
        // Corners are settled first, as SubtendedAngle divides by the distance to both.
        if ((v1.X == x && v1.Z == z) || (v2.X == x && v2.Z == z)) return true;
        sum += SubtendedAngle(v1, v2, x, z);
    }
    // A full clockwise turn is 6.2832, within the margin of 6.28. A point outside sums to about 0,
    // and so does one in a hole wound the other way, where the two turns cancel.
    return std::fabs(sum - 6.28) < 0.01;
}

bool GetSectorAt(const TLevel& l, int layer, int& sc, double x, double z) {
    double best = 999999.0;
    int found = -1;
    const int skip = sc;
    ScanSectors(l.Sectors, ScanVertices | ScanWallEnds | LayerNeed(layer), [&](int i, const TSector& s) {
        if (layer != ALL_LAYERS && (s.Layer != layer || i == skip)) return;
        for (const TWall& w : s.Walls) {
            const TVertex& v1 = s.Vertices[w.V1];
            const TVertex& v2 = s.Vertices[w.V2];
            double d;
            // On equal distances the sector visited last wins. The nearest wall facing the point
            // decides; no winding test is made.
            if (RayMeetsWallInside(v1.X, v1.Z, v2.X, v2.Z, x, z, d) && d <= best) {
                best = d;
                found = i;
            }
        }
    });
    if (found < 0) return false;
    sc = found;
    return true;
}

bool GetNearestWall(TMessageLog& log, const TLevel& l, int layer, double x, double z, int& sc, int& wl) {
    double best = 9999999.0;
    int fs = -1, fw = -1;
    bool preferred = false;
    ScanSectors(l.Sectors, ScanVertices | ScanWallEnds | LayerNeed(layer), [&](int i, const TSector& s) {
        if (!PassesLayer(s, layer)) return;
        int j = -1;
        for (const TWall& w : s.Walls) {
            // Counted before the length check, so skipped walls keep their place in the numbering.
            ++j;
            const TVertex& v1 = s.Vertices[w.V1];
            const TVertex& v2 = s.Vertices[w.V2];
            double l2 = Dist2(v2.X, v2.Z, v1.X, v1.Z);
            if (l2 == 0) {
                log.LogMessage(MsgWarning, "Invalid floating point operation");
                continue;
            }
            if (NearestWallStep(v1.X, v1.Z, v2.X, v2.Z, l2, x, z, best, preferred)) {
                fs = i;
                fw = j;
            }
        }
    });
    if (fs < 0) return false;
    sc = fs;
    wl = fw;
    return true;
}

bool NearestWallStep(double x1, double z1, double x2, double z2, double l2, double x, double z, double& best,
                     bool& preferred) {
    double d12 = Dist2(x, z, x1, z1);
    double d22 = Dist2(x, z, x2, z2);
    // Most walls are far: the square of the distance below is at least d12 - l2, so a wall
    // whose bound exceeds the best distance (and its tie margin) cannot win and needs no
    // square roots. The relative slack covers the rounding of both sides.
    double reach = best + 0.001;
    if ((d12 - l2) - (d12 + l2) * 1e-12 > reach * reach * (1 + 1e-12)) return false;
    double len = std::sqrt(l2);
    // Distance from V1 to the foot of the perpendicular. For a wall (0, 0) to (10, 0) and the
    // point (3, 4) it is (25 - 65 + 100) / 20 = 3, and dist becomes sqrt(25 - 9) = 4. A foot
    // beyond either end rules the wall out, however near its corner is.
    double t = (d12 - d22 + l2) / (2 * len);
    if (t < 0 || t > len) return false;
    // A point on the line can give a tiny negative square by rounding.
    double dist = std::sqrt(std::max(0.0, d12 - t * t));
    double dx = x2 - x1, dz = z2 - z1;
    // Compares the distances to the ends of the left and right normals at V1. This decides between
    // the coinciding walls of two adjoining sectors: the one with the point on its inner side
    // wins.
    bool right = Dist2(x1 - dz, z1 + dx, x, z) > Dist2(x1 + dz, z1 - dx, x, z);
    if (std::fabs(dist - best) < 0.001) {
        if (preferred || !right) return false;
        best = dist;
        preferred = true;
        return true;
    }
    if (dist < best) {
        best = dist;
        // A clearly nearer wall is taken from either side; its side decides whether a later tie
        // may replace it.
        preferred = right;
        return true;
    }
    return false;
}

bool GetNextNearestVertex(const TLevel& l, int layer, int& sc, int& vx, double x, double z) {
    // Squared, like d2: a vertex more than about 316 units away is not found.
    double best = 99999.0;
    int fs = -1, fv = -1;
    ScanSectors(l.Sectors, ScanVertices | LayerNeed(layer), [&](int i, const TSector& s) {
        if (!PassesLayer(s, layer)) return;
        int j = -1;
        for (const TVertex& v : s.Vertices) {
            ++j;
            double d2 = Dist2(v.X, v.Z, x, z);
            if (d2 < best) {
                fs = i;
                fv = j;
                // The current vertex never sets the bar, so a coincident one can replace it.
                if (i != sc || j != vx) best = d2;
            }
        }
    });
    if (fs < 0) return false;
    // Written only now, since the scan compares against the current sc and vx.
    sc = fs;
    vx = fv;
    return true;
}

// With no current vertex every candidate sets the bar: the plain nearest vertex.
bool GetNearestVertex(const TLevel& l, int layer, double x, double z, int& sc, int& vx) {
    int s = -1, v = -1;
    if (!GetNextNearestVertex(l, layer, s, v, x, z)) return false;
    sc = s;
    vx = v;
    return true;
}

bool GetNearestObject(const TLevel& l, int layer, double x, double z, int& ob) {
    double best = 99999.0;
    int found = -1;
    int i = -1;
    for (const TOB& o : l.Objects) {
        ++i;
        // An object whose sector no longer exists matches no layer (rather than failing the click).
        bool passes = layer == ALL_LAYERS || o.Sector == -1 ||
                      (l.IsSectorIndexValid(o.Sector) && l.Sectors[o.Sector].Layer == layer);
        if (!passes) continue;
        double d2 = Dist2(o.X, o.Z, x, z);
        if (d2 < best) {
            best = d2;
            found = i;
        }
    }
    if (found < 0) return false;
    ob = found;
    return true;
}

double WallLength(const TLevel& l, int sc, int wl) {
    const TSector& s = l.Sectors[sc];
    const TWall& w = s.Walls[wl];
    const TVertex& v1 = s.Vertices[w.V1];
    const TVertex& v2 = s.Vertices[w.V2];
    return std::sqrt(Dist2(v1.X, v1.Z, v2.X, v2.Z));
}

int WallWithV1(const TLevel& l, int sc, int vx) {
    int j = 0;
    for (const TWall& w : l.Sectors[sc].Walls) {
        if (w.V1 == vx) return j;
        ++j;
    }
    return -1;
}

int WallWithV2(const TLevel& l, int sc, int vx) {
    int j = 0;
    for (const TWall& w : l.Sectors[sc].Walls) {
        if (w.V2 == vx) return j;
        ++j;
    }
    return -1;
}

double SlopeOffset(const TLevel& l, const TSlope& slope, double x, double z) {
    const TSector& h = l.Sectors[slope.Sector];
    const TWall& w = h.Walls[slope.Wall];
    const TVertex& v1 = h.Vertices[w.V1];
    const TVertex& v2 = h.Vertices[w.V2];
    double fx, fz;
    // The foot is sought on the hinge's whole line, not just between its ends. A hinge of zero
    // length also lands here, which keeps the last branch from dividing by zero.
    if (v1.X == v2.X) {
        fx = v1.X;
        fz = z;
    } else if (v1.Z == v2.Z) {
        fx = x;
        fz = v1.Z;
    } else {
        double dx = v2.X - v1.X, dz = v2.Z - v1.Z;
        double t = ((x - v1.X) * dx + (z - v1.Z) * dz) / (dx * dx + dz * dz);
        fx = v1.X + t * dx;
        fz = v1.Z + t * dz;
    }
    // The distance has no sign, so both sides of the hinge go the same way; the sign of Angle
    // decides up or down. An Angle of 6434 rises about 1 per unit.
    return std::tan(slope.Angle / 8192) * std::sqrt(Dist2(x, z, fx, fz));
}

namespace {
bool HingeValid(const TLevel& l, const TSlope& s) {
    // The sector check must come first, as the wall check indexes that sector.
    return l.IsSectorIndexValid(s.Sector) && l.Sectors[s.Sector].IsWallIndexValid(s.Wall);
}
} // namespace

double GetFloorY(TMessageLog& log, const TLevel& l, int sc, double x, double z) {
    const TSector& s = l.Sectors[sc];
    if (!s.IsFlagSet(SF_FLOORSLOPED)) return s.FloorY;
    // The height starts from the floor of the hinge's sector, not from this sector's own FloorY.
    if (HingeValid(l, s.FloorSlope)) return l.Sectors[s.FloorSlope.Sector].FloorY + SlopeOffset(l, s.FloorSlope, x, z);
    log.LogMessage(MsgWarning, Format("Bad floor slope: sc ID: %x", s.ID));
    return s.FloorY;
}

double GetCeilingY(TMessageLog& log, const TLevel& l, int sc, double x, double z) {
    const TSector& s = l.Sectors[sc];
    if (!s.IsFlagSet(SF_CEILINGSLOPED)) return s.CeilingY;
    if (HingeValid(l, s.CeilingSlope))
        return l.Sectors[s.CeilingSlope.Sector].CeilingY + SlopeOffset(l, s.CeilingSlope, x, z);
    log.LogMessage(MsgWarning, Format("Bad ceiling slope: sc ID: %x", s.ID));
    return s.CeilingY;
}

bool GetObjectSector(TMessageLog& log, const TLevel& l, int layer, int ob, int& sc) {
    const TOB& o = l.Objects[ob];
    int i = -1;
    for (const TSector& s : l.Sectors) {
        ++i;
        if (!PassesLayer(s, layer) || !IsPointInSector(s, o.X, o.Z)) continue;
        // Both bounds are inclusive: an object exactly at floor or ceiling height is inside.
        // Heights are taken after the plan test, so bad slopes elsewhere log nothing.
        if (GetFloorY(log, l, i, o.X, o.Z) > o.Y) continue;
        if (GetCeilingY(log, l, i, o.X, o.Z) >= o.Y) {
            sc = i;
            return true;
        }
    }
    return false;
}

} // namespace dw
