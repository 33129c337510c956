// What a play script does and reads in place of the popups that are not built yet: it presses their
// buttons as they will, and reads what they will read.

#include "core/Game.h"
#include "game/exports.h"
#include "ui/ObjectBaseFunction.h"

namespace starbase {

namespace play_script {

void pressUpgradeButton() { ObjectBaseFunction::upgradeSelectedBuilding(true); }

} // namespace play_script

} // namespace starbase
