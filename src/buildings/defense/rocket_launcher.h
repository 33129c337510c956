#pragma once
// The rocket launcher: a turning tower that fires salvos of rockets from the side it faces; each rocket
// bursts where it was aimed at its landing time.

#include <memory>
#include <vector>

#include "buildings/defense/base_defense_building.h"
#include "host/GameTables.h"

namespace starbase {

namespace rocket_launcher {
struct Tables {
    Tables();
    // the shot table `Rocket`
    std::shared_ptr<anims::AnimationCfg> rocket, explosion;
    double speed = 40;
    AtlasList atlases; // held for the tower's life
    std::vector<anims::AnimationCfg*> held() const { return {rocket.get(), explosion.get()}; }
    AtlasList heldAtlases() const { return atlases; }
    // The flight time plus the explosion's play time; no flow asks it.
    double getTotalAnimTime(double flightTime) const { return flightTime + explosion->getTotalAnimTime(); }
};
} // namespace rocket_launcher

class RocketLauncher : public base_defense_building::TowerWith<rocket_launcher::Tables> {
public:
    using TowerWith::TowerWith;
    DefenseConfigPtr getTowerConfigs() override;
    int getBuildingType() override { return Building::btRocketLauncher; }
    // The angle is the tower's turn in radians.
    void spawnBulletEffects(double flightTime, const BaseObjectPtr& target, double angle) override;
    void shootRockets(const rocket_launcher::Tables& shot, const BaseObjectPtr& target, double flightTime,
                      double rotation);
    // Where the rockets leave for the nearest of eight directions, map pixels from the tower's centre.
    Vec2 getShootEffectsOffset(double rotation);
    host::GameSpriteTemplatePtr getSmokeTemplate();

protected:
    host::TowerLogicPtr createUpdateLogic() override;
    void configureLogic() override;

private:
    // The nearest of eight directions to the turn: 0 along +x, counted as the angle grows.
    int direction(double rotation);
};

DefenseConfig RocketLauncherCfg();

} // namespace starbase
