/*
 * Brings a base up in numbered steps and takes it down again, calling the logic's entries in a
 * fixed order. loadBase shuts down the scene before it, turns the host's scene list into records
 * and lets continueTo run the steps one at a time; a caller can stop between steps and resume,
 * since the last finished step is remembered. The created list ties the stages together: records
 * go in before step 1, step 4 binds logic objects to them, and the battle record is then built
 * from the buildings that were made.
 */
#include "sim/SimScene.h"

#include "game/exports.h"
#include "sim/Journal.h"
#include "sim/SimBattle.h"
#include "sim/SimDoruVizu.h"
#include "sim/SimGameState.h"
#include "sim/SimHost.h"
#include "sim/SimPages.h"
#include "sim/SimSaving.h"
#include "sim/SimSprites.h"
#include "sim/SimState.h"
#include "sim/SimStore.h"
#include "sim/SimWorld.h"

using namespace starbase;

namespace sim {

namespace {

constexpr const char* kHomePage = "scripts/ui/HUD";

// The host's records of the scene's objects: the base exists before the logic's objects do.
std::vector<SimScene::Created> makeRecords(SimHost& h) {
    std::vector<SimScene::Created> made;
    // guestLoaded chooses the list, so loadBase has to set it before calling this. An unknown type
    // is reported and skipped, and the rest of the base still loads.
    for (const auto& o : h.state.guestLoaded ? h.state.guestScene : h.state.scene) {
        const auto t = SimTables::get().recordType(o.type);
        if (!t) {
            h.journal.error("loadBase: " + o.type + " is not a building, debris or decoration");
            continue;
        }
        auto record = h.gameState.addRecord(t->kind, t->type, o.cell, o.level);
        if (!record) continue;
        const auto& r = o.resources;
        if (r.collected) record->collected = *r.collected;
        if (r.capacity) record->capacity = r.capacity;
        if (r.perHour) record->perHour = r.perHour;
        if (r.boost) record->boostFactor = *r.boost;
        if (o.upgrade) {
            record->upgrading = true;
            record->upgradeTime = o.upgrade->time;
            record->upgradeRemained = o.upgrade->left;
        }
        if (o.upgradeTime) record->nextUpgradeTime = *o.upgradeTime;
        made.push_back({record, false, o.entry});
    }
    return made;
}

} // namespace

void SimScene::battleRecord() {
    std::vector<host::Uid> base;
    for (const auto& c : created)
        if (c.made && c.record->kind == SimRecord::Kind::building) base.push_back(c.record->uid);
    auto& replay = h_.gameState.replay;
    const auto mode = h_.state.mode;
    // This call comes first because playBattle takes the list away by move.
    replay.sceneLoaded(mode == DoruVizu::modeAttack, base);
    if (mode == DoruVizu::modeReplay) replay.playBattle(replay.battle(), std::move(base));
}

void SimScene::shutdown() {
    h_.guard("onBeforeShutdownGame", [] { GameLogic::onBeforeShutdownGame(); });
    h_.world.teardownWorld();
    h_.guard("onShutdownGame", [] { GameLogic::onShutdownGame(); });
    // what the scene's objects let go of goes with the scene, not with the next scene's first frame
    h_.effects.dropEnded();
    h_.sprites.dropDestroyed();
    h_.gameState.clearBase();
    h_.battle.sceneEnded();
    h_.store.sceneEnded();
    h_.state.guestLoaded = false;
    loaded_ = false;
}

void SimScene::loadBase(Step until, bool guest) {
    // The old scene goes first: shutdown clears guestLoaded and loaded_, so both are set after it.
    if (loaded_) shutdown();
    loaded_ = true;
    h_.state.guestLoaded = guest;
    done_ = Step::none;
    // the new base replaces whatever records the host held
    h_.gameState.clearBase();
    created.clear();
    created = makeRecords(h_);
    continueTo(until);
}

void SimScene::loadRequested(Step until) {
    if (!requested_) return;
    // Cleared before the load, so a request the logic makes while loading is kept for later and
    // not wiped.
    requested_.reset();
    loadBase(until, requestedGuest_);
}

void SimScene::continueTo(Step until) {
    // With progress done and objectsCreated asked for, steps 3 and 4 run. A target at or before
    // the last finished step runs nothing. done_ moves only after a step, so while one runs step()
    // still names the previous.
    while (done_ < until) {
        const Step next = static_cast<Step>(static_cast<int>(done_) + 1);
        run(next);
        done_ = next;
        if (onStep) onStep(next);
    }
}

void SimScene::run(Step s) {
    switch (s) {
    case Step::none: break;
    case Step::unloadAndPreload: {
        auto base = h_.doruVizu.getDoruVizu();
        h_.guard("scriptUnloadUnneededAndLoad", [&] { GameLogic::scriptUnloadUnneededAndLoad(base); });
        break;
    }
    case Step::progress:
        for (double p : progress) h_.guard("onLoadingProgressChanged", [p] { GameLogic::onLoadingProgressChanged(p); });
        break;
    case Step::resourcesLoaded:
        h_.guard("onResourcesLoaded", [] { GameLogic::onResourcesLoaded(); });
        // the home page, once built, gets the stored profile back
        if (h_.pages.page() && h_.pages.page()->id == kHomePage) handStoredProfile(h_);
        break;
    case Step::objectsCreated:
        // binding runs the logic: no reference into the list is kept across it
        for (std::size_t i = 0; i < created.size(); ++i) {
            // The copy keeps the record alive, and the index is checked again after bind, as the
            // logic may have shortened the list meanwhile.
            const Created c = created[i];
            const bool made = h_.gameState.bind(c.record, c.entry);
            if (i < created.size()) created[i].made = made;
        }
        battleRecord();
        break;
    case Step::afterSceneLoaded: h_.guard("onAfterSceneLoaded", [] { GameLogic::onAfterSceneLoaded(); }); break;
    case Step::followUp: h_.frame(frameDt); break;
    }
}

} // namespace sim
