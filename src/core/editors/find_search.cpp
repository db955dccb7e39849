#include "editors/find_search.h"

#include <string>
#include <unordered_set>

namespace dw {

namespace {

bool Keyable(int i) { return i >= TMultiSelection::MinIndex && i <= TMultiSelection::MaxIndex; }

// Every hit in order; f returns false to stop.
template <class F>
void EachHit(const TLevel& l, const TFindQuery& q, const TFindHit& after, F f) {
    switch (q.Target()) {
    case TFindTarget::Sector:
        for (int sc = after.Sector + 1; sc < l.Sectors.Count(); ++sc)
            if (q.Matches(l.Sectors[sc]) && !f(TFindHit{sc, -1, -1})) return;
        break;
    case TFindTarget::Object:
        for (int ob = after.Object + 1; ob < l.Objects.Count(); ++ob)
            if (q.Matches(l.Objects[ob]) && !f(TFindHit{-1, -1, ob})) return;
        break;
    case TFindTarget::Wall: {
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

std::string KeyOf(TFindTarget t, const TFindHit& h) {
    switch (t) {
    case TFindTarget::Sector: return TMultiSelection::Key1(h.Sector);
    case TFindTarget::Wall: return TMultiSelection::Key2(h.Sector, h.Wall);
    default: return TMultiSelection::Key1(h.Object);
    }
}

bool KeyableHit(const TFindHit& h) {
    return (h.Sector == -1 || Keyable(h.Sector)) && (h.Wall == -1 || Keyable(h.Wall)) &&
           (h.Object == -1 || Keyable(h.Object));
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
            if (!r.First) r.First = h;
            ++r.Hits;
            return true;
        });
        return r;
    }
    // A set of the keys, so that a search over a large level stays linear.
    std::unordered_set<std::string> listed;
    for (int i = 0; i < multi.Count(); ++i) listed.insert(multi.Strings(i));
    std::unordered_set<std::string> removed;
    EachHit(level, query, {}, [&](const TFindHit& h) {
        if (!r.First) r.First = h;
        ++r.Hits;
        if (!KeyableHit(h)) {
            ++r.Unlisted;
            return true;
        }
        std::string key = KeyOf(query.Target(), h);
        if (action == TFindAction::Add) {
            if (listed.insert(key).second) {
                multi.Add(key);
                ++r.Changed;
            }
        } else if (listed.count(key)) {
            removed.insert(std::move(key));
        }
        return true;
    });
    if (!removed.empty()) {
        // One pass from the end, so the remaining entries keep their order.
        for (int i = multi.Count() - 1; i >= 0; --i) {
            if (removed.count(multi.Strings(i))) {
                multi.Delete(i);
                ++r.Changed;
            }
        }
    }
    return r;
}

} // namespace dw
