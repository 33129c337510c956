#pragma once
// Reads a file of outside input whole, but never more than the reader allows: a device such as
// /dev/zero has no end, and a stray huge file must not be held before it is refused.

#include <cstddef>
#include <string>

namespace sim {

struct FileText {
    enum Status { ok, unreadable, tooLarge };
    Status status = unreadable;
    std::string text; // when ok
};

FileText readFile(const std::string& path, std::size_t maxBytes);

} // namespace sim
