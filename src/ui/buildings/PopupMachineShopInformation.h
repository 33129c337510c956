#pragma once
// The machine shop's information and upgrade popup: the frame as it stands.

#include "ui/buildings/BuildingInformationPopup.h"
#include "uikit/ScreenIds.h"

namespace starbase {

class PopupMachineShopInformation final : public BuildingInformationPopup {
public:
    static constexpr const char* id = ScreenIds::PopupMachineShopInformation;
    static const Member Row;

    PopupMachineShopInformation() : BuildingInformationPopup(Row) {}
};

} // namespace starbase
