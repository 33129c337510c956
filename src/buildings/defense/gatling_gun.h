#pragma once
// The gatling tower: a turning gun whose hits spark on the troop they strike, now and then ricocheting.

#include <memory>
#include <vector>

#include "buildings/defense/base_defense_building.h"
#include "host/GameTables.h"

namespace starbase {

namespace gatling_gun {
struct Tables {
    Tables();
    std::shared_ptr<anims::AnimationCfg> hit;
    std::vector<anims::AnimationCfg*> held() const { return {hit.get()}; }
    AtlasList heldAtlases() const { return {}; }
};
} // namespace gatling_gun

class GatlingGun : public base_defense_building::TowerWith<gatling_gun::Tables> {
public:
    using TowerWith::TowerWith;
    DefenseConfigPtr getTowerConfigs() override;
    int getBuildingType() override { return Building::btGattlingTower; }
    // Its cycle is a quarter second at every level, whatever the table says.
    void onLevelChanged(int level) override;
    void createHit(const BaseObjectPtr& target, anims::AnimationCfg& cfg);
    void startHitAnimation(const BaseObjectPtr& target) override;

protected:
    host::TowerLogicPtr createUpdateLogic() override;
    bool attackSoundFlag() override { return true; }
    void configureLogic() override;
};

DefenseConfig GatlingGunCfg();

} // namespace starbase
