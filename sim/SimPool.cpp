#include "sim/SimPool.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define SIM_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define SIM_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define SIM_POISON(p, n) ((void)(p), (void)(n))
#define SIM_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace sim {

BlockPool::BlockPool(std::size_t blockSize) : size_(blockSize < sizeof(Free) ? sizeof(Free) : blockSize) {}

// A slab at a time, so that the heap is asked once per many records. Slabs are never returned.
void BlockPool::grow() {
    auto* slab = static_cast<unsigned char*>(::operator new(size_ * kBlocksPerSlab));
    slabs_.push_back(slab);
    for (std::size_t i = kBlocksPerSlab; i-- > 0;) give(slab + i * size_);
}

void* BlockPool::take() {
    if (!free_) grow();
    Free* block = free_;
    SIM_UNPOISON(block, sizeof(Free));
    free_ = block->next;
    SIM_UNPOISON(block, size_);
    return block;
}

void BlockPool::give(void* block) {
    SIM_UNPOISON(block, size_);
    auto* f = static_cast<Free*>(block);
    f->next = free_;
    free_ = f;
    SIM_POISON(static_cast<unsigned char*>(block) + sizeof(Free), size_ - sizeof(Free));
    // the link itself is poisoned too: only the pool reads it, unpoisoning it first
    SIM_POISON(block, sizeof(Free));
}

} // namespace sim
