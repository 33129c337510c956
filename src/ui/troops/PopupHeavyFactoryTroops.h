#pragma once
// The heavy vehicle factory's troop research popup.

#include "ui/troops/PopupResearchTroops.h"
#include "uikit/ScreenIds.h"

namespace starbase {

class PopupHeavyFactoryTroops final : public PopupResearchTroops {
public:
    static constexpr const char* id = ScreenIds::PopupHeavyFactoryTroops;
    static const Member Row;

    PopupHeavyFactoryTroops() : PopupResearchTroops(Row) {}
};

} // namespace starbase
