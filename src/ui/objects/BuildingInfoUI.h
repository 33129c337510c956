#pragma once
// World overlay: the tap bubbles over mines ready to collect (red while the storages are full) and over
// buildings whose upgrade waits in the builder queue (blue, with the place in the queue). A mine's
// bubble collects when tapped.

#include <cstdint>
#include <map>
#include <string>

#include "ui/objects/WorldOverlay.h"
#include "uikit/Screen.h"

namespace starbase {

namespace BuildingInfoUI {

struct Entry {
    host::UIElementPtr elem; // the bubble button
    int index = 0;           // its number, 0 to 999, kept when it is rebuilt
};

struct State : WorldOverlay::State {
    WorldOverlay::KeyedTable<Entry> mArrayIndex;
    int mGlobalIndex = 0; // the next bubble's number
    ButtonTable ButtonsCallback; // full button paths from "World."
    // Whose bubble each path of the table taps: a bubble leaves with its entry, and only its own.
    std::map<std::string, std::uint64_t> callbackOwners;
};

void create();
host::UIElementPtr getElem();
// The table the page looks clicks up in.
const ButtonTable& getButtonsCallback();
// A bubble for the object, in place of one it had.
void add(const BaseObjectPtr& object);
void remove(BaseObject& object);
bool isExist(BaseObject& object);
void onChangePosition(BaseObject& object);
// The stock changed: every bubble without a queued upgrade is built again, so a mine's turns red or green.
void updateAfterChangeResources();
// Work started: every bubble of a queued upgrade is built again with its place in the queue.
void updateAfterChangeUpgradingQueue();
// A mine's bubble was tapped.
void takeResources(BaseObject& mine);

} // namespace BuildingInfoUI

} // namespace starbase
