#pragma once
// Owning lists with checked access: a bad index raises a list error with the list's own text.
//
// Items made in place (Emplace) live side by side in blocks the list owns, so a list read from
// a file costs a few allocations, not one per item; items handed in as unique_ptr keep their
// own allocation. Either way an item never moves while it is in the list: references to it stay
// valid across insertions and deletions of other items.
#include "base/errors.h"
#include "base/format.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace dw {

// Raw slots for items of one type, in blocks that grow with the list; freed slots are reused.
// The items in the slots are destroyed by the list, before the pool. A pool is small enough to
// sit in its list: a level has two lists per sector, and most never grow past their first block.
template <class T>
class TItemPool {
public:
    TItemPool() = default;
    TItemPool(const TItemPool&) = delete;
    TItemPool& operator=(const TItemPool&) = delete;
    TItemPool(TItemPool&& o) noexcept
        : FMem(o.FMem), FCap(o.FCap), FUsed(o.FUsed), FHint(o.FHint), FMore(std::move(o.FMore)) {
        o.Forget();
    }
    TItemPool& operator=(TItemPool&& o) noexcept {
        if (this != &o) {
            Reset();
            FMem = o.FMem;
            FCap = o.FCap;
            FUsed = o.FUsed;
            FHint = o.FHint;
            FMore = std::move(o.FMore);
            o.Forget();
        }
        return *this;
    }
    ~TItemPool() { Reset(); }

    // The next block holds at least n slots.
    void Hint(std::size_t n) { FHint = std::max(FHint, n); }

    template <class... A>
    T* Make(A&&... args) {
        T* slot = Slot();
        try {
            return new (slot) T(std::forward<A>(args)...);
        } catch (...) {
            More().Free.push_back(slot);
            throw;
        }
    }
    void Destroy(T* p) {
        p->~T();
        More().Free.push_back(p);
    }
    bool Owns(const T* p) const {
        if (In(p, {FMem, FCap})) return true;
        if (FMore)
            for (const TBlock& b : FMore->Older)
                if (In(p, b)) return true;
        return false;
    }
    // Takes over o's blocks, with the items and free slots in them; o is left empty.
    void Adopt(TItemPool&& o) {
        if (!o.FMem) return;
        TMore& more = More();
        const std::size_t older = o.FMore ? o.FMore->Older.size() : 0;
        more.Older.reserve(more.Older.size() + older + 1);
        if (o.FMore) more.Free.reserve(more.Free.size() + o.FMore->Free.size());
        // Nothing below throws: the room was made before.
        more.Older.push_back({o.FMem, o.FUsed});
        if (o.FMore) {
            more.Older.insert(more.Older.end(), o.FMore->Older.begin(), o.FMore->Older.end());
            more.Free.insert(more.Free.end(), o.FMore->Free.begin(), o.FMore->Free.end());
        }
        o.Forget();
    }
    // Frees every block; the items in them must have been destroyed.
    void Reset() noexcept {
        if (FMem) Free(FMem);
        if (FMore)
            for (const TBlock& b : FMore->Older) Free(b.Mem);
        Forget();
    }

private:
    struct TBlock {
        T* Mem;
        std::size_t Cap;
    };
    // What only lists that grow or shrink need: the blocks before the last, the freed slots.
    struct TMore {
        std::vector<TBlock> Older;
        std::vector<T*> Free;
    };

    static bool In(const T* p, const TBlock& b) {
        return b.Mem && !std::less<const T*>()(p, b.Mem) && std::less<const T*>()(p, b.Mem + b.Cap);
    }
    static void Free(T* mem) noexcept { ::operator delete(mem, std::align_val_t(alignof(T))); }
    void Forget() noexcept {
        FMem = nullptr;
        FCap = FUsed = 0;
        FHint = 0;
        FMore.reset();
    }
    TMore& More() {
        if (!FMore) FMore = std::make_unique<TMore>();
        return *FMore;
    }

    T* Slot() {
        if (FMore && !FMore->Free.empty()) {
            T* p = FMore->Free.back();
            FMore->Free.pop_back();
            return p;
        }
        if (!FMem || FUsed == FCap) {
            // Each block as large as all before it: a few blocks for any number of items.
            std::size_t total = FCap;
            if (FMore)
                for (const TBlock& b : FMore->Older) total += b.Cap;
            const std::size_t cap = std::min<std::size_t>(std::max({FHint, total, std::size_t{4}}), UINT32_MAX);
            if (FMem) {
                TMore& more = More();
                more.Older.reserve(more.Older.size() + 1);
            }
            T* mem = static_cast<T*>(::operator new(cap * sizeof(T), std::align_val_t(alignof(T))));
            if (FMem) FMore->Older.push_back({FMem, FCap}); // cannot throw: the room was made before
            FMem = mem;
            FCap = static_cast<std::uint32_t>(cap);
            FUsed = 0;
            FHint = 0;
        }
        return FMem + FUsed++;
    }

    T* FMem = nullptr; // the block new slots are taken from
    std::uint32_t FCap = 0;
    std::uint32_t FUsed = 0;
    std::size_t FHint = 0;
    std::unique_ptr<TMore> FMore; // made when first needed
};

// What a list says of a bad index: Text, and whether the index follows it (" %d"). Each item
// type gives its own as `IndexTextOf(const T*)` beside it; kept out of the lists, which a level
// has two of per sector.
struct TListIndexText {
    const char* Text;
    bool WithIndex;
};

template <class T>
class TMyList {
public:
    TMyList() = default;
    TMyList(const TMyList&) = delete;
    TMyList& operator=(const TMyList&) = delete;
    TMyList(TMyList&&) noexcept = default;
    TMyList& operator=(TMyList&& o) noexcept {
        if (this != &o) {
            Clear();
            FItems = std::move(o.FItems);
            FPool = std::move(o.FPool);
            o.FItems.clear();
        }
        return *this;
    }
    ~TMyList() { DestroyAll(); }

    int Count() const { return static_cast<int>(FItems.size()); }
    bool Empty() const { return FItems.empty(); }
    bool IsIndexValid(int i) const { return i >= 0 && i < Count(); }

    T& operator[](int i) {
        Check(i);
        return *FItems[static_cast<std::size_t>(i)];
    }
    const T& operator[](int i) const {
        Check(i);
        return *FItems[static_cast<std::size_t>(i)];
    }
    T& At(int i) { return (*this)[i]; }
    const T& At(int i) const { return (*this)[i]; }

    T& Add(std::unique_ptr<T> item) {
        FItems.push_back(item.get());
        return *item.release();
    }
    // A new item at the end, made in the list's own blocks from args.
    template <class... A>
    T& Emplace(A&&... args) {
        if (FItems.size() == FItems.capacity()) FItems.reserve(FItems.size() * 2 + 1);
        T* p = FPool.Make(std::forward<A>(args)...);
        FItems.push_back(p); // cannot throw: the room was made before the item
        return *p;
    }
    // i may equal Count() (append).
    T& Insert(int i, std::unique_ptr<T> item) {
        if (i != Count()) Check(i);
        FItems.insert(FItems.begin() + i, item.get());
        return *item.release();
    }
    // Removes the entry and destroys the item.
    void Delete(int i) {
        Check(i);
        T* p = FItems[static_cast<std::size_t>(i)];
        FItems.erase(FItems.begin() + i);
        Destroy(p);
    }
    // Removes the entry and hands the item to the caller.
    std::unique_ptr<T> Extract(int i) {
        Check(i);
        T* p = FItems[static_cast<std::size_t>(i)];
        const bool pooled = Pooled(p);
        std::unique_ptr<T> out = pooled ? std::make_unique<T>(std::move(*p)) : std::unique_ptr<T>(p);
        FItems.erase(FItems.begin() + i);
        if (pooled) FPool.Destroy(p);
        return out;
    }
    // Puts a new item at index i; the old one is destroyed.
    void Replace(int i, std::unique_ptr<T> item) {
        Check(i);
        T*& slot = FItems[static_cast<std::size_t>(i)];
        T* old = slot;
        slot = item.release();
        Destroy(old);
    }
    void Exchange(int i, int j) {
        Check(i);
        Check(j);
        std::swap(FItems[static_cast<std::size_t>(i)], FItems[static_cast<std::size_t>(j)]);
    }
    void Clear() {
        DestroyAll();
        FItems.clear();
        FPool.Reset();
    }
    // Moves o's items to the end of this list, where they stay where they are in memory: lists
    // read apart (on several threads) become one without a copy. o is left empty.
    void Append(TMyList&& o) {
        if (this == &o) return;
        FItems.reserve(FItems.size() + o.FItems.size());
        FPool.Adopt(std::move(o.FPool));
        FItems.insert(FItems.end(), o.FItems.begin(), o.FItems.end()); // cannot throw: reserved
        o.FItems.clear();
    }
    // Room for n entries, for items appended from other lists.
    void ReserveEntries(int n) {
        if (n > 0) FItems.reserve(static_cast<std::size_t>(n));
    }
    // Room for n items: the entries, and the next block of items made in place.
    void Reserve(int n) {
        if (n <= 0) return;
        FItems.reserve(static_cast<std::size_t>(n));
        if (static_cast<std::size_t>(n) <= FItems.size()) return;
        FPool.Hint(static_cast<std::size_t>(n) - FItems.size());
    }

    // Unchecked iteration over the items (references to T).
    class iterator {
    public:
        using Base = typename std::vector<T*>::const_iterator;
        explicit iterator(Base b) : FB(b) {}
        T& operator*() const { return **FB; }
        T* operator->() const { return *FB; }
        iterator& operator++() {
            ++FB;
            return *this;
        }
        bool operator!=(const iterator& o) const { return FB != o.FB; }
        bool operator==(const iterator& o) const { return FB == o.FB; }

    private:
        Base FB;
    };
    // Unchecked view of the entries, for loops that ask the memory for items ahead of use.
    T* const* Data() const { return FItems.data(); }

    iterator begin() const { return iterator(FItems.cbegin()); }
    iterator end() const { return iterator(FItems.cend()); }

private:
    void Check(int i) const {
        if (i < 0 || i >= Count()) {
            constexpr TListIndexText say = IndexTextOf(static_cast<const T*>(nullptr));
            if constexpr (say.WithIndex) throw EListError(Format("%s %d", say.Text, i));
            throw EListError(say.Text);
        }
    }
    bool Pooled(const T* p) const { return FPool.Owns(p); }
    void Destroy(T* p) {
        if (Pooled(p))
            FPool.Destroy(p);
        else
            delete p;
    }
    void DestroyAll() {
        for (T* p : FItems)
            if (Pooled(p))
                p->~T();
            else
                delete p;
    }

    std::vector<T*> FItems;
    TItemPool<T> FPool;
};

} // namespace dw
