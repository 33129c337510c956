#include "core/LoaderFixture.h"

#include "sim/SimDoruVizu.h"
#include "support/BuildingStandIns.h"
#include "support/UnitStandIns.h"

using namespace starbase;

void script_resource_loaderTest::SetUp() {
    ObjectClass hq = ObjectManager::classRow<stand_in::Storage>(true);
    hq.getNormalModeAtlases = [](int level) {
        return AtlasList{{"hq_" + std::to_string(level), "textures/builds/hq"}};
    };
    hq.getBattleModeAtlases = [](int level) {
        return AtlasList{{"hq_" + std::to_string(level), "textures/builds/hq"}, {"hq_battle", "zip/textures/builds"}};
    };
    hq.getSFXs = [] {
        return SoundTable{{"destroy", "building_destroy"}, {"select", "hq_select"}, {"start_upgrade", "hq_up"}};
    };
    ObjectManager::registerClass("headquarters", hq);

    ObjectClass wall = standInBuilding();
    wall.getNormalModeAtlases = [](int) { return AtlasList{{"walls_0", "textures/builds/civil"}}; };
    wall.getBattleModeAtlases = wall.getNormalModeAtlases;
    wall.getSFXs = [] { return SoundTable{{"destroy", "building_destroy"}}; };
    ObjectManager::registerClass("wall", wall);

    ObjectClass debris = standInBuilding(false);
    debris.getAtlases = [](const std::string& type) { return AtlasList{{type + "_0", "textures/garbage"}}; };
    ObjectManager::registerClass("titan_wagon", debris);

    ObjectClass flag = standInBuilding(false);
    flag.getAtlases = [](const std::string&) { return AtlasList{{"flag_0", "zip/textures/decor"}}; };
    ObjectManager::registerClass("flag_rus", flag);

    for (int ut = 0; ut < units::numUnitTypes; ++ut) registerUnit(sim.gameState.unitTable.getUnitTypeName(ut));
}

void script_resource_loaderTest::registerUnit(const std::string& name) {
    ObjectClass unit = ObjectManager::classRow<stand_in::Troop>(false);
    unit.getUnitAtlases = [name] {
        UnitAtlases a;
        for (int level = 1; level <= 6; ++level)
            a.levels[level] = {{name + "_" + std::to_string(level) + "_0",
                                std::string(level >= 2 ? "zip/" : "") + "textures/units/" + name}};
        a.always_load = AtlasList{{name + "_shadow", "textures/units"}};
        return a;
    };
    unit.getEffectsAtlases = [] { return AtlasList{{"garbage_decals_0", "textures/garbage"}}; };
    unit.getSFXs = [name] {
        return SoundTable{{"attack", name + "_attack"}, {"death", name + "_death"}, {"attack_loop", true}};
    };
    ObjectManager::registerClass(name, unit);
}

ObjectClass script_resource_loaderTest::standInBuilding(bool isBuilding) {
    return ObjectManager::classRow<stand_in::Building>(isBuilding);
}

host::StarBasePtr script_resource_loaderTest::base() { return sim.doruVizu.getDoruVizu(); }
