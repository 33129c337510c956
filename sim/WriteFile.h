#pragma once
// Writes a file whole or not at all: the text goes to a new file beside the target, every write, the
// flush to the disk and the close are checked, and only then does the new file take the target's place.
// A failure leaves the target as it was and no new file behind.

#include <optional>
#include <string>
#include <string_view>

namespace sim {

// None when written; else what went wrong, in a few words ("No space left on device").
std::optional<std::string> writeFileWhole(const std::string& path, std::string_view text);

} // namespace sim
