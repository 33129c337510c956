#pragma once
// The energy generator's information and upgrade popup. Its root bears the wall
// popup's name; only one building's popup is open at a time and nothing looks a root up by its name.

#include "ui/buildings/ResourceInformationPopup.h"
#include "uikit/ScreenIds.h"

namespace starbase {

class PopupEnergyGeneratorInformation final : public ResourceInformationPopup {
public:
    static constexpr const char* id = ScreenIds::PopupEnergyGeneratorInformation;
    static const Member Row;

    PopupEnergyGeneratorInformation() : ResourceInformationPopup(Row, "ENERGY_CAPACITY", "ENERGY_PRODUCTION") {}
};

} // namespace starbase
