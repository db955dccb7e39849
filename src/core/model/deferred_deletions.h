#pragma once
// Deleting as a long pass goes (the checker's repairs) without renumbering the whole level each
// time. Until Finish every sector keeps its index: deleting one clears the references to it at
// once, as DeleteSector does, in the sectors that may name it; the renumbering of all the rest
// and the removal wait for Finish, one pass for all. Renumbering keeps the order of indices and
// the range of the list, so what the pass reads in between is as after deleting one by one.
#include "model/level.h"

#include <span>
#include <vector>

namespace dw {

class TDeferredDeletions {
public:
    explicit TDeferredDeletions(TLevel& l) : FLevel(l) {}

    // The sectors whose adjoins, slopes or VAdjoin named sc when first asked: every one that can
    // name it still, as long as references are only cleared or moved between a wall's pairs.
    std::span<const int> Referrers(int sc);
    // Clears every reference to sc (its walls' mirrors with them, the second pair moved up) but
    // the objects'; sc stays in the list, no longer named, until Finish.
    void Delete(int sc);
    bool Deleted(int sc) const;
    // Takes the deleted sectors out and renumbers every reference, the objects' too.
    void Finish();

private:
    void Build();

    TLevel& FLevel;
    bool FBuilt = false;
    std::vector<int> FFirst, FReferrers; // the referrers of sector t: [FFirst[t], FFirst[t + 1])
    std::vector<char> FDeleted;
    std::vector<int> FOrder; // the deleted, in the order deleted
};

} // namespace dw
