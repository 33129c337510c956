#pragma once
// Stand-in classes with small art and sound tables, and a base made of them.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/ObjectManager.h"
#include "core/script_resource_loader.h"
#include "game/GameLogic.h"
#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "sim/SimScene.h"
#include "sim/SimState.h"
#include "support/CoreFixture.h"

using namespace starbase;

class script_resource_loaderTest : public CoreTest {
protected:
    void SetUp() override;

    // A unit class: level n in "textures/units/<name>", levels from 2 on in a content package.
    static void registerUnit(const std::string& name);
    // The row of a stand-in building class, for a test to give it tables of its own.
    static ObjectClass standInBuilding(bool isBuilding = true);

    // The small base: a headquarters at level 0, three walls, a debris and a flag.
    std::vector<sim::SimState::SceneObject> smallBase() {
        return {{"headquarters", {20, 20}, 0}, {"wall", {2, 2}, 1},       {"wall", {4, 2}, 2},
                {"wall", {6, 2}, 3},           {"titan_wagon", {8, 8}, 1}, {"flag_rus", {12, 12}, 1}};
    }

    void loadRecords(DoruVizu::Mode mode, std::vector<sim::SimState::SceneObject> objects) {
        loadScene(mode, std::move(objects), sim::SimScene::Step::none);
    }

    host::StarBasePtr base();

    // The texture names handed to a loader call since the mark, in order, and the sound names of a call.
    std::vector<std::string> names(std::size_t mark, const std::string& call) const {
        return quotedAfter(mark, call + "(rtAtlas, \"");
    }
    std::vector<std::string> soundsSince(std::size_t mark, const std::string& call) const {
        return quotedAfter(mark, call + "(\"");
    }
    // The text up to the next quote, of each line since the mark that starts with the prefix.
    std::vector<std::string> quotedAfter(std::size_t mark, const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : sim.journal.since(mark))
            if (util::startsWith(l, prefix)) out.push_back(l.substr(prefix.size(), l.find('"', prefix.size()) - prefix.size()));
        return out;
    }

public:
    static std::vector<std::string> namesOf(const AtlasList& list) {
        std::vector<std::string> out;
        for (const auto& e : list) out.push_back(e.name);
        return out;
    }
    static std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> out;
        for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    }
};
