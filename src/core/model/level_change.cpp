#include "model/level_change.h"

#include <algorithm>

namespace dw {

namespace {

std::unique_ptr<TSector> Copy(const TSector& s) { return CopySector(s); }
std::unique_ptr<TOB> Copy(const TOB& o) { return CopyObject(o); }
bool Same(const TSector& a, const TSector& b) { return SameSector(a, b); }
bool Same(const TOB& a, const TOB& b) { return SameObject(a, b); }

std::shared_ptr<const TSector> Snapshot(const TSector& s) { return CopySector(s); }
std::shared_ptr<const TOB> Snapshot(const TOB& o) { return CopyObject(o); }

std::size_t StringBytes(const std::string& s) { return s.capacity() > 15 ? s.capacity() + 1 : 0; }
std::size_t TextureBytes(const TTexture& t) { return StringBytes(t.Name); }

std::size_t ItemBytes(const TSector& s) {
    std::size_t n = sizeof(TSector) + StringBytes(s.Name) + StringBytes(s.Palette) + StringBytes(s.ColorMap) +
                    StringBytes(s.FloorSound) + TextureBytes(s.FloorTx) + TextureBytes(s.CeilingTx) +
                    TextureBytes(s.FloorOverlay) + TextureBytes(s.CeilingOverlay);
    n += static_cast<std::size_t>(s.Vertices.Count()) * (sizeof(TVertex) + sizeof(void*));
    n += static_cast<std::size_t>(s.Walls.Count()) * (sizeof(TWall) + sizeof(void*));
    for (const TWall& w : s.Walls)
        n += TextureBytes(w.Mid) + TextureBytes(w.Top) + TextureBytes(w.Bot) + TextureBytes(w.Overlay);
    return n;
}

std::size_t ItemBytes(const TOB& o) { return sizeof(TOB) + StringBytes(o.Name); }

// Replaces count items at first with copies of items.
template <class T>
void ReplaceRun(TMyList<T>& list, int first, int count, const std::vector<std::shared_ptr<const T>>& items) {
    const int n = static_cast<int>(items.size());
    const int common = std::min(count, n);
    for (int k = 0; k < common; ++k) list.Replace(first + k, Copy(*items[static_cast<std::size_t>(k)]));
    for (int k = count - 1; k >= common; --k) list.Delete(first + k);
    for (int k = common; k < n; ++k) list.Insert(first + k, Copy(*items[static_cast<std::size_t>(k)]));
}

} // namespace

template <class T>
void TItemChanges<T>::Record(const TMyList<T>& list, int i) {
    if (FPendingAll || !list.IsIndexValid(i) || FPending.count(i)) return;
    FPending.emplace(i, Snapshot(list[i]));
}

template <class T>
void TItemChanges<T>::RecordAll(const TMyList<T>& list) {
    if (FPendingAll) return;
    std::vector<std::shared_ptr<const T>> all;
    all.reserve(static_cast<std::size_t>(list.Count()));
    for (const T& item : list) all.push_back(Snapshot(item));
    // Items recorded one by one may have changed since: their earlier copies are the true before.
    for (auto& [i, before] : FPending)
        if (i < static_cast<int>(all.size())) all[static_cast<std::size_t>(i)] = std::move(before);
    FPending.clear();
    FPendingAll = std::move(all);
}

template <class T>
void TItemChanges<T>::Finish(const TMyList<T>& list) {
    FRuns.clear();
    for (auto& [i, before] : FPending) {
        // An index gone by now was a structural change the scope was not told of: nothing to compare.
        if (!list.IsIndexValid(i) || Same(*before, list[i])) continue;
        FRuns.push_back({i, {std::move(before)}, {Snapshot(list[i])}});
    }
    FPending.clear();
    if (!FPendingAll) return;
    std::vector<std::shared_ptr<const T>> before = std::move(*FPendingAll);
    FPendingAll.reset();
    const int nb = static_cast<int>(before.size()), na = list.Count();
    auto B = [&](int k) -> const T& { return *before[static_cast<std::size_t>(k)]; };
    const int shorter = std::min(nb, na);
    int head = 0;
    while (head < shorter && Same(B(head), list[head])) ++head;
    int tail = 0;
    while (tail < shorter - head && Same(B(nb - 1 - tail), list[na - 1 - tail])) ++tail;
    if (nb != na) {
        // Insertions and deletions shift the rest: one run from the first to the last item that differs.
        TRun run{head, {}, {}};
        for (int k = head; k < nb - tail; ++k) run.Before.push_back(std::move(before[static_cast<std::size_t>(k)]));
        for (int k = head; k < na - tail; ++k) run.After.push_back(Snapshot(list[k]));
        FRuns.push_back(std::move(run));
        return;
    }
    // Same count: keep only the stretches that differ, so that renumbering a few items stays small.
    for (int k = head; k < nb - tail;) {
        if (Same(B(k), list[k])) {
            ++k;
            continue;
        }
        TRun run{k, {}, {}};
        for (; k < nb - tail && !Same(B(k), list[k]); ++k) {
            run.Before.push_back(std::move(before[static_cast<std::size_t>(k)]));
            run.After.push_back(Snapshot(list[k]));
        }
        FRuns.push_back(std::move(run));
    }
}

template <class T>
void TItemChanges<T>::Apply(TMyList<T>& list, bool toBefore) const {
    for (const TRun& r : FRuns) {
        const auto& from = toBefore ? r.After : r.Before;
        const auto& to = toBefore ? r.Before : r.After;
        ReplaceRun(list, r.First, static_cast<int>(from.size()), to);
    }
}

template <class T>
bool TItemChanges<T>::CountChanged() const {
    return std::any_of(FRuns.begin(), FRuns.end(), [](const TRun& r) { return r.Before.size() != r.After.size(); });
}

template <class T>
std::vector<int> TItemChanges<T>::Indices() const {
    std::vector<int> out;
    for (const TRun& r : FRuns)
        for (int k = 0; k < static_cast<int>(r.After.size()); ++k) out.push_back(r.First + k);
    return out;
}

template <class T>
std::size_t TItemChanges<T>::HeldBytes() const {
    std::size_t n = 0;
    for (const TRun& r : FRuns) {
        n += sizeof(TRun) + (r.Before.capacity() + r.After.capacity()) * sizeof(std::shared_ptr<const T>);
        for (const auto& p : r.Before) n += ItemBytes(*p);
        for (const auto& p : r.After) n += ItemBytes(*p);
    }
    for (const auto& [i, p] : FPending) n += ItemBytes(*p);
    if (FPendingAll)
        for (const auto& p : *FPendingAll) n += ItemBytes(*p);
    return n;
}

template class TItemChanges<TSector>;
template class TItemChanges<TOB>;

TLevelHeader TLevelHeader::Of(const TLevel& l) {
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

TLevelChange::TLevelChange(std::string caption, const TLevel& l, TSelectionState selection)
    : FCaption(std::move(caption)), FHeaderBefore(TLevelHeader::Of(l)), FLastIDBefore(l.LastID), FLastIDAfter(l.LastID),
      FSelectionBefore(selection), FSelectionAfter(std::move(selection)) {}

void TLevelChange::Finish(const TLevel& l, TSelectionState selection) {
    FSectors.Finish(l.Sectors);
    FObjects.Finish(l.Objects);
    FHeaderAfter.reset();
    if (FHeaderBefore) {
        TLevelHeader now = TLevelHeader::Of(l);
        if (now == *FHeaderBefore)
            FHeaderBefore.reset();
        else
            FHeaderAfter = std::move(now);
    }
    FLastIDAfter = l.LastID;
    FSelectionAfter = std::move(selection);
}

void TLevelChange::RestoreBefore(TLevel& l) const {
    FSectors.RestoreBefore(l.Sectors);
    FObjects.RestoreBefore(l.Objects);
    if (FHeaderBefore) FHeaderBefore->ApplyTo(l);
    l.LastID = FLastIDBefore;
}

void TLevelChange::RestoreAfter(TLevel& l) const {
    FSectors.RestoreAfter(l.Sectors);
    FObjects.RestoreAfter(l.Objects);
    if (FHeaderAfter) FHeaderAfter->ApplyTo(l);
    l.LastID = FLastIDAfter;
}

std::size_t TLevelChange::HeldBytes() const {
    std::size_t n = sizeof(TLevelChange) + FSectors.HeldBytes() + FObjects.HeldBytes();
    for (const auto* h : {&FHeaderBefore, &FHeaderAfter})
        if (*h) n += (*h)->Shades.capacity() * sizeof(TShade);
    return n;
}

} // namespace dw
