#pragma once
// Counts the heap allocations of a stretch of the run, where the sanitizer's allocator tells of them (the
// test build); elsewhere a test that needs the count skips.

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator calls these on every allocation; declared here, as GCC ships no header.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*));
#endif

struct Allocations {
    static inline bool counting = false;
    static inline std::size_t count = 0;
    static bool available() {
#if defined(__SANITIZE_ADDRESS__)
        static const bool installed =
            __sanitizer_install_malloc_and_free_hooks([](const volatile void*, std::size_t) { count += counting; },
                                                      [](const volatile void*) {}) != 0;
        return installed;
#else
        return false;
#endif
    }
    template <class F>
    static std::size_t during(F&& run) {
        count = 0;
        counting = true;
        run();
        counting = false;
        return count;
    }
};
