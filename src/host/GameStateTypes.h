#pragma once

namespace starbase {
// The value enumerations of the host's game state: modes of the loaded base, battle statuses, the kinds
// of base page, advisors and resources. Apart from the services, so that a module that only names a
// value does not depend on what the services offer.

namespace DoruVizu {
enum Mode : int { modeOwn, modeAttack, modeReplay, modeDeveloper, numModes };
}

// Battle statuses the logic acts on; the host has others (before the battle), which it ignores.
namespace AttackInfo {
enum Status : int { sBattle = 1, sFinishing = 2, sFinished = 3 };
}

namespace InitPageType {
enum Kind : int {
    tOwnDoruVizu,
    tGuestDoruVizu,
    tDoruVizuForAttack,
    tDoruVizuForRevenge,
    tDoruVizuForReplay,
    tDevDoruVizu,
    tDevMission,
    tDevDoruVizuForAttack,
    tMission,
    tTutorialForAttack,
};
}

namespace BaseAdvisor {
enum Kind : int { atMilitary = 0, atFinancial = 1, atTactical = 2, atBuilder = 3 };
}

namespace resources {
enum Type : int { rtTitan = 0, rtEnergy = 1, rtAntimatter = 2 };
}

// The interface languages the host offers; a value from numLanguages on is none of them.
namespace Language {
enum Value : int { lEnglish = 0, lRussian = 1, numLanguages = 2 };
}

} // namespace starbase
