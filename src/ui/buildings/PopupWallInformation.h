#pragma once
// The wall's information and upgrade popup: the frame, but an upgrade that takes no time has no time box.

#include "ui/buildings/BuildingInformationPopup.h"
#include "uikit/ScreenIds.h"

namespace starbase {

class PopupWallInformation final : public BuildingInformationPopup {
public:
    static constexpr const char* id = ScreenIds::PopupWallInformation;
    static const Member Row;

    PopupWallInformation() : BuildingInformationPopup(Row) {}

protected:
    void showUpgradeTime(double seconds) override;
};

} // namespace starbase
