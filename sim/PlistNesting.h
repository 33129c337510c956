#pragma once
// libplist walks a tree recursively to parse the binary form, to free a tree and to write one, so
// a deeply nested file from outside overflows the stack. These look at nesting without recursion.

#include <cstddef>
#include <string_view>

#include <plist/plist.h>

namespace sim::plistNesting {

// Saved scenes, profiles and replies nest a few levels.
constexpr std::size_t kMaxDepth = 256;

// Whether the binary form nests at most `limit` containers deep, read from its object table
// before the library parses it. False too for a loop, or for a table that cannot be followed (the
// library refuses those as well).
bool binaryWithin(std::string_view data, std::size_t limit);

// The number of containers on the longest path from the node down.
std::size_t depthOf(plist_t node);

// Frees a tree from its leaves up.
void freeFlat(plist_t root);

} // namespace sim::plistNesting
