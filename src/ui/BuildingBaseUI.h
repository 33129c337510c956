#pragma once
// World overlay: the Cancel and Confirm buttons of a building being placed. The container so far.

#include "ui/WorldOverlay.h"
#include "uikit/Screen.h"

namespace BuildingBaseUI {

struct State : WorldOverlay::State {
    ButtonTable ButtonsCallback; // full button paths from "World."
};

void create();
host::UIElementPtr getElem();
// The table the page looks clicks up in.
const ButtonTable& getButtonsCallback();

} // namespace BuildingBaseUI
