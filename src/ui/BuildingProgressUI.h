#pragma once
// World overlay: the work progress plates over objects at work. The container so far.

#include "ui/WorldOverlay.h"

namespace BuildingProgressUI {

struct State : WorldOverlay::State {};

void create();
host::UIElementPtr getElem();
void update(double dt);

} // namespace BuildingProgressUI
