#pragma once
// Mines, storages and the headquarters as the game registers them, on a base whose records the test
// prepares: the base's stock lies in its storages by their capacities.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "buildings/ServiceFixture.h"
#include "buildings/mine/base_mine.h"
#include "buildings/storage/base_storage.h"

using namespace starbase;

class ResourceFixture : public ServiceBuildingFixture {
protected:
    void SetUp() override {
        ServiceBuildingFixture::SetUp();
        sim.sprites.pictureSizes[kTitanIcon] = {40, 40};
    }
    void TearDown() override {
        BaseMine::hooks() = BaseMineHooks{};
        ServiceBuildingFixture::TearDown();
    }

    // A building of a type at a level, from a record the test may prepare further. Mines produce
    // nothing unless the test says so.
    template <class T = BaseBuilding>
    std::shared_ptr<T> place(const std::string& type, int level, const std::function<void(sim::SimRecord&)>& prepare = {},
                             Vec2 cell = {10, 10}) {
        return make<T>(type, cell, [&](sim::SimRecord& r) {
            r.level = level;
            r.perHour = 0;
            if (prepare) prepare(r);
        });
    }
    std::shared_ptr<BaseMine> mine(const std::string& type, int level, double collected, double capacity,
                                   Vec2 cell = {10, 10}) {
        return place<BaseMine>(type, level, [&](sim::SimRecord& r) {
            r.collected = collected;
            r.capacity = capacity;
        }, cell);
    }
    // A storage alone on the base holds all of its stock.
    std::shared_ptr<BaseStorage> storage(const std::string& type, int level, double capacity, Vec2 cell = {10, 10}) {
        return place<BaseStorage>(type, level, [&](sim::SimRecord& r) { r.capacity = capacity; }, cell);
    }

    // The object goes, and its record leaves the base.
    void gone(const std::shared_ptr<BaseBuilding>& b) {
        auto record = recordOf(b);
        removeNow(b);
        sim.gameState.removeRecord(record);
    }

    // A case of a fill table: a mine's amount collected, or the stock of a storage alone on the base.
    struct FillCase {
        int level;
        double amount, capacity;
        std::vector<std::string> shown;
    };
    // Builds each case's building, compares its fill and takes it off the base again.
    void expectFills(const std::string& type, bool isMine, const std::vector<FillCase>& cases) {
        for (const auto& c : cases) {
            for (auto& stock : sim.state.resources) stock = isMine ? 0 : static_cast<long long>(c.amount);
            std::shared_ptr<BaseBuilding> b;
            if (isMine) b = mine(type, c.level, c.amount, c.capacity);
            else b = storage(type, c.level, c.capacity);
            ASSERT_TRUE(b) << type;
            EXPECT_EQ(fill(), c.shown) << type << " level " << c.level << ", " << c.amount << " of " << c.capacity;
            gone(b);
        }
    }

    // How a type looks at a level: footprint, picture and its place, the class's atlases, the plate.
    struct ArtCase {
        const char* type;
        int level;
        int size;
        Vec2 offset;
        const char* picture;
        std::vector<std::string> atlases; // "zip/" marks the downloadable folder
        double plate;
    };
    void expectArt(const ArtCase& c, const std::shared_ptr<BaseBuilding>& b) {
        const std::string at = std::string(c.type) + " " + std::to_string(c.level);
        EXPECT_EQ(b->getSize(), c.size) << at;
        auto sprite = one(c.picture);
        ASSERT_TRUE(sprite) << at;
        EXPECT_EQ(sprite->center, px(b->getPosition()) + c.offset) << at;
        const auto row = ObjectManager::getObjectTable(c.type)->getNormalModeAtlases(c.level);
        ASSERT_TRUE(row) << at;
        std::vector<std::string> atlases;
        for (const auto& [atlas, folder] : *row) atlases.push_back((folder == kZip ? "zip/" : "") + atlas);
        EXPECT_EQ(atlases, c.atlases) << at;
        auto plate = one(util::format("plate_%d.png", {c.size / 2}));
        ASSERT_TRUE(plate) << at;
        EXPECT_DOUBLE_EQ(plate->scale, c.plate) << at;
    }
    // The class's sounds: its own selection sound, and those every civil building has.
    static void expectSounds(const char* type, const char* select) {
        auto sounds = ObjectManager::getObjectTable(type)->getSFXs();
        ASSERT_TRUE(sounds) << type;
        EXPECT_EQ(sounds->at("select").asString(), select);
        EXPECT_EQ(sounds->at("destroy").asString(), "building_destroy");
        EXPECT_EQ(sounds->at("start_upgrade").asString(), "building_start_upgrade");
    }

    // The fill pictures on show, in the order made.
    static bool isFill(const std::string& picture) {
        for (const char* mark : {"_c_", "_a2_", "_count_", "_glow_add", "_cont"})
            if (picture.find(mark) != std::string::npos) return true;
        return false;
    }
    std::vector<std::shared_ptr<sim::SimSprite>> fillSprites() const {
        std::vector<std::shared_ptr<sim::SimSprite>> out;
        for (auto& s : sim.sprites.liveAll())
            if (isFill(s->picture)) out.push_back(s);
        return out;
    }
    // Their pictures, of those that start with the prefix.
    std::vector<std::string> fill(const std::string& prefix = "") const {
        std::vector<std::string> out;
        for (const auto& s : fillSprites())
            if (s->picture.starts_with(prefix)) out.push_back(s->picture);
        return out;
    }
    // The main sprite of a building: the first live sprite of its picture.
    std::shared_ptr<sim::SimSprite> mainSprite(const std::string& picture) const {
        auto all = sim.sprites.live(picture);
        return all.empty() ? nullptr : all.front();
    }

    // The fill of each step, by the type's mask of step numbers.
    static std::vector<std::string> steps(const char* mask, int first, int last) {
        std::vector<std::string> out;
        for (int i = first; i <= last; ++i) out.push_back(util::format(mask, {i}));
        return out;
    }

    static constexpr const char* kTitanIcon = "hud_icon_titan.png";
    static constexpr const char* kFullToast = "localization_getString(\"NOTIFICATION_ALL_STORAGES_ARE_FULL\")";
};
