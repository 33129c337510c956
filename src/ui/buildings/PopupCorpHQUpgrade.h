#pragma once
// The corporate headquarters' upgrade popup: the next level's hit points and reinforcement troops, the
// time and price, and the headquarters level the upgrade needs, which keeps the button disabled while
// the base lacks it.

#include "ui/buildings/BuildingUpgradePopup.h"
#include "uikit/ScreenIds.h"

namespace starbase {

class PopupCorpHQUpgrade final : public BuildingUpgradePopup {
public:
    static constexpr const char* id = ScreenIds::PopupCorpHQUpgrade;
    static constexpr const char* RootName = "PopupCorpHQUpgrade";

    PopupCorpHQUpgrade() : BuildingUpgradePopup(Building::btCorporateHQ, RootName, "CORPORATION_HQ") {}

protected:
    void settleLevels() override;
    void showRows() override;
    void showTime(double seconds) override;
    void showLowerBox() override;
    // The end of the show enables the whole popup: the button is disabled again.
    void onShown() override;

private:
    int mHqLevelNeeded = 0; // R
    int mHqLevel = 0;
    bool isNeedDisabledButton = false;
};

} // namespace starbase
