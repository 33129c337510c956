// The libFuzzer entry of a fuzzer: one reader is linked into each.

#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& all = fuzz::readers();
    if (all.size() != 1) {
        std::fprintf(stderr, "a fuzzer holds one reader, not %zu\n", all.size());
        std::abort();
    }
    all.front().entry(data, size);
    return 0;
}
