/*
 * Sets up a turning tower that shoots at a fixed pace and shows each hit on the target. The
 * configuration names the sounds and art, and the logic made by the container gets its pace here.
 * For a hit, startHitAnimation() hands the target and the shared hit table to createHit(), then
 * rolls separately for a ricochet sound.
 */
#include "buildings/defense/gatling_gun.h"

#include "host/Effects.h"
#include "host/Sound.h"
#include "host/Sprites.h"
#include "host/World.h"
#include "units/base_army.h"

namespace starbase {

namespace {

constexpr double kCycleTime = 0.25;
constexpr int kHitLayerOffset = 10;
constexpr int kRicochetOdds = 20; // one hit in this many ricochets

} // namespace

namespace gatling_gun {
Tables::Tables() : hit(base_defense_building::animation({"spacemarine_hit_000%02d.png"}, 20, 30)) {}
} // namespace gatling_gun

DefenseConfig GatlingGunCfg() {
    using namespace base_defense_building;
    // one art for peace and battle
    DefenseConfig c = towerConfig("gattling_attack", "gattling_select",
                                  {{0, -12}, 30, 6, 0.6, "gatling_%d_%d_0%%d.png", "gatling_%d_5_s.png",
                                   "gatling_%d_%d_0%%d.png", "gatling_%d_5_s.png"});
    // startHitAnimation() looks the sound up by this key, so both must change together.
    c.building.sfxs["ricochet"] = "gun_ricochet";
    c.levelAtlases = levelLists({"gatling_", "textures/builds/towers/gatling", 4, "zip/textures/builds/towers/gatling"}, 12);
    c.levelAtlasesNonBattle = c.levelAtlases;
    c.atlases = {{"spacemarine_fx_0", "textures/units/space_marine"}};
    return c;
}

DefenseConfigPtr GatlingGun::getTowerConfigs() { return base_defense_building::classConfig("gattling_tower", GatlingGunCfg); }

host::TowerLogicPtr GatlingGun::createUpdateLogic() {
    return _container ? _container->createGatlingUpdateLogic() : nullptr;
}

void GatlingGun::configureLogic() {
    updateLogic->setCanRotate(true);
    updateLogic->setAttackCycleTime(kCycleTime);
}

// The pace is set again after the base class has handled the level, so it overrides a pace set
// there. The logic may be null, as createUpdateLogic() gives none without a container.
void GatlingGun::onLevelChanged(int level) {
    BaseDefenseBuilding::onLevelChanged(level);
    if (updateLogic) updateLogic->setAttackCycleTime(kCycleTime);
}

// The target must not be null; startHitAnimation() checks it.
void GatlingGun::createHit(const BaseObjectPtr& target, anims::AnimationCfg& cfg) {
    auto* unit = dynamic_cast<BaseArmy*>(target.get());
    const Vec2 p = unit ? unit->getSpriteCenterPos() : target->getCenterPositionForEffects();
    auto& h = game().host;
    host::AnimSpritePtr sprite =
        cfg.createAnimSpriteById(base_defense_building::randomIndex(cfg.getAnimationsCount()), target->getZ() + kHitLayerOffset, p);
    if (!sprite) return;
    sprite->setPosFromCenter(p);
    if (cfg.additive.value_or(false)) sprite->setFlag(anims::flags::SPRITE_FLAG_BLEND_MODE_ADD, true);
    // Until a game sprite wraps it, the raw sprite has no owner, so a failed wrap must destroy it
    // here.
    host::GameSpritePtr gs = h.effects->GameSprite_createFromAnimSprite(sprite);
    if (!gs) {
        h.sprites->tools_destroySprite(sprite);
        return;
    }
    effects_.live().track(gs);
    // Hides the spark once its animation has played through.
    gs->addAffectorFromWrapper(h.effects->createSetVisibleAffector(cfg.getTotalAnimTime(), false));
}

void GatlingGun::startHitAnimation(const BaseObjectPtr& target) {
    if (target && effects_) createHit(target, *effects_->hit);
    if (base_defense_building::randomIndex(kRicochetOdds) == 1)
        if (auto sound = sfx("ricochet")) game().host.sound->GameSound_play(*sound);
}

} // namespace starbase
