#pragma once
// Start-up module: run by the host once (init::run, in the export table), before any map object exists.

#include "core/settings.h"

namespace starbase {

namespace init {
// The start-up module offers them; the map objects below it reach them in settings.
using settings::isPerfHigh;
using settings::isPerfLow;
} // namespace init

} // namespace starbase
