#pragma once
// The anti-aircraft tower's information and upgrade popup.

#include "ui/buildings/TowerInformationPopup.h"
#include "uikit/ScreenIds.h"

namespace starbase {

class PopupAntiaircraftInformation final : public TowerInformationPopup {
public:
    static constexpr const char* id = ScreenIds::PopupAntiaircraftInformation;
    static const Member Row;

    PopupAntiaircraftInformation() : TowerInformationPopup(Row) {}
};

} // namespace starbase
