#pragma once
// Mode predicates of the loaded base.

namespace settings {
bool isBattleMode(); // attack or replay
bool buildingMode(); // not a battle; no flow uses it
} // namespace settings
