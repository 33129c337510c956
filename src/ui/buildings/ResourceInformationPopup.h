#pragma once
// What the mines' and storages' information popups share: the capacity in row 2 and, for a mine, the
// production per hour in row 3, whose text in information mode is the rate the mine makes now.

#include "ui/buildings/BuildingInformationPopup.h"

namespace starbase {

class ResourceInformationPopup : public BuildingInformationPopup {
protected:
    // A storage has no production key.
    ResourceInformationPopup(const Member& member, const char* capacityKey, const char* productionKey = nullptr)
        : BuildingInformationPopup(member), capacityKey_(capacityKey), productionKey_(productionKey) {}

    void showFurtherRows() override;

private:
    const char* capacityKey_;
    const char* productionKey_;
};

} // namespace starbase
