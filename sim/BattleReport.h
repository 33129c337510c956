#pragma once
// The battle of an attack scenario, as the host runs it: it starts with the first troop deployed, the
// destroyed share follows the buildings, and when the logic asks to finish it the troops are told. The
// report names each building destroyed, the battle's end and its stars.

#include <ostream>
#include <set>

namespace sim {

class SimHost;

class BattleReport {
public:
    BattleReport(SimHost& host, std::ostream& out);

    // Before a troop is deployed: the first deployment starts the battle.
    void beforeDeploy(int frame);
    // After each frame.
    void afterFrame(int frame, double now);
    // After the last frame: the result, when a battle ran.
    void finish();

private:
    void setStatus(int status);

    SimHost& h_;
    std::ostream& out_;
    bool started_ = false;
    bool finishing_ = false;
    std::set<int> destroyed_; // the records' uids reported
};

} // namespace sim
