#pragma once
// What the classes of map objects name for their art and sounds: atlas entries and lists, sound
// tables and the atlas record of a unit class.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/util.h"

namespace starbase {

// An atlas is named by the pair (atlas name, folder).
struct AtlasEntry {
    std::string name;
    std::string folder;
    bool operator==(const AtlasEntry&) const = default;
};
using AtlasList = std::vector<AtlasEntry>;

// Role to sound name; a role may carry a flag instead of a name (a unit's attack_loop).
using SoundTable = std::map<std::string, util::Value>;

// The atlases of a unit class: one list per level, and those it always needs.
struct UnitAtlases {
    std::map<int, AtlasList> levels;
    std::optional<AtlasList> always_load;
};

} // namespace starbase
