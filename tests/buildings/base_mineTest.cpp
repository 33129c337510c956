// The mines: their fill by level, the refresh cadence, the ready hook, the take into the storages with
// its rising amount and its toast, the advisor's collection, and their art, effects and buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buildings/ResourceFixture.h"
#include "game/GameLogic.h"

using namespace starbase;

namespace {

using namespace BuildStates;
using base_mineTest = ResourceFixture;
using titan_mineTest = ResourceFixture;
using energy_generatorTest = ResourceFixture;
using antimatter_generatorTest = ResourceFixture;

// The number of pictures is the number of steps times collected over capacity, rounded half up.
// With the two steps of level 4, 249 of 1000 gives 0.498 and shows none, 250 gives 0.5 and shows
// one, 749 gives 1.498 and still one, 750 gives 1.5 and shows both.
TEST_F(titan_mineTest, FillStepsAreCumulativeAndRoundHalfUp) {
    const auto four = steps("titan_mine_c_4_%d.png", 1, 2);
    // Levels 10 and 11 share one row of five pictures. Half full is 2.5 steps, which rounds to
    // three.
    const auto top = steps("titan_mine_c_10-11_%d.png", 1, 5);
    expectFills("titan_mine", true,
                 {
                     // one step at levels 1 to 3: shown from half full
                     {1, 499, 1000, {}},
                     {1, 500, 1000, {"titan_mine_c_1-3.png"}},
                     {3, 1000, 1000, {"titan_mine_c_1-3.png"}},
                     {4, 249, 1000, {}},
                     {4, 250, 1000, {four[0]}},
                     {4, 749, 1000, {four[0]}},
                     {4, 750, 1000, four},
                     {7, 500, 1000, steps("titan_mine_c_7_%d.png", 1, 2)},
                     {9, 1000, 1000, steps("titan_mine_c_8_%d.png", 1, 3)},
                     {10, 500, 1000, {top[0], top[1], top[2]}},
                     // more than the capacity shows the whole row, no more
                     {11, 5000, 1000, top},
                     // a mine still being built shows nothing
                     {0, 1000, 1000, {}},
                     // past the table and without a capacity: no fill, nothing read past the end
                     {12, 1000, 1000, {}},
                     {4, 500, 0, {}},
                 });
}

// The rounding is the same as for the titan mine, but the pictures replace each other and are
// numbered from 0, so step n shows picture n - 1. With three steps at level 3, 166 of 1000 gives
// 0.498 and nothing, 167 gives 0.501 and picture 0. Seven steps at level 10 end with picture 6.
TEST_F(energy_generatorTest, OnlyThePictureOfTheLastStepShows) {
    expectFills("energy_generator", true,
                 {
                     {7, 500, 1000, {"energy_gen_a2_7-9_2.png"}},
                     {1, 1000, 1000, {"energy_gen_a2_1-3_2.png"}},
                     {3, 166, 1000, {}},
                     {3, 167, 1000, {"energy_gen_a2_1-3_0.png"}},
                     {4, 125, 1000, {"energy_gen_a2_4-6_0.png"}},
                     {10, 1000, 1000, {"energy_gen_a2_10-11_6.png"}},
                     {11, 2000, 1000, {"energy_gen_a2_10-11_6.png"}},
                     {12, 1000, 1000, {}},
                     {7, 500, 0, {}},
                 });
}

TEST_F(antimatter_generatorTest, CanistersFillInDisplayOrderAtTheirPlaces) {
    // Only the fourth canister has the second picture, so a full row also shows that the canisters
    // appear in their fixed order.
    const std::string a = "antimater_generator_cont_1.png", b = "antimater_generator_cont_3.png";
    // The full rows show three canisters at level 1, six at level 4 and eight at level 6. Level 7
    // has no row, and there even a full generator shows none.
    expectFills("antimatter_generator", true,
                 {
                     // eight steps at level 6: 2.4 steps show 2, 2.5 show 3
                     {6, 240, 800, {a, a}},
                     {6, 250, 800, {a, a, a}},
                     {6, 800, 800, {a, a, a, b, a, a, a, a}},
                     {1, 800, 800, {a, a, a}},
                     {4, 800, 800, {a, a, a, b, a, a}},
                     {7, 800, 800, {}},
                 });
    // each canister at its offset from the picture's centre, on its layer above the picture's
    auto m = mine("antimatter_generator", 3, 800, 800);
    auto picture = mainSprite("antimater_generator_3.png");
    ASSERT_TRUE(picture);
    // The last canister has layer -1 and stands behind the picture, while the other five stand in
    // front of it.
    const struct {
        Vec2 offset;
        int layer;
    } expected[] = {{{-130, 9}, 1}, {{-101, 63}, 2}, {{-7, 80}, 2}, {{90, 63}, 2}, {{120, 8}, 1}, {{-12, -66}, -1}};
    auto shown = fillSprites();
    // A full level 3 shows six canisters. The assertion guards the loop, which reads six entries
    // by index.
    ASSERT_EQ(shown.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(shown[i]->center, picture->center + expected[i].offset) << i;
        EXPECT_EQ(shown[i]->layer, picture->layer + expected[i].layer) << i;
    }
}

// The elapsed time has to exceed one second and not just reach it. Steps of 0.5 are exact in
// binary, so two of them meet the limit precisely and test the comparison itself.
TEST_F(base_mineTest, RefreshesOnTheFirstFrameAfterMoreThanASecond) {
    auto m = mine("titan_mine", 4, 250, 1000);
    ASSERT_EQ(fill().size(), 1u);
    recordOf(m)->collected = 750;
    // 0.5 s and 0.5 s make exactly 1 s: not yet
    sim.frames(2, 0.5);
    EXPECT_EQ(fill().size(), 1u);
    // The total is now 1.1 s, past the limit, and the 750 written to the record earlier is drawn
    // at last: 1.5 steps, rounded to two pictures.
    sim.frame(0.1);
    EXPECT_EQ(fill().size(), 2u);
    // the count starts again from 0: the excess is dropped
    recordOf(m)->collected = 250;
    sim.frames(2, 0.5);
    // Had the 0.1 s of excess been kept, these two frames would have reached 1.1 s and already
    // redrawn the fill with one picture.
    EXPECT_EQ(fill().size(), 2u);
    sim.frame(0.05);
    EXPECT_EQ(fill().size(), 1u);

    // a destroyed mine refreshes no more
    m->setState(bsDestroyed);
    recordOf(m)->collected = 750;
    const auto mark = sim.journal.mark();
    // This is 1.5 s, long enough for a refresh if the mine were still counting.
    sim.frames(3, 0.5);
    EXPECT_EQ(countSince(mark, "tools_createSprite(\"titan_mine_c_"), 0u);
}

TEST_F(base_mineTest, TheReadyHookFiresOncePerCrossing) {
    std::vector<BaseMinePtr> ready;
    // The hook is shared by all mines and captures the list by reference, so the list has to live
    // as long as mines can still refresh.
    BaseMine::hooks().onMineFullResourcesCallback = [&](const BaseMinePtr& m) { ready.push_back(m); };
    // 99 of 1000 is 9.9 %, just under the limit, so the refresh made while the mine is set up must
    // not report.
    auto m = mine("titan_mine", 4, 99, 1000);
    EXPECT_TRUE(ready.empty());
    // exactly 10 % is ready
    recordOf(m)->collected = 100;
    m->onRefreshResources();
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_EQ(ready.front(), m);
    // The mine remembers that it has reported. Neither a second refresh at the same amount nor a
    // rise to 900 is a new crossing.
    m->onRefreshResources();
    recordOf(m)->collected = 900;
    m->onRefreshResources();
    EXPECT_EQ(ready.size(), 1u);
    // below 10 % clears the mark silently; the next crossing reports again
    recordOf(m)->collected = 50;
    m->onRefreshResources();
    EXPECT_EQ(ready.size(), 1u);
    recordOf(m)->collected = 150;
    // This goes through all resource buildings instead of calling the mine directly, and it has to
    // reach the hook in the same way.
    GameLogic::updateAllResourcesBuildings();
    EXPECT_EQ(ready.size(), 2u);
    // a mine without capacity is never ready
    auto empty = mine("energy_generator", 4, 100, 0, {20, 20});
    EXPECT_EQ(ready.size(), 2u);
    // With a capacity of 0 there is no share to reach, so selecting must not collect either,
    // although the record holds 100.
    empty->setSelected(true);
    EXPECT_EQ(sim.journal.count("collectResources"), 0u);
}

// Selecting collects only when all conditions hold: an explicit true, at least 10 % in the mine,
// and the player's own base. Each refused case breaks one of them and keeps the others.
TEST_F(base_mineTest, SelectingCollectsFromTenPercentOn) {
    storage("titan_storage", 3, 10000, {30, 30});
    struct Case {
        const char* name;
        double collected;
        bool select; // false: setSelected with no argument, as the tutorial calls it
        DoruVizu::Mode mode;
        bool collects;
    };
    const Case cases[] = {
        {"exactly 10 %", 100, true, DoruVizu::modeOwn, true},
        {"just below", 99, true, DoruVizu::modeOwn, false},
        {"no argument", 500, false, DoruVizu::modeOwn, false},
        {"developer base", 500, true, DoruVizu::modeDeveloper, false},
    };
    for (const auto& c : cases) {
        // The mode is set before the mine is made, so the mine spends its whole life in it.
        sim.state.mode = c.mode;
        auto m = mine("titan_mine", 4, c.collected, 1000);
        const auto mark = sim.journal.mark();
        if (c.select) m->setSelected(true);
        else m->setSelected();
        // The mark is taken after the mine exists, so only the selection itself is counted.
        EXPECT_EQ(countSince(mark, "collectResources"), c.collects ? 1u : 0u) << c.name;
        m->setSelected(false);
        gone(m);
    }
    sim.state.mode = DoruVizu::modeOwn;
    // the collect action takes any amount, selecting does not
    auto m = mine("titan_mine", 4, 50, 1000);
    // The first case has already moved an amount into the storages, so the check compares with the
    // present value and not with 0.
    const long long before = sim.state.resources[resources::rtTitan];
    m->takeResources();
    EXPECT_EQ(sim.state.resources[resources::rtTitan], before + 50);
    // a preview takes nothing
    auto preview = std::dynamic_pointer_cast<BaseMine>(objects::createProxyAt("titan_mine", {20, 20}));
    ASSERT_TRUE(preview);
    const auto mark = sim.journal.mark();
    preview->takeResources();
    preview->setSelected(true);
    EXPECT_EQ(countSince(mark, "collectResources"), 0u);
    // The log line is missing too, which shows that a preview turns back before the take begins
    // and not merely before the collecting.
    EXPECT_EQ(countSince(mark, "log: BaseMine:takeResources()"), 0u);
}

// Both battle modes draw the fill from the record once, when the mine is set up. After that
// neither time nor a take may change anything.
TEST_F(base_mineTest, OnABattleBaseTheFillIsDrawnOnceAndNothingIsTaken) {
    for (auto mode : {DoruVizu::modeAttack, DoruVizu::modeReplay}) {
        sim.state.mode = mode;
        std::size_t ready = 0;
        BaseMine::hooks().onMineFullResourcesCallback = [&](const BaseMinePtr&) { ++ready; };
        storage("titan_storage", 5, 10000, {30, 30});
        auto m = mine("titan_mine", 4, 1000, 1000);
        // The storage on this base has a fill of its own, so the pictures are filtered by the name
        // of the mine.
        EXPECT_EQ(fill("titan_mine"), steps("titan_mine_c_4_%d.png", 1, 2)) << mode;
        EXPECT_EQ(ready, 1u) << "its level's refresh still reports it";
        recordOf(m)->collected = 0;
        const auto mark = sim.journal.mark();
        // Two seconds would be enough for a refresh on an own base, and the record now says 0. The
        // two pictures that remain show that no update ran.
        sim.frames(4, 0.5);
        EXPECT_EQ(fill("titan_mine").size(), 2u) << "no update on a battle base";
        recordOf(m)->collected = 1000;
        m->takeResources();
        EXPECT_EQ(countSince(mark, "collectResources"), 0u);
        // The second mode uses the same cells, so both the records and the world are emptied
        // before the loop goes on.
        sim.gameState.clearBase();
        sim.world.teardownWorld();
    }
}

// The base holds 9800 of 10000, so only 200 of the 500 in the mine can move and 300 stay behind.
// The test follows that one number through the rising text, the resources, the record, the
// pictures and the ready mark.
TEST_F(base_mineTest, ATakeIsClampedToTheRoomLeftAndEveryLiveStorageRedraws) {
    sim.state.resources[resources::rtTitan] = 9800;
    auto titan = storage("titan_storage", 5, 10000, {30, 30});
    auto energy = storage("energy_storage", 2, 3000, {30, 10});
    auto doomed = storage("antimatter_storage", 2, 5000, {10, 30});
    // The removed storage must not appear among the redraws below; the exact comparison of the log
    // lines would show it.
    removeNow(doomed);
    std::vector<BaseMinePtr> taken, ready;
    BaseMine::hooks().onMineTakeResourcesCallback = [&](const BaseMinePtr& m) { taken.push_back(m); };
    BaseMine::hooks().onMineFullResourcesCallback = [&](const BaseMinePtr& m) { ready.push_back(m); };
    auto m = mine("titan_mine", 10, 500, 1000);
    ASSERT_EQ(ready.size(), 1u);
    // 500 of 1000 over five steps is 2.5, which rounds to three pictures.
    EXPECT_EQ(fill("titan_mine"), steps("titan_mine_c_10-11_%d.png", 1, 3));
    EXPECT_EQ(fill("titan_storage"), std::vector<std::string>{"titan_storage_5_count_6.png"});

    const auto mark = sim.journal.mark();
    m->takeResources();
    // 200 of 500 fit: the plus sign says so, the record moved it, and the storages show it
    EXPECT_EQ(one("+200")->layer, m->getZ() + 1);
    EXPECT_EQ(countSince(mark, "collectResources"), 1u);
    EXPECT_EQ(sim.state.resources[resources::rtTitan], 10000);
    EXPECT_EQ(recordOf(m)->collected, 300);
    EXPECT_EQ(taken, std::vector<BaseMinePtr>{m});
    // The rising icon is made before the collecting, and the mine's own pictures are drawn again
    // only after it, when the record already holds the reduced amount.
    EXPECT_TRUE(sim.journal.inOrder({"log: BaseMine:takeResources()", "tools_createSprite(\"hud_icon_titan.png\"",
                                     "collectResources", "tools_createSprite(\"titan_mine_c_10-11_1.png\""}));
    auto logs = logsSince(mark);
    std::vector<std::string> expected = {
        "storage:onRefreshResources() titan_storage " + std::to_string(recordOf(titan)->uid),
        "storage:onRefreshResources() energy_storage " + std::to_string(recordOf(energy)->uid),
    };
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> storages;
    for (const auto& l : logs)
        if (l.starts_with("storage:")) storages.push_back(l);
    // Both lists are sorted because the order in which the storages redraw is not part of the
    // rule. That each live one does so once is, and this includes the energy storage, though only
    // titan was moved.
    std::sort(storages.begin(), storages.end());
    EXPECT_EQ(storages, expected);
    // The 300 left over make 1.5 of five steps, which rounds to two pictures.
    EXPECT_EQ(fill("titan_mine"), steps("titan_mine_c_10-11_%d.png", 1, 2));
    EXPECT_EQ(fill("titan_storage"), std::vector<std::string>{"titan_storage_5_count_7.png"});
    // the base was not full before the take: no toast
    EXPECT_EQ(countSince(mark, kFullToast), 0u);
    // 300 left is still ready: the take cleared the mark, so the next refresh reports it again
    sim.frame(1.1);
    EXPECT_EQ(ready.size(), 2u);
}

// When there is no room at all, the take ends before the collecting, the rising amount and the
// hook, and only the toast and the error sound remain. Both come on each try, so the refusal is
// not remembered.
TEST_F(base_mineTest, AFullBaseTakesNothingAndToastsOnEveryTry) {
    sim.state.resources[resources::rtTitan] = 10000;
    storage("titan_storage", 5, 10000, {30, 30});
    std::size_t taken = 0;
    BaseMine::hooks().onMineTakeResourcesCallback = [&](const BaseMinePtr&) { ++taken; };
    auto m = mine("titan_mine", 4, 500, 1000);
    // This covers the pictures of the mine and of the storage together, so neither may change
    // through a refused take.
    const auto before = fill();
    for (int i = 0; i < 2; ++i) {
        const auto mark = sim.journal.mark();
        m->setSelected(true);
        // Letting go in between makes the next selection a fresh one.
        m->setSelected(false);
        EXPECT_EQ(countSince(mark, kFullToast), 1u) << i;
        EXPECT_EQ(countSince(mark, "GameSound_play(\"error\")"), 1u) << i;
        EXPECT_EQ(countSince(mark, "collectResources"), 0u);
        EXPECT_EQ(countSince(mark, "tools_createTextSprite"), 0u);
    }
    EXPECT_EQ(taken, 0u);
    EXPECT_EQ(fill(), before);
}

TEST_F(base_mineTest, TheCollectEffectRisesAndFadesWithTheAmountBesideTheIcon) {
    storage("titan_storage", 5, 10000, {30, 30});
    auto m = mine("titan_mine", 4, 420, 1000);
    m->takeResources();
    auto icon = one(kTitanIcon);
    auto text = one("+420");
    ASSERT_TRUE(icon && text);
    EXPECT_EQ(text->font, "font_default");
    EXPECT_TRUE(sim.journal.contains(
        "tools_createTextSprite(\"+420\", 300, " + std::to_string(m->getZ() + 1) + ", (0, 0), 0, \"font_default\", 50, -1, 1, 0, true)"));
    // The effect starts 30 pixels left of and 100 pixels above the centre of the mine; smaller y
    // is higher on the screen.
    const Vec2 p0 = px(m->getCenterPosition()) - Vec2(30, 100);
    // The distance between the centres is half of 40 plus half the width of the text, so the text
    // begins where a 40 pixel wide icon ends, however many digits it has.
    const Vec2 beside((40 + text->size.x) / 2, 0);
    // Icon and text follow the same path and differ only by a constant shift, so the pair stays
    // together while it rises.
    for (const auto& [sprite, shift] : {std::pair{icon, Vec2()}, std::pair{text, beside}}) {
        auto gs = effectOf(sprite);
        ASSERT_TRUE(gs);
        EXPECT_TRUE(gs->owned);
        // Times are counted from the creation of each sprite. It rises 50 pixels in the first 0.2
        // s, only 5 more until 0.5 s and another 40 until 0.7 s. It stays opaque through the slow
        // part and fades during the last 0.2 s.
        const double t = gs->createdAt;
        EXPECT_EQ(gs->positionAt(t), std::optional<Vec2>(p0 + shift));
        EXPECT_EQ(gs->positionAt(t + 0.2), std::optional<Vec2>(p0 + shift - Vec2(0, 50)));
        EXPECT_EQ(gs->positionAt(t + 0.5), std::optional<Vec2>(p0 + shift - Vec2(0, 55)));
        EXPECT_EQ(gs->positionAt(t + 0.7), std::optional<Vec2>(p0 + shift - Vec2(0, 95)));
        EXPECT_EQ(gs->alphaAt(t + 0.5), std::optional<double>(1));
        EXPECT_EQ(gs->alphaAt(t + 0.7), std::optional<double>(0));
    }
    // gone when their rise is over
    sim.frame(0.8);
    EXPECT_FALSE(one(kTitanIcon));
    EXPECT_FALSE(one("+420"));

    // no moving sprite from the host: nothing rises and nothing is left behind; the take goes on
    sim.effects.refuseGameSprites = true;
    // The first take moved 420, so with these 300 the total has to be 720, although no effect can
    // be shown.
    recordOf(m)->collected = 300;
    m->takeResources();
    EXPECT_FALSE(one(kTitanIcon));
    // This counts the whole journal, so the one text is that of the first take. Without a moving
    // sprite the text is not even created.
    EXPECT_EQ(sim.journal.count("tools_createTextSprite"), 1u);
    EXPECT_EQ(sim.state.resources[resources::rtTitan], 720);
}

TEST_F(antimatter_generatorTest, ATakeMovesAndTellsWithoutARisingEffect) {
    storage("antimatter_storage", 3, 1000, {30, 30});
    std::size_t taken = 0;
    BaseMine::hooks().onMineTakeResourcesCallback = [&](const BaseMinePtr&) { ++taken; };
    auto m = mine("antimatter_generator", 6, 800, 800);
    const auto mark = sim.journal.mark();
    m->takeResources();
    EXPECT_EQ(sim.state.resources[resources::rtAntimatter], 800);
    EXPECT_EQ(taken, 1u);
    // The take has emptied the generator, so the only pictures left are the four of the storage,
    // which now holds 800 of 1000.
    EXPECT_EQ(fill(), std::vector<std::string>(4, "antimatter_storage_cont.png"));
    EXPECT_EQ(countSince(mark, "tools_createTextSprite"), 0u);
    EXPECT_EQ(countSince(mark, "GameSprite_createFromSprite"), 0u);
}

// Each mine holds a different amount, so the totals tell which of them were emptied.
TEST_F(base_mineTest, TheAdvisorCollectsTitanAndEnergyMinesThatDoNotUpgrade) {
    storage("titan_storage", 5, 10000, {30, 30});
    storage("energy_storage", 5, 10000, {30, 10});
    mine("titan_mine", 4, 100, 1000, {2, 2});
    auto busy = mine("titan_mine", 4, 200, 1000, {2, 10});
    // Had this mine been included, titan would come to 300 instead of 100.
    recordOf(busy)->upgrading = true;
    mine("energy_generator", 4, 300, 1000, {2, 20});
    mine("antimatter_generator", 4, 40, 100, {10, 20});
    storage("antimatter_storage", 5, 10000, {20, 2});
    // The antimatter generator is at 40 % and has a storage with room, so the 0 checked below
    // comes from its kind and not from a lack of either.
    GameLogic::scriptCollectAllResourcesFromMinesByAdvisor();
    EXPECT_EQ(sim.state.resources[resources::rtTitan], 100);
    EXPECT_EQ(sim.state.resources[resources::rtEnergy], 300);
    EXPECT_EQ(sim.state.resources[resources::rtAntimatter], 0);
}

TEST_F(base_mineTest, SetLevelDropsTheFillBeforeTheArtAndDestroyReleasesIt) {
    const auto before = counts();
    auto m = mine("titan_mine", 4, 1000, 1000);
    ASSERT_EQ(fill().size(), 2u);
    // the same level keeps the sprites
    auto kept = fillSprites();
    m->setLevel(4);
    // The same sprites are compared and not just their pictures, so a setLevel to the present
    // level may not destroy and rebuild them.
    EXPECT_EQ(fillSprites(), kept);
    const auto mark = sim.journal.mark();
    m->setLevel(7);
    // The old fill goes before the old picture, and the new fill comes after the new one, since
    // its places and layers are taken from the picture.
    EXPECT_TRUE(sim.journal.inOrder({"tools_destroySprite(\"titan_mine_c_4_2.png\")", "tools_destroySprite(\"titan_mine_04.png\")",
                                     "tools_createSprite(\"titan_mine_07.png\"", "tools_createSprite(\"titan_mine_c_7_3.png\""}));
    // The other old step is checked apart, so the order in which the two are destroyed stays open.
    EXPECT_GT(countSince(mark, "tools_destroySprite(\"titan_mine_c_4_1.png\")"), 0u);
    EXPECT_EQ(fill(), steps("titan_mine_c_7_%d.png", 1, 3));
    gone(m);
    EXPECT_TRUE(fill().empty());
    EXPECT_EQ(counts(), before);
}

TEST_F(base_mineTest, TheFillKeepsToThePictureAndHidesWithIt) {
    // the base has no room: a tap picks the mine up and takes nothing
    sim.state.resourceCapacity[resources::rtAntimatter] = 0;
    // Level 2 has four canisters and the generator is full. As nothing can be taken, all four stay
    // through the taps and drags below.
    auto m = mine("antimatter_generator", 2, 800, 800);
    auto picture = mainSprite("antimater_generator_2.png");
    ASSERT_TRUE(picture);
    // The fourth canister stands for the whole fill. Its place and layer are checked relative to
    // the picture, so the same check holds on the map and while the mine is carried on the top
    // layer.
    auto check = [&](const char* when) {
        auto shown = fillSprites();
        ASSERT_EQ(shown.size(), 4u) << when;
        EXPECT_EQ(shown[3]->center, picture->center + Vec2(-12, -66)) << when;
        // At this level the canister at (-12, -66) lies in front of the picture; at level 3 the
        // one at the same offset lies behind it.
        EXPECT_EQ(shown[3]->layer, picture->layer + 1) << when;
    };
    // set down on the map: on the depth layer, not left on the top one where it was drawn
    EXPECT_EQ(picture->layer, m->getZ());
    check("set down");
    sim.world.tap(containerOf(m));
    ASSERT_TRUE(sim.world.dragTo({14, 12}));
    EXPECT_EQ(picture->layer, up() + 1);
    check("dragged");
    // Tapping nothing sets the carried mine down where it was dragged.
    sim.world.tap(nullptr);
    EXPECT_EQ(m->getPosition(), Vec2(14, 12));
    check("set down again");
    m->setState(bsDestroyed);
    // Destruction hides the fill together with the picture and does not depend on whether its
    // sprites are released.
    for (const auto& s : fillSprites()) EXPECT_FALSE(s->visible);
}

TEST_F(base_mineTest, ButtonsArtAndEffectsOfTheThreeKinds) {
    auto m = mine("energy_generator", 3, 0, 1000);
    EXPECT_EQ(m->getHudButtons(), (std::vector<std::string>{"info", "upgrade", "boost", "collect"}));
    recordOf(m)->upgrading = true;
    // An upgrade replaces the whole list: neither boost nor collect is offered until it is over.
    EXPECT_EQ(m->getHudButtons(), (std::vector<std::string>{"cancel", "finish_now"}));
    EXPECT_TRUE(m->isMine());
    gone(m);
    auto preview = std::dynamic_pointer_cast<BaseBuilding>(objects::createProxyAt("energy_generator", {20, 20}));
    ASSERT_TRUE(preview);
    EXPECT_TRUE(preview->getHudButtons().empty());
    removeNow(preview);

    // The rows pair a small and a large level of the titan mine and the energy generator because
    // the last value, a scale, grows with the level: 0.7 at level 3, 0.9 at level 4 and 1 at level
    // 9 for the titan mine.
    const ArtCase cases[] = {
        {"titan_mine", 3, 6, {233, -50}, "titan_mine_03.png", {"titan_mine_1-5_0", "titan_mine_1-5_1"}, 0.7},
        {"titan_mine", 4, 6, {233, -50}, "titan_mine_04.png", {"titan_mine_1-5_0", "titan_mine_1-5_1"}, 0.9},
        {"titan_mine", 9, 6, {233, -50}, "titan_mine_09.png", {"zip/titan_mine_8-9"}, 1},
        {"energy_generator", 2, 6, {225, -70}, "energy_gen_02.png", {"energy_generator_1-3", "energy_generator_a1"}, 0.8},
        {"energy_generator", 10, 6, {225, -70}, "energy_gen_10.png", {"zip/energy_generator_10-11", "energy_generator_a1"}, 1},
        // no plate scales: the plate keeps its size
        {"antimatter_generator", 4, 8, {253, -46}, "antimater_generator_4.png",
         {"zip/antimater_generator_2_4", "zip/antimater_generator_conts_0"}, 1},
    };
    for (const auto& c : cases) {
        auto b = mine(c.type, c.level, 0, 1000);
        expectArt(c, b);
        // The mines share one cell, so each has to be gone before the next row is built.
        gone(b);
    }
    expectSounds("titan_mine", "titan_mine_select");
    expectSounds("energy_generator", "energy_generator_select");
    expectSounds("antimatter_generator", "antimater_generator_select");
}

// Effects are compared as an ordered list with their centres, so a missing, doubled or misplaced
// one fails the row.
TEST_F(base_mineTest, IdleEffectsByLevel) {
    struct Case {
        const char* type;
        int level;
        std::vector<std::pair<std::string, Vec2>> effects; // mask and centre from the anchor cell's pixel
    };
    // The energy generator has to show three discharges at this one point, which is why the same
    // entry stands three times in its rows.
    const Vec2 tesla{115, -65};
    const Case cases[] = {
        {"titan_mine", 5, {{"titan_mine_a_5_%02d.png", {233, -50}}, {"smoke_big_000%02d.png", Vec2(180, -20) + Vec2(-5, -22)}}},
        {"titan_mine", 2, {{"titan_mine_a_1-3_%02d.png", {233, -50}}, {"smoke_big_000%02d.png", Vec2(180, -20) + Vec2(-5, -22)}}},
        // level 10 discharges without its generator; level 11 has both
        {"energy_generator", 10,
         {{"tesla_razryad_1_000%02d.png", tesla}, {"tesla_razryad_1_000%02d.png", tesla}, {"tesla_razryad_1_000%02d.png", tesla}}},
        {"energy_generator", 11,
         {{"energy_gen_a1_%d.png", {178, -165}},
          {"tesla_razryad_1_000%02d.png", tesla},
          {"tesla_razryad_1_000%02d.png", tesla},
          {"tesla_razryad_1_000%02d.png", tesla}}},
        {"antimatter_generator", 3, {{"antimater_fx_000%02d.png", {200, -70}}}},
    };
    for (const auto& c : cases) {
        auto b = mine(c.type, c.level, 0, 1000);
        std::vector<std::pair<std::string, Vec2>> effects;
        // Only sprites that belong to a frame group count as effects. Still pictures, such as the
        // building itself, are passed over. The centre is then taken relative to cell (10, 10),
        // where the mine stands.
        for (const auto& s : sim.sprites.liveAll())
            if (s->frameGroup >= 0) effects.emplace_back(s->picture, s->center - px({10, 10}));
        EXPECT_EQ(effects, c.effects) << c.type << " " << c.level;
        gone(b);
    }
}

} // namespace
