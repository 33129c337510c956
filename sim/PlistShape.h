#pragma once
// The shape of property-list trees from outside, made safe and the same in either form of the file.
// libplist walks a tree recursively to parse the binary form, to free a tree and to write one, so a
// deeply nested file overflows the stack: nesting is looked at without recursion. And a dictionary
// may hold a key twice: the XML parser keeps the first place and the last value, the binary one
// keeps both.

#include <cstddef>
#include <string_view>

#include <plist/plist.h>

namespace sim::plistShape {

// Saved scenes, profiles and replies nest a few levels.
constexpr std::size_t kMaxDepth = 256;

// Whether the library can parse the binary form safely, read from its object table first: it
// nests at most kMaxDepth containers deep, and every key is a text without a NUL byte. False too
// for a loop, or for a table that cannot be followed (the library refuses those as well).
bool binaryIsSafe(std::string_view data);

// The number of containers on the longest path from the node down.
std::size_t depthOf(plist_t node);

// Frees a tree from its leaves up.
void freeFlat(plist_t root);

// Cuts every text of the tree at its first NUL byte, as the writers take texts; the XML writer
// reads past the end of a copied text that holds one.
void endTextsAtNul(plist_t root);

// Whether a dictionary in the tree holds a key twice (as C strings: a key ends at a NUL byte).
bool repeatsAKey(plist_t root);

// A copy in which each repeated key keeps its first place and its last value, as the XML parser
// reads it. For a tree within the nesting limit.
plist_t withoutRepeats(plist_t node);

} // namespace sim::plistShape
