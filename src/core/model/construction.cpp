/*
 * Builds and changes level geometry: splitting and extruding walls, adding regular polygons as
 * sectors or inside one, and settling objects in sectors. New items come from the level's own New
 * functions and are filled in before they are added. Walls are addressed by position, so inserting
 * one means renumbering the slopes and mirrors that refer to later walls. Both polygon functions
 * take their corners from MakePolygon and differ in direction and in where the walls go.
 */
#include "model/construction.h"

#include "base/values.h"
#include "model/geometry.h"

#include <cmath>
#include <numbers>

namespace dw {

namespace {

// A (sector, wall) reference into sector sc past wall wl moves up by one.
inline void ShiftWallRef(std::int32_t sector, std::int32_t& wall, int sc, int wl) {
    // For a wall inserted at 2, a reference to wall 3 becomes 4 while one to wall 2 stays.
    if (sector == sc && wall > wl) ++wall;
}

const TWall* TemplateWall(const TLevel& l, int templateSector, int templateWall) {
    if (templateSector == -1) return nullptr;
    const TSector& t = l.Sectors[templateSector];
    // A template sector without that wall still gives its values.
    return t.IsWallIndexValid(templateWall) ? &t.Walls[templateWall] : nullptr;
}

} // namespace

// The existing wall becomes the second half and a new wall, inserted before it, the first; the
// result is the index of the second half.
int SplitWall(TLevel& l, int sc, int wl) {
    TSector& s = l.Sectors[sc];
    TWall& w = s.Walls[wl];
    const TVertex& a = s.Vertices[w.V1];
    const TVertex& b = s.Vertices[w.V2];
    auto mid = l.NewVertex();
    mid->X = (a.X + b.X) / 2;
    mid->Z = (a.Z + b.Z) / 2;
    double half = WallLength(l, sc, wl) / 2;

    auto first = l.NewWall();
    // Copied before the offsets move, so the first half keeps the original ones.
    first->Assign(w);
    // The second half starts half a wall further along, so its textures must too: length 10 and
    // offset 1.5 give 6.5.
    w.Mid.OffsetX = RoundTo2(half + w.Mid.OffsetX);
    w.Top.OffsetX = RoundTo2(half + w.Top.OffsetX);
    w.Bot.OffsetX = RoundTo2(half + w.Bot.OffsetX);

    // The new vertex goes right after V1. Splitting wall 1 to 2 gives k = 2: vertices from 2 on
    // move up, the new wall runs 1 to 2 and the old one 2 to 3. The new wall is not yet in the
    // list, so the loop leaves its ends alone.
    int k = w.V1 + 1;
    first->V1 = w.V1;
    first->V2 = k;
    for (TWall& x : s.Walls) {
        if (x.V1 >= k) ++x.V1;
        if (x.V2 >= k) ++x.V2;
    }
    s.Vertices.Insert(k, std::move(mid));
    w.V1 = k;
    s.Walls.Insert(wl, std::move(first));

    // References to wl itself now name the first half.
    for (TSector& t : l.Sectors) {
        ShiftWallRef(t.FloorSlope.Sector, t.FloorSlope.Wall, sc, wl);
        ShiftWallRef(t.CeilingSlope.Sector, t.CeilingSlope.Wall, sc, wl);
        for (TWall& x : t.Walls) {
            ShiftWallRef(x.Adjoin, x.Mirror, sc, wl);
            ShiftWallRef(x.DAdjoin, x.DMirror, sc, wl);
        }
    }
    return wl + 1;
}

int ExtrudeWall(TLevel& l, int sc, int wl, double factor) {
    const TSector& s = l.Sectors[sc];
    const TWall& w = s.Walls[wl];
    const TVertex v1 = s.Vertices[w.V1];
    const TVertex v2 = s.Vertices[w.V2];

    auto e = l.NewSector();
    e->CopyValues(s);
    e->Flags &= ~SF_DOOR;
    // The wall turned by a right angle and scaled, so the depth is factor times its length. From
    // (0, 0) to (4, 0) with factor 0.5 the offset is (0, 2).
    double ox = factor * (v1.Z - v2.Z), oz = -factor * (v1.X - v2.X);
    // Starting at v2 makes wall 0 run from v2 to v1, against the source wall, as an adjoin
    // requires.
    const double corners[4][2] = {{v2.X, v2.Z}, {v1.X, v1.Z}, {v1.X + ox, v1.Z + oz}, {v2.X + ox, v2.Z + oz}};
    for (const auto& c : corners) {
        auto v = l.NewVertex();
        v->X = c[0];
        v->Z = c[1];
        e->Vertices.Add(std::move(v));
    }
    for (int i = 0; i < 4; ++i) {
        auto nw = l.NewWall();
        nw->Assign(w);
        nw->V1 = i;
        nw->V2 = (i + 1) % 4;
        e->Walls.Add(std::move(nw));
    }
    l.Sectors.Add(std::move(e));
    int ei = l.Sectors.Count() - 1;

    // Join only when the wall has a free pair, so the adjoin is never one-sided.
    TWall& ws = l.Sectors[sc].Walls[wl];
    TWall& w0 = l.Sectors[ei].Walls[0];
    if (ws.Adjoin == -1) {
        ws.Adjoin = ei;
        ws.Mirror = 0;
    } else if (ws.DAdjoin == -1) {
        ws.DAdjoin = ei;
        ws.DMirror = 0;
    } else {
        return ei;
    }
    w0.Adjoin = sc;
    w0.Mirror = wl;
    return ei;
}

std::vector<std::unique_ptr<TVertex>> MakePolygon(TLevel& l, int n, bool clockwise, double cx, double cz,
                                                  double radius) {
    std::vector<std::unique_ptr<TVertex>> out;
    if (n <= 0) return out;
    // A square starts at 45 degrees so that its sides lie along the axes: radius 10 around (0, 0)
    // puts the first corner at (7.07, 7.07). Other shapes start at angle 0.
    double a = n == 4 ? std::numbers::pi / 4 : 0;
    double step = 2 * std::numbers::pi / n;
    if (clockwise) step = -step;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        auto v = l.NewVertex();
        v->X = RoundTo2(cx + radius * std::cos(a));
        v->Z = RoundTo2(cz + radius * std::sin(a));
        out.push_back(std::move(v));
        a += step;
    }
    return out;
}

int CreatePolygonSector(TLevel& l, int sides, int templateSector, int templateWall, double cx, double cz,
                        double radius) {
    const TWall* tw = TemplateWall(l, templateSector, templateWall);
    auto s = l.NewSector();
    if (templateSector != -1) s->CopyValues(l.Sectors[templateSector]);
    auto verts = MakePolygon(l, sides, true, cx, cz, radius);
    int n = static_cast<int>(verts.size());
    for (int i = 0; i < n; ++i) {
        s->Vertices.Add(std::move(verts[static_cast<std::size_t>(i)]));
        auto w = l.NewWall();
        if (tw) w->Assign(*tw);
        // The ends are set after Assign, so they hold whatever it copied from the template.
        w->V1 = i;
        w->V2 = i + 1 == n ? 0 : i + 1;
        s->Walls.Add(std::move(w));
    }
    l.Sectors.Add(std::move(s));
    return l.Sectors.Count() - 1;
}

void AddPolygonToSector(TLevel& l, int sc, int sides, int templateSector, int templateWall, double cx, double cz,
                        double radius) {
    TSector& s = l.Sectors[sc];
    const TWall* tw = TemplateWall(l, templateSector, templateWall);
    // Runs against the direction CreatePolygonSector uses for an outline.
    auto verts = MakePolygon(l, sides, false, cx, cz, radius);
    int c = s.Vertices.Count();
    int n = static_cast<int>(verts.size());
    for (int i = 0; i < n; ++i) {
        s.Vertices.Add(std::move(verts[static_cast<std::size_t>(i)]));
        auto w = l.NewWall();
        if (tw) w->Assign(*tw);
        // The new ring closes on itself behind the existing vertices: with c = 4 and three sides
        // the walls run 4 to 5, 5 to 6 and 6 to 4.
        w->V1 = c + i;
        w->V2 = i + 1 == n ? c : c + i + 1;
        s.Walls.Add(std::move(w));
    }
}

namespace {

bool PutObjectOn(TMessageLog& log, TLevel& l, int layer, int ob, bool floor) {
    TOB& o = l.Objects[ob];
    int found = -1;
    double bestY = 0, bestDist = 0;
    int i = -1;
    for (const TSector& s : l.Sectors) {
        ++i;
        if (!PassesLayer(s, layer) || !IsPointInSector(s, o.X, o.Z)) continue;
        double y = floor ? GetFloorY(log, l, i, o.X, o.Z) : GetCeilingY(log, l, i, o.X, o.Z);
        double d = std::fabs(y - o.Y);
        // Of several sectors over the same point the one whose surface is nearest in height wins;
        // on a tie the lower index stays.
        if (found < 0 || d < bestDist) {
            found = i;
            bestY = y;
            bestDist = d;
        }
    }
    if (found < 0) {
        o.Sector = -1;
        return false;
    }
    // Rounding must not put the object into the floor or through the ceiling.
    o.Y = RoundTo2(bestY);
    // A floor at 1.234 rounds to 1.23, below it, and is raised to 1.24; a ceiling at 1.236 rounds
    // to 1.24 and is lowered to 1.23.
    if (floor && o.Y < bestY) o.Y += 0.01;
    if (!floor && o.Y > bestY) o.Y -= 0.01;
    o.Sector = found;
    return true;
}

} // namespace

bool PutObjectOnFloor(TMessageLog& log, TLevel& l, int layer, int ob) { return PutObjectOn(log, l, layer, ob, true); }
bool PutObjectOnCeiling(TMessageLog& log, TLevel& l, int layer, int ob) {
    return PutObjectOn(log, l, layer, ob, false);
}

// Updates the object's sector but not its height; when no sector is found it is set to -1,
// whatever the search left in sc.
bool LayerObject(TMessageLog& log, TLevel& l, int ob) {
    int sc = -1;
    const bool found = GetObjectSector(log, l, ALL_LAYERS, ob, sc);
    l.Objects[ob].Sector = found ? sc : -1;
    return found;
}

} // namespace dw
