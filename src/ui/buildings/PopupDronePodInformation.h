#pragma once
// The drone pod's information popup: it has no upgrade mode and no upgrade section, and its one row shows
// the pod's hit points as a full bar.

#include "ui/buildings/BuildingInformationPopup.h"
#include "uikit/ScreenIds.h"

namespace starbase {

class PopupDronePodInformation final : public BuildingInformationPopup {
public:
    static constexpr const char* id = ScreenIds::PopupDronePodInformation;
    static const Member Row;

    PopupDronePodInformation() : BuildingInformationPopup(Row) {}

protected:
    // The current level alone; the mode stays information.
    void settleLevels() override;
    void showHitpoints() override;
    // Close alone.
    void addButtons() override;
};

} // namespace starbase
