// BaseArmy: damage through the defence factor and the shield, the replay's hit records, death with its
// blood or explosions and wreck, and the debugging aids of the module.

#include <cmath>
#include <random>

#include "core/BaseObjectHooks.h"
#include "core/Game.h"
#include "core/GameLogicHooks.h"
#include "core/log.h"
#include "core/settings.h"
#include "core/util.h"
#include "host/Battle.h"
#include "host/Effects.h"
#include "host/MapGrid.h"
#include "host/Sound.h"
#include "host/Sprites.h"
#include "host/World.h"
#include "units/base_army.h"

namespace starbase {

namespace {

using base_army::EffectHolds;

// Takes a troop from a hit to its death and what is left on the ground. Live damage passes
// receiveDamage, which applies defence and shield, while recorded shares enter at
// receiveDamageImpl; both lower the health there, and reaching zero sets the dead state. That
// change stops timers and update logic, then onDeath chooses blood or explosions. The effects are
// separate game sprites, each keeping its own frames loaded. The debugging aids at the end drive
// these same paths for single troops or for all enemy troops.
constexpr double kDeadHealth = 0.0001; // a health at or below it is none
constexpr Vec2 kBloodLift{0, -10};
constexpr double kBloodFadeFrom = 2, kBloodFadeTo = 4;
constexpr Vec2 kExplosionLift{0, -10};
constexpr Vec2 kAverageSpread{25, 25};
constexpr double kAverageScale = 1.2;
constexpr int kSmallExplosions = 10;
constexpr int kDecalLayerBelow = 256;
constexpr double kFadeTime = 0.5;
constexpr double kDecalHoldUntil = 3, kDecalGoneAt = 4;

host::Host& hostServices() { return game().host; }

double random01() { return std::uniform_real_distribution<double>(0.0, 1.0)(game().random()); }

template <class T>
const T& pick(const std::vector<T>& rows) {
    // The list must not be empty, since size minus one would wrap around; the callers check this
    // first. The range includes both ends, so three rows give index 0, 1 or 2.
    return rows[std::uniform_int_distribution<std::size_t>(0, rows.size() - 1)(game().random())];
}

// A sprite no effect took over is gone at once: nothing else would ever end it.
void dropIfUnowned(const host::GameSpritePtr& gs, const host::SpritePtr& sprite) {
    if (!gs && sprite) hostServices().sprites->tools_destroySprite(sprite);
}

} // namespace

// --- damage -----------------------------------------------------------------------------------------------

void BaseArmy::receiveDamage(double amount) {
    // a replay's damage comes as recorded shares only
    if (msIsReplayMode()) return;
    // The defence factor is applied before the shield, so the shield loses the reduced amount.
    // With a factor of 0.5, an amount of 100 becomes 50.
    double d = defenseCoef * amount;
    if (shild > 0) {
        print(util::format("BaseArmy:receiveDamage(%s) shild: %s", {d, shild}));
        shild -= d;
        if (shild <= 0) {
            // The shield went below zero by what it could not absorb, and that remainder hits the
            // health. A shield of 30 against 50 ends at -20, so 20 passes on; a shield of 80 would
            // keep 30 and pass nothing.
            d = -shild;
            shild = 0;
        } else {
            d = 0;
        }
        print(util::format("damage after shild resist %s shild: %s", {d, shild}));
    }
    receiveDamageImpl(d);
}

void BaseArmy::receiveDamageImpl(double d) {
    // A troop without health takes no more damage, so a hit after its death adds no record and
    // calls no hook.
    if (health <= 0) return;
    const double before = health;
    health -= d;
    // Snapping tiny remainders to zero comes before the percentages are taken, so the record of a
    // killing hit counts down to exactly 0.
    if (health <= kDeadHealth) health = 0;
    // whole percentage points, so that the records of a troop's life add up to its loss
    if (unitID && !msIsReplayMode() && maxHealth > 0) {
        // Each end is floored before subtracting, so rounding does not build up over many hits.
        // With a maximum of 200, going from 150 to 147 is 75 to 73 and records 2; going on to 146
        // stays at 73 and records nothing.
        const int p0 = static_cast<int>(std::floor(100 * before / maxHealth));
        const int p1 = static_cast<int>(std::floor(100 * health / maxHealth));
        if (p0 != p1) hostServices().battle->hitUnit(*unitID, p0 - p1);
    }
    // The state changes before the hook is called, so listeners to a killing hit already find the
    // troop dead.
    if (health <= 0) setState(States::Dead);
    BaseObject::hooks().onObjectRecievesDamage.call(shared_from_this());
}

// A recorded 5 on a maximum of 200 takes 10 health. As this happens in replay mode,
// receiveDamageImpl does not record it again.
void BaseArmy::replay_receiveDamage(double percent) { receiveDamageImpl(0.01 * percent * maxHealth); }

// --- state and death --------------------------------------------------------------------------------------

void BaseArmy::setState(int newState) {
    // Setting the same state again does nothing, which keeps the death from running twice.
    if (newState == state) return;
    state = newState;
    if (state != States::Dead) return;
    // Timers go first, so that no pending step of the attack cycle can start a new action on a
    // dead troop.
    dropTimers();
    if (unitUpdateLogic) unitUpdateLogic->setState(host::UnitUpdateLogic::stateDead);
    onDeath();
}

void BaseArmy::onDeath() {
    // A type that keeps its float at death skips this, since its crash still needs the float to
    // come down.
    if (!(type_->traits.hover && type_->traits.hover->keptAtDeath)) stopFloating();
    dropTimers();
    stopAttackSfx();
    if (sounds_.death) hostServices().sound->GameSound_play(*sounds_.death);
    print("BaseArmy:onDeath()");
    startExplosionAnimation();
}

void BaseArmy::startExplosionAnimation() {
    if (inMeBlood()) startBloodExplosionAnimation();
    else _startExplosionAnimation();
}

void BaseArmy::startBloodExplosionAnimation() {
    auto& h = hostServices();
    const auto& rows = effects_ ? effects_->Explosions.Blood : base_army::getTables()->Explosions.Blood;
    if (!rows.empty()) {
        anims::AnimationCfg& blood = *pick(rows);
        const Vec2 at = h.grid->cellToPos(getCenterPosition()) + kBloodLift;
        host::AnimSpritePtr splash = blood.createAnimSprite(GameLogic::ZLayers().ground, at);
        if (splash) {
            // The splash plays once rather than looping, then fades between seconds 2 and 4.
            splash->setFlag(anims::flags::SPRITE_FLAG_ANIM_LOOP, false);
            splash->setPosFromCenter(at);
            host::GameSpritePtr gs = h.effects->GameSprite_createFromAnimSprite(splash);
            dropIfUnowned(gs, splash);
            if (gs) {
                gs->addAffectorFromWrapper(h.effects->createAlphaAffector(kBloodFadeFrom, kBloodFadeTo, 1, 0));
                EffectHolds::hold(gs, {&blood});
            }
        }
    }
    // The body vanishes at once here, unlike a machine's, which fades out.
    for (const auto& sprite : {sprites.sprite, sprites.shadow})
        if (sprite) sprite->setVisible(false);
}

void BaseArmy::createExplosion(const std::vector<std::shared_ptr<anims::AnimationCfg>>& rows, Vec2 spread,
                               double delay, std::optional<double> scale) {
    if (rows.empty()) return;
    auto& h = hostServices();
    anims::AnimationCfg& row = *pick(rows);
    const Vec2 centre = getCenterPosition();
    const Vec2 at =
        h.grid->cellToPos(centre) + getRandomOffsetVec2(spread.x, spread.y) + getSpriteOffset() + kExplosionLift;
    host::AnimSpritePtr boom = row.createAnimSprite(base_object::getZ(centre) + 1, at);
    if (!boom) return;
    if (scale) boom->setScale1(*scale);
    // The explosion stays transparent until its delay, when the first affector switches it from 0
    // to 1 in no time.
    boom->setAlpha(0);
    host::GameSpritePtr gs = h.effects->GameSprite_createFromAnimSprite(boom);
    dropIfUnowned(gs, boom);
    if (!gs) return;
    gs->addAffectorFromWrapper(h.effects->createAlphaAffector(delay, delay, 0, 1));
    // The animation would otherwise have been running unseen during the delay and would appear
    // partway through.
    gs->addAffectorFromWrapper(h.effects->createRestartAnimationAffector(delay));
    // Start and end are the same point, so the explosion stays put; the affector covers one full
    // run of the animation after the delay. A delay of 0.2 and a run of 1 second end at 1.2.
    gs->addAffectorFromWrapper(h.effects->createPositionAffector(delay, delay + row.getTotalAnimTime(), at, at));
    EffectHolds::hold(gs, {&row});
}

void BaseArmy::_createExplosion() {
    if (settings::isPerfLow()) return;
    const auto& small = effects_->Explosions.Small;
    // The spread widens with each step, from 55 by 35 at the first to 100 by 110 at the tenth. Odd
    // steps start at 0.2 seconds and even ones at 0.1, so they do not all go off together.
    for (int i = 1; i <= kSmallExplosions; ++i)
        createExplosion(small, Vec2(50 + 5 * i, 25 + 10 * i), i % 2 == 1 ? 0.2 : 0.1);
}

void BaseArmy::_startExplosionAnimation() {
    // _createExplosion reads the effect tables without a test of its own and relies on this one.
    if (!effects_) return;
    createExplosion(effects_->Explosions.Average, kAverageSpread, 0, kAverageScale);
    _createExplosion();
    // At low performance the larger explosion is all that shows: the pictures are hidden at once,
    // with no wreck and no fade.
    if (settings::isPerfLow()) {
        for (const auto& sprite : {sprites.sprite, sprites.shadow})
            if (sprite) sprite->setVisible(false);
        return;
    }
    auto& h = hostServices();
    auto& effects = *h.effects;
    const Vec2 centre = getCenterPosition();
    const auto& decals = effects_->Decals;
    if (!decals.sprites.empty())
        if (host::SpritePtr wreck = h.sprites->tools_createSprite(pick(decals.sprites), base_object::getZ(centre) - kDecalLayerBelow)) {
            wreck->setPosFromCenter(h.grid->cellToPos(centre));
            // The wreck starts transparent, because it fades in over half a second while the
            // troop's own picture fades out over the same time. It then lies there until second 3
            // and is gone at 4.
            wreck->setAlpha(0);
            host::GameSpritePtr gs = effects.GameSprite_createFromSprite(wreck);
            dropIfUnowned(gs, wreck);
            if (gs) {
                gs->addAffectorFromWrapper(effects.createAlphaAffector(0, kFadeTime, 0, 1));
                gs->addAffectorFromWrapper(effects.createAlphaAffector(kFadeTime, kDecalHoldUntil, 1, 1));
                gs->addAffectorFromWrapper(effects.createAlphaAffector(kDecalHoldUntil, kDecalGoneAt, 1, 0));
                // the wreck's pictures stay loaded while it lies there
                EffectHolds::hold(gs, {}, decals.atlases);
            }
        }
    // the troop's own picture and shadow fade out where they stand
    for (const auto& sprite : {sprites.sprite, sprites.shadow}) {
        if (!sprite) continue;
        // The troop still holds these sprites, so the effect only borrows them, unlike the wreck
        // and the explosions, which are handed over.
        host::GameSpritePtr fade = effects.GameSprite_createFromExternallyManagedSprite(sprite);
        if (fade) fade->addAffectorFromWrapper(effects.createAlphaAffector(0, kFadeTime, 1, 0));
        else sprite->setVisible(false);
    }
}

void BaseArmy::revive() {
    // Health comes back before the cycle restarts, since a troop at zero would ignore damage. The
    // call to onDestinationReached then sets it going again as if it had just arrived.
    health = maxHealth;
    for (const auto& sprite : {sprites.sprite, sprites.shadow})
        if (sprite) sprite->setAlpha(1);
    setState(States::Alive);
    onDestinationReached();
}

// --- debugging aids ---------------------------------------------------------------------------------------

namespace base_army {

namespace {

template <class F>
void forEachEnemyTroop(F&& visit) {
    // The troops are collected before the first visit, so a visit that changes the list of units
    // cannot upset the loop, and the shared pointers keep each troop alive until its turn.
    std::vector<std::shared_ptr<BaseArmy>> troops;
    for (const auto& unit : units::getUnits())
        if (unit->isEnemy())
            if (auto troop = std::dynamic_pointer_cast<BaseArmy>(unit)) troops.push_back(std::move(troop));
    for (const auto& troop : troops) visit(troop);
}

constexpr double kMurderSpread = 2;
constexpr double kMurderDamage = 1000;
constexpr int kSpawnReach = 15;

} // namespace

void murder(const std::shared_ptr<BaseArmy>& troop) {
    if (!troop) return;
    // The damage takes the ordinary way through defence and shield and is ignored in a replay, so
    // a strong enough troop survives it.
    if (troop->isAlive()) troop->receiveDamage(kMurderDamage);
    else troop->startExplosionAnimation();
}

void murderAll() {
    auto& debug = game().world<Debug>();
    for (auto& timer : debug.murders)
        if (timer) timer->invalidate();
    debug.murders.clear();
    forEachEnemyTroop([&](const std::shared_ptr<BaseArmy>& troop) {
        // A timer must not keep its troop alive. If the troop is gone when the timer fires, murder
        // gets null and returns.
        std::weak_ptr<BaseArmy> weak = troop;
        const double delay = random01() * kMurderSpread;
        debug.murders.push_back(timed::createTimedEvent(delay, [weak](timed::Timed&) { murder(weak.lock()); }));
    });
}

void reviveAll() {
    forEachEnemyTroop([](const std::shared_ptr<BaseArmy>& troop) {
        if (!troop->isAlive()) troop->revive();
    });
}

std::shared_ptr<BaseArmy> spawn(const std::string& typeName, int level) {
    auto& h = hostServices();
    const Vec2 map = h.grid->getMapSize();
    const Vec2 centre = map / 2;
    std::optional<Vec2> cell = units::findRandomEmptyCellInRange(centre, kSpawnReach);
    // When no cell is free near the centre, the search widens to half the map's width: on a map 80
    // wide, from 15 to 40.
    if (!cell) cell = units::findRandomEmptyCellInRange(centre, static_cast<int>(map.x / 2));
    if (!cell) return nullptr;
    host::ContainerPtr container = h.world->createGameObject(typeName);
    // The name may belong to an object that is not a troop; the cast then gives null and the new
    // container is removed again.
    auto troop = container ? std::dynamic_pointer_cast<BaseArmy>(container->getScriptObj()) : nullptr;
    if (!troop) {
        if (container) container->removeSelf(); // no troop type: it does not stay
        return nullptr;
    }
    // The level comes before the deployment, because it brings the sprites and figures the troop
    // needs once it starts moving.
    troop->setLevel(level);
    troop->deploy(*cell);
    return troop;
}

} // namespace base_army

} // namespace starbase
