/*
 * Seeds the game's random generator from the device clock cut to whole seconds, so two starts
 * within one second draw the same numbers.
 */
#include "game/init.h"

#include <cmath>

#include "core/Game.h"
#include "game/exports.h"
#include "host/Device.h"

namespace starbase {

namespace init {

void run() {
    const double seconds = game().host.device->kep_time_getSecondsSince1970();
    game().random().seed(static_cast<std::mt19937::result_type>(static_cast<long long>(std::floor(seconds))));
}

} // namespace init

} // namespace starbase
