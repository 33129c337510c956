#pragma once
// World overlay: a plate with a bar and the time left over an object at work. The plate's code says
// what it measures: below 100 the building state the object entered (building, upgrading, repair,
// removing), 100 troop training, 101 a starship, 102 a troop research. An object has one plate, the
// first code wins until it ends; a queued upgrade gets its tap bubble instead.

#include "ui/objects/WorldOverlay.h"

namespace starbase {

namespace BuildingProgressUI {

namespace Code {
enum : int { troopTraining = 100, starship = 101, research = 102 };
}

struct Entry {
    host::UIElementPtr elem; // the holder "ProcessContainer"
    int state = 0;           // the plate code, fixed when the plate is made
    host::UIElementPtr plate, bar, timeText;
    long long shownSecond = -1; // the whole second the time text was written for
};

struct State : WorldOverlay::State {
    WorldOverlay::KeyedTable<Entry> mArrayIndex;
};

void create();
host::UIElementPtr getElem();
void add(const BaseObjectPtr& object, int code);
void remove(BaseObject& object);
bool isExist(BaseObject& object);
void onChangePosition(BaseObject& object);
// Per frame: every plate; the training, starship and research plates end once their work is over.
void update(double dt);
// The object's health bar came or went.
void updateContent(BaseObject& object);
void updateElem(BaseObject& object);

} // namespace BuildingProgressUI

} // namespace starbase
