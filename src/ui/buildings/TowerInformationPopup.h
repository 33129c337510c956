#pragma once
// What the six defence towers' information popups share: the defence layout with the tower's picture in
// its square frame, the battle statistics of the current level in place of the name, and the damage per
// second above the hit points. The towers differ only in their rows of constants.

#include "ui/buildings/BuildingInformationPopup.h"

namespace starbase {

class TowerInformationPopup : public BuildingInformationPopup {
protected:
    using BuildingInformationPopup::BuildingInformationPopup;

    Layout layout() const override { return {.defenceLayout = true}; }
    void showPicture() override;
    // The statistics of the current level, in both modes; the table's figures as they stand.
    void showName() override;
    // Row 1 the damage per second, row 2 the hit points.
    void showHitpoints() override;
    void showFurtherRows() override;
};

} // namespace starbase
