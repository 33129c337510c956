#pragma once
// Heap allocations counted by the benchmark programs' own operator new (alloc_count.cpp replaces it
// for every program of bench/).

#include <cstddef>

namespace bench {

// Counts every operator new from here until stopCountingAllocations, which answers the count. With
// ALLOC_TRACE set in the environment, each one counted prints its call stack to stderr.
void startCountingAllocations();
std::size_t stopCountingAllocations();

} // namespace bench
