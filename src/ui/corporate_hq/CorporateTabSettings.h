#pragma once
// The corporate headquarters window's settings: the corporation's name and motto, the entry fee and
// minimum trophies set through the value-entry popup, the status checkers and the upkeep. Only a
// president may edit and set; the values start at 100 at each build.

#include <string>

#include "ui/corporate_hq/CorporateTab.h"

namespace starbase {

class CorporateTabSettings : public corporateTabs::CorporateTab {
public:
    static constexpr int StartValue = 100;

    struct Value {
        int value = StartValue;
        bool isNeedUpdate = false;
        host::UIElementPtr elem;
    };
    struct State {
        Value FeeValue, MinTrophiesValue;
    };
    static State& state();

    host::UIElementPtr createElem(corporateTabs::TabHost& host) override;

    static void SetFeeValueCallback(const std::string& text);
    static void SetMinTrophiesValueCallback(const std::string& text);
    static void shiftTopCallback();
};

// The value-entry popup for a number of at most 5 digits, its result handed to the action.
void openNumberEntry(const std::string& title, const std::string& desc, int value, corporateTabs::TextAction result);
// A result as the tabs take it: its digits as the value, waiting to be shown.
void takeNumber(const std::string& text, int& value, bool& isNeedUpdate);

} // namespace starbase
