#pragma once
// The game-event handler: the object through which the host reports the changes of the game state it
// decides. The host asks for it once at start-up and keeps it; each operation turns its event into
// calls on the logic object registered under the identifier, the UI callback hub, the mines' hooks or
// the work-started collection.

#include <memory>

#include "host/GameStateTypes.h"
#include "host/Host.h"

namespace starbase {

class Dron;

namespace gameapi_event_handler {

class Handler {
public:
    virtual ~Handler() = default;

    // upgrades
    void onUpgradeComplete(host::Uid uid);
    void onUpgradeCancel(host::Uid uid);
    void onUpgradeStartedFromQueue(host::Uid uid);
    void onUpgradeAddedToQueue(host::Uid uid);
    void onUpgradeRemovedFromQueue(host::Uid uid);
    // the advisor drone
    void onSpawnAdvisorDron();
    void onAdvisorDronGainedTarget(host::Uid uid);
    // removals
    void onGarbageRemoved(host::Uid uid);
    void onDecorationSold(host::Uid uid);
    // production, starships and research; the starship and unit values are the host's
    void onProductionTroopCompete();
    void onProductionTroopsStart(host::Uid starport);
    void onProductionTroopsFinish(host::Uid starport);
    void onStarshipUpgradeStart(host::Uid uid, int starship);
    void onStarshipUpgradeComplete(host::Uid uid, int starship);
    void onUnitAddedToProduction(host::Uid uid, int unit, int count);
    void onUnitUpgradeStarted(host::Uid uid, int unit);
    // attack loading
    void onLoadingAttackStart();
    void onLoadingAttackFinish();
    // mines
    void onMineBoostStarted(host::Uid uid);
    void onMineBoostFinished(host::Uid uid);
    // advisors, the player and the battle
    void onHireAdvisor(BaseAdvisor::Kind kind);
    void onFinishAdvisor(BaseAdvisor::Kind kind);
    void onExpChanged();
    void onRankChanged();
    void onBattleTimerSecondsChanged(double seconds);
    void onBuyCrystals();
};

// The handler, made on the first request.
std::shared_ptr<Handler> getHandler();

struct State {
    std::shared_ptr<Handler> handler;
};

// The advisor drone of the current world: none until the host reports it spawned.
struct World {
    std::weak_ptr<Dron> advisorDron;
};

} // namespace gameapi_event_handler

} // namespace starbase
