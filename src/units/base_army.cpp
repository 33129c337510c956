#include "units/base_army.h"

#include "core/Game.h"

bool& BaseArmy::msIsReplayMode() { return game().world<units::State>().msIsReplayMode; }
