#pragma once
// The one rule that decides whether the selected building may start its next level, and what the player
// sees when it may not: the content-download confirmation, the not-enough-resources popup, the offer to
// put the upgrade into the builder queue, a toast, or nothing. The upgrade buttons of the information
// and upgrade popups apply it; the action bar only opens those popups. Beside it, the not-enough-resources
// flow that every shortfall shares.

#include <functional>
#include <memory>

namespace starbase {

class BaseBuilding;

namespace ObjectBaseFunction {

// Opens the not-enough-resources popup for a shortfall (BufferNoResources' resource and action kinds);
// its Buy button leads to the resources list of the second shop list.
void showNoResources(int resourcesType, long long shortfall, int actionType);
// The same with the opener's own Buy, and whether Buy leaves the popups below aside (false: the opener
// comes back on top). Every field of the popup's record is written, so nothing of an earlier opener stays.
void showNoResources(int resourcesType, long long shortfall, int actionType, std::function<void()> buyCallback,
                     bool hideWithoutShift);

// Applies the rule to the selected building, if any; a start closes every popup when the flag says so.
void upgradeSelectedBuilding(bool hideAllOnSuccess = false);
// True when the upgrade was handed to the building (whatever it then made of it); false on every
// refusal, the queue offer included.
bool upgradeBuilding(const std::shared_ptr<BaseBuilding>& building);

} // namespace ObjectBaseFunction

} // namespace starbase
