#pragma once
// The multi-rocket tower's information and upgrade popup.

#include "ui/buildings/TowerInformationPopup.h"
#include "uikit/ScreenIds.h"

namespace starbase {

class PopupMultirocketInformation final : public TowerInformationPopup {
public:
    static constexpr const char* id = ScreenIds::PopupMultirocketInformation;
    static const Member Row;

    PopupMultirocketInformation() : TowerInformationPopup(Row) {}
};

} // namespace starbase
