// BaseArmy: the attack sound, the shared shot operations the types build their shots on, and the hold
// that keeps an effect's art loaded until the effect ends.

#include <exception>
#include <numbers>
#include <random>

#include "buildings/base_building.h"
#include "core/Game.h"
#include "core/atlas_manager.h"
#include "core/game_sprites.h"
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

constexpr double kRocketArc = -150;
constexpr Vec2 kRocketAimSpread{25, 25};
constexpr double kRocketAngleOffset = 90;
constexpr int kRocketLayerOffset = 100;
constexpr double kNextTick = 0.0001; // a timer of no delay would never run

using base_army::EffectHolds;

host::Host& hostServices() { return game().host; }

EffectHolds& holds() { return game().world<EffectHolds>(); }

void release(const EffectHolds::Hold& hold) {
    for (int group : hold.frameGroups) anims::removeDepends(group);
    if (!hold.atlases.empty()) atlas_manager::removeDepends(hold.atlases);
}

} // namespace

// --- effect holds -----------------------------------------------------------------------------------------

namespace base_army {

namespace {

// A free slot, its lists emptied but keeping their room.
std::uint32_t takeSlot(EffectHolds& s) {
    std::uint32_t slot;
    if (!s.freeSlots.empty()) {
        slot = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(s.slots.size());
        s.slots.emplace_back();
        // every slot may come free at once, in an effect's end, which makes nothing
        s.freeSlots.reserve(s.slots.capacity());
        s.ended.reserve(s.slots.capacity());
    }
    auto& h = s.slots[slot];
    h.frameGroups.clear();
    h.atlases.clear();
    h.then = nullptr;
    return slot;
}

void releaseEnded(timed::Timed&) {
    auto& later = holds();
    // released by index: nothing a release does comes back here
    for (std::size_t i = 0; i < later.ended.size(); ++i) {
        const std::uint32_t at = later.ended[i];
        later.slots[at].holding = false;
        release(later.slots[at]);
        later.freeSlots.push_back(at);
    }
    later.ended.clear();
}

void onEffectEnd(std::uint32_t slot, std::uint32_t generation) {
    auto& now = holds();
    if (slot >= now.slots.size() || now.slots[slot].generation != generation || !now.slots[slot].running) return;
    // the function first, while the art it may show again is still held (it may hold others: the
    // slots may move)
    if (now.slots[slot].then) {
        std::function<void()> fn = std::move(now.slots[slot].then);
        now.slots[slot].then = nullptr;
        fn();
    }
    // The host destroys the effect's sprite once this returns: the art goes at the next tick. The
    // list and its timer serve again and again, so that an effect's end costs no new ones.
    now.slots[slot].running = false;
    now.ended.push_back(slot);
    if (now.releasing && now.releasing->isActive()) return;
    if (timed::restartTimedEvent(now.releasing, kNextTick)) return;
    now.releasing = timed::createTimedEvent(kNextTick, releaseEnded);
}

// Counts the slot's art and waits for the effect's end.
void startHold(const host::GameSpritePtr& gs, std::uint32_t slot) {
    auto& h = holds().slots[slot];
    h.running = true;
    h.holding = true;
    const std::uint32_t generation = ++h.generation;
    for (int group : h.frameGroups) anims::addDepends(group);
    if (!h.atlases.empty()) atlas_manager::addDepends(h.atlases);
    // two words: the function keeps them in place
    game_sprites::setHandler(gs, [slot, generation](const host::GameSpritePtr&) { onEffectEnd(slot, generation); });
}

} // namespace

void EffectHolds::hold(const host::GameSpritePtr& gs, std::initializer_list<anims::AnimationCfg*> cfgs,
                       const AtlasList& atlases, std::function<void()> then) {
    if (!gs) return;
    auto& s = holds();
    const std::uint32_t slot = takeSlot(s);
    Hold& h = s.slots[slot];
    for (const anims::AnimationCfg* cfg : cfgs)
        if (cfg)
            for (const auto& [id, group] : cfg->frameStorageIds)
                if (group >= 0) h.frameGroups.push_back(group);
    h.atlases = atlases;
    h.then = std::move(then);
    startHold(gs, slot);
}

void EffectHolds::holdGroup(const host::GameSpritePtr& gs, std::optional<int> group) {
    if (!gs) return;
    auto& s = holds();
    const std::uint32_t slot = takeSlot(s);
    if (group) s.slots[slot].frameGroups.push_back(*group);
    startHold(gs, slot);
}

EffectHolds::~EffectHolds() {
    for (const auto& hold : slots) {
        if (!hold.holding) continue;
        try {
            release(hold);
        } catch (const std::exception&) {
            // a count that went wrong elsewhere must not end the world's teardown
        }
    }
}

} // namespace base_army

// --- attack sound -----------------------------------------------------------------------------------------

void BaseArmy::playAttackSfx() {
    if (!sounds_.attack) return;
    auto& sound = *hostServices().sound;
    if (!sounds_.attackLoop) {
        sound.GameSound_play(*sounds_.attack);
        return;
    }
    if (attackSfx) return;
    if (sounds_.startAttack) sound.GameSound_play(*sounds_.startAttack);
    attackSfx = sound.GameSound_create(*sounds_.attack);
    if (!attackSfx) return;
    attackSfx->setLoop(true);
    attackSfx->play();
}

void BaseArmy::stopAttackSfx() {
    if (!attackSfx) return;
    attackSfx->stop();
    hostServices().sound->GameSound_remove(attackSfx);
    attackSfx.reset();
}

// --- shots ------------------------------------------------------------------------------------------------

double BaseArmy::getBulletTimeToTarget(double cellsPerSecond, BaseTarget& aim) {
    if (cellsPerSecond <= 0) return 0;
    return util::getDistance(getCenterPosition(), aim.getPosition()) / cellsPerSecond;
}

double BaseArmy::getHeading() { return path ? path->getAngleDegrees() * std::numbers::pi / 180 : 0; }

void BaseArmy::fly(const host::GameSpritePtr& gs, const Flight& f, const host::ContainerPtr& to) {
    auto& h = hostServices();
    auto& effects = *h.effects;
    const double d = f.delay, landing = f.delay + f.time;
    gs->addAffectorFromWrapper(effects.createSetVisibleAffector(d, true));
    if (f.fadeUntil) gs->addAffectorFromWrapper(effects.createAlphaAffector(d, *f.fadeUntil, 0, 1));
    gs->addAffectorFromWrapper(
        f.grenade ? effects.createGrenadeTrajectoryAffector(d, landing, f.arc, _container, f.launch, to, f.aim)
                  : effects.createMultiRocketTrajectoryAffector(d, landing, f.arc, _container, f.launch, to, f.aim));
    gs->addAffectorFromWrapper(effects.createRotateOnTrajectoryAffector(
        d, landing, f.angleOffset, h.grid->cellToPos(getCenterPosition()) + f.launch));
    gs->addAffectorFromWrapper(effects.createUpdateLayerAffector(f.layerFrom, landing, kRocketLayerOffset));
}

void BaseArmy::endInHit(const host::GameSpritePtr& gs, const host::SpritePtr& projectile, anims::AnimationCfg* flying,
                        const std::shared_ptr<anims::AnimationCfg>& hit, bool plainPicture) {
    const auto& atlases = type_->Atlases.always_load;
    EffectHolds::hold(gs, {flying, hit.get()},
                      plainPicture && atlases ? *atlases : AtlasList{}, [hit, projectile] {
                          if (hit) base_army::createHitExplosion(projectile, *hit);
                      });
}

void BaseArmy::shootRocket(const RocketTable& cfg, const std::shared_ptr<BaseTarget>& aim) {
    if (!cfg.Rocket || !aim) return;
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
    f.aim = getRandomOffsetVec2(kRocketAimSpread.x, kRocketAimSpread.y);
    f.angleOffset = kRocketAngleOffset;
    fly(gs, f, aimed->getContainer());

    // The rocket and its hit stay loaded while it flies: the troop may be gone when it lands, and then
    // it harms nothing.
    std::weak_ptr<BaseArmy> shooter = self();
    EffectHolds::hold(gs, {cfg.Rocket.get(), cfg.Explosion.get()}, {},
                      [shooter, aim, explosion = cfg.Explosion, sprite = host::SpritePtr(rocket)] {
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
    for (const auto& building : units::getBuildingsInRange(centre, area * 2)) {
        const bool favourite = building->getBuildingGroup() == favouriteGroup;
        building->receiveDamage(favourite ? amount * favouriteCoeff : amount);
    }
}

void deliver(const Hit& hit, BaseTarget& aim) {
    if (hit.area) applyAreaDamage(aim.getPosition(), *hit.area, hit.amount, hit.favouriteGroup, hit.favouriteCoeff);
    else aim.applyDamage(hit.amount);
    if (hit.sound) hostServices().sound->GameSound_play(*hit.sound);
}

void createHitExplosion(const host::SpritePtr& sprite, anims::AnimationCfg& cfg) {
    const int masks = cfg.getMaskCount();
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
    gs->addAffectorFromWrapper(h.effects->createPositionAffector(0, cfg.getTotalAnimTime(), at, at));
    EffectHolds::holdGroup(gs, cfg.getFrameStorageId(id));
}

} // namespace base_army

} // namespace starbase
