/*
 * Flies to a ground unit and shields it and the units round it, with a ray and an aura to show it.
 * gotoNewDestination gives up the old target, finds a new one and either flies there or waits a
 * second through waitAndSearch. onStartedAttack then renews the shields and starts the ray. The
 * patients list remembers whom this emitter shielded, so that dropShields can take the shields
 * back when the target is lost or the emitter dies.
 */
#include "units/army/protoplasm_emitter.h"

#include "core/Game.h"
#include "core/anims.h"
#include "core/log.h"
#include "core/timed.h"
#include "core/util.h"
#include "host/Effects.h"
#include "host/MapGrid.h"
#include "host/Sprites.h"
#include "units/targets.h"

namespace starbase {

namespace {

constexpr double kShieldRadius = 4; // cells around the target's position, strictly less than
constexpr double kWait = 1;         // seconds before a new search, or before flying to a unit shielded by another
constexpr double kAuraGrowth = 1;   // seconds
constexpr double kAuraScale = 3;

host::Host& hostServices() { return game().host; }

} // namespace

// --- the choice of a unit -----------------------------------------------------------------------------------

bool ProtoplasmEmitter::isMyPatient(const BaseUnit* unit) const {
    if (!unit) return false;
    for (const auto& patient : patients)
        if (patient.lock().get() == unit) return true;
    return false;
}

// False for null and for an object that is no unit; a shield this emitter gave does not count
// either.
bool ProtoplasmEmitter::shieldedByOther(const BaseObjectPtr& object) const {
    const auto* unit = dynamic_cast<const BaseUnit*>(object.get());
    return unit && unit->isShildActive() && !isMyPatient(unit);
}

BaseObjectPtr ProtoplasmEmitter::def_findNewTarget() {
    print("ProtoplasmEmitter:findNewTarget()");
    // A living target is kept, so a new search does not switch units unless another's shield now
    // covers it.
    if (auto current = getTarget(); current && current->isAlive() && !shieldedByOther(current)) return current;
    setTarget(units::findGroundUnit(*this, true));
    return getTarget();
}

bool ProtoplasmEmitter::def_hasTargetInRange() {
    const BaseObjectPtr current = getTarget();
    return isTargetInRange(current) && !shieldedByOther(current);
}

void ProtoplasmEmitter::replay_setTargetByUID(host::Uid uid) {
    // Names BaseUnit's setter outright, so no override of it runs; kNoUid clears the target.
    BaseUnit::setTarget(uid == host::kNoUid ? nullptr : units::getUnitByUID(uid));
}

void ProtoplasmEmitter::gotoNewDestination() {
    onLostTarget();
    setTarget(findNewTarget());
    const BaseObjectPtr current = getTarget();
    initialTarget = current;
    if (!current) {
        // it hovers where it is and looks again
        curAnimCfg = nullptr;
        waitAndSearch(false);
        return;
    }
    if (shieldedByOther(current)) {
        waitAndSearch(true);
        return;
    }
    // the base's per-frame facing check shows the frames; a target that moves meanwhile is followed only
    // after the arrival
    changeAnimation(type_->Animations.Walk.get());
    gotoPos(current->getPosition());
}

void ProtoplasmEmitter::waitAndSearch(bool thenFlyToShielded) {
    std::weak_ptr<ProtoplasmEmitter> weak = std::static_pointer_cast<ProtoplasmEmitter>(shared_from_this());
    timed::createTimedEvent(
        kWait,
        [weak, thenFlyToShielded](timed::Timed&) {
            auto me = weak.lock();
            if (!me) return;
            const BaseObjectPtr current = me->getTarget();
            // If the target is still out of range after the wait, it flies there even if the
            // other's shield holds. Otherwise the search starts afresh and may set this timer
            // again, so a shielded unit within range is checked about once a second.
            if (thenFlyToShielded && current && !me->isTargetInRange(current)) {
                me->changeAnimation(me->type_->Animations.Walk.get());
                me->gotoPos(current->getPosition());
                return;
            }
            me->gotoNewDestination();
        },
        getSerial());
}

// --- shields -------------------------------------------------------------------------------------------------

void ProtoplasmEmitter::dropShields() {
    // The references are weak: units that are gone or off the map are skipped. The list itself is
    // kept, so a second call just sets 0 again.
    for (const auto& patient : patients)
        if (auto unit = patient.lock(); unit && unit->getContainer()) unit->setShild(0);
}

// Every unit near the target gets a full shield, whatever is left of the last one; the list keeps its
// room from pass to pass.
void ProtoplasmEmitter::onStartedAttack() {
    // Has to precede the clear, or units that have moved out of the radius would keep shields this
    // emitter no longer knows of.
    dropShields();
    patients.clear();
    const BaseObjectPtr current = getTarget();
    if (current) {
        // Distance is measured from the target, not the emitter: a unit 3.9 cells away is
        // shielded, one at exactly 4 is not. The emitter's damage serves as the shield's strength.
        const Vec2 centre = current->getPosition();
        const double value = getDamage();
        for (const auto& unit : units::getUnits())
            if (unit && util::getDistance(unit->getPosition(), centre) < kShieldRadius) {
                unit->setShild(value);
                patients.push_back(unit);
            }
    }
    // A ray already playing goes on, so repeated attacks renew the shields without restarting it.
    if (isRayAnimationPlaying() || !type_->RayCfg) return;
    if (auto unit = std::dynamic_pointer_cast<BaseUnit>(current)) {
        TargetUnit aim(unit);
        shootRays(*type_->RayCfg, aim);
    }
}

void ProtoplasmEmitter::onLostTarget() {
    BaseArmy::onLostTarget();
    stopRayAnimation();
    dropShields();
}

void ProtoplasmEmitter::onDeath() {
    BaseArmy::onDeath();
    // Death counts as losing the target too, so the ray and the shields end with it.
    onLostTarget();
}

// --- ray and aura ----------------------------------------------------------------------------------------------

void ProtoplasmEmitter::shootRays(const RayTable& cfg, TargetUnit& aim) {
    // a unit that is gone, or shows no picture, has nothing to draw the ray to
    auto unit = std::dynamic_pointer_cast<BaseArmy>(aim.getTarget());
    if (!unit || !unit->getContainer() || !cfg.Ray || !sprites.sprite) return;
    const host::AnimSpritePtr theirs = unit->getBodySprite();
    if (!theirs) return;
    auto& h = hostServices();
    auto& effects = *h.effects;
    const Vec2 at = h.grid->cellToPos(aim.getPosition());
    // A target lower on the screen is nearer the viewer: y 300 against the emitter's 220 puts the
    // ray at getZ() + 1, a higher target at getZ() - 1.
    const int layer = getZ() + (theirs->getPosition().y > sprites.sprite->getPosition().y ? 1 : -1);
    std::tie(rayGameSprite, raySprite) = anims::createSpriteAndGameSprite(*cfg.Ray, layer);
    if (!rayGameSprite) {
        if (raySprite) h.sprites->tools_destroySprite(raySprite);
        raySprite.reset();
        return;
    }
    raySprite->setPosFromCenter(at);
    // This has no end of its own: the ray stretches between the two bodies until stopRayAnimation
    // removes it.
    rayGameSprite->addAffectorFromWrapper(effects.createStretchSpriteBetweenSpritesAffector(
        0, effects.floatInfinity(), sprites.sprite, Vec2(), theirs, Vec2()));
    rayTarget_ = unit;

    // From here on a failure costs only the aura; the ray stays.
    if (!cfg.Splash) return;
    std::tie(shieldGameSprite, shieldSprite) = anims::createSpriteAndGameSprite(*cfg.Splash, unit->getZ() + 1);
    if (!shieldGameSprite) {
        if (shieldSprite) h.sprites->tools_destroySprite(shieldSprite);
        shieldSprite.reset();
        return;
    }
    shieldSprite->setPosFromCenter(at);
    shieldGameSprite->addAffectorFromWrapper(
        effects.createScaleAffector(0, kAuraGrowth, Vec2(1, 1), Vec2(kAuraScale, kAuraScale)));
    shieldGameSprite->addAffectorFromWrapper(
        effects.createFollowPositionAffector(0, effects.floatInfinity(), unit->getContainer(), Vec2()));
}

void ProtoplasmEmitter::stopRayAnimation() {
    auto& effects = *hostServices().effects;
    // Empty entries are skipped, so it may be called again when nothing is playing.
    for (auto* gs : {&rayGameSprite, &shieldGameSprite})
        if (*gs) {
            effects.GameSprite_remove(*gs);
            gs->reset();
        }
    raySprite.reset();
    shieldSprite.reset();
    rayTarget_.reset();
}

void ProtoplasmEmitter::onUnitLeaving(BaseUnit& unit) {
    if (rayTarget_.lock().get() == &unit) stopRayAnimation();
}

void ProtoplasmEmitter::destroy() {
    // The ray is tied to this unit's own sprite, so it goes before the base's destruction.
    stopRayAnimation();
    stopFloating();
    BaseArmy::destroy();
}

} // namespace starbase
