#pragma once
// World overlay: the health bars over objects that took damage. The container so far.

#include "ui/WorldOverlay.h"

namespace BuildingHealthUI {

struct State : WorldOverlay::State {};

void create();
host::UIElementPtr getElem();
void update(double dt);

} // namespace BuildingHealthUI
