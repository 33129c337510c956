#pragma once
// The corporate headquarters window's upgrade tab: the core and the treasury with their placeholder
// figures and upgrades, the quantum booster, once enabled on for the run, and a crystal deposit whose
// amount the player sets.

#include <string>

#include "ui/corporate_hq/CorporateTab.h"

namespace starbase {

class CorporateTabUpgrade : public corporateTabs::CorporateTab {
public:
    static constexpr int StartValue = 100;

    struct DepositRecord {
        bool isNeedUpdate = false;
        int value = StartValue;
        host::UIElementPtr elem;
    };
    struct State {
        bool IsQuantumBooster = false; // kept for the run
        DepositRecord DepositValue;
    };
    static State& state();

    host::UIElementPtr createElem(corporateTabs::TabHost& host) override;

    static void SetNumberValueCallback(const std::string& text);
    static void shiftTopCallback();
};

} // namespace starbase
