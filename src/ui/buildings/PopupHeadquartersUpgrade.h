#pragma once
// The headquarters' upgrade popup: the next level's hit points and capacity, the time and price, and the
// building kinds the next level unlocks or allows more of.

#include <vector>

#include "ui/buildings/BuildingUpgradePopup.h"
#include "ui/buildings/UpgradePopupCreator.h"
#include "uikit/ScreenIds.h"

namespace starbase {

class PopupHeadquartersUpgrade final : public BuildingUpgradePopup {
public:
    static constexpr const char* id = ScreenIds::PopupHeadquartersUpgrade;
    static constexpr const char* RootName = "PopupHeadUpgrade";

    PopupHeadquartersUpgrade() : BuildingUpgradePopup(Building::btHeadquarters, RootName, "HEADQUARTERS") {}

    // The tiles for the headquarters level: a kind first built at that level with the count it allows,
    // a kind allowed more of with the growth; their icons loaded. The shop badge of the own-base page is
    // brought up to date, where that page is open.
    static std::vector<UpgradePopupCreator::UnlockTile> getInfoArray(int level);

protected:
    void showRows() override;
    void showLowerBox() override;
};

} // namespace starbase
