// The one place every logic class is registered under its type name.

#include "buildings/academy.h"
#include "buildings/command_center.h"
#include "buildings/corparate_hq.h"
#include "buildings/defense/anti_air_tower.h"
#include "buildings/defense/gatling_gun.h"
#include "buildings/defense/multirocket.h"
#include "buildings/defense/plasma.h"
#include "buildings/defense/rocket_launcher.h"
#include "buildings/defense/tesla.h"
#include "buildings/dron_pod.h"
#include "buildings/headquarters.h"
#include "buildings/heavy_vehicle_factory.h"
#include "buildings/machine_shop.h"
#include "buildings/mine/antimatter_generator.h"
#include "buildings/mine/energy_generator.h"
#include "buildings/mine/titan_mine.h"
#include "buildings/starport.h"
#include "buildings/storage/antimatter_storage.h"
#include "buildings/storage/energy_storage.h"
#include "buildings/storage/titan_storage.h"
#include "buildings/wall.h"
#include "core/Game.h"
#include "core/ObjectManager.h"
#include "core/game_sprites_handler.h"
#include "core/timed_updater.h"
#include "decoration/flagge.h"
#include "game/registration.h"
#include "garbage/pregenerated.h"
#include "garbage/renewable.h"
#include "units/army/battlecruiser.h"
#include "units/army/buggy.h"
#include "units/army/grenadier.h"
#include "units/army/heavy_robot.h"
#include "units/army/helicopter.h"
#include "units/army/light_robot.h"
#include "units/army/protoplasm_emitter.h"
#include "units/army/raider.h"
#include "units/army/robomine.h"
#include "units/army/space_marine.h"
#include "units/civilians/worker_0.h"
#include "units/civilians/worker_1.h"
#include "units/civilians/worker_2.h"
#include "units/civilians/worker_3.h"
#include "units/dron.h"
#include "units/test_units.h"

namespace starbase {

namespace registration {

// Fills the table that leads from a type name to the row describing its class. The strings are the
// contract: other code asks for objects by these names, so a key can't be changed here alone.
// Assignment through the index operator lets a repeated name replace the earlier row without an
// error, so a new entry needs a name not yet in the list.
void registerClasses(Game& game) {
    auto& classes = game.state<ObjectManager::State>().classes;
    // These two helpers take the plain row with its default arguments; the flag's row is made from
    // the same template but passes its own values.
    classes["timed_updater"] = ObjectManager::classRow<timed::TimedUpdater>();
    classes["game_sprites_handler"] = ObjectManager::classRow<game_sprites::Handler>();
    // A building's name is given twice, as the key and as an argument, and the two have to be kept
    // alike. The configuration is handed over by name and not evaluated at this point.
    classes["academy"] = base_building::classRow<Academy>("academy", AcademyCfg);
    classes["machine_shop"] = base_building::classRow<MachineShop>("machine_shop", MachineShopCfg);
    classes["heavy_vehicle_factory"] =
        base_building::classRow<HeavyVehicleFactory>("heavy_vehicle_factory", HeavyVehicleFactoryCfg);
    classes["command_center"] = base_building::classRow<CommandCenter>("command_center", CommandCenterCfg);
    // The key is spelled differently from the class. Lookups go by the string, so it must not be
    // adjusted to match the class name.
    classes["corporate_hq"] = base_building::classRow<CorparateHQ>("corporate_hq", CorparateHQCfg);
    classes["dron_pod"] = base_building::classRow<DronPod>("dron_pod", DronPodCfg);
    classes["star_port"] = base_building::classRow<StarPort>("star_port", StarportCfg);
    classes["titan_mine"] = base_building::classRow<TitanMine>("titan_mine", TitanMineCfg);
    classes["energy_generator"] = base_building::classRow<EnergyGenerator>("energy_generator", EnergyGeneratorCfg);
    classes["antimatter_generator"] =
        base_building::classRow<AntimatterGenerator>("antimatter_generator", AntimatterGeneratorCfg);
    classes["titan_storage"] = base_building::classRow<TitanStorage>("titan_storage", TitanStorageCfg);
    classes["energy_storage"] = base_building::classRow<EnergyStorage>("energy_storage", EnergyStorageCfg);
    classes["antimatter_storage"] = base_building::classRow<AntimatterStorage>("antimatter_storage", AntimatterStorageCfg);
    // centerCameraOnHeadquarters searches for exactly this name; under another key the camera
    // would not be centred when a scene opens.
    classes["headquarters"] = base_building::classRow<Headquarters>("headquarters", HeadquartersCfg);
    // From here to the plasma tower the rows come from base_defense_building, with the same
    // arguments as the other buildings. The key has a double t that the class name lacks, and it
    // has to stay so.
    classes["gattling_tower"] = base_defense_building::classRow<GatlingGun>("gattling_tower", GatlingGunCfg);
    classes["rocket_launcher"] = base_defense_building::classRow<RocketLauncher>("rocket_launcher", RocketLauncherCfg);
    classes["multi_rocket"] = base_defense_building::classRow<Multirocket>("multi_rocket", MultirocketCfg);
    // Three classes here share the short name Tower, so the namespace alone tells their rows
    // apart.
    classes["anti_aircraft_tower"] =
        base_defense_building::classRow<anti_air_tower::Tower>("anti_aircraft_tower", AntiAirTowerCfg);
    classes["tesla_tower"] = base_defense_building::classRow<tesla::Tower>("tesla_tower", TeslaTowerCfg);
    classes["plasma_tower"] = base_defense_building::classRow<plasma::Tower>("plasma_tower", PlasmaTowerCfg);
    // The wall takes the ordinary building row, not the one of the defence buildings above.
    classes["wall"] = base_building::classRow<Wall>("wall", WallCfg);
    // One row function serves the whole group and tells its members apart by the name passed in,
    // so another kind of this sort needs only its string in the list.
    for (const char* kind : {"titan_wagon", "radio_module", "old_turret", "old_plasma", "old_tesla", "old_generator"})
        classes[kind] = garbage::pregenerated::classRow(kind);
    // The same scheme with the renewable family's function; moving a name between the two lists
    // changes which family makes its row.
    for (const char* kind : {"asteroid1", "asteroid2", "satellite1", "satellite2", "satellite3", "ship1", "ship2", "ship3"})
        classes[kind] = garbage::renewable::classRow(kind);
    // The key is the class's own constant, which flaggeRow also uses for the configuration, so the
    // two can't differ.
    classes[Flagge::typeName] = flaggeRow();
    // Troop rows take the class alone, without a name or configuration. spawnUnit expects a
    // BaseArmy behind the type name the unit table gives it, and otherwise only logs that there is
    // no troop object.
    classes["space_marine"] = base_army::classRow<SpaceMarine>();
    classes["grenadier"] = base_army::classRow<Grenadier>();
    classes["raider"] = base_army::classRow<Raider>();
    classes["light_robot"] = base_army::classRow<light_robot::Unit>();
    classes["robomine"] = base_army::classRow<robomine::Unit>();
    classes["helicopter"] = base_army::classRow<helicopter::Unit>();
    classes["buggy"] = base_army::classRow<buggy::Unit>();
    classes["protoplasm_emitter"] = base_army::classRow<ProtoplasmEmitter>();
    classes["battlecruiser"] = base_army::classRow<Battlecruiser>();
    classes["heavy_robot"] = base_army::classRow<HeavyRobot>();
    // createCivilians asks for these four names and silently skips one that yields no BaseArmy, so
    // a mistake in a key would show only as a missing worker.
    classes["civilian_0"] = base_army::classRow<worker_0::Unit>();
    classes["civilian_1"] = base_army::classRow<worker_1::Unit>();
    classes["civilian_2"] = base_army::classRow<worker_2::Unit>();
    classes["civilian_3"] = base_army::classRow<worker_3::Unit>();
    // The drones use the plain object row, not the troop row, and so do the two test units below.
    classes["dron"] = ObjectManager::classRow<Dron>();
    classes["advisor_dron"] = ObjectManager::classRow<AdvisorDron>();
    classes["test_ground_unit"] = ObjectManager::classRow<TestGroundUnit>();
    classes["test_flying_unit"] = ObjectManager::classRow<TestFlyingUnit>();
}

} // namespace registration

} // namespace starbase
