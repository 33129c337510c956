#pragma once
// Start-up module: run by the host once, before any map object exists.

namespace init {
// Seeds the game's generator with the host clock's wall-clock seconds.
void run();
// Both test the device's memory level, not its performance level.
bool isPerfLow();
bool isPerfHigh();
} // namespace init
