// The one place every logic class is registered under its type name.

#include "buildings/academy.h"
#include "buildings/command_center.h"
#include "buildings/corparate_hq.h"
#include "buildings/dron_pod.h"
#include "buildings/heavy_vehicle_factory.h"
#include "buildings/machine_shop.h"
#include "buildings/starport.h"
#include "core/Game.h"
#include "core/ObjectManager.h"
#include "core/game_sprites.h"
#include "core/timed.h"
#include "game/registration.h"

namespace registration {

void registerClasses(Game& game) {
    auto& classes = game.state<ObjectManager::State>().classes;
    classes["timed_updater"] = ObjectManager::classRow<timed::TimedUpdater>();
    classes["game_sprites_handler"] = ObjectManager::classRow<game_sprites::Handler>();
    classes["academy"] = base_building::classRow<Academy>("academy", AcademyCfg);
    classes["machine_shop"] = base_building::classRow<MachineShop>("machine_shop", MachineShopCfg);
    classes["heavy_vehicle_factory"] =
        base_building::classRow<HeavyVehicleFactory>("heavy_vehicle_factory", HeavyVehicleFactoryCfg);
    classes["command_center"] = base_building::classRow<CommandCenter>("command_center", CommandCenterCfg);
    classes["corporate_hq"] = base_building::classRow<CorparateHQ>("corporate_hq", CorparateHQCfg);
    classes["dron_pod"] = base_building::classRow<DronPod>("dron_pod", DronPodCfg);
    classes["star_port"] = base_building::classRow<StarPort>("star_port", StarportCfg);
}

} // namespace registration
