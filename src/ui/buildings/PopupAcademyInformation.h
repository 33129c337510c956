#pragma once
// The academy's information and upgrade popup: the frame as it stands.

#include "ui/buildings/BuildingInformationPopup.h"
#include "uikit/ScreenIds.h"

namespace starbase {

class PopupAcademyInformation final : public BuildingInformationPopup {
public:
    static constexpr const char* id = ScreenIds::PopupAcademyInformation;
    static const Member Row;

    PopupAcademyInformation() : BuildingInformationPopup(Row) {}
};

} // namespace starbase
