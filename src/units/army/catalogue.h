#pragma once
// The ten troop types' tables: their animations, atlases, sounds, parameters, shot tables and the simple
// hooks in which each differs. They are built together when a type is first asked for, for the device's
// memory level of that moment, and then kept for every troop of the Game.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "units/base_army.h"

namespace starbase {

namespace army {

// The hover heights of the two types whose classes carry them (map pixels).
constexpr double kBattlecruiserFlyHeight = -200;
constexpr double kProtoplasmEmitterFlyHeight = -100;

// The tables of a type; none for a name that is no troop type.
ArmyTypePtr typeTables(std::string_view typeName);
// The ten type names, in the order of the host's unit types.
const std::vector<std::string>& typeNames();

struct State {
    std::vector<std::string> names;
    std::map<std::string, ArmyTypePtr, std::less<>> types;
};

} // namespace army

} // namespace starbase
