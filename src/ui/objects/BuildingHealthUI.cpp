/*
 * Shows health bars that come and go with the health reported to updateElem. That call adds a
 * missing bar, refreshes a standing one or removes it, while update runs per frame to count down
 * units' bars and drop those of vanished objects. Adding and removing both end in updateOtherUI,
 * so the neighbouring widgets can adapt. All of it works on one table keyed by the object.
 */
#include "ui/objects/BuildingHealthUI.h"

#include <algorithm>

#include "core/Game.h"
#include "core/base_object.h"
#include "host/UIElement.h"
#include "ui/objects/BuildingBaseUI.h"
#include "ui/objects/BuildingProgressUI.h"
#include "uikit/UITools.h"

namespace starbase {

namespace BuildingHealthUI {

namespace {

State& state() { return game().state<State>(); }

// Returns the plate and hands the bar inside it back through the parameter, since the caller keeps
// both. The 89 by 13 bar centred on the 93 by 17 plate leaves a 2 px rim.
host::UIElementPtr createElem(BaseObject& object, host::UIElementPtr& bar) {
    UITools::ScreenSpaceScope worldSpace(false);
    auto plate = UITools::createImage("ProcessImage", "hud_building_process_bg_small.png", 2, {1, 0}, {0, 0},
                                      object.getPosForHud());
    plate->setSize({93, 17});
    bar = UITools::createBar("Bar", "hud_building_process_bar_small.png", "", "", BarDirection::LEFT, 0, 1, {89, 13},
                             {1, 1}, {1, 1}, {0, 0});
    // units' green is not quite pure
    bar->bar().setColor(object.isBuilding() ? UITools::getColor(255, 0, 0) : UITools::getColor(0, 255, 7));
    plate->addChild(bar);
    return plate;
}

} // namespace

void create() {
    WorldOverlay::start(state(), "BuildingHealthUIContainer", -4060);
}

host::UIElementPtr getElem() { return state().mElem; }

void add(const BaseObjectPtr& object) {
    auto& s = state();
    if (!s.isLive() || !object) return;
    Entry e;
    e.elem = createElem(*object, e.bar);
    e.timeToHide = s.mTimeToHide;
    s.mElem->addChild(e.elem);
    s.mArrayIndex.put(object, std::move(e));
    // This comes after the table has changed, so a widget that asks isExist gets the new answer;
    // remove keeps the same order.
    updateOtherUI(*object);
}

void remove(BaseObject& object) {
    state().mArrayIndex.drop(object);
    updateOtherUI(object);
}

bool isExist(BaseObject& object) { return state().mArrayIndex.contains(object); }

void onChangePosition(BaseObject& object) {
    if (auto* entry = state().mArrayIndex.find(object)) entry->elem->setPosition(object.getPosForHud(), true);
}

void updateElem(const BaseObjectPtr& object) {
    auto& s = state();
    if (!s.isLive() || !object) return;
    // Health below 0 counts as 0: at -5 a standing bar is removed, and a missing one is not
    // created.
    const double health = std::max(0.0, object->getHealth());
    const double max = object->getMaxHealth();
    if (!s.mArrayIndex.contains(*object)) {
        if (health > 0) add(object);
    } else if (health <= 0 || health >= max) {
        remove(*object);
        return;
    }
    // Looked up only now because add may just have created the entry. It is null when there was no
    // bar and no health left.
    Entry* entry = s.mArrayIndex.find(*object);
    if (!entry) return;
    // Each refresh restarts the full time, so a unit under steady fire keeps its bar.
    entry->timeToHide = s.mTimeToHide;
    entry->elem->setPosition(object->getPosForHud(), true);
    entry->bar->bar().setProgress(UITools::wholePercent(health, max));
}

void update(double dt) {
    auto& s = state();
    if (!s.isLive()) return;
    // Rows are dropped from inside the callback, so walk has to allow removal while it runs.
    s.mArrayIndex.walk([dt](WorldOverlay::KeyedTable<Entry>::Row& row) {
        auto object = row.object.lock();
        if (WorldOverlay::isGone(object)) {
            // The object may no longer exist, so the row is dropped by its serial. The callback
            // returns at once and does not touch the row again.
            state().mArrayIndex.drop(row.serial);
            return;
        }
        if (object->isBuilding()) return;
        // With 1 second to go and frames of 0.25, the fourth frame reaches 0 and removes the bar.
        row.entry.timeToHide -= dt;
        if (row.entry.timeToHide <= 0) remove(*object);
    });
}

void updateOtherUI(BaseObject& object) {
    BuildingProgressUI::updateContent(object);
    if (WorldOverlay::isSelected(object) && object.isBuilding()) BuildingBaseUI::show();
}

} // namespace BuildingHealthUI

} // namespace starbase
