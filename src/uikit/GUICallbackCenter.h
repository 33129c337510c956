#pragma once
// Where game events meant for the screens arrive: from the game-event handler, and from the host for
// the urgent notices, the player-name answer and the account status.

#include "core/callback_collection.h"
#include "host/GameStateTypes.h"
#include "host/ObjectRecord.h"

namespace starbase {

namespace GUICallbackCenter {

// How a counter of the page takes a new figure: at once, or rolling to it.
enum class Counter { unchanged, rolled, instant };

// What a screen changed of what the page's counters and banners show.
struct CountersChange {
    Counter resources = Counter::unchanged; // titan, energy, antimatter
    Counter crystals = Counter::unchanged;
    Counter experience = Counter::unchanged;
    bool drones = false;
    bool shield = false;
    bool shopBanner = false;         // the shop button's "new" mark
    bool achievementsBanner = false; // the achievements' "new" mark
    bool strings = false;            // the texts, after a language change
    bool playerName = false;
};

struct State {
    CallbackCollection<> productionTroopCompeteCallback;
    CallbackCollection<host::Uid> productionTroopStartCallback;  // starport
    CallbackCollection<host::Uid> productionTroopFinishCallback; // starport
    HookSlot<> upgradeStarshipCompleteCallback;
    HookSlot<> changedAccountServiceStatusCallabck; // one shot
    CallbackCollection<BaseAdvisor::Kind> hireAdvisorCallback;
    CallbackCollection<BaseAdvisor::Kind> finishAdvisorCallback;
    CallbackCollection<> expChangedCallback;
    CallbackCollection<> rankChangedCallback;
    CallbackCollection<int> playerNameSetupCallback; // 0 accepted, 1 exists, 2 invalid, 3 failed
    CallbackCollection<double> battleTimerSecondsChangedCallback;
    CallbackCollection<> buyCrystalsCallback;
    CallbackCollection<const CountersChange&> countersChangedCallback;
};

// from the game-event handler
void onProductionTroopCompete();
void onProductionTroopsStart(host::Uid starport);
void onProductionTroopsFinish(host::Uid starport);
void onStarshipUpgradeComplete();
void onHireAdvisor(BaseAdvisor::Kind kind);
void onFinishAdvisor(BaseAdvisor::Kind kind);
void onExpChanged();
void onRankChanged();
void onBattleTimerSecondsChanged(double secondsLeft);
void onBuyCrystals();

// from the screens that changed a figure the page shows
void onCountersChanged(const CountersChange& change);

// called by the host
void onServerMaintenace();
void onDoruVizuUnderAttack();
void onPlayerNameSetup(int code);
void onChangedAccountServiceStatus();

} // namespace GUICallbackCenter

} // namespace starbase
