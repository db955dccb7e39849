/*
 * Joins walls to their reversed twins, takes such joins apart and checks them, working directly on
 * the wall records of the level. Both searches hand candidate walls to TryJoin, which writes the
 * two sides of a join together, so neither wall points at one that does not point back. A wall
 * left with two pairs goes through OrderAdjoins, which compares the floors of the sectors behind
 * it. UnAdjoin follows the wall's pairs to clear the far sides before it clears its own.
 */
#include "model/adjoins.h"

#include "base/format.h"
#include "base/log.h"

namespace dw {

namespace {

bool CornersMatchCrosswise(const TSector& a, const TWall& wa, const TSector& b, const TWall& wb) {
    return a.Vertices[wa.V1].IsSameXZ(b.Vertices[wb.V2]) && a.Vertices[wa.V2].IsSameXZ(b.Vertices[wb.V1]);
}

bool PairConsistent(const TLevel& l, int sc, int wl, const TWall& w, int adj, int mir) {
    const TSector& t = l.Sectors[adj];
    const TWall& m = t.Walls[mir];
    bool back = m.Adjoin == sc || m.Mirror == wl || m.DAdjoin == sc || m.DMirror == wl;
    return back && CornersMatchCrosswise(l.Sectors[sc], w, t, m);
}

// One step of the twin search; false when our wall has no free pair left.
bool TryJoin(TMessageLog& log, TLevel& l, int sc, int wl, int t, int j, int& count) {
    TSector& ts = l.Sectors[t];
    TWall& cand = ts.Walls[j];
    if (t == sc && j == wl) return true; // a wall never faces itself
    // Already joined to us, perhaps by a search from the other side; joining again would spend a
    // second pair on the same twin.
    if (RefersTo(cand, sc, wl)) return true;
    if (cand.Adjoin != -1 && cand.DAdjoin != -1) return true;
    TSector& s = l.Sectors[sc];
    TWall& w = s.Walls[wl];
    if (!CornersMatchCrosswise(s, w, ts, cand)) return true;
    std::int32_t* ourAdj;
    std::int32_t* ourMir;
    if (w.Adjoin == -1) {
        ourAdj = &w.Adjoin;
        ourMir = &w.Mirror;
    } else if (w.DAdjoin == -1) {
        ourAdj = &w.DAdjoin;
        ourMir = &w.DMirror;
    } else {
        // Reached only with a matching twin in hand: a wall whose pairs are both taken is scanned
        // on until one more twin turns up.
        return false;
    }
    // The test for two taken pairs above leaves at least one of them free here.
    if (cand.Adjoin == -1) {
        cand.Adjoin = sc;
        cand.Mirror = wl;
    } else {
        cand.DAdjoin = sc;
        cand.DMirror = wl;
    }
    *ourAdj = t;
    *ourMir = j;
    // The candidate is ordered at once; our own wall is ordered by the caller when the search has
    // ended.
    if (cand.Adjoin != -1 && cand.DAdjoin != -1) OrderAdjoins(log, l, cand);
    ++count;
    return true;
}

// Clears the pair of m that refers to (sc, wl) and keeps a remaining pair first.
void ClearBackReference(TWall& m, int sc, int wl) {
    if (m.Adjoin == sc && m.Mirror == wl) {
        m.Adjoin = -1;
        m.Mirror = -1;
    } else if (m.DAdjoin == sc && m.DMirror == wl) {
        m.DAdjoin = -1;
        m.DMirror = -1;
    }
    // With (3, 1) and (5, 2) set, clearing (3, 1) moves (5, 2) to the first pair and frees the
    // second.
    if (m.Adjoin == -1 && m.DAdjoin != -1) {
        m.Adjoin = m.DAdjoin;
        m.Mirror = m.DMirror;
        m.DAdjoin = -1;
        m.DMirror = -1;
    }
}

} // namespace

bool IsWallAdjoinValid(const TLevel& l, int sc, int wl) {
    if (sc < -1 || sc >= l.Sectors.Count()) return false;
    if (sc == -1) return true;
    const TWall& w = l.Sectors[sc].Walls[wl];
    if (w.Adjoin != -1 && !PairConsistent(l, sc, wl, w, w.Adjoin, w.Mirror)) return false;
    if (w.DAdjoin != -1 && !PairConsistent(l, sc, wl, w, w.DAdjoin, w.DMirror)) return false;
    return true;
}

int MakeAdjoin(TMessageLog& log, TLevel& l, int sc, int wl, int first) {
    {
        const TWall& w = l.Sectors[sc].Walls[wl];
        if (w.Adjoin != -1 && w.DAdjoin != -1) return 0;
    }
    int count = 0;
    bool open = true;
    for (int t = first < 0 ? 0 : first; open && t < l.Sectors.Count(); ++t) {
        int n = l.Sectors[t].Walls.Count();
        for (int j = 0; j < n; ++j) {
            if (!TryJoin(log, l, sc, wl, t, j, count)) {
                open = false;
                break;
            }
        }
    }
    TWall& w = l.Sectors[sc].Walls[wl];
    if (w.Adjoin != -1 && w.DAdjoin != -1) OrderAdjoins(log, l, w);
    return count;
}

int MakeAdjoinAmong(TMessageLog& log, TLevel& l, int sc, int wl, const std::vector<std::pair<int, int>>& candidates) {
    {
        const TWall& w = l.Sectors[sc].Walls[wl];
        if (w.Adjoin != -1 && w.DAdjoin != -1) return 0;
    }
    int count = 0;
    // Twins are taken in list order, so the order of the list decides which ones get the free
    // pairs.
    for (const auto& [t, j] : candidates)
        if (!TryJoin(log, l, sc, wl, t, j, count)) break;
    TWall& w = l.Sectors[sc].Walls[wl];
    if (w.Adjoin != -1 && w.DAdjoin != -1) OrderAdjoins(log, l, w);
    return count;
}

// Both indices are checked before either floor is read. Floors 0 and 8 are swapped, sector and
// mirror together; equal floors keep their order.
void OrderAdjoins(TMessageLog& log, const TLevel& l, TWall& w) {
    if (!l.IsSectorIndexValid(w.Adjoin)) {
        log.LogMessage(MsgWarning, Format("Incorrect adjoin: wall id: %x", w.ID));
    } else if (!l.IsSectorIndexValid(w.DAdjoin)) {
        log.LogMessage(MsgWarning, Format("Incorrect second adjoin: wall id: %x", w.ID));
    } else if (l.Sectors[w.Adjoin].FloorY < l.Sectors[w.DAdjoin].FloorY) {
        std::swap(w.Adjoin, w.DAdjoin);
        std::swap(w.Mirror, w.DMirror);
    }
}

int UnAdjoin(TMessageLog& log, TLevel& l, int sc, int wl) {
    TWall& w = l.Sectors[sc].Walls[wl];
    auto freeMirror = [&](int adj, int mir, const char* warning) {
        if (!l.IsSectorIndexValid(adj) || !l.Sectors[adj].IsWallIndexValid(mir)) {
            log.LogMessage(MsgWarning, Format(warning, sc, wl));
            return;
        }
        TWall& m = l.Sectors[adj].Walls[mir];
        // A wall that names itself as its mirror is skipped: clearing it here could move its
        // second pair up before that pair has been followed. Its own pairs are cleared below in
        // any case.
        if (&m != &w) ClearBackReference(m, sc, wl);
    };
    if (w.Adjoin != -1) freeMirror(w.Adjoin, w.Mirror, "Bad adjoin: SC %d WL %d");
    if (w.DAdjoin != -1) freeMirror(w.DAdjoin, w.DMirror, "Bad second adjoin: SC %d WL %d");
    int count = 0;
    if (w.Adjoin != -1) {
        w.Adjoin = -1;
        w.Mirror = -1;
        ++count;
    }
    if (w.DAdjoin != -1) {
        w.DAdjoin = -1;
        w.DMirror = -1;
        ++count;
    }
    return count;
}

} // namespace dw
