#pragma once
// The heavy vehicle factory's information and upgrade popup: the frame as it stands.

#include "ui/buildings/BuildingInformationPopup.h"
#include "uikit/ScreenIds.h"

namespace starbase {

class PopupHeavyFactoryInformation final : public BuildingInformationPopup {
public:
    static constexpr const char* id = ScreenIds::PopupHeavyFactoryInformation;
    static const Member Row;

    PopupHeavyFactoryInformation() : BuildingInformationPopup(Row) {}
};

} // namespace starbase
