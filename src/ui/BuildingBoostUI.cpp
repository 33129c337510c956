/*
 * Holds the overlay's container in the game's state; create() resets that state first, then stores
 * the new container.
 */
#include "ui/BuildingBoostUI.h"

#include "core/Game.h"

namespace BuildingBoostUI {

namespace {
State& state() { return game().state<State>(); }
} // namespace

void create() {
    state() = State{};
    state().mElem = WorldOverlay::createContainer("BuildingBoostUIContainer", -4040);
}

host::UIElementPtr getElem() { return state().mElem; }

} // namespace BuildingBoostUI
