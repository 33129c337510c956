#pragma once
// The titan mine's information and upgrade popup.

#include "ui/buildings/ResourceInformationPopup.h"
#include "uikit/ScreenIds.h"

namespace starbase {

class PopupTitanMineInformation final : public ResourceInformationPopup {
public:
    static constexpr const char* id = ScreenIds::PopupTitanMineInformation;
    static const Member Row;

    PopupTitanMineInformation() : ResourceInformationPopup(Row, "TITAN_CAPACITY", "TITAN_PRODUCTION") {}
};

} // namespace starbase
