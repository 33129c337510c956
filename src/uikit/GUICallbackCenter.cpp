/*
 * Passes game and host events on to the screens that listen for them. Most functions find the
 * shared State through the game object and call the matching collection or slot with the argument
 * they were given. The maintenance and under-attack notices use no listener and ask the host's
 * pages for a popup directly. The account status listener runs at most once for each time it is
 * set.
 */
#include "uikit/GUICallbackCenter.h"

#include "core/Game.h"
#include "host/Pages.h"
#include "uikit/ScreenIds.h"

namespace starbase {

namespace GUICallbackCenter {

namespace {
State& hub() { return game().state<State>(); }
} // namespace

void onProductionTroopCompete() { hub().productionTroopCompeteCallback.call(); }
void onProductionTroopsStart(host::Uid starport) { hub().productionTroopStartCallback.call(starport); }
void onProductionTroopsFinish(host::Uid starport) { hub().productionTroopFinishCallback.call(starport); }
void onStarshipUpgradeComplete() { hub().upgradeStarshipCompleteCallback(); }
void onHireAdvisor(BaseAdvisor::Kind kind) { hub().hireAdvisorCallback.call(kind); }
void onFinishAdvisor(BaseAdvisor::Kind kind) { hub().finishAdvisorCallback.call(kind); }
void onExpChanged() { hub().expChangedCallback.call(); }
void onRankChanged() { hub().rankChangedCallback.call(); }
void onBattleTimerSecondsChanged(double secondsLeft) { hub().battleTimerSecondsChangedCallback.call(secondsLeft); }
void onBuyCrystals() { hub().buyCrystalsCallback.call(); }
void onCountersChanged(const CountersChange& change) { hub().countersChangedCallback.call(change); }

void onServerMaintenace() { game().host.pages->showPopupFromScript(ScreenIds::PopupServerMaintenance, ScreenLayer::Notice, true); }
void onDoruVizuUnderAttack() { game().host.pages->showPopupFromScript(ScreenIds::PopupUnderAttack, ScreenLayer::Notice, true); }
void onPlayerNameSetup(int code) { hub().playerNameSetupCallback.call(code); }

void onChangedAccountServiceStatus() {
    // Emptied before it runs, so a listener that arms the slot again keeps its new function.
    HookSlot<> once = hub().changedAccountServiceStatusCallabck;
    hub().changedAccountServiceStatusCallabck.reset();
    // The slot is already empty here, so a second status event with no new listener does not run
    // this one again.
    once();
}

} // namespace GUICallbackCenter

} // namespace starbase
