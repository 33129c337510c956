#pragma once
// The host's notice that the own base is being attacked; Try again reloads the own base.

#include "ui/battle/BattleDialog.h"
#include "uikit/ScreenIds.h"

namespace starbase {

class PopupUnderAttack : public BattleDialog {
public:
    static constexpr const char* id = ScreenIds::PopupUnderAttack;
    PopupUnderAttack();
};

} // namespace starbase
