#pragma once
// The map object types that the action bar and the world overlays treat apart, and the pictures of the
// three resources (0 titan, 1 energy, 2 antimatter) on them.

#include <string_view>

namespace starbase {

namespace object_types {

inline constexpr std::string_view StarPort = "star_port";
inline constexpr std::string_view Headquarters = "headquarters";
inline constexpr std::string_view CommandCenter = "command_center";

// The resource producers by the resource they make, and the storages likewise.
inline constexpr std::string_view Mines[] = {"titan_mine", "energy_generator", "antimatter_generator"};
inline constexpr std::string_view Storages[] = {"titan_storage", "energy_storage", "antimatter_storage"};
inline constexpr std::string_view ResearchBuildings[] = {"academy", "machine_shop", "heavy_vehicle_factory"};

// The resource a mine or storage type holds; -1 for any other type.
inline int resourceOf(std::string_view type) {
    for (int rt = 0; rt < 3; ++rt)
        if (type == Mines[rt] || type == Storages[rt]) return rt;
    return -1;
}
inline bool isMine(std::string_view type) {
    for (auto m : Mines)
        if (type == m) return true;
    return false;
}
// The mines whose production can be boosted: not the antimatter generator.
inline bool isBoostableMine(std::string_view type) { return type == Mines[0] || type == Mines[1]; }
inline bool isResearchBuilding(std::string_view type) {
    for (auto r : ResearchBuildings)
        if (type == r) return true;
    return false;
}

// The large pictures of the resources ("hud_icon_titan.png" ...), and the small ones of prices and
// bubbles ("icon_titan.png" ...); none outside 0 to 2.
inline const char* hudIcon(int rt) {
    constexpr const char* icons[] = {"hud_icon_titan.png", "hud_icon_energy.png", "hud_icon_antimatter.png"};
    return rt >= 0 && rt < 3 ? icons[rt] : nullptr;
}
inline const char* smallIcon(int rt) {
    constexpr const char* icons[] = {"icon_titan.png", "icon_energy.png", "icon_antimatter.png"};
    return rt >= 0 && rt < 3 ? icons[rt] : nullptr;
}

// The icon beside a troop's or a starship's price by the resource it is paid in: titan, energy, else the star.
inline const char* priceIcon(int rt) { return rt == 0 ? "icon_titan.png" : rt == 1 ? "icon_energy.png" : "popup_star.png"; }

} // namespace object_types

} // namespace starbase
