#pragma once
// The command centre's information and upgrade popup: its production speed beside the hit points and, in
// information mode, the advisors hired and the troops housed in all starports, kept current while open.

#include "ui/buildings/BuildingInformationPopup.h"
#include "uikit/ScreenIds.h"

namespace starbase {

class PopupCommandCenterInformation final : public BuildingInformationPopup {
public:
    static constexpr const char* id = ScreenIds::PopupCommandCenterInformation;
    static const Member Row;

    PopupCommandCenterInformation() : BuildingInformationPopup(Row) {}

    // Information mode: the advisors, then the troops; nothing in upgrade mode.
    void updateInfo();
    void updateAdvisorsInfo();
    // The listener for completed troop production.
    void updateTroopsInfo();

    void onDestroy() override;

protected:
    // The level-1 picture, at every level and in both modes.
    void showPicture() override;
    void showFurtherRows() override;
    void showUpgradeSection() override;
    void afterShowPopup() override;
    void onShiftTopCallback() override { updateInfo(); }
};

} // namespace starbase
