#pragma once
// Owning lists with checked access: a bad index raises a list error with the list's own text.
#include "base/errors.h"
#include "base/format.h"

#include <memory>
#include <utility>
#include <vector>

namespace dw {

template <class T>
class TMyList {
public:
    // msg: the error text; withIndex: whether the bad index follows it (" %d").
    TMyList(const char* msg, bool withIndex) : FMsg(msg), FWithIndex(withIndex) {}
    TMyList(const TMyList&) = delete;
    TMyList& operator=(const TMyList&) = delete;
    TMyList(TMyList&&) noexcept = default;
    TMyList& operator=(TMyList&&) noexcept = default;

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
        FItems.push_back(std::move(item));
        return *FItems.back();
    }
    // i may equal Count() (append).
    T& Insert(int i, std::unique_ptr<T> item) {
        if (i != Count()) Check(i);
        auto it = FItems.insert(FItems.begin() + i, std::move(item));
        return **it;
    }
    // Removes the entry and destroys the item.
    void Delete(int i) {
        Check(i);
        FItems.erase(FItems.begin() + i);
    }
    // Removes the entry and hands the item to the caller.
    std::unique_ptr<T> Extract(int i) {
        Check(i);
        std::unique_ptr<T> p = std::move(FItems[static_cast<std::size_t>(i)]);
        FItems.erase(FItems.begin() + i);
        return p;
    }
    // Puts a new item at index i; the old one is destroyed.
    void Replace(int i, std::unique_ptr<T> item) {
        Check(i);
        FItems[static_cast<std::size_t>(i)] = std::move(item);
    }
    void Exchange(int i, int j) {
        Check(i);
        Check(j);
        std::swap(FItems[static_cast<std::size_t>(i)], FItems[static_cast<std::size_t>(j)]);
    }
    void Clear() { FItems.clear(); }
    void Reserve(int n) {
        if (n > 0) FItems.reserve(static_cast<std::size_t>(n));
    }

    // Unchecked iteration over the items (references to T).
    class iterator {
    public:
        using Base = typename std::vector<std::unique_ptr<T>>::const_iterator;
        explicit iterator(Base b) : FB(b) {}
        T& operator*() const { return **FB; }
        T* operator->() const { return FB->get(); }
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
    const std::unique_ptr<T>* Data() const { return FItems.data(); }

    iterator begin() const { return iterator(FItems.cbegin()); }
    iterator end() const { return iterator(FItems.cend()); }

private:
    void Check(int i) const {
        if (i < 0 || i >= Count()) {
            if (FWithIndex) throw EListError(Format("%s %d", FMsg, i));
            throw EListError(FMsg);
        }
    }

    std::vector<std::unique_ptr<T>> FItems;
    const char* FMsg;
    bool FWithIndex;
};

} // namespace dw
