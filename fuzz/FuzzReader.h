#pragma once
// A reader of outside input as the fuzzers and the corpus replay drive it. Each file in readers/
// defines one with STARBASE_FUZZ_READER(name) and gets a fuzzer, fuzz_<name>; its corpus, the
// inputs that once failed, lies in corpus/<name>/ and `make test` replays it.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace fuzz {

using Entry = void (*)(const std::uint8_t* data, std::size_t size);

struct Reader {
    const char* name;
    Entry entry;
};

// Every reader linked into this program.
std::vector<Reader>& readers();

struct Registration {
    Registration(const char* name, Entry entry) { readers().push_back({name, entry}); }
};

// A reader broke a promise of its own: libFuzzer reports the escaping exception as a crash, the
// replay as a failure.
struct Failure : std::logic_error {
    using std::logic_error::logic_error;
};

inline void check(bool ok, const std::string& what) {
    if (!ok) throw Failure(what);
}

// An error line for the user: one line, no control bytes.
void checkOneLine(const std::string& message);

} // namespace fuzz

#define STARBASE_FUZZ_READER(name)                                                                 \
    static void fuzz_read_##name(const std::uint8_t* data, std::size_t size);                    \
    static const ::fuzz::Registration fuzz_registration_##name(#name, fuzz_read_##name);        \
    static void fuzz_read_##name(const std::uint8_t* data, std::size_t size)
