#pragma once
// The machine shop's troop research popup.

#include "ui/troops/PopupResearchTroops.h"
#include "uikit/ScreenIds.h"

namespace starbase {

class PopupMachineShopTroops final : public PopupResearchTroops {
public:
    static constexpr const char* id = ScreenIds::PopupMachineShopTroops;
    static const Member Row;

    PopupMachineShopTroops() : PopupResearchTroops(Row) {}
};

} // namespace starbase
