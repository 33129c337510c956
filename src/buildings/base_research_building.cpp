#include "buildings/base_research_building.h"

#include "core/Game.h"
#include "host/GameState.h"
#include "host/GameTables.h"
#include "host/ObjectRecord.h"
#include "host/RecordResearch.h"
#include "host/RecordUpgrade.h"
#include "host/UnitTable.h"

namespace starbase {

bool BaseResearchBuilding::isResearching() const { return _api && _api->research().isUnitUpgrading(); }

double BaseResearchBuilding::getWorkTimeLeft() {
    if (_api && _api->upgrade().isUpgrading()) return _api->upgrade().getUpgradeRemainedTime();
    if (isResearching()) return _api->research().getUnitUpgradeRemainedTime();
    return 0;
}

double BaseResearchBuilding::getWorkTimeTotal() {
    if (_api && _api->upgrade().isUpgrading()) return _api->upgrade().getUpgradeTime();
    if (!isResearching()) return 0;
    // the host's time for the level after the one researched now, not a value kept from the start
    auto& h = game().host;
    const int unitType = _api->research().getUpgradingUnitType();
    return h.units->getUnitResearchTime(unitType, h.units->getUnitCurrentLevel(unitType, h.doruVizu->getDoruVizu()));
}

bool BaseResearchBuilding::doCancel() {
    // While the building's own upgrade runs or waits, that is what is cancelled: a refusal cancels
    // nothing else.
    if (!_api || _api->upgrade().isUpgrading() || _api->upgrade().hasQueuedUpgrade()) return BaseBuilding::doCancel();
    if (!isResearching()) return false;
    _api->research().cancelUnitUpgrade();
    // no scaffolding or drone is involved, but the state slot tells the page to refresh
    setState(BuildStates::bsIdle);
    return true;
}

std::vector<std::string> BaseResearchBuilding::getHudButtonsInIdleState() {
    if (!_api) return {};
    if (_api->upgrade().isUpgrading() || isResearching()) return {"cancel", "finish_now"};
    return {"info", "upgrade", "research"};
}

} // namespace starbase
