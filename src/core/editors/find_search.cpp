/*
 * Runs a query over the level through one walk, EachHit, which passes each matching item to a
 * callback until the callback returns false. FindAfter stops it at the first hit, while ApplyFind
 * goes to the end, counts the hits and changes the multiselection as the action asks.
 */
#include "editors/find_search.h"

namespace dw {

namespace {

// Every hit in order; f returns false to stop.
template <class F>
void EachHit(const TLevel& l, const TFindQuery& q, const TFindHit& after, F f) {
    switch (q.Target()) {
    case TFindTarget::Sector:
        // The default hit holds -1, so adding 1 starts at index 0.
        for (int sc = after.Sector + 1; sc < l.Sectors.Count(); ++sc)
            if (q.Matches(l.Sectors[sc]) && !f(TFindHit{sc, -1, -1})) return;
        break;
    case TFindTarget::Object:
        for (int ob = after.Object + 1; ob < l.Objects.Count(); ++ob)
            if (q.Matches(l.Objects[ob]) && !f(TFindHit{-1, -1, ob})) return;
        break;
    case TFindTarget::Wall: {
        // After sector 2, wall 5 the walk resumes at sector 2, wall 6. If that sector has no wall
        // 6, the inner loop does nothing and the walk moves on to sector 3, wall 0.
        int sc = after.Sector < 0 ? 0 : after.Sector;
        int wl = after.Sector < 0 ? 0 : after.Wall + 1;
        for (; sc < l.Sectors.Count(); ++sc, wl = 0) {
            const TSector& s = l.Sectors[sc];
            for (; wl < s.Walls.Count(); ++wl)
                if (q.Matches(s.Walls[wl]) && !f(TFindHit{sc, wl, -1})) return;
        }
        break;
    }
    }
}

int FindHit(const TMultiSelection& m, TFindTarget t, const TFindHit& h) {
    switch (t) {
    case TFindTarget::Sector: return m.FindSector(h.Sector);
    case TFindTarget::Wall: return m.FindWall(h.Sector, h.Wall);
    default: return m.FindObject(h.Object);
    }
}

void AddHit(TMultiSelection& m, TFindTarget t, const TFindHit& h) {
    switch (t) {
    case TFindTarget::Sector: m.AddSector(h.Sector); break;
    case TFindTarget::Wall: m.AddWall(h.Sector, h.Wall); break;
    default: m.AddObject(h.Object); break;
    }
}

} // namespace

std::optional<TFindHit> FindAfter(const TLevel& level, const TFindQuery& query, const TFindHit& after) {
    std::optional<TFindHit> r;
    EachHit(level, query, after, [&](const TFindHit& h) {
        r = h;
        return false;
    });
    return r;
}

TFindOutcome ApplyFind(const TLevel& level, const TFindQuery& query, TFindAction action, TMultiSelection& multi) {
    TFindOutcome r;
    if (action == TFindAction::Focus) {
        EachHit(level, query, {}, [&](const TFindHit& h) {
            // Hits come in level order, so the first one stored is the lowest.
            if (!r.First) r.First = h;
            ++r.Hits;
            return true;
        });
        return r;
    }
    // The selection's lookups are hashed, so a search over a large level stays linear.
    TMultiSelection removed;
    EachHit(level, query, {}, [&](const TFindHit& h) {
        if (!r.First) r.First = h;
        ++r.Hits;
        if (action == TFindAction::Add) {
            // A hit already selected counts in Hits but not in Changed: 5 hits with 2 of them
            // selected give 5 and 3.
            if (FindHit(multi, query.Target(), h) < 0) {
                AddHit(multi, query.Target(), h);
                ++r.Changed;
            }
        } else if (FindHit(multi, query.Target(), h) >= 0) {
            // Gathered during the walk and deleted in one call after it.
            AddHit(removed, query.Target(), h);
        }
        return true;
    });
    if (!removed.Empty()) r.Changed += multi.DeleteAll(removed);
    return r;
}

} // namespace dw
