#include "sim/SimRequests.h"

#include "sim/Journal.h"
#include "sim/SimHost.h"
#include "sim/SimScene.h"

namespace sim {

void SimRequests::pending() { h_.scene.request(h_.journal.lines().back()); }

void SimRequests::requestOwnDoruVizu() {
    h_.journal.call("requestOwnDoruVizu");
    pending();
}

void SimRequests::requestGuestDoruVizu(const std::string& playerId) {
    h_.journal.call("requestGuestDoruVizu", {playerId});
    h_.scene.request(h_.journal.lines().back(), true);
}

void SimRequests::requestDoruVizuForAttack(int starportUid, const std::string& playerId) {
    h_.journal.call("requestDoruVizuForAttack", {starportUid, playerId});
    pending();
}

void SimRequests::dev_requestDoruVizu(const std::string& playerId) {
    h_.journal.call("dev_requestDoruVizu", {playerId});
    pending();
}

void SimRequests::dev_requestMission(const std::string& missionName) {
    h_.journal.call("dev_requestMission", {missionName});
    pending();
}

void SimRequests::dev_requestDoruVizuForAttack(const std::string& playerId, int configGroup) {
    h_.journal.call("dev_requestDoruVizuForAttack", {playerId, configGroup});
    pending();
}

} // namespace sim
