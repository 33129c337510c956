#pragma once
// The rocket launcher's information and upgrade popup.

#include "ui/buildings/TowerInformationPopup.h"
#include "uikit/ScreenIds.h"

namespace starbase {

class PopupRocketLauncherInformation final : public TowerInformationPopup {
public:
    static constexpr const char* id = ScreenIds::PopupRocketLauncherInformation;
    static const Member Row;

    PopupRocketLauncherInformation() : TowerInformationPopup(Row) {}
};

} // namespace starbase
