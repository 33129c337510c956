#pragma once
// The plasma tower's information and upgrade popup. Its root bears the tesla tower's name; only one
// tower's popup is open at a time and nothing looks a root up by its name.

#include "ui/buildings/TowerInformationPopup.h"
#include "uikit/ScreenIds.h"

namespace starbase {

class PopupPlasmaTowerInformation final : public TowerInformationPopup {
public:
    static constexpr const char* id = ScreenIds::PopupPlasmaTowerInformation;
    static const Member Row;

    PopupPlasmaTowerInformation() : TowerInformationPopup(Row) {}
};

} // namespace starbase
