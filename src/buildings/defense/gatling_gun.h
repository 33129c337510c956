#pragma once
// The gatling tower: a turning gun whose hits spark on the troop they strike, now and then ricocheting.

#include <memory>
#include <vector>

#include "buildings/defense/base_defense_building.h"
#include "host/GameTables.h"

namespace gatling_gun {
struct Tables {
    Tables();
    std::shared_ptr<anims::AnimationCfg> hit;
    std::vector<anims::AnimationCfg*> held() const { return {hit.get()}; }
    AtlasList heldAtlases() const { return {}; }
};
} // namespace gatling_gun

class GatlingGun : public BaseDefenseBuilding {
public:
    using BaseDefenseBuilding::BaseDefenseBuilding;
    DefenseConfigPtr getTowerConfigs() override;
    int getBuildingType() override { return Building::btGattlingTower; }
    // Its cycle is a quarter second at every level, whatever the table says.
    void onLevelChanged(int level) override;
    void createHit(const BaseObjectPtr& target, anims::AnimationCfg& cfg);
    void startHitAnimation(const BaseObjectPtr& target) override;

protected:
    void loadEffects() override;
    void unloadEffects() override;
    host::TowerLogicPtr createUpdateLogic() override;
    bool attackSoundFlag() override { return true; }
    void configureLogic() override;

private:
    base_defense_building::HeldEffects<gatling_gun::Tables> effects_;
};

DefenseConfig GatlingGunCfg();
