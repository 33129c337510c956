/*
 * Registers classes whose atlas and sound tables are small enough to predict, so that tests can
 * compare loader calls with known names. SetUp fills the class registry, loadRecords puts a scene
 * into the simulator, and base() hands out the base to pass to the loader. The journal readers
 * then pick the quoted names out of the host calls recorded since a mark.
 */
#pragma once
// Stand-in classes with small art and sound tables, and a base made of them.

#include "core/script_resource_loader.h"
#include "game/GameLogic.h"
#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "sim/SimScene.h"
#include "sim/SimState.h"
#include "support/BuildingStandIns.h"
#include "support/CoreFixture.h"
#include "support/UnitStandIns.h"

using namespace starbase;

class script_resource_loaderTest : public CoreTest {
protected:
    void SetUp() override {
        ObjectClass hq = ObjectManager::classRow<stand_in::Storage>(true);
        // The level becomes part of the name, so level 3 gives "hq_3" and a test can tell which
        // level was asked for.
        hq.getNormalModeAtlases = [](int level) {
            return AtlasList{{"hq_" + std::to_string(level), "textures/builds/hq"}};
        };
        // Battle keeps the normal atlas and adds one under "zip/", so it is the battle list alone
        // that makes the headquarters need a content package.
        hq.getBattleModeAtlases = [](int level) {
            return AtlasList{{"hq_" + std::to_string(level), "textures/builds/hq"}, {"hq_battle", "zip/textures/builds"}};
        };
        hq.getSFXs = [] {
            return SoundTable{{"destroy", "building_destroy"}, {"select", "hq_select"}, {"start_upgrade", "hq_up"}};
        };
        ObjectManager::registerClass("headquarters", hq);

        ObjectClass wall = ObjectManager::classRow<stand_in::Building>(true);
        wall.getNormalModeAtlases = [](int) { return AtlasList{{"walls_0", "textures/builds/civil"}}; };
        // Walls give one list for both modes and ignore the level, so several walls of different
        // levels name the same atlas.
        wall.getBattleModeAtlases = wall.getNormalModeAtlases;
        wall.getSFXs = [] { return SoundTable{{"destroy", "building_destroy"}}; };
        ObjectManager::registerClass("wall", wall);

        ObjectClass debris = ObjectManager::classRow<stand_in::Building>(false);
        // Here the atlas name comes from the type passed in: "titan_wagon" gives "titan_wagon_0".
        debris.getAtlases = [](const std::string& type) { return AtlasList{{type + "_0", "textures/garbage"}}; };
        ObjectManager::registerClass("titan_wagon", debris);

        ObjectClass flag = ObjectManager::classRow<stand_in::Building>(false);
        flag.getAtlases = [](const std::string&) { return AtlasList{{"flag_0", "zip/textures/decor"}}; };
        ObjectManager::registerClass("flag_rus", flag);

        // Every type number gets a class under the name the unit table gives it, so a lookup by
        // that name finds one.
        for (int ut = 0; ut < units::numUnitTypes; ++ut) registerUnit(sim.gameState.unitTable.getUnitTypeName(ut));
    }

    // A unit class: level n in "textures/units/<name>", levels from 2 on in a content package.
    void registerUnit(const std::string& name) {
        ObjectClass unit = ObjectManager::classRow<stand_in::Troop>(false);
        // The name is captured by value because the function is kept in the registry after the
        // reference parameter is gone.
        unit.getUnitAtlases = [name] {
            UnitAtlases a;
            // Level 1 of "raider" lies in "textures/units/raider" and level 2 in
            // "zip/textures/units/raider". There is no entry outside 1 to 6.
            for (int level = 1; level <= 6; ++level)
                a.levels[level] = {{name + "_" + std::to_string(level) + "_0",
                                    std::string(level >= 2 ? "zip/" : "") + "textures/units/" + name}};
            a.always_load = AtlasList{{name + "_shadow", "textures/units"}};
            return a;
        };
        unit.getEffectsAtlases = [] { return AtlasList{{"garbage_decals_0", "textures/garbage"}}; };
        unit.getSFXs = [name] {
            // The "attack_loop" entry holds true and not a sound name, so the table mixes both
            // kinds of value.
            return SoundTable{{"attack", name + "_attack"}, {"death", name + "_death"}, {"attack_loop", true}};
        };
        ObjectManager::registerClass(name, unit);
    }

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
        // The prefix ends with the opening quote, so only atlas calls match and the first quoted
        // argument is what comes back.
        return quotedAfter(mark, call + "(rtAtlas, \"");
    }
    std::vector<std::string> soundsSince(std::size_t mark, const std::string& call) const {
        return quotedAfter(mark, call + "(\"");
    }
    // The text up to the next quote, of each line since the mark that starts with the prefix.
    std::vector<std::string> quotedAfter(std::size_t mark, const std::string& prefix) const {
        std::vector<std::string> out;
        // The search for the closing quote starts behind the prefix, since the prefix may hold
        // quotes of its own. With the prefix f(" the line f("a", "b") gives a. A line without a
        // closing quote gives its whole rest.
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
        // Keeps the order of the parts and any duplicates, so the result can be compared with an
        // exact call sequence.
        std::vector<std::string> out;
        for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    }
};
