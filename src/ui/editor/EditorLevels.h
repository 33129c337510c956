#pragma once
// The editor's level names: a name comes from outside (the host, the name field, the folder listing)
// and becomes a path that is saved over, loaded and deleted, so every path is made here and only from
// a name that cannot leave the levels folder.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace starbase {

namespace EditorLevels {

inline constexpr const char* kFolder = "levels/";
inline constexpr std::size_t kMaxNameLength = 64;
inline constexpr const char* kInvalidName = "Invalid level name";

// 1 to 64 ASCII letters, digits, spaces, "_", "-" and ".", not starting with ".": no separator, no
// "..", no control character.
bool isValidName(std::string_view name);
// "levels/" followed by the name, for a valid name only.
std::optional<std::string> pathOf(std::string_view name);

} // namespace EditorLevels

} // namespace starbase
