// BaseArmy: the target records of a live battle and the host's commands to a replayed troop.

#include "core/Game.h"
#include "core/log.h"
#include "core/objects.h"
#include "core/util.h"
#include "host/Battle.h"
#include "units/base_army.h"

namespace starbase {

namespace {

// The same object, also when it is gone meanwhile: the record says what the troop was after.
bool sameObject(const std::weak_ptr<BaseObject>& held, const BaseObjectPtr& object) {
    const std::weak_ptr<BaseObject> other = object;
    return !held.owner_before(other) && !other.owner_before(held);
}

} // namespace

void BaseArmy::setTarget(const BaseObjectPtr& object) {
    if (msIsReplayMode() || sameObject(target, object)) return;
    BaseUnit::setTarget(object);
    if (!unitID) return;
    const host::Uid uid = object ? object->getUID().value_or(host::kNoUid) : host::kNoUid;
    game().host.battle->unitTarget(*unitID, uid);
}

void BaseArmy::replay_setTargetByUID(host::Uid uid) { BaseUnit::setTarget(objects::getObjectByUID(uid)); }

void BaseArmy::replay_attackTarget() {
    if (!getTarget()) {
        print(util::format("BaseArmy:replay_attackTarget(), no target: %s %s", {getType(), unitID ? *unitID : -1}));
        return;
    }
    startAttackingTarget();
}

} // namespace starbase
