/*
 * Walks the whole object list and asks storages and mines to refresh, using their virtual answers
 * to pick them before any cast to the concrete class.
 */
#include "buildings/GameLogicResources.h"

#include <memory>

#include "buildings/base_building.h"
#include "buildings/mine/base_mine.h"
#include "buildings/storage/base_storage.h"
#include "core/objects.h"

namespace starbase {

namespace GameLogic {

void updateAllResourcesBuildings() {
    for (const auto& object : objects::getObjects()) {
        if (!object->isBuilding()) continue;
        auto building = std::dynamic_pointer_cast<BaseBuilding>(object);
        if (!building) continue;
        // Answering yes without being the matching class leads to no call, since the cast yields
        // null.
        if (building->isStorage())
            if (auto storage = std::dynamic_pointer_cast<BaseStorage>(building)) storage->onRefreshResources();
        if (building->isMine())
            if (auto mine = std::dynamic_pointer_cast<BaseMine>(building)) mine->onRefreshResources();
    }
}

} // namespace GameLogic

} // namespace starbase
