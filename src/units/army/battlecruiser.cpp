/*
 * Deals the ship's damage the moment an attack starts and keeps one beam burning across attacks.
 * The first attack on a building makes beam and glow through shoot; later ones find ray set and
 * just apply damage. Losing the target, dying, being destroyed, a new shot and the beam's own
 * handler all end in destroyRay, which therefore copes with either sprite being absent.
 */
#include "units/army/battlecruiser.h"

#include <algorithm>
#include <random>
#include <utility>

#include "buildings/base_building.h"
#include "core/Game.h"
#include "core/game_sprites.h"
#include "core/log.h"
#include "core/settings.h"
#include "host/Effects.h"
#include "host/MapGrid.h"
#include "host/Sprites.h"
#include "units/targets.h"

namespace starbase {

namespace {

constexpr double kGlowScale = 1.3;
constexpr int kDeathExplosions = 10;
constexpr int kDelaySteps = 10; // death explosions start a whole number of thirtieths of a second apart
constexpr double kDelayStep = 1.0 / 30;

host::Host& hostServices() { return game().host; }

} // namespace

Battlecruiser::Battlecruiser(host::ContainerPtr container) : BaseArmy(std::move(container), tables()) {}

void Battlecruiser::onStartedAttack() {
    if (!hasTargetInRange()) return;
    auto building = std::dynamic_pointer_cast<BaseBuilding>(getTarget());
    // A target that is not a building gets neither damage nor a beam.
    if (!building) return;
    auto aim = std::make_shared<TargetBuilding>(building);
    onApplyDamage(aim);
    // shoot begins by destroying the old beam, so calling it while ray is set would restart the
    // beam at each attack.
    if (!ray && type_->RayCfg) shoot(*type_->RayCfg, aim);
}

void Battlecruiser::onApplyDamage(const std::shared_ptr<BaseTarget>& aim) {
    if (aim) aim->applyDamage(getDamage());
}

void Battlecruiser::shoot(const RayTable& cfg, const std::shared_ptr<BaseTarget>& aim) {
    destroyRay();
    if (!aim) return;
    auto& h = hostServices();
    const BaseObjectPtr aimed = aim->getTarget();
    // above both the ship and the target
    const int layer =
        std::max(sprites.sprite ? sprites.sprite->getLayer() + 1 : getZ() + 1, aimed ? aimed->getZ() + 1 : getZ() + 1);
    // Taken once: the beam's far end and the glow both use this fixed point.
    const Vec2 at = h.grid->cellToPos(aim->getPosition());
    if (cfg.Ray)
        if (host::AnimSpritePtr beam = cfg.Ray->createAnimSprite(layer, Vec2())) {
            beam->setFlag(anims::flags::SPRITE_FLAG_BLEND_MODE_ADD, true);
            ray = h.effects->GameSprite_createFromExternallyManagedUpdatableAnimSprite(beam, true);
            if (ray) {
                auto& fx = *h.effects;
                ray->addAffectorFromWrapper(fx.createFollowPositionAffector(0, fx.floatInfinity(), _container, Vec2()));
                // it floats and rocks as the body does
                if (floatAffector) ray->addAffectorFromWrapper(floatAffector->clone());
                ray->addAffectorFromWrapper(
                    fx.createStretchSpriteBetweenSpritesAffector(0, fx.floatInfinity(), nullptr, at, beam, Vec2()));
                // Held weakly so that the handler does not keep the ship alive; once the ship is
                // gone, the lock gives null and nothing happens.
                std::weak_ptr<BaseArmy> weak = self();
                game_sprites::setHandler(ray, [weak](const host::GameSpritePtr&) {
                    if (auto me = std::static_pointer_cast<Battlecruiser>(weak.lock())) me->destroyRay();
                });
            } else {
                // No game sprite took the beam, so destroyRay could never reach it and it is
                // destroyed here.
                h.sprites->tools_destroySprite(beam);
            }
        }
    if (cfg.Light)
        if (host::AnimSpritePtr glow = cfg.Light->createAnimSprite(layer, at)) {
            glow->setScale1(kGlowScale);
            glow->setPosFromCenter(at);
            rayHit = h.effects->GameSprite_createFromExternallyManagedUpdatableAnimSprite(glow, true);
            if (!rayHit) h.sprites->tools_destroySprite(glow);
        }
}

void Battlecruiser::destroyRay() {
    auto& h = hostServices();
    for (auto* gs : {&ray, &rayHit}) {
        if (!*gs) continue;
        // taken out of the host's hands first, so that nothing works on the sprite once it is gone
        const host::GameSpritePtr going = std::move(*gs);
        gs->reset();
        // Fetched before the game sprite is removed, because the sprite is destroyed separately
        // afterwards.
        const host::SpritePtr sprite = going->getSprite();
        // With the handler off, the removal below cannot re-enter destroyRay through it.
        game_sprites::removeHandler(going);
        h.effects->GameSprite_remove(going);
        if (sprite) h.sprites->tools_destroySprite(sprite);
    }
}

void Battlecruiser::onLostTarget() {
    BaseArmy::onLostTarget();
    print("Battlecruiser:onLostTarget()");
    destroyRay();
}

void Battlecruiser::onDeath() {
    destroyRay();
    stopFloating();
    BaseArmy::onDeath();
}

void Battlecruiser::_createExplosion() {
    if (settings::isPerfLow()) return;
    const auto& average = base_army::getTables()->Explosions.Average;
    // Delays run from 1/30 to 10/30 of a second, while the places step along a diagonal from (85,
    // 65) for the first explosion to (220, 200) for the tenth.
    std::uniform_int_distribution<int> steps(1, kDelaySteps);
    for (int i = 1; i <= kDeathExplosions; ++i)
        createExplosion(average, Vec2(70 + 15 * i, 50 + 15 * i), steps(game().random()) * kDelayStep);
}

void Battlecruiser::pause() {
    // Put back after the base call because shoot clones floatAffector; without it a beam made
    // later would not rock with the body.
    const host::AffectorPtr kept = floatAffector;
    BaseArmy::pause();
    floatAffector = kept;
}

void Battlecruiser::destroy() {
    destroyRay();
    stopFloating();
    BaseArmy::destroy();
}

} // namespace starbase
