#pragma once
// The starport's information and upgrade popup: in information mode its starships and the troops it
// houses beside the hit points, kept current while open; in upgrade mode the hit points alone.

#include "ui/buildings/BuildingInformationPopup.h"
#include "uikit/ScreenIds.h"

namespace starbase {

class PopupStarportInformation final : public BuildingInformationPopup {
public:
    static constexpr const char* id = ScreenIds::PopupStarportInformation;
    static const Member Row;

    PopupStarportInformation() : BuildingInformationPopup(Row) {}

    // The starships, then the troops.
    void updateInfo();
    // The listener for completed starship upgrades.
    void updateStarshipInfo();
    // The listener for completed troop production.
    void updateTroopInfo();

    void onDestroy() override;

protected:
    void showFurtherRows() override;
    // In both modes the rows follow the events; in upgrade mode they are hidden.
    void afterShowPopup() override;
    void onShiftTopCallback() override { updateInfo(); }
};

} // namespace starbase
