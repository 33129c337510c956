#include "units/base.h"

#include <algorithm>

#include "core/Game.h"

void BaseUnit::postConstruct() {
    BaseObject::postConstruct();
    units::addUnit(std::static_pointer_cast<BaseUnit>(shared_from_this()));
}

void BaseUnit::destroy() {
    units::removeUnit(this);
    BaseObject::destroy();
}

namespace units {

std::vector<BaseUnitPtr> getUnits() {
    std::vector<BaseUnitPtr> out;
    for (const auto& w : game().world<State>().list)
        if (auto u = w.lock()) out.push_back(std::move(u));
    return out;
}

void addUnit(const BaseUnitPtr& unit) {
    if (unit) game().world<State>().list.push_back(unit);
}

void removeUnit(const BaseUnit* unit) {
    auto& list = game().world<State>().list;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& w) { return w.lock().get() == unit; });
    if (it != list.end()) list.erase(it);
    std::erase_if(list, [](const auto& w) { return w.expired(); });
}

bool canAttack(const BaseUnitPtr& unit) { return unit && unit->isAlive() && unit->isEnemy(); }

void onBuildingDestroyed(const std::shared_ptr<BaseBuilding>& building) {
    for (const auto& unit : getUnits())
        if (unit->isAlive()) unit->onBuildingDestroyed(building);
}

} // namespace units
