#pragma once
// World overlay: the tap bubbles over mines ready to collect and queued upgrades. The container so far.

#include "ui/WorldOverlay.h"
#include "uikit/Screen.h"

namespace BuildingInfoUI {

struct State : WorldOverlay::State {
    ButtonTable ButtonsCallback; // full button paths from "World."
};

void create();
host::UIElementPtr getElem();
// The table the page looks clicks up in.
const ButtonTable& getButtonsCallback();
// The tap bubbles check what they show after the stock changed.
void updateAfterChangeResources();

} // namespace BuildingInfoUI
