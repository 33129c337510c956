/*
 * Keeps the overlay's container and button table in the game's state; create() clears both before
 * it makes a new container for getElem().
 */
#include "ui/BuildingBaseUI.h"

#include "core/Game.h"

namespace BuildingBaseUI {

namespace {
State& state() { return game().state<State>(); }
} // namespace

void create() {
    state() = State{};
    state().mElem = WorldOverlay::createContainer("BuildingBaseUIContainer", -4050, {1, 2});
}

host::UIElementPtr getElem() { return state().mElem; }
const ButtonTable& getButtonsCallback() { return state().ButtonsCallback; }

} // namespace BuildingBaseUI
