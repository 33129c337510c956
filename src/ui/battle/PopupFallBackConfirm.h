#pragma once
// The retreat confirmation of a battle: Yes runs the attack page's fall back, No only closes.

#include "ui/battle/BattleDialog.h"

namespace starbase {

class PopupFallBackConfirm : public BattleDialog {
public:
    static constexpr const char* id = "scripts/ui/PopupFallBackConfirm";
    PopupFallBackConfirm();
};

} // namespace starbase
