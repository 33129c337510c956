#pragma once
// Text of outside input as it goes into an error line.

#include <string>
#include <string_view>

namespace sim {

// A name from the input (a key, a type, a path) as it goes into an error: always one line, and
// unambiguous inside the quotes around it. Other text that quotes the input (a library's messages)
// needs the control bytes escaped only.
std::string escaped(std::string_view name, bool quoted = true);
// An object type from the input in quotes, cut to its first 64 bytes.
std::string quotedType(const std::string& type);

} // namespace sim
