#pragma once
// The hook slots and collections through which map objects tell the screens what happens to them
// (BaseObject::hooks()): the objects fire them, the pages fill them.

#include <string>

#include "core/BaseObjectPtr.h"
#include "core/callback_collection.h"
#include "host/Host.h"

namespace starbase {

struct BaseObjectHooks {
    HookSlot<const BaseObjectPtr&> onSelectedObjectChangedCallback; // the selected object, or none
    HookSlot<const BaseObjectPtr&, int> onObjectStateChangedCallback;
    HookSlot<const BaseObjectPtr&> onObjectPositionChangedCallback;
    CallbackCollection<const BaseObjectPtr&> onObjectRecievesDamage;
    CallbackCollection<const BaseObjectPtr&> onObjectDestroyed;
    CallbackCollection<> onResourcesLoaded;
    CallbackCollection<const BaseObjectPtr&> onUpgradeComplete;
    HookSlot<> onNotEnoughDrons;
    HookSlot<const std::string&> onNotEnoughResourcesToBuild;
    HookSlot<const std::string&> onMaxBuildingCountOfSameTypeReached;
    CallbackCollection<const BaseObjectPtr&> onBuildingStartedWorkCallback;
    HookSlot<const host::PlistElemPtr&> onProfileSave;
    HookSlot<const host::PlistElemPtr&> onProfileLoad;
};

} // namespace starbase
