#pragma once
// The battle step of a scenario: at its frame the host starts the battle on the attack base, troops are
// deployed from the attack groups the step gives the host, and the frames report what the towers fire
// at, the troops that fall and the buildings destroyed with the destroyed share; when the logic finishes
// the battle the host tells it so, and the run ends with the stars.

#include <cstddef>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

#include "sim/Scenario.h"

namespace starbase { class BaseObject; }

namespace sim {

class SimHost;
class SimContainer;

class BattleStep {
public:
    // Gives the host one attack group per troop type and level, sized for the troops deployed from it.
    BattleStep(SimHost& host, std::ostream& out, Scenario::Battle battle);

    // Before each frame: the battle starts at its frame, and the troops of the frame are deployed.
    void beforeFrame(int frame);
    // After each frame: the towers' shots, the troops that fell, the buildings destroyed.
    void afterFrame(int frame, double now);
    // At the end of the run.
    void summary();

private:
    struct Group {
        std::string unit;
        int level;
    };
    void deploy(int frame, const Scenario::Deploy& d);

    SimHost& h_;
    std::ostream& out_;
    Scenario::Battle battle_;
    std::vector<Group> groups_;
    std::vector<std::weak_ptr<BaseObject>> troops_; // every troop deployed, alive or fallen
    std::vector<bool> fallen_;
    std::map<const SimContainer*, int> shotsSeen_;
    std::map<const SimContainer*, bool> appearedSeen_;
    std::map<const BaseObject*, bool> destroyedSeen_;
    int shots_ = 0;
    int destroyed_ = 0;
    bool finishing_ = false;
};

} // namespace sim
