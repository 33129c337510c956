/*
 * Replaces the program's global operator new and delete with malloc and free, and counts the calls
 * of new made between startCountingAllocations and stopCountingAllocations. The throwing forms go
 * through allocate, the nothrow ones through allocateNoThrow, and both add to one counter that
 * each start sets back to zero.
 */
#include "bench/support/alloc_count.h"

#include <cstdlib>
#include <new>

#include <execinfo.h>
#include <unistd.h>

namespace {
std::size_t gNewCalls = 0;
bool gCounting = false;

// With ALLOC_TRACE set, each counted allocation writes its call stack to stderr: who allocates.
bool gTracing = false;
void trace() {
    if (!gTracing) return;
    // Off while the stack is written: an operator new reached from here would otherwise enter
    // trace again without end.
    gTracing = false;
    void* frames[40];
    int k = backtrace(frames, 40);
    write(2, "--- alloc\n", 10);
    backtrace_symbols_fd(frames, k, 2);
    gTracing = true;
}
void* allocate(std::size_t n) {
    if (gCounting) {
        ++gNewCalls;
        trace();
    }
    // malloc(0) may return null, which would pass for exhausted memory and throw, so zero bytes
    // are asked for as one.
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
    gTracing = std::getenv("ALLOC_TRACE") != nullptr;
}

std::size_t stopCountingAllocations() {
    gCounting = false;
    gTracing = false;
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
