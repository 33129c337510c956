/*
 * Answers where a shot aims, from which angle, where its hit shows, and passes the damage on.
 * Targets lock their weak reference on each call, so a vanished building or unit yields cached
 * places, a default or nothing instead of a dangling access. Building targets refresh their cache
 * at each place or angle query. Unit targets fill theirs in updateTarget, which therefore has to
 * run before their positions mean anything, while their angle is read live from the held unit.
 */
#include "units/targets.h"

#include <algorithm>

#include "buildings/base_building.h"
#include "core/Game.h"
#include "core/log.h"
#include "core/util.h"
#include "host/GameTables.h"
#include "host/MapGrid.h"
#include "host/UnitTable.h"
#include "units/base.h"

namespace starbase {

void BaseTarget::updateTarget(Vec2, double) {}

// --- Target ----------------------------------------------------------------------------------------

std::optional<double> Target::getAngle(Vec2 from) { return util::_getAngle(from, pos); }

Vec2 Target::getCenterPositionForEffects() { return game().host.grid->cellToPos(pos); }

// --- TargetBuilding ----------------------------------------------------------------------------------

TargetBuilding::TargetBuilding(const std::shared_ptr<BaseBuilding>& b, Vec2 offset)
    : building(b), targetPosOffset(offset) {
    // The first snapshot, so a building lost before the first query still leaves a place to aim
    // at.
    remember();
}

void TargetBuilding::remember() {
    // A destroyed building can still be locked while others own it; the alive check keeps the last
    // places from being overwritten then.
    if (auto b = building.lock(); b && b->isAlive()) {
        lastCenter_ = b->getCenterPosition();
        lastEffectsPoint_ = b->getCenterPositionForEffects();
    }
}

std::optional<double> TargetBuilding::getAngle(Vec2 from) {
    remember();
    return util::_getAngle(from, lastCenter_);
}

// The offset shifts only this position; getAngle and the effects point ignore it.
Vec2 TargetBuilding::getPosition() {
    remember();
    return lastCenter_ + targetPosOffset;
}

Vec2 TargetBuilding::getCenterPositionForEffects() {
    remember();
    return lastEffectsPoint_;
}

// A destroyed building still takes the hit; it decides itself what damage means then.
void TargetBuilding::applyDamage(double amount) {
    if (auto b = building.lock()) b->receiveDamage(amount);
}

std::shared_ptr<BaseObject> TargetBuilding::getTarget() { return building.lock(); }

// With the building gone the answer is false, even for a null object.
bool TargetBuilding::isTarget(const BaseObject* object) {
    auto b = building.lock();
    return b && b.get() == object;
}

// --- TargetUnitBase ----------------------------------------------------------------------------------

// A subclass decides what counts as having a target; the unit may still be gone by the time it is read.
std::optional<double> TargetUnitBase::getAngle(Vec2 from) {
    auto u = hasTarget() ? held() : nullptr;
    if (!u) return std::nullopt;
    return util::_getAngle(from, u->getCenterPosition());
}

Vec2 TargetUnitBase::getPosition() {
    auto u = hasTarget() ? held() : nullptr;
    return u ? u->getCenterPosition() : Vec2{};
}

void TargetUnitBase::applyDamage(double amount) {
    if (auto u = hasTarget() ? held() : nullptr) u->receiveDamage(amount);
}

// Asks held() and not hasTarget(), so a dead unit still matches as long as it is referenced.
bool TargetUnitBase::isTarget(const BaseObject* object) {
    auto u = held();
    return u && u.get() == object;
}

std::shared_ptr<BaseObject> TargetUnitBase::getTarget() { return held(); }

// --- TargetUnit --------------------------------------------------------------------------------------

TargetUnit::TargetUnit(const std::shared_ptr<BaseUnit>& unit) {
    targetedUnit = unit;
    // A virtual call inside a constructor runs this class's own version; it fills the caches at
    // once, and its default arguments go unused.
    updateTarget();
}

bool TargetUnit::hasTarget() {
    auto u = held();
    return u && u->isAlive();
}

void TargetUnit::updateTarget(Vec2, double) {
    auto u = held();
    if (!u) return;
    // A unit taken off the map has no place left to read: the last one seen stays.
    if (u->getContainer()) {
        pos = u->getCenterPosition();
        centerPositionForEffects = u->getCenterPositionForEffects();
    }
    // Letting go comes after the reads, so a unit that died on the map leaves its final place in
    // the caches.
    if (!u->isAlive()) targetedUnit.reset();
}

// --- TargetClosestUnitWithType -------------------------------------------------------------------------

namespace {
double squaredDistance(Vec2 a, Vec2 b) {
    const Vec2 d = a - b;
    return d.dot(d);
}
} // namespace

TargetClosestUnitWithType::TargetClosestUnitWithType(std::vector<std::string> types) : unitTypes(std::move(types)) {
    // Reads the member, because the parameter was moved from in the initializer list.
    for (const auto& name : unitTypes) unitCTypes.push_back(game().host.units->getUnitTypeByName(name));
}

bool TargetClosestUnitWithType::canAttackUnit(Vec2 from, double range, const std::shared_ptr<BaseUnit>& unit) {
    if (!units::canAttack(unit) ||
        std::find(unitCTypes.begin(), unitCTypes.end(), unit->getUnitCType()) == unitCTypes.end())
        return false;
    const double d2 = squaredDistance(from, unit->getCenterPosition());
    // Both ends count as inside, and squares spare the root: with dead zone 2 and range 5, a unit
    // 3 and 4 cells away gives 25 and passes, one at distance 1 fails against 4.
    return deadZone * deadZone <= d2 && d2 <= range * range;
}

void TargetClosestUnitWithType::updateTarget(Vec2 from, double range) {
    // The held unit is kept while it stays valid, even when another comes nearer; a new scan
    // starts only after it is dropped.
    if (auto u = held(); u && (!canAttackUnit(from, range, u) || !u->isAlive())) targetedUnit.reset();
    if (!held()) {
        std::shared_ptr<BaseUnit> best;
        double bestDistance = 0;
        for (const auto& unit : units::getUnits()) {
            if (!unit->isAlive() || !canAttackUnit(from, range, unit)) continue;
            const double d = squaredDistance(from, unit->getCenterPosition());
            // only a strictly nearer one replaces the pick: of equals, the earlier in the list wins
            if (!best || d < bestDistance) {
                best = unit;
                bestDistance = d;
            }
        }
        targetedUnit = best;
    }
    // When the scan finds nobody, both caches keep the places of the previous unit.
    if (auto u = held()) {
        centerPositionForEffects = u->getCenterPositionForEffects();
        centerPosition = u->getCenterPosition();
    }
}

std::optional<host::Uid> TargetClosestUnitWithType::getUID() {
    auto u = held();
    if (!u) throw ScriptError("TargetClosestUnitWithType:getUID(), no unit is targeted");
    return u->getUID();
}

} // namespace starbase
