#include "bench/support/alloc_count.h"

#include <cstdlib>
#include <new>

namespace {
std::size_t gNewCalls = 0;
bool gCounting = false;

void* allocate(std::size_t n) {
    if (gCounting) ++gNewCalls;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

void* allocateNoThrow(std::size_t n) noexcept {
    if (gCounting) ++gNewCalls;
    return std::malloc(n ? n : 1);
}
} // namespace

namespace bench {

void startCountingAllocations() {
    gNewCalls = 0;
    gCounting = true;
}

std::size_t stopCountingAllocations() {
    gCounting = false;
    return gNewCalls;
}

} // namespace bench

void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return allocateNoThrow(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return allocateNoThrow(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
