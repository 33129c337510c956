#pragma once
// Reused blocks for the host's own records (sprites, game sprites, affectors, containers, object
// records): a scene load makes them by the thousand and a teardown drops them all, and the general heap
// spends more on that churn than the host does on the records. Freed blocks of a size wait in a list
// for the next record of that size; the memory stays with the process, bounded by the largest base
// held at once.
//
// Under AddressSanitizer a waiting block is poisoned, so that a use of a freed record is still caught.

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace sim {

class BlockPool {
public:
    explicit BlockPool(std::size_t blockSize);
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    void* take();
    void give(void* block);

    // The pool of blocks of that size. It is never destroyed, since a record may be let go of while
    // the process exits.
    template <std::size_t Size>
    static BlockPool& of() {
        static BlockPool* pool = new BlockPool(Size);
        return *pool;
    }

private:
    struct Free {
        Free* next;
    };
    static constexpr std::size_t kBlocksPerSlab = 64;
    void grow();

    std::size_t size_;
    Free* free_ = nullptr;
    std::vector<void*> slabs_; // held, so that a leak check sees them reached
};

// An allocator of single objects from the pool of their size; arrays go to the heap.
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}

    static constexpr std::size_t kBlock = (sizeof(T) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) *
                                          alignof(std::max_align_t);
    static_assert(alignof(T) <= alignof(std::max_align_t), "pooled records are of ordinary alignment");

    T* allocate(std::size_t n) {
        if (n != 1) return std::allocator<T>().allocate(n);
        return static_cast<T*>(BlockPool::of<kBlock>().take());
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n != 1) return std::allocator<T>().deallocate(p, n);
        BlockPool::of<kBlock>().give(p);
    }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

// make_shared from the pool: the record and its count in one reused block.
template <class T, class... Args>
std::shared_ptr<T> makePooled(Args&&... args) {
    return std::allocate_shared<T>(PoolAllocator<T>(), std::forward<Args>(args)...);
}

} // namespace sim
