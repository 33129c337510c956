// The storages and the headquarters: their fill by level and stock, the resource type they take from
// their record, when they redraw, where their fill goes, and their art and effects.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buildings/ResourceFixture.h"
#include "game/GameLogic.h"

using namespace starbase;

namespace {

using namespace BuildStates;
using base_storageTest = ResourceFixture;
using titan_storageTest = ResourceFixture;
using energy_storageTest = ResourceFixture;
using antimatter_storageTest = ResourceFixture;
using headquartersTest = ResourceFixture;

// Places storages of each kind through the shared fixture, sets the player's stock in
// sim.state.resources and compares the sprites then alive with the expected fill. The stock is
// global, so a change to it reaches the picture through a redraw:
// GameLogic::updateAllResourcesBuildings, the storage's own operations, a level change or being
// set down. A storage learns its resource type from its record during setup, and until then it
// draws no count. Tests that loop over cases remove each building before the next, so live sprites
// and journal counts belong to one case.
constexpr const char* kGlow = "titan_storage_11_glow_add.png";

// The count is stock times steps divided by capacity, rounded down. Level 8 has four steps, so 990
// of 1000 gives 3.96 and shows count 3. Level 1 has six, so 500 gives 3 and 166 gives 0.996, which
// draws nothing. Stock above capacity stops at the last step, as 2000 of 1000 does at level 2, and
// a capacity of zero draws no count.
TEST_F(titan_storageTest, OneCountPictureShowsTheWholeStepsAndLevelElevenGlows) {
    expectFills("titan_storage", false,
                {
                    // four steps at level 8: a step shows only once it is full
                    {8, 990, 1000, {"titan_storage_8_count_3.png"}},
                    {8, 1000, 1000, {"titan_storage_8_count_4.png"}},
                    {1, 500, 1000, {"titan_storage_1_count_3.png"}},
                    {1, 166, 1000, {}},
                    {2, 2000, 1000, {"titan_storage_2_count_7.png"}},
                    // the glow needs only the level
                    {11, 0, 1000, {kGlow}},
                    {11, 1000, 1000, {"titan_storage_11_count_7.png", kGlow}},
                    {11, 500, 0, {kGlow}},
                    {0, 1000, 1000, {}},
                    {12, 1000, 1000, {}},
                    {5, 500, 0, {}},
                });
    // The table above checks names; this storage is kept alive to check where the glow sits. It
    // must share the building picture's centre and use additive blending, three layers above the
    // storage's own z.
    auto s = storage("titan_storage", 11, 1000);
    GameLogic::updateAllResourcesBuildings();
    auto picture = mainSprite("titan_storage_11.png");
    auto glow = one(kGlow);
    ASSERT_TRUE(picture && glow);
    EXPECT_TRUE(glow->flags & anims::flags::SPRITE_FLAG_BLEND_MODE_ADD);
    EXPECT_EQ(glow->center, picture->center);
    EXPECT_EQ(glow->layer, s->getZ() + 3);
}

// The picture name carries the level padded to two digits and the step without padding. Level 1
// has four steps, so 249 of 1000 gives 0.996 and no picture, while 250 gives exactly 1. Level 12
// draws nothing even with a full stock.
TEST_F(energy_storageTest, ThePictureIsNamedByLevelAndStep) {
    expectFills("energy_storage", false,
                {
                    // fourteen steps at level 3: half full is step 7
                    {3, 500, 1000, {"energy_storage_03_count_7.png"}},
                    {1, 1000, 1000, {"energy_storage_01_count_4.png"}},
                    {1, 249, 1000, {}},
                    {1, 250, 1000, {"energy_storage_01_count_1.png"}},
                    {10, 1000, 1000, {"energy_storage_10_count_18.png"}},
                    {11, 250, 1000, {"energy_storage_11_count_4.png"}},
                    {12, 1000, 1000, {}},
                    {3, 500, 0, {}},
                });
    // The stock is emptied before the storage is placed, so the first draw has nothing to show.
    // That makes the sprite found after the update the result of that update, not a leftover from
    // placement.
    sim.state.resources[resources::rtEnergy] = 0;
    auto s = storage("energy_storage", 3, 1000);
    auto picture = mainSprite("energy_storage_03.png");
    ASSERT_TRUE(picture);
    EXPECT_TRUE(fill().empty());
    sim.state.resources[resources::rtEnergy] = 1000;
    GameLogic::updateAllResourcesBuildings();
    auto shown = one("energy_storage_03_count_14.png");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->center, picture->center);
    EXPECT_EQ(shown->layer, s->getZ());
}

// The fill here is a number of equal canisters, not one picture per step, so the expectation is
// the same name repeated. With three steps, 660 of 1000 gives 1.98 and one canister, and 670 gives
// 2.01 and two. The number of places depends on the level, and level 7 has none.
TEST_F(antimatter_storageTest, CanistersShowOnceFull) {
    const std::string can = "antimatter_storage_cont.png";
    auto cans = [&](std::size_t n) { return std::vector<std::string>(n, can); };
    expectFills("antimatter_storage", false,
                {
                    // three steps at level 1: 66 % fills one, 67 % two
                    {1, 660, 1000, cans(1)},
                    {1, 670, 1000, cans(2)},
                    {3, 1000, 1000, cans(5)},
                    {5, 1000, 1000, cans(7)},
                    {6, 1000, 1000, cans(8)},
                    {7, 1000, 1000, {}},
                });
    auto s = storage("antimatter_storage", 1, 1000);
    sim.state.resources[resources::rtAntimatter] = 1000;
    GameLogic::updateAllResourcesBuildings();
    auto picture = mainSprite("antimatter_storage_1.png");
    auto shown = fillSprites();
    ASSERT_TRUE(picture);
    ASSERT_EQ(shown.size(), 3u);
    // Each canister has its own place relative to the building picture, and its layer counts from
    // the storage's z. The middle one lies a layer below its two neighbours. The check goes by
    // index, so the canisters must be created in this order.
    const struct {
        Vec2 offset;
        int layer;
    } expected[] = {{{-50, 12}, 2}, {{-17, -27}, 1}, {{17, 11}, 2}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(shown[i]->center, picture->center + expected[i].offset) << i;
        EXPECT_EQ(shown[i]->layer, s->getZ() + expected[i].layer) << i;
    }
}

// The headquarters counts as a storage and has a resource type, yet neither the global update nor
// a direct refresh may add a sprite to it.
TEST_F(headquartersTest, ItStoresButShowsNoFill) {
    // Both stocks are well above the capacity of 1000 used below, so a fill would be at its last
    // step if the headquarters drew one.
    sim.state.resources[resources::rtTitan] = sim.state.resources[resources::rtEnergy] = 5000;
    for (int level = 1; level <= 10; ++level) {
        // Taken before the building is made, so the counts below cover its creation and both
        // refreshes together. Two sprites in all means the refreshes created none.
        const auto mark = sim.journal.mark();
        auto hq = storage("headquarters", level, 1000);
        ASSERT_TRUE(hq);
        EXPECT_TRUE(hq->isStorage());
        // its record stores energy and titan: energy is asked first
        EXPECT_EQ(hq->getResourceType(), std::optional<int>(resources::rtEnergy));
        GameLogic::updateAllResourcesBuildings();
        hq->onRefreshResources();
        EXPECT_EQ(countSince(mark, "tools_createSprite(\"headquarters_"), 1u) << level;
        EXPECT_EQ(countSince(mark, "tools_createSprite("), 2u) << "the picture and its plate, level " << level;
        // The atlas must be loaded once per building. Up to level 6 it is expected with kCivil,
        // and from level 7 with kZip.
        EXPECT_EQ(countSince(mark, atlasLoad(util::format("headquarters_%d", {level}), level <= 6 ? kCivil : kZip)), 1u)
            << level;
        EXPECT_EQ(hq->getHudButtons(), (std::vector<std::string>{"info", "upgrade"}));
        gone(hq);
    }
}

// Nine combinations are tried and four of them play: levels 6 and 10 on high and medium
// performance. Level 5 fails on the level, and low performance rules the fountain out at each
// level tried.
TEST_F(headquartersTest, TheFountainPlaysFromLevelSixOnDevicesFastEnough) {
    const char* fountain = "fountain_1_000%02d.png";
    for (auto perf : {PerfLevel::high, PerfLevel::med, PerfLevel::low}) {
        sim.state.perfLevel = perf;
        // Rebuilt after the performance level is set and before a building is placed, so the
        // buildings of this round come from configs made for that level.
        base_building::rebuildConfigs();
        for (int level : {5, 6, 10}) {
            auto hq = storage("headquarters", level, 1000);
            const bool plays = level >= 6 && perf != PerfLevel::low;
            auto shown = sim.sprites.live(fountain);
            ASSERT_EQ(shown.size(), plays ? 1u : 0u) << perf << " " << level;
            if (plays) {
                // The two offsets add up to (314, 20) from the pixel position of cell (10, 10).
                EXPECT_EQ(shown.front()->center, px({10, 10}) + Vec2(314, 57) + Vec2(0, -37));
                EXPECT_DOUBLE_EQ(shown.front()->scale, 1);
                EXPECT_TRUE(effectOf(shown.front())->continuous);
            }
            gone(hq);
        }
    }
}

// Energy is asked first, then titan, then antimatter, so a record with several resources still
// yields one type. A record that stores nothing falls back to titan and logs an error, so callers
// get a usable type in that case too.
TEST_F(base_storageTest, TheRecordDecidesTheResourceEnergyFirst) {
    struct Case {
        std::set<int> stores;
        int type;
        bool error;
    };
    const Case cases[] = {
        {{resources::rtTitan, resources::rtEnergy}, resources::rtEnergy, false},
        {{resources::rtTitan, resources::rtAntimatter}, resources::rtTitan, false},
        {{resources::rtAntimatter}, resources::rtAntimatter, false},
        {{}, resources::rtTitan, true},
    };
    for (const auto& c : cases) {
        const auto mark = sim.journal.mark();
        // The object type stays antimatter_storage in every case while the record's set changes. A
        // type taken from the building's name would fail in three of the four cases.
        auto s = place<BaseStorage>("antimatter_storage", 2, [&](sim::SimRecord& r) { r.stores = c.stores; });
        EXPECT_EQ(s->getResourceType(), std::optional<int>(c.type));
        // Counted after setup and after the extra query above, so the error must be logged once in
        // all, not once per query. The text is matched letter by letter, odd spelling included, so
        // a change to the log message has to be made here too.
        EXPECT_EQ(countSince(mark, "log: ERROR: BaseStorage:getResourceType() not found resurce type!   (retunred rtTitan)"),
                  c.error ? 1u : 0u);
        EXPECT_EQ(countSince(mark, util::format("log: BaseStorage:setupWithAPI() %d", {c.type})), 1u);
        gone(s);
    }
}

// Setup refreshes the fill while the resource type is still unknown, and such a refresh must draw
// no count even though the stock is full. Level 11 is tried as well because its glow depends on
// the level alone and so appears already at this stage.
TEST_F(base_storageTest, ItShowsNoFillBeforeItKnowsItsResource) {
    sim.state.resources[resources::rtTitan] = 1000;
    for (int level : {5, 11}) {
        auto record = sim.gameState.addRecord(sim::SimRecord::Kind::building, Building::btTitanStorage, {10, 10}, level);
        record->capacity = 1000;
        // the host's steps one by one: the level's refreshes run before the type is known
        auto s = create<BaseStorage>("titan_storage", {10, 10});
        ASSERT_TRUE(s);
        // The record has to be attached before setupWithAPI, which takes the level and the stored
        // resources from it. The storage is not on the map yet, so the full stock of 1000 must not
        // show.
        s->setAPI(record);
        s->setupWithAPI();
        const std::vector<std::string> none = level == 11 ? std::vector<std::string>{kGlow} : std::vector<std::string>{};
        EXPECT_EQ(fill(), none) << level;
        // set down on the map, its art reloads and shows the stock
        s->establishHere();
        const std::vector<std::string> full = level == 11 ? std::vector<std::string>{"titan_storage_11_count_7.png", kGlow}
                                                          : std::vector<std::string>{"titan_storage_5_count_7.png"};
        EXPECT_EQ(fill(), full) << level;
        gone(s);
    }
}

// Follows one storage with seven steps at level 3 through each trigger. 500 of 1000 gives 3.5, so
// count 3 shows, and 1000 gives count 7. The stock is changed between triggers so that a redraw
// can be told from a picture left standing.
TEST_F(base_storageTest, ItRedrawsOnEveryTriggerAndDropsItsFillWithTheLevel) {
    sim.state.resources[resources::rtTitan] = 500;
    // Baseline taken before the storage exists. The comparison at the end shows that the redraws
    // and level changes left nothing behind once the storage is gone.
    const auto before = counts();
    auto s = storage("titan_storage", 3, 1000);
    EXPECT_EQ(fill(), std::vector<std::string>{"titan_storage_3_count_3.png"});
    // no timer: frames change nothing
    sim.state.resources[resources::rtTitan] = 1000;
    sim.frames(5, 0.5);
    EXPECT_EQ(fill(), std::vector<std::string>{"titan_storage_3_count_3.png"});
    // its own operations redraw
    s->takeResources(0);
    EXPECT_EQ(fill(), std::vector<std::string>{"titan_storage_3_count_7.png"});
    // A negative amount takes from the stock: 1000 less 500 leaves 500, and with a capacity of
    // 1000 the free space is also 500.
    s->addResource(resources::rtTitan, -500);
    EXPECT_EQ(sim.state.resources[resources::rtTitan], 500);
    EXPECT_DOUBLE_EQ(s->getFreeSpace(resources::rtTitan), 500);
    EXPECT_EQ(fill(), std::vector<std::string>{"titan_storage_3_count_3.png"});
    // the same level keeps the picture; another drops it before the art goes
    auto kept = fillSprites();
    s->setLevel(3);
    EXPECT_EQ(fillSprites(), kept);
    const auto mark = sim.journal.mark();
    s->setLevel(8);
    // The old fill must go before the old building picture, and the new fill comes after both.
    // Level 8 has four steps, so the unchanged 500 of 1000 now shows count 2.
    EXPECT_TRUE(sim.journal.inOrder({"tools_destroySprite(\"titan_storage_3_count_3.png\")",
                                     "tools_destroySprite(\"titan_storage_3.png\")",
                                     "tools_createSprite(\"titan_storage_8_count_2.png\""}));
    // the art reload and the level change each redraw, to the same picture
    EXPECT_EQ(countSince(mark, "tools_createSprite(\"titan_storage_8_count_2.png\""), 2u);
    EXPECT_EQ(fill(), std::vector<std::string>{"titan_storage_8_count_2.png"});
    gone(s);
    EXPECT_TRUE(fill().empty());
    EXPECT_EQ(counts(), before);
}

// A dragged building takes its fill along without a redraw: the sprites are moved by their place
// in the list, so the order in which they were added decides their offset and layer.
TEST_F(base_storageTest, TheFillFollowsTheBuildingSprite) {
    sim.state.resources[resources::rtTitan] = 1000;
    auto s = storage("titan_storage", 11, 1000);
    auto antimatter = storage("antimatter_storage", 2, 1000, {30, 30});
    // The antimatter stock is set after its storage was placed, so the update that follows is
    // needed to bring up the four canisters of level 2.
    sim.state.resources[resources::rtAntimatter] = 1000;
    GameLogic::updateAllResourcesBuildings();
    auto picture = mainSprite("titan_storage_11.png");
    ASSERT_TRUE(picture);
    sim.world.tap(containerOf(s));
    ASSERT_TRUE(sim.world.dragTo({14, 12}));
    // the count picture keeps step 1's place; the glow, second, takes step 2's: one layer up
    auto count = one("titan_storage_11_count_7.png");
    auto glow = one(kGlow);
    ASSERT_TRUE(count && glow);
    EXPECT_EQ(picture->layer, up() + 1);
    EXPECT_EQ(count->center, picture->center);
    EXPECT_EQ(glow->center, picture->center);
    EXPECT_EQ(count->layer, up() + 2);
    EXPECT_EQ(glow->layer, up() + 2);
    sim.world.tap(nullptr);

    // the canisters keep their own places; all of them hide with the building
    auto cans = sim.sprites.live("antimatter_storage_cont.png");
    auto body = mainSprite("antimatter_storage_2.png");
    ASSERT_EQ(cans.size(), 4u);
    sim.world.tap(containerOf(antimatter));
    ASSERT_TRUE(sim.world.dragTo({28, 30}));
    // The second canister stands for the rest: after the drag it must keep its offset of (17, -28)
    // from the moved picture and stay two layers above it.
    EXPECT_EQ(cans[1]->center, body->center + Vec2(17, -28));
    EXPECT_EQ(cans[1]->layer, body->layer + 2);
    sim.world.tap(nullptr);
    // set down, it redrew
    cans = sim.sprites.live("antimatter_storage_cont.png");
    ASSERT_EQ(cans.size(), 4u);
    antimatter->setState(bsDestroyed);
    for (const auto& can : cans) EXPECT_FALSE(can->visible);
    EXPECT_TRUE(count->visible);
}

// Runs the same art checks on each kind and counts its effects: three discharges on an energy
// storage, one flash on an antimatter storage, none on titan. The numbers in each art case, such
// as offset and scale, are those of that kind and level.
TEST_F(base_storageTest, ArtSoundsAndEffectsOfTheThreeKinds) {
    struct Case {
        ArtCase art;
        std::size_t discharges, flashes;
    };
    const Case cases[] = {
        {{"titan_storage", 3, 6, {221, -51}, "titan_storage_3.png", {"titan_storage_3_0"}, 0.8}, 0, 0},
        {{"titan_storage", 11, 6, {221, -51}, "titan_storage_11.png", {"titan_storage_11_0", "titan_storage_11_1"}, 1}, 0, 0},
        {{"energy_storage", 2, 6, {206, -27}, "energy_storage_02.png", {"energy_storage_2_0", "energy_storage_2_1"}, 0.65}, 3, 0},
        {{"energy_storage", 5, 6, {206, -27}, "energy_storage_05.png", {"energy_storage_5_0"}, 0.9}, 3, 0},
        {{"antimatter_storage", 3, 8, {266, -40}, "antimatter_storage_3.png",
          {"zip/antimatter_storage_2_3", "zip/antimatter_storage_conts"}, 1},
         0, 1},
    };
    for (const auto& c : cases) {
        auto b = storage(c.art.type, c.art.level, 1000);
        expectArt(c.art, b);
        EXPECT_EQ(live("tesla_razryad_1_000%02d.png"), c.discharges) << c.art.type;
        EXPECT_EQ(live("antimater_fx_000%02d.png"), c.flashes) << c.art.type;
        EXPECT_EQ(b->getHudButtons(), (std::vector<std::string>{"info", "upgrade"}));
        gone(b);
    }
    // The loop above counts the discharges; this checks their place. All of them share one centre,
    // offset by (140, -10) from the pixel position of the building's cell.
    auto first = storage("energy_storage", 1, 1000);
    for (const auto& d : sim.sprites.live("tesla_razryad_1_000%02d.png")) EXPECT_EQ(d->center, px({10, 10}) + Vec2(140, -10));
    gone(first);
    expectSounds("titan_storage", "titan_storage_select");
    expectSounds("energy_storage", "energy_storage_select");
    expectSounds("antimatter_storage", "antimater_storage_select");
    expectSounds("headquarters", "headquarters_select");
}

// BaseStorage::storages() lists previews along with placed storages, which is why three are found
// here. Code that walks the registry must expect previews in it, and each entry must leave when
// its object is removed.
TEST_F(base_storageTest, AStorageDestroyedLeavesTheRegistry) {
    auto a = storage("titan_storage", 2, 1000);
    auto b = storage("energy_storage", 2, 1000, {30, 30});
    auto preview = objects::createProxyAt("antimatter_storage", {20, 20});
    EXPECT_EQ(BaseStorage::storages().size(), 3u);
    // a preview shows nothing, whatever it is asked
    auto p = std::dynamic_pointer_cast<BaseStorage>(preview);
    ASSERT_TRUE(p);
    // Called directly on the preview, since a refresh is what would normally draw a fill.
    p->onRefreshResources();
    EXPECT_TRUE(fill().empty());
    removeNow(a);
    removeNow(preview);
    auto left = BaseStorage::storages();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.front(), b);
}

} // namespace
