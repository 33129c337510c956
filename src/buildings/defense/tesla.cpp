/*
 * Shows a tower's electric attack and passes its ranges and delays to the update logic. An attack
 * runs through three hooks: startedAttack puts a charge glow on the tower, startFirstLightningFx
 * draws the main bolt and its hit glow, and startSmallChildLightningFx draws one link between two
 * chained targets. The last two share smallLightningsLimit: the first lightning refills it and
 * each small bolt spends one, so the first lightning has to come before its links. Bolts and glows
 * are one-shot sprites steered by timed affectors.
 */
#include "buildings/defense/tesla.h"

#include "core/settings.h"
#include "host/Effects.h"
#include "host/Sprites.h"
#include "host/World.h"

namespace starbase {

namespace tesla {

namespace {

constexpr int kEffectLayer = 1;
// The offsets set the drawing order, lowest first: charge glow, main lightning, main hit glow,
// small lightning, small hit glow. Each hit glow thus lies above the bolt that causes it.
constexpr int kChargeGlowLayerOffset = 100;
constexpr int kHitGlowLayerOffset = 102;
constexpr int kLightningLayerOffset = 101;
constexpr int kSmallLightningLayerOffset = 103;
constexpr int kSmallHitGlowLayerOffset = 104;
// The main bolt starts at the tower without overlap and uses the target overlap at its far end; a
// small bolt runs between two targets and uses it at both ends.
constexpr Vec2 kNoOverlap{0, 0};
constexpr Vec2 kTargetOverlap{10, 0};

std::vector<std::string> lightningMasks() {
    return {"tesla_razryad_1_000%02d.png", "tesla_razryad_2_000%02d.png", "tesla_razryad_3_000%02d.png",
            "tesla_razryad_4_000%02d.png"};
}
std::vector<std::string> hitMasks() { return {"tesla_hit_1_000%02d.png", "tesla_hit_2_000%02d.png"}; }

// The number of small bolts one attack may draw, read anew at each first lightning, so a changed
// performance setting takes effect with the next attack.
int smallLightningsFor() {
    if (settings::isPerfHigh()) return 16;
    if (settings::isPerfLow()) return 4;
    return 8;
}

} // namespace

Tables::Tables() {
    using base_defense_building::animation;
    EffectGlow = animation({"tesla_tower_effect_1_000%02d.png"}, 20, 30, true);
    TeslaBullet.Lightning = animation(lightningMasks(), 9, 30, true);
    TeslaBullet.EffectGlow = animation(hitMasks(), 37, 30, true);
    TeslaBullet.MicroBullet.Lightning = animation(lightningMasks(), 9, 30, true, 0, {}, 0.45);
    TeslaBullet.MicroBullet.EffectGlow = animation(hitMasks(), 37, 30, true);
}

DefenseConfigPtr Tower::getTowerConfigs() { return base_defense_building::classConfig("tesla_tower", TeslaTowerCfg); }

// The pointers do not own anything; the shared_ptr members of this table keep the animations
// alive.
std::vector<anims::AnimationCfg*> Tables::held() const {
    const auto& b = TeslaBullet;
    return {EffectGlow.get(), b.Lightning.get(), b.EffectGlow.get(), b.MicroBullet.Lightning.get(),
            b.MicroBullet.EffectGlow.get()};
}

host::TowerLogicPtr Tower::createUpdateLogic() { return _container ? _container->createTeslaUpdateLogic() : nullptr; }

// Needs updateLogic and the loaded tables. The first delay passed is 16/30, about 0.53 s, and the
// one for additional targets is 0.2 s.
void Tower::configureLogic() {
    updateLogic->setCanRotate(false);
    updateLogic->setAdditionalAttackRange(effects_->TeslaBullet.additionalTargetsRange);
    updateLogic->setLightningsDelays(effects_->bulletStartTime, effects_->TeslaBullet.additionalTargetsAttackDelay);
}

void Tower::startedAttack(const host::SpritePtr& towerSprite) {
    if (!effects_ || !towerSprite) return;
    auto glow = effects_.oneShot(*effects_->EffectGlow, kEffectLayer);
    if (!glow) return;
    host::Effects& fx = *game().host.effects;
    glow.sprite->setPosFromCenter(towerSprite->getCenter());
    // Hidden until effectGlowDelay, which has the same value as bulletStartTime (about 0.53 s), so
    // the glow lights up when the lightning is due.
    glow.sprite->setVisible(false);
    glow.gs->addAffectorFromWrapper(fx.createSetVisibleAffector(effects_->effectGlowDelay, true));
    glow.gs->addAffectorFromWrapper(fx.createUpdateLayerAffector(0, effects_->shootingCycleTotalTime, kChargeGlowLayerOffset));
}

void Tower::startFirstLightningFx(const BaseObjectPtr& target) {
    // Refilled before the check below, so the links of this attack get a full budget even when the
    // main effect cannot be drawn.
    smallLightningsLimit = smallLightningsFor();
    if (!effects_ || !target) return;
    host::Effects& fx = *game().host.effects;
    const auto& b = effects_->TeslaBullet;
    const host::ContainerPtr aimed = target->getContainer();
    const Vec2 aimOffset = target->getEffectsOffset();
    // 0.1 + 0.8 = 0.9 s, while the bolt is hidden at 0.5 s: the hit glow outlasts it by 0.4 s.
    const double glowEnd = b.startDelay + b.playTime;
    if (auto glow = effects_.oneShot(*b.EffectGlow, kEffectLayer,
                                                   base_defense_building::randomIndex(b.EffectGlow->getAnimationsCount()))) {
        glow.sprite->setVisible(false);
        glow.gs->addAffectorFromWrapper(fx.createSetVisibleAffector(b.startDelay, true));
        glow.gs->addAffectorFromWrapper(fx.createSetVisibleAffector(glowEnd, false));
        // Follows from 0 although the glow shows only at startDelay, so it is already on the
        // target when it appears.
        glow.gs->addAffectorFromWrapper(fx.createFollowPositionAffector(0, glowEnd, aimed, aimOffset));
        glow.gs->addAffectorFromWrapper(fx.createUpdateLayerAffector(0, glowEnd, kHitGlowLayerOffset));
    }
    // always the first of the four lightnings
    if (auto bolt = effects_.oneShot(*b.Lightning, kEffectLayer, 1)) {
        bolt.gs->addAffectorFromWrapper(fx.createSetVisibleAffector(b.totalAnimTime, false));
        bolt.gs->addAffectorFromWrapper(fx.createStretchSpriteBetweenPointsWithOverlapAffector(
            0, b.totalAnimTime, getContainer(), getEffectsOffset(), kNoOverlap, aimed, aimOffset, kTargetOverlap));
        bolt.gs->addAffectorFromWrapper(fx.createUpdateLayerAffector(0, b.totalAnimTime, kLightningLayerOffset));
    }
}

// Only next is required. Without previous there is no point to draw from, and the link is left
// with its hit glow.
void Tower::startSmallChildLightningFx(const BaseObjectPtr& previous, const BaseObjectPtr& next) {
    if (!effects_ || !next) return;
    host::Effects& fx = *game().host.effects;
    const auto& micro = effects_->TeslaBullet.MicroBullet;
    const host::ContainerPtr to = next->getContainer();
    const Vec2 toOffset = next->getEffectsOffset();
    // Low performance drops the glow, so there a link past the budget of 4 shows nothing at all.
    // On high performance the 17th link still shows its glow.
    if (!settings::isPerfLow())
        if (auto glow = effects_.oneShot(
                *micro.EffectGlow, kEffectLayer, base_defense_building::randomIndex(micro.EffectGlow->getAnimationsCount()))) {
            glow.gs->addAffectorFromWrapper(fx.createFollowPositionAffector(0, micro.totalAnimTime, to, toOffset));
            glow.gs->addAffectorFromWrapper(fx.createUpdateLayerAffector(0, micro.totalAnimTime, kSmallHitGlowLayerOffset));
        }
    // past the budget a link shows its hit glow alone
    if (smallLightningsLimit <= 0 || !previous) return;
    // Spent before the sprite is requested, so a bolt that could not be made counts too.
    --smallLightningsLimit;
    if (auto bolt = effects_.oneShot(*micro.Lightning, kEffectLayer, 1)) {
        bolt.gs->addAffectorFromWrapper(fx.createStretchSpriteBetweenPointsWithOverlapAffector(
            0, micro.totalAnimTime, previous->getContainer(), previous->getEffectsOffset(), kTargetOverlap, to, toOffset,
            kTargetOverlap));
        bolt.gs->addAffectorFromWrapper(fx.createUpdateLayerAffector(0, micro.totalAnimTime, kSmallLightningLayerOffset));
    }
}

} // namespace tesla

DefenseConfig TeslaTowerCfg() {
    using namespace base_defense_building;
    // These masks take one number before the frame: tesla_%d_%%02d.png becomes, say,
    // tesla_3_%02d.png after the first formatting.
    DefenseConfig c = towerConfig("tesla_attack", "tesla_select",
                                  {{0, -20}, 30, 42, 0.6, "tesla_%d_%%02d.png", "tesla_%d_s.png", "1f_tesla_%d_%%02d.png",
                                   "1f_tesla_%d_s.png"});
    c.effectsOffset = Vec2(-5, -35);
    c.levelAtlases = levelLists({"tesla_", "zip/textures/builds/towers/tesla", 7, ""}, 7);
    c.levelAtlasesNonBattle = levelLists({"1f_tesla_", "zip/textures/builds/towers_one_frame/tesla", 7, ""}, 7);
    c.atlases = {{"tesla_effect_tower_1", "zip/textures/builds/towers/tesla"}};
    return c;
}

} // namespace starbase
