#pragma once
// The hook slots of the mines (BaseMine::hooks()), apart from the class, so that a page filling them
// does not compile against the map objects.

#include <memory>

#include "core/callback_collection.h"

namespace starbase {

class BaseMine;
using BaseMinePtr = std::shared_ptr<BaseMine>;

// Filled by the own-base page: a mine became ready to collect, a take moved resources, a boost started
// or ended (those two with the mine, or none).
struct BaseMineHooks {
    HookSlot<const BaseMinePtr&> onMineFullResourcesCallback;
    HookSlot<const BaseMinePtr&> onMineTakeResourcesCallback;
    HookSlot<const BaseMinePtr&> onMineBoostStartedCallback;
    HookSlot<const BaseMinePtr&> onMineBoostFinishedCallback;
};

// The same hooks as BaseMine::hooks().
BaseMineHooks& mineHooks();

} // namespace starbase
