// BaseArmy: the attack sound and the shared shot operations the types build their shots on.

#include <numbers>
#include <random>

#include "buildings/base_building.h"
#include "core/Game.h"
#include "core/effect_holds.h"
#include "core/util.h"
#include "host/Effects.h"
#include "host/MapGrid.h"
#include "host/PathFinder.h"
#include "host/Sound.h"
#include "host/Sprites.h"
#include "units/base_army.h"
#include "units/targets.h"

namespace starbase {

namespace {

// Plays a troop's attack sound and carries its shots from launch to hit. A projectile is a game
// sprite that fly fits with timed affectors, and the callback handed to EffectHolds runs its hit
// once the flight is over. Because the troop may be gone by then, endInHit captures no troop,
// shootRocket keeps only a weak pointer, and hitOf copies the figures that deliver later applies.
// A looping attack sound is kept in attackSfx from its first play until stopAttackSfx.
constexpr double kRocketArc = -150;
constexpr Vec2 kRocketAimSpread{25, 25};
constexpr double kRocketAngleOffset = 90;
constexpr int kRocketLayerOffset = 100;

host::Host& hostServices() { return game().host; }

} // namespace

// --- attack sound -----------------------------------------------------------------------------------------

void BaseArmy::playAttackSfx() {
    if (!sounds_.attack) return;
    auto& sound = *hostServices().sound;
    if (!sounds_.attackLoop) {
        sound.GameSound_play(*sounds_.attack);
        return;
    }
    // A loop already running is left alone. Without this, a repeated call would start a second
    // loop and lose the handle needed to stop the first.
    if (attackSfx) return;
    if (sounds_.startAttack) sound.GameSound_play(*sounds_.startAttack);
    attackSfx = sound.GameSound_create(*sounds_.attack);
    if (!attackSfx) return;
    attackSfx->setLoop(true);
    attackSfx->play();
}

void BaseArmy::stopAttackSfx() {
    // May be called when nothing plays. The reset at the end matters as much as the stop, since
    // playAttackSfx starts no new loop while the handle is set.
    if (!attackSfx) return;
    attackSfx->stop();
    hostServices().sound->GameSound_remove(attackSfx);
    attackSfx.reset();
}

// --- shots ------------------------------------------------------------------------------------------------

double BaseArmy::getBulletTimeToTarget(double cellsPerSecond, BaseTarget& aim) {
    // A speed of zero or less gives an instant hit instead of a division by zero. Otherwise 6
    // cells at 4 cells per second take 1.5 seconds.
    if (cellsPerSecond <= 0) return 0;
    return util::getDistance(getCenterPosition(), aim.getPosition()) / cellsPerSecond;
}

double BaseArmy::getHeading() { return path ? path->getAngleDegrees() * std::numbers::pi / 180 : 0; }

void BaseArmy::fly(const host::GameSpritePtr& gs, const Flight& f, const host::ContainerPtr& to) {
    auto& h = hostServices();
    auto& effects = *h.effects;
    // Affector times count from the launch: a delay of 0.5 and a flight of 1.5 land at 2. The
    // sprite is only made visible at the delay, so a shot that waits has to arrive here hidden.
    const double d = f.delay, landing = f.delay + f.time;
    gs->addAffectorFromWrapper(effects.createSetVisibleAffector(d, true));
    if (f.fadeUntil) gs->addAffectorFromWrapper(effects.createAlphaAffector(d, *f.fadeUntil, 0, 1));
    gs->addAffectorFromWrapper(
        f.grenade ? effects.createGrenadeTrajectoryAffector(d, landing, f.arc, _container, f.launch, to, f.aim)
                  : effects.createMultiRocketTrajectoryAffector(d, landing, f.arc, _container, f.launch, to, f.aim));
    // The turn along the course needs its starting point in map pixels, so the troop's cell is
    // converted before the launch offset is added.
    gs->addAffectorFromWrapper(effects.createRotateOnTrajectoryAffector(
        d, landing, f.angleOffset, h.grid->cellToPos(getCenterPosition()) + f.launch));
    gs->addAffectorFromWrapper(effects.createUpdateLayerAffector(f.layerFrom, landing, kRocketLayerOffset));
}

void BaseArmy::endInHit(const host::GameSpritePtr& gs, const host::SpritePtr& projectile, anims::AnimationCfg* flying,
                        const std::shared_ptr<anims::AnimationCfg>& hit, bool plainPicture) {
    const auto& atlases = type_->Atlases.always_load;
    // The shared pointer to the hit's configuration is captured too, so that it outlives the
    // flight even when the troop and its type do not.
    EffectHolds::hold(gs, {flying, hit.get()},
                      plainPicture && atlases ? *atlases : AtlasList{}, [hit, projectile] {
                          if (hit) base_army::createHitExplosion(projectile, *hit);
                      });
}

void BaseArmy::shootRocket(const RocketTable& cfg, const std::shared_ptr<BaseTarget>& aim) {
    if (!cfg.Rocket || !aim) return;
    // The aim and both containers are checked before a sprite is made, so these early returns
    // leave nothing to destroy.
    const BaseObjectPtr aimed = aim->getTarget();
    if (!aimed || !aimed->getContainer() || !_container) return;
    auto& h = hostServices();
    auto [gs, rocket] = anims::createSpriteAndGameSprite(*cfg.Rocket, getZ());
    if (!gs) {
        if (rocket) h.sprites->tools_destroySprite(rocket);
        return;
    }
    Flight f;
    f.time = getBulletTimeToTarget(cfg.speed, *aim);
    f.arc = kRocketArc;
    f.launch = getEffectsOffset();
    // The landing point is scattered around the target for the picture only; onApplyDamage still
    // gets the aim itself.
    f.aim = getRandomOffsetVec2(kRocketAimSpread.x, kRocketAimSpread.y);
    f.angleOffset = kRocketAngleOffset;
    fly(gs, f, aimed->getContainer());

    // The rocket and its hit stay loaded while it flies: the troop may be gone when it lands, and then
    // it harms nothing.
    std::weak_ptr<BaseArmy> shooter = self();
    EffectHolds::hold(gs, {cfg.Rocket.get(), cfg.Explosion.get()}, {},
                      [shooter, aim, explosion = cfg.Explosion, sprite = host::SpritePtr(rocket)] {
                          // The container is tested as well, because the troop's object can still
                          // be referenced after its container is gone. The explosion below plays
                          // in either case.
                          if (auto me = shooter.lock(); me && me->getContainer()) me->onApplyDamage(aim);
                          if (explosion) base_army::createHitExplosion(sprite, *explosion);
                      });
}

void BaseArmy::onApplyDamage(const std::shared_ptr<BaseTarget>&) {
    if (sounds_.bulletBoom) hostServices().sound->GameSound_play(*sounds_.bulletBoom);
}

void BaseArmy::applyAreaDamage(Vec2 centre, double area, double amount) {
    base_army::applyAreaDamage(centre, area, amount, priorityBuildingGroup, priorityBuildingDamageCoeff);
}

base_army::Hit BaseArmy::hitOf(double share, bool area) const {
    base_army::Hit hit;
    // A share of 0.25 with a damage of 40 hands over 10. The figures are copied, so later changes
    // to the troop do not alter a shot in flight.
    hit.amount = share * getDamage();
    if (area) hit.area = getDamageArea();
    hit.favouriteGroup = priorityBuildingGroup;
    hit.favouriteCoeff = priorityBuildingDamageCoeff;
    hit.type = type_;
    hit.sound = sounds_.bulletBoom;
    return hit;
}

void BaseArmy::onCreateExplosion(const host::SpritePtr& sprite, anims::AnimationCfg& cfg) {
    base_army::createHitExplosion(sprite, cfg);
}

namespace base_army {

void applyAreaDamage(Vec2 centre, double area, double amount, int favouriteGroup, double favouriteCoeff) {
    // The amount does not fall off with distance. With an area of 3, buildings within 6 are hit;
    // an amount of 50 and a coefficient of 2 give 100 to the favourite group and 50 to the rest.
    for (const auto& building : units::getBuildingsInRange(centre, area * 2)) {
        const bool favourite = building->getBuildingGroup() == favouriteGroup;
        building->receiveDamage(favourite ? amount * favouriteCoeff : amount);
    }
}

void deliver(const Hit& hit, BaseTarget& aim) {
    // The presence of an area decides, not its size, so an area of 0 still goes this way. The
    // position is read at landing, and the aim then has no hit of its own beyond those on the
    // buildings in range.
    if (hit.area) applyAreaDamage(aim.getPosition(), *hit.area, hit.amount, hit.favouriteGroup, hit.favouriteCoeff);
    else aim.applyDamage(hit.amount);
    if (hit.sound) hostServices().sound->GameSound_play(*hit.sound);
}

void createHitExplosion(const host::SpritePtr& sprite, anims::AnimationCfg& cfg) {
    const int masks = cfg.getMaskCount();
    // This must come before the random draw, whose range from 1 to the mask count would be invalid
    // for an empty configuration.
    if (!sprite || masks < 1) return;
    auto& h = hostServices();
    const Vec2 at = sprite->getCenter() + cfg.offset;
    const int id = std::uniform_int_distribution<int>(1, masks)(game().random());
    host::AnimSpritePtr hit = cfg.createAnimSpriteById(id, sprite->getLayer() + 1, at);
    if (!hit) return;
    hit->setPosFromCenter(at);
    if (cfg.additive.value_or(false)) hit->setFlag(anims::flags::SPRITE_FLAG_BLEND_MODE_ADD, true);
    host::GameSpritePtr gs = h.effects->GameSprite_createFromAnimSprite(hit);
    if (!gs) {
        h.sprites->tools_destroySprite(hit);
        return;
    }
    // Both ends are the same point, so nothing moves; the affector spans exactly one run of the
    // animation.
    gs->addAffectorFromWrapper(h.effects->createPositionAffector(0, cfg.getTotalAnimTime(), at, at));
    EffectHolds::holdGroup(gs, cfg.getFrameStorageId(id));
}

} // namespace base_army

} // namespace starbase
