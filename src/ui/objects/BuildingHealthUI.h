#pragma once
// World overlay: a small health bar over an object that took damage, red over buildings and green over
// units. A building's bar stays until the building is destroyed or back at full health; a unit's goes a
// second after its last hit, and stands where the unit was hit last.

#include "ui/objects/WorldOverlay.h"

namespace starbase {

namespace BuildingHealthUI {

struct Entry {
    host::UIElementPtr elem; // the plate
    host::UIElementPtr bar;
    double timeToHide = 0;
};

struct State : WorldOverlay::State {
    WorldOverlay::KeyedTable<Entry> mArrayIndex;
    double mTimeToHide = 1; // seconds a unit's bar stays after its last refresh
};

void create();
host::UIElementPtr getElem();
// Called only for an object without a bar.
void add(const BaseObjectPtr& object);
void remove(BaseObject& object);
bool isExist(BaseObject& object);
void onChangePosition(BaseObject& object);
// The object's health changed: its bar comes, moves and fills, or goes.
void updateElem(const BaseObjectPtr& object);
// Per frame: units' bars time out.
void update(double dt);
// The object's work plate shifts with its bar, and the selected building's placement widget follows.
void updateOtherUI(BaseObject& object);

} // namespace BuildingHealthUI

} // namespace starbase
