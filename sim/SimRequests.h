#pragma once
// The base loading requests of the simulated host. Each is journalled with its arguments and leaves a
// load pending: the host runs it at the start of the next frame (or a test runs it, step by step,
// through the scene), loading the base of the scenario.

#include <string>

#include "host/BaseRequests.h"

using namespace starbase;

namespace sim {

class SimHost;

class SimRequests : public host::DoruVizuRequests {
public:
    explicit SimRequests(SimHost& h) : h_(h) {}
    void requestOwnDoruVizu() override;
    void requestGuestDoruVizu(const std::string& playerId) override;
    void requestDoruVizuForAttack(int starportUid, const std::string& playerId) override;
    void requestDoruVizuForAttack(int starportUid) override;
    void requestDoruVizuForRevenge(int starportUid, const std::string& playerId, const std::string& matchId) override;
    void requestTutorialForAttack(int starportUid, const std::string& missionRefName) override;
    void requestMission(int starportUid, const std::string& missionRefName) override;
    void requestDoruVizuForReplay(const std::string& matchId) override;
    void requestRevengeAbility(const std::string& playerId, const std::string& matchId) override;
    void dev_requestDoruVizu(const std::string& playerId) override;
    void dev_requestMission(const std::string& missionName) override;
    void dev_requestDoruVizuForAttack(const std::string& playerId, int configGroup) override;

private:
    void pending(std::string line, bool guest = false); // a guest visit loads the guest base
    SimHost& h_;
};

} // namespace sim
