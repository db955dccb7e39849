#pragma once
// The search of a find query over the level, in index order (walls sector by sector), and
// what its hits do to the multiselection of their kind.
#include "editors/find_query.h"
#include "model/multi_selection.h"

#include <optional>

namespace dw {

// A sector, a wall of a sector, or an object; -1 where it does not apply.
struct TFindHit {
    int Sector = -1;
    int Wall = -1;
    int Object = -1;
    bool operator==(const TFindHit&) const = default;
};

// The first hit after the given item (sectors and objects: the next index; walls: the next wall
// of the same sector, then the following sectors from wall 0). Before the first item: the
// default hit (all -1).
std::optional<TFindHit> FindAfter(const TLevel& level, const TFindQuery& query, const TFindHit& after = {});

// What the hits of a search are for.
enum class TFindAction { Add, Subtract, Focus };

struct TFindOutcome {
    int Hits = 0;
    int Changed = 0;               // entries added to or removed from the multiselection
    std::optional<TFindHit> First; // the first hit
};

// Add: every hit not yet in the multiselection is appended, in level order. Subtract: every
// hit in it is removed. Focus: the multiselection stays. Hits counts every hit.
TFindOutcome ApplyFind(const TLevel& level, const TFindQuery& query, TFindAction action, TMultiSelection& multi);

} // namespace dw
