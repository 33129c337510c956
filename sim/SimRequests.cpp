#include "sim/SimRequests.h"

#include <cstddef>

#include "sim/Journal.h"
#include "sim/SimDeveloper.h"
#include "sim/SimHost.h"
#include "sim/SimScene.h"
#include "sim/SimState.h"

namespace sim {

// The request's line goes to the scene, which reports it, whether or not the journal keeps it.
void SimRequests::pending(std::string line, bool guest) {
    h_.journal.keepLine(line);
    h_.scene.request(std::move(line), guest);
}

void SimRequests::requestOwnDoruVizu() {
    pending(Journal::callLine("requestOwnDoruVizu"));
}

void SimRequests::requestGuestDoruVizu(const std::string& playerId) {
    pending(Journal::callLine("requestGuestDoruVizu", {playerId}), true);
}

void SimRequests::requestDoruVizuForAttack(int starportUid, const std::string& playerId) {
    pending(Journal::callLine("requestDoruVizuForAttack", {starportUid, playerId}));
}

void SimRequests::requestDoruVizuForAttack(int starportUid) {
    pending(Journal::callLine("requestDoruVizuForAttack", {starportUid}));
}

void SimRequests::requestDoruVizuForRevenge(int starportUid, const std::string& playerId, const std::string& matchId) {
    pending(Journal::callLine("requestDoruVizuForRevenge", {starportUid, playerId, matchId}));
}

void SimRequests::requestTutorialForAttack(int starportUid, const std::string& missionRefName) {
    pending(Journal::callLine("requestTutorialForAttack", {starportUid, missionRefName}));
}

void SimRequests::requestMission(int starportUid, const std::string& missionRefName) {
    pending(Journal::callLine("requestMission", {starportUid, missionRefName}));
}

// Whatever the match id, the simulated host plays back the last battle it recorded.
void SimRequests::requestDoruVizuForReplay(const std::string& matchId) {
    pending(Journal::callLine("requestDoruVizuForReplay", {matchId}));
}

// A question to the server, not a base: the test or scenario answers it through the logic's entries.
void SimRequests::requestRevengeAbility(const std::string& playerId, const std::string& matchId) {
    h_.journal.call("requestRevengeAbility", {playerId, matchId});
}

void SimRequests::dev_requestDoruVizu(const std::string& playerId) {
    pending(Journal::callLine("dev_requestDoruVizu", {playerId}));
}

void SimRequests::dev_requestMission(const std::string& missionName) {
    pending(Journal::callLine("dev_requestMission", {missionName}));
}

// The attack's army is the troop group's: a unit group for each type it holds units of.
void SimRequests::dev_requestDoruVizuForAttack(const std::string& playerId, int configGroup) {
    pending(Journal::callLine("dev_requestDoruVizuForAttack", {playerId, configGroup}));
    const auto& groups = h_.developer.groups;
    if (configGroup < 0 || static_cast<std::size_t>(configGroup) >= groups.size()) return;
    h_.state.unitGroups.clear();
    const auto& troops = groups[static_cast<std::size_t>(configGroup)];
    for (int ut = 0; ut < units::numUnitTypes; ++ut) {
        const auto& t = troops[static_cast<std::size_t>(ut)];
        if (t.count > 0) h_.state.unitGroups.push_back({ut, t.level, t.count, 0, 0});
    }
}

} // namespace sim
