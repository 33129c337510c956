#pragma once
// The multi-rocket tower: salvos that climb into the sky and fall around the target, leaving scorch
// marks; it cannot fire inside its dead zone, which its range circle shows.

#include <memory>
#include <string>
#include <vector>

#include "buildings/defense/base_defense_building.h"
#include "host/GameTables.h"

namespace starbase {

namespace multirocket {
struct Tables {
    Tables();
    // the shot table `RocketMulti`
    std::shared_ptr<anims::AnimationCfg> RocketToSky, Explosion;
    double height = -600;
    double flyToTargetAnimTime = 1.1;
    struct {
        std::vector<std::string> sprites;
        AtlasList atlases; // held for the tower's life
    } Decals;
    std::vector<anims::AnimationCfg*> held() const { return {RocketToSky.get(), Explosion.get()}; }
    AtlasList heldAtlases() const { return Decals.atlases; }
};
} // namespace multirocket

class Multirocket : public base_defense_building::TowerWith<multirocket::Tables> {
public:
    using TowerWith::TowerWith;
    DefenseConfigPtr getTowerConfigs() override;
    int getBuildingType() override { return Building::btMultiRocket; }
    void spawnBulletEffects(double flightTime, const BaseObjectPtr& target, double unused) override;
    void shootRockets(const multirocket::Tables& shot, const BaseObjectPtr& target, double flightTime);
    host::GameSpriteTemplatePtr getSmokeTemplate();
    // A rocket's scorch mark, burst and flash where its sprite came down.
    void onCreateExplosion(const host::SpritePtr& rocketSprite, anims::AnimationCfg& explosion);

    // The range circle with the dead zone inside it.
    bool showRange() override;
    void hideRange() override;
    void updateRangeSprite() override;
    void updateDeadZoneRangeSprite();

protected:
    host::TowerLogicPtr createUpdateLogic() override;
    void configureLogic() override;

private:
    double deadZoneScale();
    host::SpritePtr deadZoneRangeSprite;
    host::GameSpritePtr deadZoneEffect;
};

DefenseConfig MultirocketCfg();

} // namespace starbase
