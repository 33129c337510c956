// What a play script does and reads in place of the popups that are not built yet: it presses their
// buttons as they will, and reads what they will read.

#include "core/Game.h"
#include "game/exports.h"
#include "ui/ObjectBaseFunction.h"
#include "uikit/UIBuffer.h"

namespace starbase {

namespace play_script {

void pressUpgradeButton() { ObjectBaseFunction::upgradeSelectedBuilding(true); }

NoResourcesFigures noResourcesFigures() {
    const auto& r = UIBuffer::load().BufferNoResources;
    return {r.resourcesType, r.resourcesCount, r.actionType};
}

} // namespace play_script

} // namespace starbase
