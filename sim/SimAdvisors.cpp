#include "sim/SimAdvisors.h"

#include <cstddef>

#include "host/ObjectRecord.h"
#include "sim/Journal.h"
#include "sim/SimHost.h"
#include "sim/SimState.h"

using namespace starbase;

namespace sim {

bool SimAdvisor::isActive() { return h_.state.*hired_; }
bool SimAdvisor::isBuildIndefinitely() { return indefinitely_ && isActive() && h_.state.*indefinitely_; }

bool SimBuilderAdvisor::isActive() { return h_.state.builderAdvisor; }
std::string SimAdvisor::getStoredEnemyId() { return h_.state.storedEnemyId; }

void SimAdvisor::storeEnemyId(const std::string& playerId) {
    h_.journal.call("storeEnemyId", {playerId});
    h_.state.storedEnemyId = playerId;
}

bool SimBuilderAdvisor::isDronWorking() { return h_.state.builderDronWorking; }
int SimBuilderAdvisor::getUpgradesInQueueCount() { return static_cast<int>(h_.state.builderQueue.size()); }

int SimBuilderAdvisor::getQueuedBuildingUID(int index) {
    const auto& q = h_.state.builderQueue;
    return index >= 0 && index < static_cast<int>(q.size()) ? q[static_cast<std::size_t>(index)] : host::kNoUid;
}

} // namespace sim
