/*
 * Runs a tower that fades into view in battle and then fires glowing balls. createSprites() hangs
 * two glows over the tower, dark until it has appeared. startAppearAnimation() plays the entrance
 * and, by a timer, tells the tower logic to bring up its sprite. Each shot darkens and rebuilds
 * the glows through startShootFx(), while spawnBulletEffects() sends out a ball whose glow carries
 * the handler for the burst. Whether the tower has appeared is kept by the logic, and selection
 * depends on it.
 */
#include "buildings/defense/plasma.h"

#include "buildings/base_building_parts.h"
#include "core/game_sprites.h"
#include "core/log.h"
#include "core/settings.h"
#include "core/timed.h"
#include "host/Effects.h"
#include "host/Sprites.h"
#include "host/World.h"

namespace starbase {

using namespace BuildStates;
using namespace base_building::parts;

namespace plasma {

namespace {

constexpr Vec2 kGlowOffset{-6, -60};
// The layer offsets set the drawing order: back glow 99, front glow 100, ball 101, ball glow 102.
// A ball therefore leaves the tower in front of both glows.
constexpr int kGlowLayerOffset = 100;
constexpr int kBackGlowLayerOffset = 99;
constexpr int kBallLayerOffset = 101;
constexpr int kBallGlowLayerOffset = 102;
constexpr int kExplosionLayerOffset = 100;
constexpr const char* kBuiltGlow = "built_glow.png";
constexpr double kAppearTowerSpriteDelay = 0.2;

} // namespace

Tables::Tables() {
    using base_defense_building::animation;
    AppearAnimation = animation({"plasma_glow_1_000%02d.png"}, 15, 30);
    TowerGlow = animation({"plasma_glow_1_000%02d.png"}, 15, 30);
    // Uses the same frames as the flying ball below, so the glow over the tower looks like the
    // ball about to be fired.
    BulletGlow = animation({"plasma_bullet_1_000%02d.png"}, 15, 30, false, 0, kGlowOffset);
    PlasmaBullet.Rocket = animation({"plasma_bullet_1_000%02d.png"}, 15, 30);
    PlasmaBullet.RocketGlow = animation({"plasma_bullet_glow_1_000%02d.png"}, 15, 30, true);
    PlasmaBullet.Explosion = animation({"plasma_explosion_1_000%02d.png"}, 40, 30, true);
}

// Names all six animations the constructor makes; one added there belongs here too.
std::vector<anims::AnimationCfg*> Tables::held() const {
    return {PlasmaBullet.Rocket.get(), PlasmaBullet.RocketGlow.get(), PlasmaBullet.Explosion.get(),
            AppearAnimation.get(),     TowerGlow.get(),               BulletGlow.get()};
}

DefenseConfigPtr Tower::getTowerConfigs() { return base_defense_building::classConfig("plasma_tower", PlasmaTowerCfg); }

host::TowerLogicPtr Tower::createUpdateLogic() { return _container ? _container->createPlasmaUpdateLogic() : nullptr; }

void Tower::configureLogic() {
    updateLogic->setCanRotate(false);
    updateLogic->setAppearDelay(effects_->appearDelay);
    updateLogic->setBulletSpeed(effects_->PlasmaBullet.speed);
    // Outside battle there is no entrance, so the tower counts as appeared as soon as its logic is
    // configured.
    if (!settings::isBattleMode()) updateLogic->setAppeared();
}

// A tower without logic counts as not appeared: its new glows start dark and setSelected() does
// nothing.
bool Tower::hasAppeared() { return updateLogic && updateLogic->hasAppeared(); }

// --- the glows over the tower -------------------------------------------------------------------------

void Tower::makeGlow(Glow& glow, anims::AnimationCfg& cfg, int layerOffset) {
    auto& h = game().host;
    glow.sprite = cfg.createAnimSprite(0, Vec2());
    if (!glow.sprite) return;
    // The game sprite only drives the animated sprite and does not own it, so the tower keeps both
    // handles and dropGlow() releases both.
    glow.gs = h.effects->GameSprite_createFromExternallyManagedUpdatableAnimSprite(glow.sprite, false);
    if (!glow.gs) return;
    const double forever = h.effects->floatInfinity();
    // The glow is tied to the tower's container with no end time, so it follows the tower until
    // dropGlow() removes it.
    glow.gs->addAffectorFromWrapper(h.effects->createFollowPositionAffector(0, forever, getContainer(), kGlowOffset));
    glow.gs->addAffectorFromWrapper(h.effects->createUpdateLayerAffector(0, forever, layerOffset));
}

// Removes the driving game sprite before the sprite it works on. Clearing the pair makes a second
// call do nothing and lets createSprites() build the glow again.
void Tower::dropGlow(Glow& glow) {
    if (glow.gs) hostServices().effects->GameSprite_remove(glow.gs);
    if (glow.sprite) hostServices().sprites->tools_destroySprite(glow.sprite);
    glow = {};
}

void Tower::reglow(double start, double end) {
    for (Glow* glow : {&bulletGlowSprite, &bulletBackGlowSprite})
        if (glow->gs) glow->gs->addAffectorFromWrapper(hostServices().effects->createAlphaAffector(start, end, 0, 1));
}

void Tower::createSprites(int levelIndex) {
    // Glows are built only when both are empty, so repeated calls without destroySprites() between
    // them do not stack up new ones.
    if (effects_ && !bulletGlowSprite.sprite && !bulletBackGlowSprite.sprite) {
        makeGlow(bulletGlowSprite, *effects_->BulletGlow, kGlowLayerOffset);
        makeGlow(bulletBackGlowSprite, *effects_->PlasmaBullet.RocketGlow, kBackGlowLayerOffset);
        // In battle the glows must not give the tower away before its entrance; reglow() in
        // startAppearAnimation() brings them up.
        if (!hasAppeared())
            for (Glow* glow : {&bulletGlowSprite, &bulletBackGlowSprite})
                if (glow->sprite) glow->sprite->setAlpha(0);
    }
    BaseDefenseBuilding::createSprites(levelIndex);
    if (updateLogic && !settings::isBattleMode()) updateLogic->setAppeared();
}

void Tower::destroySprites(int levelIndex) {
    // the fade-ins work on the tower logic's sprites, which go now
    anims::endAllEffects(appearEffects);
    BaseDefenseBuilding::destroySprites(levelIndex);
    dropGlow(bulletGlowSprite);
    dropGlow(bulletBackGlowSprite);
}

// The glows are sprites of this class that the base class does not know, so they have to be
// switched along with the tower.
void Tower::setTowerVisible(bool flag) {
    BaseDefenseBuilding::setTowerVisible(flag);
    for (Glow* glow : {&bulletGlowSprite, &bulletBackGlowSprite})
        if (glow->sprite) glow->sprite->setVisible(flag);
}

// Only hides the glows; destroySprites() is what releases them.
void Tower::onDemolished() {
    BaseDefenseBuilding::onDemolished();
    for (Glow* glow : {&bulletGlowSprite, &bulletBackGlowSprite})
        if (glow->sprite) glow->sprite->setVisible(false);
}

// In battle, a tower being built, removed or upgraded skips the entrance and counts as appeared at
// once. Outside battle configureLogic() and createSprites() have already seen to it.
void Tower::onStateChanged(int state) {
    BaseDefenseBuilding::onStateChanged(state);
    if (!settings::isBattleMode() || !updateLogic) return;
    if (state == bsBuilding || state == bsRemoving || state == bsUpgrading) updateLogic->setAppeared();
}

void Tower::setSelected(bool flag) {
    // Deselecting is dropped as well as selecting until the tower has appeared.
    if (hasAppeared()) BaseDefenseBuilding::setSelected(flag);
}

// --- the tower's callbacks -----------------------------------------------------------------------------

void Tower::startAppearAnimation(const host::SpritePtr& towerSprite, const host::SpritePtr& shadowSprite) {
    if (!effects_ || !towerSprite) return;
    auto& h = game().host;
    host::Effects& fx = *h.effects;
    // The entrance effects overlap on one time line. The three flashes peak at 0.1 and are gone by
    // 0.8, 1 and 1.2; the logic is told to start its sprite at 0.2, the tower fades in from 0.1 to
    // 0.5, its shadow until 0.7, and the glows above it from 0.5 to 0.8.
    const Vec2 c = towerSprite->getCenter();
    const int k = towerSprite->getLayer();
    // Both sprites start invisible, so that nothing shows before the fade-ins below begin at 0.1.
    towerSprite->setAlpha(0);
    if (shadowSprite) shadowSprite->setAlpha(0);

    if (auto glow = effects_.oneShot(*effects_->AppearAnimation, 1)) {
        glow.sprite->setPosFromCenter(c);
        glow.sprite->setFlag(anims::flags::SPRITE_FLAG_BLEND_MODE_ADD, true);
        glow.sprite->setLayer(k + 1);
        glow.gs->addAffectorFromWrapper(fx.createAlphaAffector(0, 0.1, 0, 1));
        glow.gs->addAffectorFromWrapper(fx.createAlphaAffector(0.1, 1, 1, 0));
    }
    if (auto flash = effects_.oneShot(*effects_->PlasmaBullet.RocketGlow, 0)) {
        flash.sprite->setPosFromCenter(c);
        flash.sprite->setLayer(k + 1);
        flash.sprite->setScale1(2);
        flash.sprite->setFlag(anims::flags::SPRITE_FLAG_BLEND_MODE_ADD, true);
        flash.gs->addAffectorFromWrapper(fx.createAlphaAffector(0, 0.1, 0, 1));
        flash.gs->addAffectorFromWrapper(fx.createAlphaAffector(0.1, 1.2, 1, 0));
    }
    if (auto built = effects_.oneShotPicture(kBuiltGlow, getZ() + 10, true)) {
        built.sprite->setPosFromCenter(c);
        built.gs->addAffectorFromWrapper(fx.createAlphaAffector(0, 0.1, 0, 1));
        built.gs->addAffectorFromWrapper(fx.createAlphaAffector(0.1, 0.8, 1, 0));
    }
    reglow(0.5, 0.8);
    std::weak_ptr<BaseBuilding> weak = self();
    // The tower owns the timer, so it goes with the tower and never reaches the logic of a removed one.
    timed::createTimedEvent(
        kAppearTowerSpriteDelay,
        [weak](timed::Timed&) {
            // The logic is checked as well as the tower, since a live tower may have none.
            if (auto tower = std::dynamic_pointer_cast<Tower>(weak.lock()); tower && tower->updateLogic)
                tower->updateLogic->startAppearTowerSprite();
        },
        getSerial());
    // Ends fade-ins left from an earlier entrance, so that two do not work on the same alpha.
    anims::endAllEffects(appearEffects);
    // The sprite belongs to the tower logic, so the effect only borrows it. Keeping the effect in
    // appearEffects lets destroySprites() end it before the sprite goes.
    if (auto gs = fx.GameSprite_createFromExternallyManagedSprite(towerSprite)) {
        gs->addAffectorFromWrapper(fx.createAlphaAffector(0.1, 0.5, 0, 1));
        appearEffects.push_back(gs);
    }
    if (shadowSprite)
        if (auto gs = fx.GameSprite_createFromExternallyManagedSprite(shadowSprite)) {
            // The shadow stops at 0.6 to stay translucent, while the tower reaches full alpha.
            gs->addAffectorFromWrapper(fx.createAlphaAffector(0.1, 0.7, 0, 0.6));
            appearEffects.push_back(gs);
        }
}

void Tower::startShootFx(double) {
    // Starting at 0 darkens the glows at the moment of the shot; with the default time of 0.5 they
    // are full again half a second later.
    if (effects_) reglow(0, effects_->bulletReglowTime);
}

void Tower::spawnBulletEffects(double flightTime, const BaseObjectPtr& target, double) {
    // A missing target is an error of the caller and throws, while missing effect tables just mean
    // that nothing is drawn.
    if (!target) throw ScriptError("cannot do it!");
    if (!effects_) return;
    host::Effects& fx = *game().host.effects;
    const auto& shot = effects_->PlasmaBullet;
    const host::GamePositionPtr from = getGamePosition();
    const host::GamePositionPtr to = target->getGamePosition();
    const Vec2 fromOffset = getEffectsOffset();
    const Vec2 toOffset = target->getEffectsOffset();
    if (auto ball = effects_.oneShot(*shot.Rocket, 0)) {
        // Ball and glow are separate sprites that stay together only because both get the same end
        // points, offsets and flight time; change them as a pair.
        ball.gs->addAffectorFromWrapper(fx.createMoveFromObjectToObjectAffector(0, flightTime, from, fromOffset, to, toOffset));
        ball.gs->addAffectorFromWrapper(fx.createUpdateLayerAffector(0, flightTime, kBallLayerOffset));
    }
    if (auto glow = effects_.oneShot(*shot.RocketGlow, 0)) {
        glow.gs->addAffectorFromWrapper(fx.createMoveFromObjectToObjectAffector(0, flightTime, from, fromOffset, to, toOffset));
        glow.gs->addAffectorFromWrapper(fx.createUpdateLayerAffector(0, flightTime, kBallGlowLayerOffset));
        // Weak references, so a ball in flight keeps neither the tower nor the target alive.
        std::weak_ptr<BaseBuilding> weak = self();
        std::weak_ptr<BaseObject> aimed = target;
        // The handler hangs on the glow alone, which gives one burst per shot; if the glow cannot
        // be made, there is no burst either.
        game_sprites::setHandler(glow.gs, [weak, aimed](const host::GameSpritePtr&) {
            auto tower = std::dynamic_pointer_cast<Tower>(weak.lock());
            BaseObjectPtr hit = aimed.lock();
            // the burst rides on the target: nothing to ride on once it is gone
            if (!tower || !tower->isAlive() || !tower->effects_ || !hit || !hit->getContainer()) return;
            anims::AnimationCfg& ex = *tower->effects_->PlasmaBullet.Explosion;
            auto burst = tower->effects_.oneShot(ex, hit->getZ());
            if (!burst) return;
            host::Effects& effects = *game().host.effects;
            const double life = ex.getTotalAnimTime();
            // The burst follows the target's container for exactly its play time, so it stays on a
            // target that keeps moving.
            burst.gs->addAffectorFromWrapper(
                effects.createFollowPositionAffector(0, life, hit->getContainer(), hit->getEffectsOffset()));
            burst.gs->addAffectorFromWrapper(effects.createUpdateLayerAffector(0, life, kExplosionLayerOffset));
        });
    }
    print(util::format("plasma Tower:spawnBulletEffects(): at %s %s", {target->getType(), target->getPosition().toString()}));
}

} // namespace plasma

DefenseConfig PlasmaTowerCfg() {
    using namespace base_defense_building;
    DefenseConfig c = towerConfig("plasma_attack", "plasma_select",
                                  {{-4, -13}, 30, 19, 0.6, "plasma_%d_%%02d.png", "plasma_%d_s.png", "1f_plasma_%d_%%02d.png",
                                   "1f_plasma_%d_s.png"});
    // Set apart from kGlowOffset, which places the glows at (-6, -60); moving one does not move
    // the other.
    c.effectsOffset = Vec2(-8, -60);
    c.levelAtlases = levelLists({"plasma_", "zip/textures/builds/towers/plasma", 7, ""}, 7);
    c.levelAtlasesNonBattle = levelLists({"1f_plasma_", "zip/textures/builds/towers_one_frame/plasma", 7, ""}, 7);
    // The effects atlas has to be named here, as Tables::heldAtlases() returns none for this
    // tower.
    c.atlases = {{"plasma_effects_1", "zip/textures/builds/towers/plasma"}};
    return c;
}

} // namespace starbase
