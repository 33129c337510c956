/*
 * Scores a battle from the host's destroyed percentage and, below 100, from a walk over the object
 * registry for a kaput headquarters.
 */
#include "core/battle_stars.h"

#include "core/Game.h"
#include "core/ObjectManager.h"
#include "core/base_object.h"
#include "core/objects.h"
#include "host/Battle.h"

namespace starbase {

namespace GameLogic {

bool isHeadquartersDestroyed() {
    const auto headquarters = ObjectManager::typeId("headquarters");
    for (const auto& entry : objects::entries())
        if (auto object = entry.object.lock(); object && object->isType(headquarters) && object->isKaput()) return true;
    return false;
}

int getStarsEarned() {
    const double destroyed = game().host.battle->getDestroyedPercent();
    if (destroyed >= 100) return 3;
    // 60 percent with the headquarters down gives 2, and 49 percent with it standing gives 0.
    return (destroyed >= 50 ? 1 : 0) + (isHeadquartersDestroyed() ? 1 : 0);
}

} // namespace GameLogic

} // namespace starbase
