#pragma once
// World overlay: the speed-up icons over boosted mines. The container so far.

#include "ui/WorldOverlay.h"

namespace BuildingBoostUI {

struct State : WorldOverlay::State {};

void create();
host::UIElementPtr getElem();

} // namespace BuildingBoostUI
