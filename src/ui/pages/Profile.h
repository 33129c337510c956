#pragma once
// The own-base page's part of the player profile: which building kinds the player may build and has
// already seen in the shop ("BuildingAccess", behind the shop's new marks), and the sound settings with
// the language ("settings").

#include <array>
#include <optional>
#include <string>

#include "host/Host.h"

namespace starbase {

namespace Profile {

// The kinds kept in the profile, in the order they are written.
inline constexpr std::array<const char*, 19> BuildingArray = {
    "dron_pod",      "command_center", "titan_mine",     "energy_generator",      "antimatter_generator",
    "titan_storage", "energy_storage", "antimatter_storage", "wall",             "star_port",
    "academy",       "machine_shop",   "heavy_vehicle_factory", "gattling_tower", "rocket_launcher",
    "multi_rocket",  "anti_aircraft_tower", "tesla_tower", "plasma_tower"};

void Save(const host::PlistElemPtr& profile);
// Feeds the shop's new lists, recounts the shop badge and sets the sound switches.
void Load(const host::PlistElemPtr& profile);
// A "BuildingAccess" in which no kind is available or seen.
void New(const host::PlistElemPtr& profile);

// The kind counts as new in every building category of the shop whose price list holds it (once).
void markNew(const std::string& kind);
// Whether the headquarters level lets the kind be built.
bool isAvailable(const std::string& kind, int headquartersLevel);
// The headquarters level a new building of the kind needs; none for a kind without a building type.
std::optional<int> minHeadquartersLevel(const std::string& kind);

} // namespace Profile

} // namespace starbase
