#pragma once
// The titan storage's information and upgrade popup.

#include "ui/buildings/ResourceInformationPopup.h"
#include "uikit/ScreenIds.h"

namespace starbase {

class PopupTitanStorageInformation final : public ResourceInformationPopup {
public:
    static constexpr const char* id = ScreenIds::PopupTitanStorageInformation;
    static const Member Row;

    PopupTitanStorageInformation() : ResourceInformationPopup(Row, "TITAN_CAPACITY") {}
};

} // namespace starbase
