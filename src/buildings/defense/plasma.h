#pragma once
// The plasma tower: hidden in battle until its logic lets it appear, with a burst of glows while it fades
// in; then it fires plasma balls that burst on the target. Two glows hang over it, going dark at every
// shot and building up again. On the own base it is visible from the start.

#include <memory>
#include <vector>

#include "buildings/defense/base_defense_building.h"
#include "host/GameTables.h"

namespace starbase {

namespace plasma {

struct Tables {
    Tables();
    // the tower's configuration `PlasmaTower`
    double appearDelay = 1;
    double bulletReglowTime = 0.5;
    std::shared_ptr<anims::AnimationCfg> AppearAnimation, TowerGlow, BulletGlow;
    // the shot table `PlasmaBullet`
    struct {
        double speed = 20;
        std::shared_ptr<anims::AnimationCfg> Rocket, RocketGlow, Explosion;
        // The flight time plus the explosion's play time; no flow asks it.
        double getTotalAnimTime(double flightTime) const { return flightTime + Explosion->getTotalAnimTime(); }
    } PlasmaBullet;
    std::vector<anims::AnimationCfg*> held() const;
    AtlasList heldAtlases() const { return {}; }
};

class Tower : public base_defense_building::TowerWith<Tables> {
public:
    using TowerWith::TowerWith;
    DefenseConfigPtr getTowerConfigs() override;
    int getBuildingType() override { return Building::btPlasmaTower; }

    void createSprites(int levelIndex) override;
    void destroySprites(int levelIndex) override;
    void setTowerVisible(bool flag) override;
    void onDemolished() override;
    void onStateChanged(int state) override;
    // Ignored until the tower has appeared.
    void setSelected(bool flag = false) override;
    void createPlateIfEmpty() override {}
    bool isHidden() override { return true; }
    bool hasAppeared();

    void startAppearAnimation(const host::SpritePtr& towerSprite, const host::SpritePtr& shadowSprite) override;
    void startShootFx(double unused) override;
    void spawnBulletEffects(double flightTime, const BaseObjectPtr& target, double unused) override;

protected:
    host::TowerLogicPtr createUpdateLogic() override;
    void configureLogic() override;

private:
    // A glow over the tower, owned by it while its sprites exist.
    struct Glow {
        host::AnimSpritePtr sprite;
        host::GameSpritePtr gs;
    };
    void makeGlow(Glow& glow, anims::AnimationCfg& cfg, int layerOffset);
    void dropGlow(Glow& glow);
    // Both glows build up from dark over the time.
    void reglow(double start, double end);

    Glow bulletGlowSprite;
    Glow bulletBackGlowSprite;
    std::vector<host::GameSpritePtr> appearEffects; // the fade-ins of the tower logic's own sprites
};

} // namespace plasma

DefenseConfig PlasmaTowerCfg();

} // namespace starbase
