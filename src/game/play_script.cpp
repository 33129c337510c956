// What a play script reads in place of the popups that are not built yet: what they will read.

#include "core/Game.h"
#include "game/exports.h"

namespace starbase {

namespace play_script {


} // namespace play_script

} // namespace starbase
