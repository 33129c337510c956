#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "game/exports.h"
#include "scenario/Scenario.h"
#include "sim/SimHost.h"
#include "sim/SimSaving.h"
#include "sim/SimScene.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using Object = std::tuple<std::string, double, double, int>; // type, cell, level

std::vector<Object> sorted(std::vector<Object> objects) {
    std::sort(objects.begin(), objects.end());
    return objects;
}

class SavedBaseTest : public TempDirTest {};

// Every base of every shipped scenario (each scene of a journey, the built-in one among them), loaded,
// saved as the host saves a scene and read back by the saved-scene reader, gives the objects it was
// loaded from: what one run saves, the next loads.
TEST_F(SavedBaseTest, EveryShippedBaseSavedLoadsBackWithTheSameObjects) {
    std::size_t bases = 0;
    for (const auto& file : fs::directory_iterator(fs::path(STARBASE_SOURCE_DIR) / "scenarios")) {
        if (file.path().extension() != ".json") continue;
        const scenario::Scenario read = scenario::Scenario::load(file.path().string());
        std::vector<scenario::Scenario> scenes = read.scenes;
        if (scenes.empty()) scenes.push_back(read);
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            const scenario::Scenario& scene = scenes[i];
            if (scene.objects.empty()) continue;
            const std::string where = file.path().filename().string() + " scene " + std::to_string(i + 1);
            std::vector<Object> loaded;
            for (const auto& o : scene.objects) loaded.emplace_back(o.type, o.cell.x, o.cell.y, o.level);

            sim::SimHost host;
            host.guard("init", [] { init::run(); });
            scenario::setUpBase(host, scene);
            host.scene.loadBase();
            const fs::path saved = dir / "saved.plist";
            ASSERT_EQ(sim::saveSceneFile(host, saved.string()), scene.objects.size()) << where;
            std::vector<Object> back;
            try {
                for (const auto& o : sim::loadSceneFile(saved.string(), scene.mapWidth, scene.mapHeight))
                    back.emplace_back(o.type, o.cell.x, o.cell.y, o.level);
            } catch (const sim::SceneError& e) {
                ADD_FAILURE() << where << ": " << e.what();
            }
            EXPECT_EQ(sorted(back), sorted(loaded)) << where;
            ++bases;
        }
    }
    EXPECT_GE(bases, 20u);
}

} // namespace
