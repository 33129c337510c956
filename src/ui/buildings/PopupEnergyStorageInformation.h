#pragma once
// The energy storage's information and upgrade popup.

#include "ui/buildings/ResourceInformationPopup.h"
#include "uikit/ScreenIds.h"

namespace starbase {

class PopupEnergyStorageInformation final : public ResourceInformationPopup {
public:
    static constexpr const char* id = ScreenIds::PopupEnergyStorageInformation;
    static const Member Row;

    PopupEnergyStorageInformation() : ResourceInformationPopup(Row, "ENERGY_CAPACITY") {}
};

} // namespace starbase
