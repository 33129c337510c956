#pragma once
// The object factory: the vocabulary of map object type names and, per type, the class of its logic
// object with the class-level questions other modules ask of it.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/AtlasList.h"
#include "core/BaseObjectPtr.h"
#include "host/Host.h"

namespace starbase {

struct BuildingConfig;

// One row of the per-type class table. Classes fill in the class-level operations they have.
struct ObjectClass {
    // Builds the logic object (constructor only; the factory runs the second phase). Debris classes
    // are given the type name, all others may ignore it.
    std::function<BaseObjectPtr(const host::ContainerPtr&, const std::string& typeName)> create;
    // isBuilding asked of the class, without an object.
    bool isBuilding = false;
    // Footprint side in cells; debris and decoration classes answer by type name.
    std::function<int(const std::string& typeName)> getSrcSize;
    // Buildings: the configuration table of the class, shared by its objects; none without one.
    std::function<std::shared_ptr<const BuildingConfig>()> getSrcConfigs;

    // Class-level art and sounds, asked by the resource loader; none when the class has no list.
    // Buildings: the battle and peace lists of a level index, max(1, level).
    std::function<std::optional<AtlasList>(int levelIndex)> getBattleModeAtlases;
    std::function<std::optional<AtlasList>(int levelIndex)> getNormalModeAtlases;
    // Debris (by type name) and decorations: getAtlases.
    std::function<std::optional<AtlasList>(const std::string& typeName)> getAtlases;
    // Units: getAtlases of a unit class, and its wreck decal atlases.
    std::function<std::optional<UnitAtlases>()> getUnitAtlases;
    std::function<AtlasList()> getEffectsAtlases;
    // Buildings: the sfxs of the class configuration; units: getSFXs.
    std::function<std::optional<SoundTable>()> getSFXs;
};

namespace ObjectManager {

// Host entry: builds the logic object of a map object and registers it with its type name. An unknown
// type name is logged and answers none.
BaseObjectPtr ScriptCreateGameObject(const std::string& typeName, const host::ContainerPtr& container);

// The class of a type, or none.
const ObjectClass* getObjectTable(const std::string& typeName);

// Adds or replaces the row of a type (the built-in classes, and stand-in classes in tests).
void registerClass(const std::string& typeName, ObjectClass row);

// The 56 type names the host, the saved scene and the logic share.
inline constexpr std::array<std::string_view, 56> kTypeNames = {
    "headquarters", "command_center", "academy", "star_port", "machine_shop", "corporate_hq",
    "heavy_vehicle_factory", "dron_pod", "titan_mine", "energy_generator", "antimatter_generator",
    "titan_storage", "energy_storage", "antimatter_storage", "gattling_tower", "rocket_launcher",
    "multi_rocket", "anti_aircraft_tower", "tesla_tower", "plasma_tower", "wall",
    "test_ground_unit", "test_flying_unit",
    "titan_wagon", "radio_module", "old_turret", "old_plasma", "old_tesla", "old_generator",
    "asteroid1", "asteroid2", "satellite1", "satellite2", "satellite3", "ship1", "ship2", "ship3",
    "flag_rus",
    "civilian_0", "civilian_1", "civilian_2", "civilian_3",
    "space_marine", "grenadier", "raider", "light_robot", "robomine", "buggy", "helicopter",
    "protoplasm_emitter", "battlecruiser", "heavy_robot",
    "timed_updater", "game_sprites_handler", "dron", "advisor_dron",
};
const std::vector<std::string>& typeNames();

// The identity of one of those type names, known when compiling, so that code asking whether an
// object is of a type compares numbers (BaseObject::isType): a name not among them does not compile.
consteval ObjectTypeId typeId(std::string_view name) {
    for (std::size_t i = 0; i < kTypeNames.size(); ++i)
        if (kTypeNames[i] == name) return static_cast<ObjectTypeId>(i);
    throw std::logic_error("not a type name of the game");
}
// The identity of any type name: one of the game's, or one met since (a class registered under it, an
// object asked for by it). The name it stands for lives as long as the Game.
ObjectTypeId internType(std::string_view name);
const std::string& typeName(ObjectTypeId id);
// The 14 debris type names.
const std::vector<std::string>& garbageTypeNames();
// The decoration type names.
const std::vector<std::string>& decorationTypeNames();

struct State {
    State();
    std::map<std::string, ObjectClass> classes;
    std::uint64_t lastSerial = 0; // the serial number given last
    // Type names by identity (the game's first, in their order) and identities by name.
    std::deque<std::string> interned;
    std::map<std::string, ObjectTypeId, std::less<>> typeIds;
};

// A row for a class built with the container alone.
template <class T>
ObjectClass classRow(bool isBuilding = false, int srcSize = 1) {
    ObjectClass row;
    row.create = [](const host::ContainerPtr& c, const std::string&) -> BaseObjectPtr { return std::make_shared<T>(c); };
    row.isBuilding = isBuilding;
    row.getSrcSize = [srcSize](const std::string&) { return srcSize; };
    return row;
}

} // namespace ObjectManager

} // namespace starbase
