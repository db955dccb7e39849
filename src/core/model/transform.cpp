/*
 * Moves, turns, scales and raises selected parts of a level in place. Sector and wall edits run in
 * two phases: clear the vertex marks and mark the selected vertices with the matching corners
 * across adjoins, then change each marked vertex once, however many walls share it. Translations
 * of sectors and walls collect the newly marked vertices in a list and visit just those; rotations
 * and scalings scan the level for marks, so a leftover mark would be transformed too. Objects, and
 * plain vertex translations, are edited straight from the selection.
 */
#include "model/transform.h"

#include "base/values.h"
#include "model/scan.h"

#include <cmath>
#include <exception>
#include <numbers>
#include <vector>

namespace dw {

namespace {

// The vertices newly marked by one marking pass, with their sector and index, so a move touches
// just them instead of scanning the whole level again. Null when nobody needs the list.
struct TMarkedVertex {
    TVertex* V;
    int Sector, Index;
};
using TMarked = std::vector<TMarkedVertex>;

void Mark(TVertex& v, int sc, int vx, TMarked* marked) {
    // Testing the mark before setting it keeps a corner shared by several walls in the list once,
    // so it moves by one delta, not two. A vertex marked before the pass began is left out of the
    // list and would stay put.
    if (marked && v.Mark == 0) marked->push_back({&v, sc, vx});
    v.Mark = 1;
}

void MarkWallEnds(TSector& s, int sc, const TWall& w, TMarked* marked) {
    Mark(s.Vertices[w.V1], sc, w.V1, marked);
    Mark(s.Vertices[w.V2], sc, w.V2, marked);
}

template <class F>
void ForMarked(TLevel& l, F f) {
    for (TSector& s : l.Sectors)
        for (TVertex& v : s.Vertices)
            if (v.Mark != 0) f(v);
}

// Turns (x, z) about (cx, cz) in place. Both results are computed before either is stored, since
// each needs the old x and z. About the origin by 90 degrees, (1, 0) becomes (0, 1).
void Rotate(double cx, double cz, double angle, double& x, double& z) {
    double t = angle * std::numbers::pi / 180;
    double c = std::cos(t), s = std::sin(t);
    double nx = RoundTo2(cx + c * (x - cx) - s * (z - cz));
    double nz = RoundTo2(cz + s * (x - cx) + c * (z - cz));
    x = nx;
    z = nz;
}

} // namespace

void ClearVertexMarks(TLevel& l) {
    // Most marks are zero already: leaving those lines unwritten spares writing them back.
    ScanSectors(l.Sectors, ScanVertices, [](int, TSector& s) {
        for (TVertex& v : s.Vertices)
            if (v.Mark != 0) v.Mark = 0;
    });
}

namespace {

// Finds the corners that coincide with wall (sc, wl) in its neighbours, by following both of its
// adjoin links to the facing wall and, through that wall's other link, to a third wall on the same
// line. Without this, moving one sector would tear it from the next.
void MarkAdjoinedCorners(TLevel& l, int sc, int wl, TMarked* marked) {
    TSector& s = l.Sectors[sc];
    const TWall& w = s.Walls[wl];
    const TVertex& a = s.Vertices[w.V1];
    const TVertex& b = s.Vertices[w.V2];
    auto follow = [&](int p, int q) {
        // A stale reference has no corners to carry along.
        if (!l.IsSectorIndexValid(p) || !l.Sectors[p].IsWallIndexValid(q)) return;
        TSector& ps = l.Sectors[p];
        const TWall& m = ps.Walls[q];
        int ob, oc;
        // The facing wall must point back at this one, through either pair of links; the other
        // pair is then the lead to the third wall. If neither points back, the link is one-sided
        // and nothing is marked through it.
        if (m.Adjoin == sc && m.Mirror == wl) {
            ob = m.DAdjoin;
            oc = m.DMirror;
        } else if (m.DAdjoin == sc && m.DMirror == wl) {
            ob = m.Adjoin;
            oc = m.Mirror;
        } else {
            return;
        }
        // Facing walls run in opposite directions, so its end must sit on our start and its start
        // on our end. A wall from (0, 0) to (8, 0) matches one from (8, 0) to (0, 0); on a
        // mismatch nothing is marked, the third wall included.
        if (!ps.Vertices[m.V2].IsSameXZ(a) || !ps.Vertices[m.V1].IsSameXZ(b)) return;
        MarkWallEnds(ps, p, m, marked);
        if (ob != -1 && l.IsSectorIndexValid(ob) && l.Sectors[ob].IsWallIndexValid(oc))
            MarkWallEnds(l.Sectors[ob], ob, l.Sectors[ob].Walls[oc], marked);
    };
    if (w.Adjoin != -1) follow(w.Adjoin, w.Mirror);
    if (w.DAdjoin != -1) follow(w.DAdjoin, w.DMirror);
}

// Asks memory for what marking sector i + k of the selection reads, k steps ahead: the sector,
// its lists and items, then along its adjoins to the facing walls and their corners. Marking
// waits on memory, not on arithmetic, so overlapping the waits is what makes it fast.
class TMarkPrefetch {
public:
    TMarkPrefetch(const TLevel& l, const TMultiSelection& sel) : L(l), Sp(l.Sectors.Data()) {
        // The entries up to the first that does not decode: the marking itself reports that one.
        Secs.reserve(static_cast<std::size_t>(sel.Count()));
        try {
            for (int i = 0; i < sel.Count(); ++i) Secs.push_back(sel.GetSector(i));
        } catch (const std::exception&) {}
    }

    // Each stage follows pointers an earlier stage asked for: a sector is requested 16 steps
    // early, its lists at 12, their items at 9, then its neighbours at 6, 4, 2 and 1. Entry 20 is
    // thus first requested at i = 4 and marked at i = 20. Swapping stages would make the prefetch
    // itself wait on memory.
    void Ahead(int i) {
        using namespace scan_detail;
        constexpr unsigned needs = ScanVertices | ScanWallEnds | ScanWallLinks;
        if (const TSector* s = At(i + 16)) Prefetch(s);
        if (const TSector* s = At(i + 12)) PrefetchSector(*s, needs);
        if (const TSector* s = At(i + 9)) PrefetchItems(*s, needs);
        if (const TSector* s = At(i + 6)) Adjoined(*s, [](const TSector& ps, int) { Prefetch(&ps); });
        if (const TSector* s = At(i + 4))
            Adjoined(*s, [](const TSector& ps, int q) {
                if (!ps.IsWallIndexValid(q) || ps.Vertices.Empty()) return;
                // Only the slot holding the wall pointer is fetched here; the wall behind it comes
                // two steps later, once the slot can be read without a wait.
                Prefetch(ps.Walls.Data() + q);
                Prefetch(ps.Vertices.Data());
                Prefetch(ps.Vertices.Data() + (ps.Vertices.Count() - 1));
            });
        if (const TSector* s = At(i + 2))
            Adjoined(*s, [](const TSector& ps, int q) {
                if (!ps.IsWallIndexValid(q)) return;
                Prefetch(&ps.Walls.Data()[q]->V1);
                Prefetch(&ps.Walls.Data()[q]->Adjoin);
            });
        if (const TSector* s = At(i + 1))
            Adjoined(*s, [](const TSector& ps, int q) {
                if (!ps.IsWallIndexValid(q)) return;
                const TWall& m = *ps.Walls.Data()[q];
                if (ps.IsVertexIndexValid(m.V1)) Prefetch(ps.Vertices.Data()[m.V1]);
                if (ps.IsVertexIndexValid(m.V2)) Prefetch(ps.Vertices.Data()[m.V2]);
            });
    }

private:
    // Null past the end or for an entry that does not name a sector.
    const TSector* At(int i) const {
        if (i >= static_cast<int>(Secs.size())) return nullptr;
        int sc = Secs[static_cast<std::size_t>(i)];
        return L.IsSectorIndexValid(sc) ? Sp[sc] : nullptr;
    }
    template <class F>
    void Adjoined(const TSector& s, F f) {
        const auto* w = s.Walls.Data();
        for (int k = 0, m = s.Walls.Count(); k < m; ++k) {
            if (L.IsSectorIndexValid(w[k]->Adjoin)) f(*Sp[w[k]->Adjoin], w[k]->Mirror);
            if (L.IsSectorIndexValid(w[k]->DAdjoin)) f(*Sp[w[k]->DAdjoin], w[k]->DMirror);
        }
    }

    const TLevel& L;
    TSector* const* Sp;
    std::vector<int> Secs;
};

void MarkSectorVertices(TLevel& l, const TMultiSelection& sel, TMarked* marked) {
    TMarkPrefetch prefetch(l, sel);
    for (int i = 0; i < sel.Count(); ++i) {
        prefetch.Ahead(i);
        int sc = sel.GetSector(i);
        TSector& s = l.Sectors[sc];
        for (int k = 0; k < s.Vertices.Count(); ++k) Mark(s.Vertices[k], sc, k, marked);
        for (int j = 0; j < s.Walls.Count(); ++j) MarkAdjoinedCorners(l, sc, j, marked);
    }
}

void MarkWallVertices(TLevel& l, const TMultiSelection& sel, TMarked* marked) {
    for (int i = 0; i < sel.Count(); ++i) {
        int sc = sel.GetSector(i), wl = sel.GetWall(i);
        TSector& s = l.Sectors[sc];
        MarkWallEnds(s, sc, s.Walls[wl], marked);
        MarkAdjoinedCorners(l, sc, wl, marked);
    }
}

// Marks stay, as after MoveMarkedVertices; only the vertices just marked are visited.
void MoveListed(const TMarked& marked, double dx, double dz, TMovedVertexSink* sink) {
    for (const TMarkedVertex& m : marked) {
        m.V->X += dx;
        m.V->Z += dz;
    }
    // A second loop, so that the sink is told nothing until the whole set has moved and sees
    // neighbouring corners in their final places.
    if (sink)
        for (const TMarkedVertex& m : marked) sink->Moved(m.Sector, m.Index, *m.V);
}

} // namespace

void MarkAdjoinedCorners(TLevel& l, int sc, int wl) { MarkAdjoinedCorners(l, sc, wl, nullptr); }
void MarkSectorVertices(TLevel& l, const TMultiSelection& sel) { MarkSectorVertices(l, sel, nullptr); }
void MarkWallVertices(TLevel& l, const TMultiSelection& sel) { MarkWallVertices(l, sel, nullptr); }

void MarkVertices(TLevel& l, const TMultiSelection& sel) {
    for (int i = 0; i < sel.Count(); ++i) l.Sectors[sel.GetSector(i)].Vertices[sel.GetVertex(i)].Mark = 1;
}

void MoveMarkedVertices(TLevel& l, double dx, double dz) {
    ForMarked(l, [&](TVertex& v) {
        v.X += dx;
        v.Z += dz;
    });
}

// The same as clearing, marking and MoveMarkedVertices, without the second pass over the level.
void TranslateSectors(TLevel& l, const TMultiSelection& sel, double dx, double dz, TMovedVertexSink* sink) {
    ClearVertexMarks(l);
    TranslateSectorsFromClearMarks(l, sel, dx, dz, sink);
}

void TranslateSectorsFromClearMarks(TLevel& l, const TMultiSelection& sel, double dx, double dz,
                                    TMovedVertexSink* sink) {
    TMarked marked;
    // All marking comes before any move: corners are matched by position, and a half-moved level
    // would no longer line up. An entry that raises here also leaves every coordinate as it was.
    MarkSectorVertices(l, sel, &marked);
    MoveListed(marked, dx, dz, sink);
}

void TranslateWalls(TLevel& l, const TMultiSelection& sel, double dx, double dz) {
    ClearVertexMarks(l);
    TMarked marked;
    MarkWallVertices(l, sel, &marked);
    MoveListed(marked, dx, dz, nullptr);
}

void TranslateVertices(TLevel& l, const TMultiSelection& sel, double dx, double dz) {
    // No marks guard against repeats here: a vertex listed twice would move twice.
    for (int i = 0; i < sel.Count(); ++i) {
        TVertex& v = l.Sectors[sel.GetSector(i)].Vertices[sel.GetVertex(i)];
        v.X += dx;
        v.Z += dz;
    }
}

void TranslateObjects(TLevel& l, const TMultiSelection& sel, double dx, double dz) {
    for (int i = 0; i < sel.Count(); ++i) {
        TOB& o = l.Objects[sel.GetObject(i)];
        o.X += dx;
        o.Z += dz;
    }
}

void TranslateSector(TLevel& l, int sc, double dx, double dz) {
    TMultiSelection m;
    m.AddSector(sc);
    TranslateSectors(l, m, dx, dz);
}

void TranslateWall(TLevel& l, int sc, int wl, double dx, double dz) {
    TMultiSelection m;
    m.AddWall(sc, wl);
    TranslateWalls(l, m, dx, dz);
}

void TranslateVertex(TLevel& l, int sc, int vx, double dx, double dz) {
    TMultiSelection m;
    m.AddVertex(sc, vx);
    TranslateVertices(l, m, dx, dz);
}

void TranslateObject(TLevel& l, int ob, double dx, double dz) {
    TMultiSelection m;
    m.AddObject(ob);
    TranslateObjects(l, m, dx, dz);
}

void RotateMarkedVertices(TLevel& l, double cx, double cz, double angle) {
    ForMarked(l, [&](TVertex& v) {
        Rotate(cx, cz, angle, v.X, v.Z);
        // Cleared as the scan goes, so a second call changes nothing until vertices are marked
        // again.
        v.Mark = 0;
    });
}

void RotateSectors(TLevel& l, const TMultiSelection& sel, double cx, double cz, double angle) {
    ClearVertexMarks(l);
    MarkSectorVertices(l, sel);
    RotateMarkedVertices(l, cx, cz, angle);
}

void RotateWalls(TLevel& l, const TMultiSelection& sel, double cx, double cz, double angle) {
    ClearVertexMarks(l);
    MarkWallVertices(l, sel);
    RotateMarkedVertices(l, cx, cz, angle);
}

void RotateVertices(TLevel& l, const TMultiSelection& sel, double cx, double cz, double angle) {
    ClearVertexMarks(l);
    MarkVertices(l, sel);
    RotateMarkedVertices(l, cx, cz, angle);
}

void RotateObjects(TLevel& l, const TMultiSelection& sel, bool changeYaw, double cx, double cz, double angle) {
    for (int i = 0; i < sel.Count(); ++i) {
        TOB& o = l.Objects[sel.GetObject(i)];
        Rotate(cx, cz, angle, o.X, o.Z);
        if (changeYaw) {
            // Adding 360 first keeps the sum from going negative for angles up to 360: yaw 30
            // turned by 45 gives 345. With yaw under 360 and an angle not below 0 the sum is under
            // 720, so one subtraction is enough: 350 turned by 90 gives 620, then 260.
            o.Yaw = o.Yaw + 360 - angle;
            if (o.Yaw >= 360) o.Yaw -= 360;
        }
    }
}

void ScaleMarkedVertices(TLevel& l, double cx, double cz, double factor) {
    ForMarked(l, [&](TVertex& v) {
        // The distance from the centre is multiplied: with cx 10 and factor 2, x 13 becomes 16. A
        // negative factor mirrors through the centre, and 0 collapses everything onto it. Marks
        // stay set.
        v.X = cx + factor * (v.X - cx);
        v.Z = cz + factor * (v.Z - cz);
    });
}

void ScaleSectors(TLevel& l, const TMultiSelection& sel, double cx, double cz, double factor) {
    ClearVertexMarks(l);
    MarkSectorVertices(l, sel);
    ScaleMarkedVertices(l, cx, cz, factor);
}

void ScaleWalls(TLevel& l, const TMultiSelection& sel, double cx, double cz, double factor) {
    ClearVertexMarks(l);
    MarkWallVertices(l, sel);
    ScaleMarkedVertices(l, cx, cz, factor);
}

void ScaleVertices(TLevel& l, const TMultiSelection& sel, double cx, double cz, double factor) {
    ClearVertexMarks(l);
    MarkVertices(l, sel);
    ScaleMarkedVertices(l, cx, cz, factor);
}

void ScaleObjects(TLevel& l, const TMultiSelection& sel, double cx, double cz, double factor) {
    for (int i = 0; i < sel.Count(); ++i) {
        TOB& o = l.Objects[sel.GetObject(i)];
        o.X = cx + factor * (o.X - cx);
        o.Z = cz + factor * (o.Z - cz);
    }
}

void RaiseSectors(TLevel& l, const TMultiSelection& sel, int which, double dy) {
    if (which < 0 || which > 2) return;
    for (int i = 0; i < sel.Count(); ++i) {
        TSector& s = l.Sectors[sel.GetSector(i)];
        // Each test excludes the other surface's value, so 0 passes both and moves the sector
        // without changing its height.
        if (which != 2) s.FloorY += dy;
        if (which != 1) s.CeilingY += dy;
    }
}

void RaiseObjects(TLevel& l, const TMultiSelection& sel, double dy) {
    for (int i = 0; i < sel.Count(); ++i) l.Objects[sel.GetObject(i)].Y += dy;
}

} // namespace dw
