#pragma once
// A fixture that loads small scenes of stand-in classes.

#include <string>
#include <vector>

#include "core/ObjectManager.h"
#include "core/log.h"
#include "core/util.h"
#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "sim/SimScene.h"
#include "sim/SimState.h"
#include "support/SimFixture.h"
#include "support/StandInFixture.h"

using namespace starbase;

class CoreTest : public StandInTest {
protected:
    // A class row whose art lists are empty, so a scene of it loads.
    template <class T>
    void registerRow(const std::string& typeName, bool isBuilding = true) {
        ObjectClass row = ObjectManager::classRow<T>(isBuilding);
        row.getNormalModeAtlases = [](int) { return AtlasList{}; };
        row.getBattleModeAtlases = [](int) { return AtlasList{}; };
        row.getAtlases = [](const std::string&) { return AtlasList{}; };
        row.getUnitAtlases = [] { return UnitAtlases{{{1, {}}, {2, {}}, {3, {}}}, std::nullopt}; };
        ObjectManager::registerClass(typeName, std::move(row));
    }

    // Loads a base of these objects in this mode, up to the step.
    void loadScene(DoruVizu::Mode mode, std::vector<sim::SimState::SceneObject> objects,
                   sim::SimScene::Step until = sim::SimScene::Step::followUp) {
        sim.state.mode = mode;
        sim.state.scene = std::move(objects);
        sim.scene.loadBase(until);
    }

    // The record of the i-th scene object.
    sim::SimRecordPtr record(std::size_t i) { return sim.scene.created.at(i).record; }

    std::size_t logCount(const std::string& line) const {
        std::size_t n = 0;
        for (const auto& l : sim.journal.logLines())
            if (l == line) ++n;
        return n;
    }
};
