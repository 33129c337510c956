#pragma once
// Warns that an attack ends the own shield: Yes runs the opener's start of the attack and closes, without
// shifting the popups below when the opener asked so (the next popup then takes its place); No and the
// close button only close.

#include "ui/battle/BattleDialog.h"

namespace starbase {

class PopupShieldLostDialog : public BattleDialog {
public:
    static constexpr const char* id = "scripts/ui/PopupShieldLostDialog";
    PopupShieldLostDialog();

protected:
    void onYesCallback() override;
};

} // namespace starbase
