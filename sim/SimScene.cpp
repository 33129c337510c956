#include "sim/SimScene.h"

#include "core/GameLogic.h"
#include "sim/SimHost.h"

namespace sim {

namespace {

int indexIn(const std::vector<std::string>& names, const std::string& name) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

// The host's records of the scene's objects: the base exists before the logic's objects do.
std::vector<SimRecordPtr> makeRecords(SimHost& h) {
    std::vector<SimRecordPtr> made;
    const auto& t = SimTables::get();
    std::vector<std::string> buildings;
    for (const auto& row : t.buildings) buildings.push_back(row.name);
    for (const auto& o : h.state.scene) {
        SimRecordPtr record;
        if (int bt = indexIn(buildings, o.type); bt >= 0)
            record = h.gameState.addRecord(SimRecord::Kind::building, bt, o.cell, o.level);
        else if (int g = indexIn(t.garbage, o.type); g >= 0)
            record = h.gameState.addRecord(SimRecord::Kind::garbage, g, o.cell, o.level);
        else if (int d = indexIn(t.decorations, o.type); d >= 0)
            record = h.gameState.addRecord(SimRecord::Kind::decoration, d, o.cell, o.level);
        else
            h.journal.error("loadBase: " + o.type + " is not a building, debris or decoration");
        if (record) made.push_back(record);
    }
    return made;
}

} // namespace

void SimScene::shutdown() {
    h_.guard("onBeforeShutdownGame", [] { GameLogic::onBeforeShutdownGame(); });
    h_.world.teardownWorld();
    h_.guard("onShutdownGame", [] { GameLogic::onShutdownGame(); });
    h_.gameState.clearBase();
    loaded_ = false;
}

void SimScene::loadBase(Step until) {
    if (loaded_) shutdown();
    loaded_ = true;
    done_ = Step::none;
    // the new base replaces whatever records the host held
    h_.gameState.clearBase();
    created.clear();
    for (auto& record : makeRecords(h_)) created.push_back({record, false});
    continueTo(until);
}

void SimScene::continueTo(Step until) {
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
        auto base = h_.gameState.getDoruVizu();
        h_.guard("scriptUnloadUnneededAndLoad", [&] { GameLogic::scriptUnloadUnneededAndLoad(base); });
        break;
    }
    case Step::progress:
        for (double p : progress) h_.guard("onLoadingProgressChanged", [p] { GameLogic::onLoadingProgressChanged(p); });
        break;
    case Step::resourcesLoaded: h_.guard("onResourcesLoaded", [] { GameLogic::onResourcesLoaded(); }); break;
    case Step::objectsCreated:
        for (auto& c : created) c.made = h_.gameState.bind(c.record);
        break;
    case Step::afterSceneLoaded: h_.guard("onAfterSceneLoaded", [] { GameLogic::onAfterSceneLoaded(); }); break;
    case Step::followUp: h_.frame(frameDt); break;
    }
}

} // namespace sim
