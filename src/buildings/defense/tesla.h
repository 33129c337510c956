#pragma once
// The tesla tower: a charge glow on the tower, a lightning to its target, and a chain of small
// lightnings to the troops near it, as many as the device's memory allows per attack.

#include <memory>
#include <vector>

#include "buildings/defense/base_defense_building.h"
#include "host/GameTables.h"

namespace starbase {

namespace tesla {

struct Tables {
    Tables();
    // the tower's configuration `TeslaTower`
    double shootingCycleTotalTime = 1.3;
    double bulletStartTime = 16.0 / 30; // 16 frames into its 42-frame attack at 30 fps
    std::shared_ptr<anims::AnimationCfg> EffectGlow;
    double effectGlowDelay = 16.0 / 30;
    // the shot table `TeslaBullet`
    struct {
        double totalAnimTime = 0.5;
        double additionalTargetsRange = 2;
        double additionalTargetsAttackDelay = 0.2;
        std::shared_ptr<anims::AnimationCfg> Lightning, EffectGlow;
        double startDelay = 0.1, playTime = 0.8; // of the hit glow
        struct {
            double totalAnimTime = 0.5;
            std::shared_ptr<anims::AnimationCfg> Lightning, EffectGlow;
        } MicroBullet;
    } TeslaBullet;
    std::vector<anims::AnimationCfg*> held() const;
    AtlasList heldAtlases() const { return {}; }
};

class Tower : public base_defense_building::TowerWith<Tables> {
public:
    using TowerWith::TowerWith;
    DefenseConfigPtr getTowerConfigs() override;
    int getBuildingType() override { return Building::btTeslaTower; }
    void startedAttack(const host::SpritePtr& towerSprite) override;
    void startFirstLightningFx(const BaseObjectPtr& target) override;
    void startSmallChildLightningFx(const BaseObjectPtr& previous, const BaseObjectPtr& next) override;

protected:
    host::TowerLogicPtr createUpdateLogic() override;
    void configureLogic() override;

private:
    int smallLightningsLimit = 0; // small lightnings still allowed in this attack
};

} // namespace tesla

DefenseConfig TeslaTowerCfg();

} // namespace starbase
