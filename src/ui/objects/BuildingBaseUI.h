#pragma once
// World overlay: the Cancel and Confirm buttons over a building being placed, each with a larger hit
// area around it. It serves the selected object; for a building that is no placement preview it shows
// nothing. Confirm takes no taps while the preview stands where it cannot be set down.

#include "ui/objects/WorldOverlay.h"
#include "uikit/Screen.h"

namespace starbase {

namespace BuildingBaseUI {

struct State : WorldOverlay::State {
    ButtonTable ButtonsCallback; // full button paths from "World."
};

void create();
host::UIElementPtr getElem();
// The table the page looks clicks up in.
const ButtonTable& getButtonsCallback();
void show();
void hide();
// Follows the selected object: its buttons only for a preview.
void updateContent();
void checkForDisabledConfirmButton();
// The selected building was dragged.
void onChangePosition();
void onCancelProxyBuilding();
void onConfirmProxyBuilding();

} // namespace BuildingBaseUI

} // namespace starbase
