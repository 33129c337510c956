/*
 * Keeps one icon per mine in a table keyed by the object, and builds, moves or drops it on
 * request. create has to run before add, which does nothing until the state is live. Nothing here
 * times the boost: an icon stays until remove is called for its mine.
 */
#include "ui/objects/BuildingBoostUI.h"

#include "core/Game.h"
#include "core/base_object.h"
#include "host/UIElement.h"
#include "uikit/UITools.h"

namespace starbase {

namespace BuildingBoostUI {

namespace {

constexpr const char* kIcon = "hud_building_btn_speed.png";
constexpr int kNumbers = 1000;
// The icon stands on the centre of the mine's centre cell, 100 px under the overlays' point.
constexpr Vec2 kOffset{0, 100};

State& state() { return game().state<State>(); }

// A HUD point of {300, 200} puts the icon at {300, 300}; add and onChangePosition share this so
// that a moved icon keeps its offset.
Vec2 pointOf(BaseObject& mine) { return mine.getPosForHud() + kOffset; }

} // namespace

void create() {
    WorldOverlay::start(state(), "BuildingBoostUIContainer", -4040);
}

host::UIElementPtr getElem() { return state().mElem; }

void add(const BaseObjectPtr& mine) {
    auto& s = state();
    if (!s.isLive() || !mine) return;
    remove(*mine);
    // The scope has to be open before the icon is created and lasts until add returns.
    UITools::ScreenSpaceScope worldSpace(false);
    auto icon = UITools::createImage("Icon_" + std::to_string(s.mGlobalIndex), kIcon, 3, {1, 1}, {0, 0}, pointOf(*mine));
    // After 999 the number returns to 0. Lookups go by the mine and not by this number.
    s.mGlobalIndex = (s.mGlobalIndex + 1) % kNumbers;
    s.mElem->addChild(icon);
    s.mArrayIndex.put(mine, {icon});
}

void remove(BaseObject& mine) {
    state().mArrayIndex.drop(mine);
}

bool isExist(BaseObject& mine) { return state().mArrayIndex.contains(mine); }

void onChangePosition(BaseObject& mine) {
    if (auto* entry = state().mArrayIndex.find(mine)) entry->elem->setPosition(pointOf(mine), true);
}

} // namespace BuildingBoostUI

} // namespace starbase
