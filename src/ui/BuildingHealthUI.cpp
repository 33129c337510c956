/*
 * Stores the overlay's container in the game's state, where a repeated create() replaces it and
 * getElem() returns the latest.
 */
#include "ui/BuildingHealthUI.h"

#include "core/Game.h"

namespace BuildingHealthUI {

namespace {
State& state() { return game().state<State>(); }
} // namespace

void create() {
    state() = State{};
    state().mElem = WorldOverlay::createContainer("BuildingHealthUIContainer", -4060);
}

host::UIElementPtr getElem() { return state().mElem; }

void update(double) {}

} // namespace BuildingHealthUI
