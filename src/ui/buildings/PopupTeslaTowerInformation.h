#pragma once
// The tesla tower's information and upgrade popup.

#include "ui/buildings/TowerInformationPopup.h"
#include "uikit/ScreenIds.h"

namespace starbase {

class PopupTeslaTowerInformation final : public TowerInformationPopup {
public:
    static constexpr const char* id = ScreenIds::PopupTeslaTowerInformation;
    static const Member Row;

    PopupTeslaTowerInformation() : TowerInformationPopup(Row) {}
};

} // namespace starbase
