#include "core/ObjectManager.h"

#include "core/Game.h"
#include "core/log.h"
#include "core/objects.h"

// The factory alone gives an object its identity.
struct ObjectFactoryAccess {
    static void identify(BaseObject& object, std::uint64_t serial) { object.serial_ = serial; }
};

namespace ObjectManager {

namespace {

const std::vector<std::string> kGarbageTypes = {
    // placed debris
    "titan_wagon", "radio_module", "old_turret", "old_plasma", "old_tesla", "old_generator",
    // falling debris
    "asteroid1", "asteroid2", "satellite1", "satellite2", "satellite3", "ship1", "ship2", "ship3",
};

const std::vector<std::string> kDecorationTypes = {"flag_rus"};

const std::vector<std::string> kTypeNames = {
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

} // namespace

const std::vector<std::string>& typeNames() { return kTypeNames; }
const std::vector<std::string>& garbageTypeNames() { return kGarbageTypes; }
const std::vector<std::string>& decorationTypeNames() { return kDecorationTypes; }

void registerClass(const std::string& typeName, ObjectClass row) { game().state<State>().classes[typeName] = std::move(row); }

const ObjectClass* getObjectTable(const std::string& typeName) {
    const auto& classes = game().state<State>().classes;
    auto it = classes.find(typeName);
    return it == classes.end() ? nullptr : &it->second;
}

BaseObjectPtr ScriptCreateGameObject(const std::string& typeName, const host::ContainerPtr& container) {
    const ObjectClass* cls = getObjectTable(typeName);
    if (!cls || !cls->create) {
        print("ObjectManager.ScriptCreateGameObject: unknown type - " + typeName);
        return nullptr;
    }
    BaseObjectPtr obj = cls->create(container, typeName);
    if (!obj) return nullptr;
    ObjectFactoryAccess::identify(*obj, ++game().state<State>().lastSerial);
    // Registered before the second phase, so init already knows its type name.
    objects::add(obj, typeName);
    try {
        obj->postConstruct();
    } catch (...) {
        // The object dies unbuilt: its entry must not outlive it.
        objects::remove(obj.get());
        throw;
    }
    return obj;
}

} // namespace ObjectManager
