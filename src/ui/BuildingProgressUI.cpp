/*
 * Makes the overlay's container and keeps it in the game's state; getElem() has the new one only
 * after create().
 */
#include "ui/BuildingProgressUI.h"

#include "core/Game.h"

namespace BuildingProgressUI {

namespace {
State& state() { return game().state<State>(); }
} // namespace

void create() {
    state() = State{};
    state().mElem = WorldOverlay::createContainer("BuildingProgressUIContainer", -4050);
}

host::UIElementPtr getElem() { return state().mElem; }

void update(double) {}

} // namespace BuildingProgressUI
