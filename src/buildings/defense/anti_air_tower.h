#pragma once
// The anti-aircraft tower: salvos of rockets from eight launch rails, each bursting where it lands.

#include <array>
#include <memory>
#include <vector>

#include "buildings/defense/base_defense_building.h"
#include "host/GameTables.h"

namespace starbase {

namespace anti_air_tower {

// A launch rail: the rocket's rotation in degrees and its launch offset from the tower, map pixels.
struct LaunchParams {
    double rotation;
    Vec2 offset;
};

struct Tables {
    Tables();
    // the shot table `AntiAirRocket`
    std::shared_ptr<anims::AnimationCfg> rocket, explosion;
    double speed = 20;
    AtlasList atlases; // held for the tower's life
    std::vector<LaunchParams> rocketLaunchParams;    // all eight rails
    std::vector<LaunchParams> rocketLaunchParamsLow; // every other one, on low memory
    std::vector<anims::AnimationCfg*> held() const { return {rocket.get(), explosion.get()}; }
    AtlasList heldAtlases() const { return atlases; }
};

class Tower : public base_defense_building::TowerWith<Tables> {
public:
    using TowerWith::TowerWith;
    DefenseConfigPtr getTowerConfigs() override;
    int getBuildingType() override { return Building::btAntiAircraftTower; }
    void spawnBulletEffects(double flightTime, const BaseObjectPtr& target, double angle) override;
    void shootRockets(const Tables& shot, const BaseObjectPtr& target, double flightTime);
    host::GameSpriteTemplatePtr getSmokeTemplate();
    // A rocket's burst where its sprite landed.
    void onCreateExplosion(const host::SpritePtr& rocketSprite, anims::AnimationCfg& explosion);

protected:
    host::TowerLogicPtr createUpdateLogic() override;
    void configureLogic() override;
};

} // namespace anti_air_tower

DefenseConfig AntiAirTowerCfg();

} // namespace starbase
