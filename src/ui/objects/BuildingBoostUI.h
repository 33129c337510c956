#pragma once
// World overlay: the speed-up icon over a mine whose production is boosted, from the host's boost start
// to its end.

#include "ui/objects/WorldOverlay.h"

namespace starbase {

namespace BuildingBoostUI {

struct Entry {
    host::UIElementPtr elem;
};

struct State : WorldOverlay::State {
    WorldOverlay::KeyedTable<Entry> mArrayIndex;
    int mGlobalIndex = 0; // the next icon's number, 0 to 999
};

void create();
host::UIElementPtr getElem();
// A boost started again before it ended replaces the icon.
void add(const BaseObjectPtr& mine);
void remove(BaseObject& mine);
bool isExist(BaseObject& mine);
void onChangePosition(BaseObject& mine);

} // namespace BuildingBoostUI

} // namespace starbase
