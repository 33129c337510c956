#pragma once
// The host's notice that the game server is under maintenance; Try again reloads the own base.

#include "ui/battle/BattleDialog.h"
#include "uikit/ScreenIds.h"

namespace starbase {

class PopupServerMaintenance : public BattleDialog {
public:
    static constexpr const char* id = ScreenIds::PopupServerMaintenance;
    PopupServerMaintenance();
};

} // namespace starbase
