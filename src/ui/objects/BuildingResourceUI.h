#pragma once
// World overlay: the loot banners over the headquarters, mines and storages of a base under attack,
// each with what an attacker can still take from it; the headquarters shows energy with titan above.

#include "ui/objects/WorldOverlay.h"

namespace starbase {

namespace BuildingResourceUI {

struct Entry {
    host::UIElementPtr elem; // the banner, with the headquarters' second one on it
};

struct State : WorldOverlay::State {
    WorldOverlay::KeyedTable<Entry> mArrayIndex;
};

void create();
host::UIElementPtr getElem();
// A banner for the object, in place of one it had.
void add(const BaseObjectPtr& object);
void remove(BaseObject& object);
// The object's banner shows what is left to take now.
void update(BaseObject& object);
void updateElem(BaseObject& object);

} // namespace BuildingResourceUI

} // namespace starbase
