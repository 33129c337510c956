/*
 * Keeps a container and a button table in the game's state; create() starts both afresh, so button
 * paths must be entered after it.
 */
#include "ui/BuildingInfoUI.h"

#include "core/Game.h"

namespace BuildingInfoUI {

namespace {
State& state() { return game().state<State>(); }
} // namespace

void create() {
    state() = State{};
    state().mElem = WorldOverlay::createContainer("BuildingInfoUIContainer", -4040);
}

host::UIElementPtr getElem() { return state().mElem; }
const ButtonTable& getButtonsCallback() { return state().ButtonsCallback; }

void updateAfterChangeResources() {}

} // namespace BuildingInfoUI
