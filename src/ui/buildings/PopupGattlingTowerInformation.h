#pragma once
// The gatling tower's information and upgrade popup.

#include "ui/buildings/TowerInformationPopup.h"
#include "uikit/ScreenIds.h"

namespace starbase {

class PopupGattlingTowerInformation final : public TowerInformationPopup {
public:
    static constexpr const char* id = ScreenIds::PopupGattlingTowerInformation;
    static const Member Row;

    PopupGattlingTowerInformation() : TowerInformationPopup(Row) {}
};

} // namespace starbase
