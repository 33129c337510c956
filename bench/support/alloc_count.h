#pragma once
// Heap allocations counted by the benchmark programs' own operator new (alloc_count.cpp replaces it
// for every program of bench/).

#include <cstddef>

namespace bench {

// Counts every operator new from here until stopCountingAllocations, which answers the count.
void startCountingAllocations();
std::size_t stopCountingAllocations();

} // namespace bench
