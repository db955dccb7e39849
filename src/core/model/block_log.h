#pragma once
// Records appended one by one in blocks of a fixed size. Growing never copies the records already
// there, and a block stays under the size the allocator would map fresh pages for, so a log of
// tens of thousands costs about what its records take, once.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace dw {

template <class T>
class TBlockLog {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    static constexpr std::size_t BlockBytes = std::size_t{48} << 10;
    static constexpr std::size_t PerBlock = BlockBytes / sizeof(T);

    void push_back(const T& r) {
        if (FFree == 0) Grow();
        FBlocks.back()[PerBlock - FFree--] = r;
    }
    void clear() {
        FBlocks.clear();
        FFree = 0;
    }
    bool empty() const { return FBlocks.empty(); }
    std::size_t size() const { return FBlocks.size() * PerBlock - FFree; }
    std::size_t HeldBytes() const { return FBlocks.capacity() * sizeof(void*) + FBlocks.size() * PerBlock * sizeof(T); }

    // f(record) in the order appended.
    template <class F>
    void ForEach(F f) const {
        for (std::size_t b = 0; b < FBlocks.size(); ++b) {
            const std::size_t n = b + 1 < FBlocks.size() ? PerBlock : PerBlock - FFree;
            const T* p = FBlocks[b].get();
            for (std::size_t k = 0; k < n; ++k) f(p[k]);
        }
    }

private:
    void Grow() {
        FBlocks.push_back(std::make_unique_for_overwrite<T[]>(PerBlock));
        FFree = PerBlock;
    }

    std::vector<std::unique_ptr<T[]>> FBlocks;
    std::size_t FFree = 0; // unused records at the end of the last block
};

} // namespace dw
