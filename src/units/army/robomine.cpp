/*
 * Turns one attack into area damage at the target's position, then, outside a replay, deals the
 * unit its own full health.
 */
#include "units/army/robomine.h"

#include <utility>

namespace starbase {

namespace robomine {

Unit::Unit(host::ContainerPtr container) : BaseArmy(std::move(container), tables()) {}

void Unit::onStartedAttack() {
    if (!hasTargetInRange()) return;
    applyAreaDamage(getTarget()->getPosition(), getDamageArea(), getDamage());
    stopFloating();
    if (!msIsReplayMode()) receiveDamageImpl(getHealth());
}

} // namespace robomine

} // namespace starbase
