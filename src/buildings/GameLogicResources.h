#pragma once
// The main module's step over the base's resource buildings: it lives with the buildings, so the pages
// below the main module call it directly.

namespace starbase {

namespace GameLogic {

// Every storage redraws its stock and every mine its fill.
void updateAllResourcesBuildings();

} // namespace GameLogic

} // namespace starbase
