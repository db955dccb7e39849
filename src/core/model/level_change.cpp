/*
 * Records an edit of a level as runs of items before and after it, so that it can be undone and
 * redone. Items must be recorded before they change; Finish then compares the records with the
 * live lists and keeps runs covering what differs. Removing sectors shifts indices, so
 * RemoveSectors closes the records so far into a stage and starts new ones under the new
 * numbering. Undo takes the last records first, then the stages from last to first; redo goes the
 * other way. Snapshots are shared and constant, and the level gets its own copies.
 */
#include "model/level_change.h"

#include <algorithm>
#include <span>

namespace dw {

namespace {

std::unique_ptr<TSector> Copy(const TSector& s) { return CopySector(s); }
std::unique_ptr<TOB> Copy(const TOB& o) { return CopyObject(o); }
bool Same(const TSector& a, const TSector& b) { return SameSector(a, b); }
bool Same(const TOB& a, const TOB& b) { return SameObject(a, b); }

std::shared_ptr<const TSector> Snapshot(const TSector& s) { return CopySector(s); }
std::shared_ptr<const TOB> Snapshot(const TOB& o) { return CopyObject(o); }

// A capacity up to 15 counts as held inside the string object itself; a capacity of 31 counts as
// 32 bytes with the terminator.
std::size_t StringBytes(const std::string& s) { return s.capacity() > 15 ? s.capacity() + 1 : 0; }
std::size_t TextureBytes(const TTexture& t) { return StringBytes(t.Name); }

std::size_t HeadStringBytes(const TSector& s) {
    return StringBytes(s.Name) + StringBytes(s.Palette) + StringBytes(s.ColorMap) + StringBytes(s.FloorSound) +
           TextureBytes(s.FloorTx) + TextureBytes(s.CeilingTx) + TextureBytes(s.FloorOverlay) +
           TextureBytes(s.CeilingOverlay);
}

std::size_t WallStringBytes(const TWall& w) {
    return TextureBytes(w.Mid) + TextureBytes(w.Top) + TextureBytes(w.Bot) + TextureBytes(w.Overlay);
}

std::size_t ItemBytes(const TSector& s) {
    std::size_t n = sizeof(TSector) + HeadStringBytes(s);
    n += static_cast<std::size_t>(s.Vertices.Count()) * (sizeof(TVertex) + sizeof(void*));
    n += static_cast<std::size_t>(s.Walls.Count()) * (sizeof(TWall) + sizeof(void*));
    for (const TWall& w : s.Walls) n += WallStringBytes(w);
    return n;
}

std::size_t ItemBytes(const TOB& o) { return sizeof(TOB) + StringBytes(o.Name); }

// Replaces count items at first with copies of items.
template <class T>
void ReplaceRun(TMyList<T>& list, int first, int count, const std::vector<std::shared_ptr<const T>>& items) {
    // Overwrites what both sides share, then deletes the surplus from the back or inserts the rest
    // in rising order, so the indices still to come stay right. With first 5, count 4 and two
    // items, 5 and 6 are replaced, then 8 and 7 deleted. With count 2 and four items, 7 and 8 are
    // inserted instead. The list gets copies because the record must last for the next undo or
    // redo.
    const int n = static_cast<int>(items.size());
    const int common = std::min(count, n);
    for (int k = 0; k < common; ++k) list.Replace(first + k, Copy(*items[static_cast<std::size_t>(k)]));
    for (int k = count - 1; k >= common; --k) list.Delete(first + k);
    for (int k = common; k < n; ++k) list.Insert(first + k, Copy(*items[static_cast<std::size_t>(k)]));
}

} // namespace

// Objects are flat already.
template <>
class TListCopy<TOB> {
public:
    // Items [first, first + count) of the list; count -1: to its end.
    explicit TListCopy(const TMyList<TOB>& list, int first = 0, int count = -1) {
        const int end = count < 0 ? list.Count() : first + count;
        FItems.reserve(static_cast<std::size_t>(end - first));
        for (int k = first; k < end; ++k) FItems.push_back(list[k]);
    }
    int Count() const { return static_cast<int>(FItems.size()); }
    bool Same(int k, const TOB& live) const { return SameObject(FItems[static_cast<std::size_t>(k)], live); }
    std::shared_ptr<const TOB> Make(int k) const { return CopyObject(FItems[static_cast<std::size_t>(k)]); }
    std::size_t Bytes() const {
        std::size_t n = FItems.capacity() * sizeof(TOB);
        for (const TOB& o : FItems) n += StringBytes(o.Name);
        return n;
    }

private:
    std::vector<TOB> FItems;
};

// Sector heads in one array, every sector's vertices and walls end to end in two more: a copy of
// the whole list costs a few allocations instead of some twenty per sector.
template <>
class TListCopy<TSector> {
public:
    // Items [first, first + count) of the list; count -1: to its end.
    explicit TListCopy(const TMyList<TSector>& list, int first = 0, int count = -1) {
        const int end = count < 0 ? list.Count() : first + count;
        const std::size_t n = static_cast<std::size_t>(end - first);
        // A first pass adds up the sizes, so that the shared arrays are filled without growing.
        std::size_t nv = 0, nw = 0;
        for (int i = first; i < end; ++i) {
            nv += static_cast<std::size_t>(list[i].Vertices.Count());
            nw += static_cast<std::size_t>(list[i].Walls.Count());
        }
        FHeads.resize(n);
        FFirstVertex.reserve(n + 1);
        FFirstWall.reserve(n + 1);
        FVertices.reserve(nv);
        FWalls.reserve(nw);
        std::size_t k = 0;
        for (int i = first; i < end; ++i) {
            const TSector& s = list[i];
            CopySectorHead(FHeads[k++], s);
            FFirstVertex.push_back(FVertices.size());
            FFirstWall.push_back(FWalls.size());
            for (const TVertex& v : s.Vertices) FVertices.push_back(v);
            for (const TWall& w : s.Walls) FWalls.push_back(w);
        }
        // A closing entry, so that sector k spans entry k to entry k + 1 even when it is the last.
        // Sectors with 4, 3 and 5 vertices give 0, 4, 7, 12, and sector 1 has vertices 4 to 6.
        FFirstVertex.push_back(FVertices.size());
        FFirstWall.push_back(FWalls.size());
    }
    int Count() const { return static_cast<int>(FHeads.size()); }
    // Must decide as SameSector does, only on the flat arrays. The counts are checked before the
    // loops index the live lists.
    bool Same(int k, const TSector& live) const {
        const auto vs = Vertices(k);
        const auto ws = Walls(k);
        if (!SameSectorHead(FHeads[static_cast<std::size_t>(k)], live) ||
            static_cast<int>(vs.size()) != live.Vertices.Count() || static_cast<int>(ws.size()) != live.Walls.Count())
            return false;
        for (std::size_t i = 0; i < vs.size(); ++i)
            if (!SameVertex(vs[i], live.Vertices[static_cast<int>(i)])) return false;
        for (std::size_t i = 0; i < ws.size(); ++i)
            if (!SameWall(ws[i], live.Walls[static_cast<int>(i)])) return false;
        return true;
    }
    std::shared_ptr<const TSector> Make(int k) const {
        auto c = std::make_unique<TSector>();
        CopySectorHead(*c, FHeads[static_cast<std::size_t>(k)]);
        const auto vs = Vertices(k);
        const auto ws = Walls(k);
        c->Vertices.Reserve(static_cast<int>(vs.size()));
        for (const TVertex& v : vs) c->Vertices.Emplace(v);
        c->Walls.Reserve(static_cast<int>(ws.size()));
        for (const TWall& w : ws) c->Walls.Emplace(w);
        return c;
    }
    std::size_t Bytes() const {
        std::size_t n = FHeads.capacity() * sizeof(TSector) + FVertices.capacity() * sizeof(TVertex) +
                        FWalls.capacity() * sizeof(TWall) +
                        (FFirstVertex.capacity() + FFirstWall.capacity()) * sizeof(std::size_t);
        for (const TSector& s : FHeads) n += HeadStringBytes(s);
        for (const TWall& w : FWalls) n += WallStringBytes(w);
        return n;
    }

private:
    // A view into the shared array, good as long as this copy lives, as no method changes the
    // arrays after construction.
    std::span<const TVertex> Vertices(int k) const {
        const std::size_t a = FFirstVertex[static_cast<std::size_t>(k)],
                          b = FFirstVertex[static_cast<std::size_t>(k) + 1];
        return {FVertices.data() + a, b - a};
    }
    std::span<const TWall> Walls(int k) const {
        const std::size_t a = FFirstWall[static_cast<std::size_t>(k)], b = FFirstWall[static_cast<std::size_t>(k) + 1];
        return {FWalls.data() + a, b - a};
    }

    std::vector<TSector> FHeads; // with empty lists
    std::vector<std::size_t> FFirstVertex, FFirstWall;
    std::vector<TVertex> FVertices;
    std::vector<TWall> FWalls;
};

template <class T>
void TItemChanges<T>::Record(const TMyList<T>& list, int i) {
    // The first record of an item wins, as a later one could already hold edited values. After
    // RecordAll the full copy covers the rest, and an index out of range is ignored.
    if (FPendingAll || !list.IsIndexValid(i) || FPending.count(i)) return;
    FPending.emplace(i, Snapshot(list[i]));
}

template <class T>
void TItemChanges<T>::RecordAll(const TMyList<T>& list) {
    // Snapshots taken earlier one by one stay in FPending and outrank this copy: their items may
    // have changed before it was made.
    if (!FPendingAll) FPendingAll = std::make_shared<const TListCopy<T>>(list);
}

template <class T>
std::vector<int> TItemChanges<T>::PendingIndices() const {
    std::vector<int> out;
    out.reserve(FPending.size());
    for (const auto& [i, p] : FPending) out.push_back(i);
    return out;
}

template <class T>
void TItemChanges<T>::Finish(const TMyList<T>& list) {
    FRuns.clear();
    // Without a full copy the items are compared index by index, and an item back at its old value
    // leaves no run.
    if (!FPendingAll) {
        for (auto& [i, before] : FPending) {
            // An index gone by now was a structural change the scope was not told of: nothing to compare.
            if (!list.IsIndexValid(i) || Same(*before, list[i])) continue;
            FRuns.push_back({i, {std::move(before)}, {Snapshot(list[i])}, {}, 0, {}, {}, 0});
        }
        FPending.clear();
        return;
    }
    const TListCopy<T>& all = *FPendingAll;
    auto earlier = [&](int k) -> const T* {
        auto it = FPending.find(k);
        return it == FPending.end() ? nullptr : it->second.get();
    };
    auto same = [&](int k, int live) {
        const T* e = earlier(k);
        return e ? Same(*e, list[live]) : all.Same(k, list[live]);
    };
    auto before = [&](int k) {
        auto it = FPending.find(k);
        return it == FPending.end() ? all.Make(k) : it->second;
    };
    const int nb = all.Count(), na = list.Count();
    const int shorter = std::min(nb, na);
    // Equal items at the front and at the back are cut off. From A B C D to A C D, head is 1 and
    // tail is 2, which leaves a run at 1 with B before and nothing after.
    int head = 0;
    while (head < shorter && same(head, head)) ++head;
    // Limited to what the head left over, so that no item is counted at both ends.
    int tail = 0;
    while (tail < shorter - head && same(nb - 1 - tail, na - 1 - tail)) ++tail;
    if (nb != na) {
        // Insertions and deletions shift the rest: one run from the first to the last item that differs.
        TRun run{head, {}, {}, {}, 0, {}, {}, 0};
        const int count = nb - tail - head;
        // With 10 items before, a run of 6 or more keeps the full copy, and one of 5 is copied
        // item by item.
        if (count > nb / 2) {
            // Most of the list: its copy is kept as it is rather than copied once more.
            run.Copy = FPendingAll;
            run.Copied = count;
            for (auto& [k, p] : FPending)
                if (k >= head && k < nb - tail) run.Kept.emplace(k, p);
            // The items after in the same flat form: a few allocations instead of some per item.
            run.AfterCopied = na - tail - head;
            // Starts at head, so its item 0 is the run's first, while run.Copy keeps the numbering
            // of the whole list. BeforeItems and AfterItems index accordingly.
            run.AfterCopy = std::make_shared<const TListCopy<T>>(list, head, run.AfterCopied);
        } else {
            for (int k = head; k < nb - tail; ++k) run.Before.push_back(before(k));
            for (int k = head; k < na - tail; ++k) run.After.push_back(Snapshot(list[k]));
        }
        FRuns.push_back(std::move(run));
    } else {
        // Same count: keep only the stretches that differ, so that renumbering a few items stays small.
        for (int k = head; k < nb - tail;) {
            if (same(k, k)) {
                ++k;
                continue;
            }
            TRun run{k, {}, {}, {}, 0, {}, {}, 0};
            // Moves k past the run, so the outer loop goes on behind it. Of 10 items with 2, 3 and
            // 7 changed, this gives one run for 2 and 3 and another for 7.
            for (; k < nb - tail && !same(k, k); ++k) {
                run.Before.push_back(before(k));
                run.After.push_back(Snapshot(list[k]));
            }
            FRuns.push_back(std::move(run));
        }
    }
    FPending.clear();
    // Released last, as all refers to it; a run that kept the copy holds its own share.
    FPendingAll.reset();
}

template <class T>
std::vector<std::shared_ptr<const T>> TItemChanges<T>::BeforeItems(const TRun& r) {
    std::vector<std::shared_ptr<const T>> items;
    items.reserve(static_cast<std::size_t>(r.Copied));
    for (int k = r.First; k < r.First + r.Copied; ++k) {
        auto it = r.Kept.find(k);
        items.push_back(it == r.Kept.end() ? r.Copy->Make(k) : it->second);
    }
    return items;
}

template <class T>
std::vector<std::shared_ptr<const T>> TItemChanges<T>::AfterItems(const TRun& r) {
    std::vector<std::shared_ptr<const T>> items;
    items.reserve(static_cast<std::size_t>(r.AfterCopied));
    for (int k = 0; k < r.AfterCopied; ++k) items.push_back(r.AfterCopy->Make(k));
    return items;
}

template <class T>
void TItemChanges<T>::Apply(TMyList<T>& list, bool toBefore) const {
    // The list must be in the state at the other end of the edit. The runs do not disturb each
    // other: one that changes the count is the only run, and runs of equal size leave the indices
    // in place.
    for (const TRun& r : FRuns) {
        if (!toBefore)
            ReplaceRun(list, r.First, r.BeforeSize(), r.AfterCopy ? AfterItems(r) : r.After);
        else
            ReplaceRun(list, r.First, r.AfterSize(), r.Copy ? BeforeItems(r) : r.Before);
    }
}

template <class T>
bool TItemChanges<T>::CountChanged() const {
    return std::any_of(FRuns.begin(), FRuns.end(), [](const TRun& r) { return r.BeforeSize() != r.AfterSize(); });
}

template <class T>
std::vector<int> TItemChanges<T>::Indices() const {
    std::vector<int> out;
    // These are indices after the edit, so a run that only deleted gives none.
    for (const TRun& r : FRuns)
        for (int k = 0; k < r.AfterSize(); ++k) out.push_back(r.First + k);
    return out;
}

template <class T>
std::size_t TItemChanges<T>::HeldBytes() const {
    std::size_t n = 0;
    for (const TRun& r : FRuns) {
        n += sizeof(TRun) + (r.Before.capacity() + r.After.capacity()) * sizeof(std::shared_ptr<const T>);
        for (const auto& p : r.Before) n += ItemBytes(*p);
        for (const auto& p : r.After) n += ItemBytes(*p);
        if (r.Copy) n += r.Copy->Bytes();
        if (r.AfterCopy) n += r.AfterCopy->Bytes();
        for (const auto& [k, p] : r.Kept) n += ItemBytes(*p);
    }
    for (const auto& [i, p] : FPending) n += ItemBytes(*p);
    if (FPendingAll) n += FPendingAll->Bytes();
    return n;
}

// The member bodies are defined here and not in the header, so these two kinds are the ones other
// files can link to.
template class TItemChanges<TSector>;
template class TItemChanges<TOB>;

TLevelHeader TLevelHeader::Of(const TLevel& l) {
    // Takes only the TLevelValues part of the level; the shades are a list and are copied next.
    TLevelHeader h{l, {}};
    h.Shades.reserve(static_cast<std::size_t>(l.Shades.Count()));
    for (const TShade& s : l.Shades) h.Shades.push_back(s);
    return h;
}

void TLevelHeader::ApplyTo(TLevel& l) const {
    static_cast<TLevelValues&>(l) = Values;
    l.Shades.Clear();
    for (const TShade& s : Shades) l.Shades.Add(std::make_unique<TShade>(s));
}

// Members are initialised in the order of their declaration, so FSelectionBefore has to be
// declared ahead of FSelectionAfter: the first copies the selection and the second moves it away.
TLevelChange::TLevelChange(std::string caption, const TLevel& l, TSelectionState selection)
    : FCaption(std::move(caption)), FHeaderBefore(TLevelHeader::Of(l)), FLastIDBefore(l.LastID), FLastIDAfter(l.LastID),
      FSelectionBefore(selection), FSelectionAfter(std::move(selection)) {}

void TLevelChange::Finish(const TLevel& l, TSelectionState selection) {
    FSectors.Finish(l.Sectors);
    FObjects.Finish(l.Objects);
    FHeaderAfter.reset();
    if (FHeaderBefore) {
        TLevelHeader now = TLevelHeader::Of(l);
        // An unchanged header is dropped on both sides, and restoring then leaves the level's
        // header alone.
        if (now == *FHeaderBefore)
            FHeaderBefore.reset();
        else
            FHeaderAfter = std::move(now);
    }
    FLastIDAfter = l.LastID;
    FSelectionAfter = std::move(selection);
}

// True also when one stage changed the count and a later one changed it back.
bool TLevelChange::ObjectCountChanged() const {
    return FObjects.CountChanged() ||
           std::any_of(FStages.begin(), FStages.end(), [](const TStage& s) { return s.Objects.CountChanged(); });
}

void TLevelChange::RemoveSectors(TLevel& l, const std::vector<int>& sorted, TProgress* progress) {
    // What was recorded so far ends with the level as it is now, before the removal.
    TStage stage{FSectors, FObjects, std::make_shared<TSectorRemoval>()};
    // Works on copies of the records: if Delete throws, FSectors and FObjects are still as they
    // were.
    stage.Sectors.Finish(l.Sectors);
    stage.Objects.Finish(l.Objects);
    stage.Removal->Delete(l, sorted, progress); // a bad list changes nothing and records nothing
    if (sorted.empty()) return;
    // Items recorded before may still change: recorded again under their new indices.
    const std::vector<int> sectors = FSectors.PendingIndices(), objects = FObjects.PendingIndices();
    const bool allSectors = FSectors.PendingAll(), allObjects = FObjects.PendingAll();
    // The new records start from the level right after the removal, which is where the stage ends.
    // Sector indices are translated by NewIndex, and Record ignores one that is not in the list;
    // object indices are used unchanged.
    FSectors = {};
    FObjects = {};
    if (allSectors) FSectors.RecordAll(l.Sectors);
    for (int sc : sectors) FSectors.Record(l.Sectors, stage.Removal->NewIndex(sc));
    if (allObjects) FObjects.RecordAll(l.Objects);
    for (int ob : objects) FObjects.Record(l.Objects, ob);
    FStages.push_back(std::move(stage));
}

void TLevelChange::RestoreBefore(TLevel& l) const {
    // Goes in strict reverse, since the indices of a record hold only for the lists as they were
    // then. With two stages the order is the last records, stage 2, stage 1. Within a stage the
    // removal is undone first, as the runs use the numbering before it.
    FSectors.RestoreBefore(l.Sectors);
    FObjects.RestoreBefore(l.Objects);
    for (auto it = FStages.rbegin(); it != FStages.rend(); ++it) {
        it->Removal->Restore(l);
        it->Objects.RestoreBefore(l.Objects);
        it->Sectors.RestoreBefore(l.Sectors);
    }
    if (FHeaderBefore) FHeaderBefore->ApplyTo(l);
    // The counter goes back too, so new items after an undo reuse the IDs the edit had taken.
    l.LastID = FLastIDBefore;
}

void TLevelChange::RestoreAfter(TLevel& l) const {
    // A stage's runs go in before its removal is redone, as the removal was made on the level they
    // lead to.
    for (const TStage& s : FStages) {
        s.Sectors.RestoreAfter(l.Sectors);
        s.Objects.RestoreAfter(l.Objects);
        s.Removal->Redo(l);
    }
    FSectors.RestoreAfter(l.Sectors);
    FObjects.RestoreAfter(l.Objects);
    if (FHeaderAfter) FHeaderAfter->ApplyTo(l);
    l.LastID = FLastIDAfter;
}

std::size_t TLevelChange::HeldBytes() const {
    std::size_t n = sizeof(TLevelChange) + FSectors.HeldBytes() + FObjects.HeldBytes();
    for (const TStage& s : FStages) {
        n += sizeof(TStage) + s.Sectors.HeldBytes() + s.Objects.HeldBytes() + s.Removal->HeldBytes();
    }
    for (const auto* h : {&FHeaderBefore, &FHeaderAfter})
        if (*h) n += (*h)->Shades.capacity() * sizeof(TShade);
    return n;
}

} // namespace dw
