// What a play script reads in place of the popups that are not built yet: what they will read.

#include "core/Game.h"
#include "game/exports.h"
#include "uikit/UIBuffer.h"

namespace starbase {

namespace play_script {

NoResourcesFigures noResourcesFigures() {
    const auto& r = UIBuffer::load().BufferNoResources;
    return {r.resourcesType, r.resourcesCount, r.actionType};
}

} // namespace play_script

} // namespace starbase
