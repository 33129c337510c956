#pragma once

namespace starbase {
// Mode predicates of the loaded base, and the device levels effects are thinned out by.

namespace settings {
bool isBattleMode(); // attack or replay
bool buildingMode(); // not a battle; no flow uses it
// Both test the device's memory level, not its performance level.
bool isPerfLow();
bool isPerfHigh();
} // namespace settings

} // namespace starbase
