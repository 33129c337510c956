#pragma once
// The battle rules of the main module.

#include "core/base_object.h"

namespace GameLogic {

// The automatic end of an attack: listens to every destroyed building of an attack scene and asks the
// host to finish the battle once the base is destroyed in full.
void onBuildingDestroyed(const BaseObjectPtr& building);

} // namespace GameLogic
