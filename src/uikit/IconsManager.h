#pragma once
// Single icon pictures (buildings, units, corporation logos, shop resources), loaded on demand and
// shared among the screens that show them: each screen registers as an owner of every icon it uses,
// and an icon is released when its last owner lets go.

#include <map>
#include <set>
#include <string>

namespace starbase {

namespace IconsManager {

namespace IconType {
enum Type : int { BUILDING = 1, UNIT = 2, CORP_LOGO = 3, RESOURCE = 4 };
}

// The folder of each icon type.
extern const std::map<int, std::string> Dirs;

struct Icon {
    std::set<std::string> owners;
    bool loaded = false; // the host has the material
};

struct State {
    std::map<std::string, Icon> Array; // by icon name, which is also the material name
};

// Makes the icon available as a material under its name and records the owner.
void load(const std::string& owner, const std::string& name, IconType::Type type);
// Removes the owner from every icon and releases the icons left without owners.
void unload(const std::string& owner);

} // namespace IconsManager

} // namespace starbase
