#pragma once
// Start-up module: run by the host once (init::run, in the export table), before any map object exists.

namespace init {
// Both test the device's memory level, not its performance level.
bool isPerfLow();
bool isPerfHigh();
} // namespace init
