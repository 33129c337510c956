// The academy, machine shop, heavy vehicle factory, command center and corporate headquarters: their
// art and idle effects per level, and the research work, cancel and buttons of the research buildings.

#include <gtest/gtest.h>

#include <optional>

#include "buildings/ServiceFixture.h"
#include "buildings/base_research_building.h"
#include "core/BaseObjectHooks.h"

using namespace starbase;

namespace {

using namespace BuildStates;
using Kind = sim::SimAffector::Kind;

using academyTest = ServiceBuildingFixture;
using machine_shopTest = ServiceBuildingFixture;
using heavy_vehicle_factoryTest = ServiceBuildingFixture;
using command_centerTest = ServiceBuildingFixture;
using base_research_buildingTest = ServiceBuildingFixture;

// A blinking idle effect repeats a show-and-hide sequence: its period and how long it shows.
struct Blink {
    // Both times are in seconds, and visible is the part of one period during which the effect
    // shows.
    double period;
    double visible;
};
// Reads the timing from the effect's affectors: a loop whose first inner affector is a sequence.
// The loop's figure is the period, and the start of the sequence's second step, the hiding, is how
// long the effect shows. The sequence must have at least two steps. An effect without such a loop
// gives no value, which the tests use as proof that it plays on.
std::optional<Blink> blinkOf(const sim::SimGameSprite& gs) {
    for (const auto& attached : gs.affectors) {
        const auto& a = *attached.affector;
        if (a.kind == Kind::loop && !a.inner.empty() && a.inner[0]->kind == Kind::sequence)
            return Blink{a.from, a.inner[0]->inner[1]->t0};
    }
    return std::nullopt;
}

// The table picks levels that show how atlases are shared: one may serve several levels, as
// academy_1_5 does for 1 and 5, or a single level, as academy_8 does. The headquarters pads the
// level in its picture name, 01, but not in its atlas name, 1.
TEST_F(academyTest, EachKindShowsThePictureAndAtlasOfItsLevel) {
    struct Case {
        const char* type;
        int level;
        int size;
        Vec2 offset;
        const char* picture;
        const char* atlas;
        bool zip;
    };
    const Case cases[] = {
        {"academy", 1, 6, {230, -60}, "academy_1.png", "academy_1_5", false},
        {"academy", 5, 6, {230, -60}, "academy_5.png", "academy_1_5", false},
        {"academy", 8, 6, {230, -60}, "academy_8.png", "academy_8", true},
        {"machine_shop", 3, 6, {226, -64}, "machine_shop_3.png", "machine_shop_3_6", true},
        {"machine_shop", 10, 6, {226, -64}, "machine_shop_10.png", "machine_shop_2_10", false},
        {"heavy_vehicle_factory", 1, 8, {290, -50}, "heavy_vehicle_factory_1.png", "heavy_vehicle_factory_1", false},
        {"heavy_vehicle_factory", 5, 8, {290, -50}, "heavy_vehicle_factory_5.png", "heavy_vehicle_factory_5", true},
        {"command_center", 3, 6, {222, -55}, "command_center.png", "command_center_0", false},
        {"corporate_hq", 1, 6, {206, -38}, "corparate_hq_01.png", "corparate_hq_1", true},
        {"corporate_hq", 10, 6, {206, -38}, "corparate_hq_10.png", "corparate_hq_10", true},
    };
    for (const auto& c : cases) {
        const auto mark = sim.journal.mark();
        // The level is written into the host's record through the callback, so that the building
        // is made with it rather than raised to it afterwards.
        auto b = make(c.type, {10, 10}, [&](sim::SimRecord& r) { r.level = c.level; });
        ASSERT_TRUE(b) << c.type;
        EXPECT_EQ(b->getSize(), c.size) << c.type;
        auto sprite = one(c.picture);
        ASSERT_TRUE(sprite) << c.type << " " << c.level;
        EXPECT_EQ(sprite->center, px({10, 10}) + c.offset) << c.type;
        EXPECT_EQ(countSince(mark, atlasLoad(c.atlas, c.zip ? kZip : kCivil)), 1u) << c.type << " " << c.level;
        // Together with the check above this proves that the right atlas is loaded once and no
        // other is loaded beside it.
        EXPECT_EQ(countSince(mark, "resource_loader_addAndLoad"), 1u) << c.type << " " << c.level;
        // The cases share the same cell and some share a picture or an atlas, so each building
        // must be gone before the next is made.
        removeNow(b);
    }
    // the five name their sounds; the class answers them without an object
    for (const char* type : {"academy", "machine_shop", "heavy_vehicle_factory", "command_center", "corporate_hq"}) {
        auto sounds = ObjectManager::getObjectTable(type)->getSFXs();
        ASSERT_TRUE(sounds) << type;
        EXPECT_EQ(sounds->at("destroy").asString(), "building_destroy") << type;
        EXPECT_EQ(sounds->at("start_upgrade").asString(), "building_start_upgrade") << type;
    }
    // The select sounds do not follow from the type names, one having capitals and the other
    // lacking the underscore, so they are checked as literal text.
    EXPECT_EQ(ObjectManager::getObjectTable("corporate_hq")->getSFXs()->at("select").asString(), "corporate_HQ_select");
    EXPECT_EQ(ObjectManager::getObjectTable("machine_shop")->getSFXs()->at("select").asString(), "machineshop_select");
}

// Covers a level change on a living building: the old picture, atlas and smoke must go as the new
// ones come, with nothing left over.
TEST_F(machine_shopTest, FromSixToSevenChangesPictureAtlasAndSmoke) {
    auto b = make("machine_shop", {10, 10}, [](sim::SimRecord& r) { r.level = 6; });
    ASSERT_TRUE(one("machine_shop_6.png"));
    const Vec2 base = px({10, 10});
    // A smoke sprite is centred on its point plus an offset that belongs to the animation, not to
    // the building. The big smoke at A thus lies at (160 - 5, -72 - 22) = (155, -94) from the
    // base.
    auto smokeAt = [&](const char* mask, Vec2 at, Vec2 animOffset) {
        for (const auto& s : sim.sprites.live(mask))
            if (s->center == base + at + animOffset && s->scale == 1.6) return true;
        return false;
    };
    const Vec2 A{160, -72}, B{246, -90};
    const Vec2 little{-8, -22}, big{-5, -22};
    // At level 6 the big smoke is at A and the little one at B. At level 7 the two change places,
    // so a check by picture alone would miss the change.
    EXPECT_TRUE(smokeAt("smoke_big_000%02d.png", A, big));
    EXPECT_TRUE(smokeAt("smoke_little_000%02d.png", B, little));

    const auto mark = sim.journal.mark();
    b->setLevel(7);
    // The old atlas is released before the new one is loaded. The order is searched in the whole
    // journal, so the count below confirms separately that an unload happened after the mark.
    EXPECT_TRUE(sim.journal.inOrder({"resource_loader_unloadResource(rtAtlas, \"machine_shop_3_6\", \"zip/textures/builds/civil\"",
                                     atlasLoad("machine_shop_1_7", kCivil)}))
        << sim.journal.dump();
    EXPECT_GT(countSince(mark, "resource_loader_unloadResource"), 0u);
    EXPECT_FALSE(one("machine_shop_6.png"));
    EXPECT_TRUE(one("machine_shop_7.png"));
    EXPECT_TRUE(smokeAt("smoke_little_000%02d.png", A, little));
    EXPECT_TRUE(smokeAt("smoke_big_000%02d.png", B, big));
    // A total of two over the three smoke sizes shows that the smoke of level 6 was removed and
    // not merely joined by the new.
    EXPECT_EQ(live("smoke_little_000%02d.png") + live("smoke_big_000%02d.png") + live("smoke_medium_000%02d.png"), 2u);
    // the smoke plays on: continuous effects, no blinking
    for (const auto& s : sim.sprites.live("smoke_little_000%02d.png")) {
        auto gs = effectOf(s);
        ASSERT_TRUE(gs);
        EXPECT_TRUE(gs->continuous);
        EXPECT_FALSE(blinkOf(*gs));
    }
}

TEST_F(heavy_vehicle_factoryTest, ItsIdleEffectsGrowFromTwoAtLevelOneToFourAtLevelFive) {
    struct Case {
        int level;
        std::size_t effects;
        double overlayVisible;
        const char* overlay;
    };
    const Case cases[] = {{1, 2, 0.1, "heavy_vehicle_factory_1_idle.png"},
                          {3, 3, 0.5, "heavy_vehicle_factory_3_idle.png"},
                          {5, 4, 0.5, "heavy_vehicle_factory_5_idle.png"}};
    for (const auto& c : cases) {
        // Only the difference is compared, so effects that were already live do not count towards
        // the building.
        const auto before = sim.effects.liveCount();
        auto b = make("heavy_vehicle_factory", {10, 10}, [&](sim::SimRecord& r) { r.level = c.level; });
        EXPECT_EQ(sim.effects.liveCount() - before, c.effects) << c.level;
        // the flashing overlay lies exactly over the picture
        auto overlay = one(c.overlay);
        ASSERT_TRUE(overlay) << c.level;
        // The overlay is additive and drawn over the base picture, so any shift between the two
        // centres would show as a doubled edge.
        EXPECT_EQ(overlay->center, one(util::format("heavy_vehicle_factory_%d.png", {c.level}))->center);
        EXPECT_TRUE(overlay->flags & anims::flags::SPRITE_FLAG_BLEND_MODE_ADD);
        auto blink = blinkOf(*effectOf(overlay));
        ASSERT_TRUE(blink) << c.level;
        // The overlay repeats each second at all three levels. At level 1 it only flashes for a
        // tenth of that, and later it shows for half.
        EXPECT_DOUBLE_EQ(blink->visible, c.overlayVisible) << c.level;
        EXPECT_DOUBLE_EQ(blink->period, 1) << c.level;
        auto fire = one("fire_000%02d.png");
        // The fire belongs to level 5 alone, so the other levels must have none. The checks below
        // run only when it is found.
        EXPECT_EQ(fire != nullptr, c.level == 5) << c.level;
        if (fire) {
            // The point on the building and the animation's own offset add up to (142, -142) from
            // the cell.
            EXPECT_EQ(fire->center, px({10, 10}) + Vec2(148, -163) + Vec2(-6, 21));
            EXPECT_DOUBLE_EQ(fire->scale, 1.6);
            auto fireBlink = blinkOf(*effectOf(fire));
            ASSERT_TRUE(fireBlink);
            // The fire shows for 0.2 s in every 4, a twentieth of the time.
            EXPECT_DOUBLE_EQ(fireBlink->period, 4);
            EXPECT_DOUBLE_EQ(fireBlink->visible, 0.2);
        }
        removeNow(b);
    }
}

// The mode is set before the buildings are made. The factory is at level 5, which outside battle
// brings four effects, so an unchanged count is a real result, while the picture check shows that
// the building itself is still drawn.
TEST_F(heavy_vehicle_factoryTest, BattlesAndReplaysShowNoIdleEffects) {
    for (auto mode : {DoruVizu::modeAttack, DoruVizu::modeReplay}) {
        sim.state.mode = mode;
        const auto before = sim.effects.liveCount();
        auto factory = make("heavy_vehicle_factory", {10, 10}, [](sim::SimRecord& r) { r.level = 5; });
        auto shop = make("machine_shop", {20, 20}, [](sim::SimRecord& r) { r.level = 10; });
        EXPECT_EQ(sim.effects.liveCount(), before) << mode;
        EXPECT_TRUE(one("heavy_vehicle_factory_5.png"));
        removeNow(factory);
        removeNow(shop);
    }
}

TEST_F(command_centerTest, OneAtlasForEveryLevelDroppedAndTakenAgainOnAChange) {
    auto b = make("command_center", {10, 10});
    EXPECT_EQ(b->getHudButtons(), (std::vector<std::string>{"info", "upgrade", "hire_advisors", "hire_troops"}));
    const auto mark = sim.journal.mark();
    b->setLevel(2);
    // The atlas is the same at both levels, yet it is still released and loaded again. The count
    // below limits this to one load per change.
    EXPECT_TRUE(sim.journal.inOrder({"resource_loader_unloadResource(rtAtlas, \"command_center_0\"",
                                     atlasLoad("command_center_0", kCivil)}));
    EXPECT_EQ(countSince(mark, "resource_loader_addAndLoad"), 1u);
    EXPECT_TRUE(one("command_center.png"));
    b->setState(bsUpgrading);
    // While upgrading, the normal buttons are replaced as a whole, not extended.
    EXPECT_EQ(b->getHudButtons(), (std::vector<std::string>{"cancel", "finish_now"}));

    auto hq = make("corporate_hq", {20, 20});
    EXPECT_EQ(hq->getHudButtons(), (std::vector<std::string>{"info", "upgrade"}));
}

// A research counts as work for the buttons and the times, but the building's state stays as it
// was. Code that needs to know whether a building is busy therefore cannot go by its state alone.
TEST_F(base_research_buildingTest, AResearchIsWorkWithoutAWorkState) {
    sim.state.researchedLevels[units::utGrenadier] = 2;
    struct Case {
        const char* name;
        std::function<void(sim::SimRecord&)> prepare;
        std::vector<std::string> buttons;
        // The time left and the total, in that order. Both are 0 when nothing runs.
        std::pair<double, double> work;
    };
    const std::vector<std::string> idle{"info", "upgrade", "research"};
    const std::vector<std::string> busy{"cancel", "finish_now"};
    // When an upgrade and a research run together, the upgrade's times are reported: 50 of 90, not
    // 1000 of 7200.
    const Case cases[] = {
        {"resting", [](sim::SimRecord&) {}, idle, {0, 0}},
        {"researching",
         [](sim::SimRecord& r) {
             r.researchingUnit = units::utGrenadier;
             r.researchRemained = 1000;
         },
         busy,
         {1000, 7200}}, // the host's time from the grenadier's current level 2
        {"upgrading and researching",
         [](sim::SimRecord& r) {
             r.upgrading = true;
             r.upgradeRemained = 50;
             r.upgradeTime = 90;
             r.researchingUnit = units::utGrenadier;
             r.researchRemained = 1000;
         },
         busy,
         {50, 90}},
    };
    for (const char* type : {"academy", "machine_shop", "heavy_vehicle_factory"})
        for (const auto& c : cases) {
            auto b = make(type, {10, 10}, c.prepare);
            ASSERT_TRUE(std::dynamic_pointer_cast<BaseResearchBuilding>(b)) << type;
            EXPECT_EQ(b->getHudButtons(), c.buttons) << type << " " << c.name;
            EXPECT_EQ(b->getWorkTimeLeftAndTotal(), c.work) << type << " " << c.name;
            // a research alone leaves the building resting, with no scaffolding
            if (!recordOf(b)->upgrading) {
                // Scaffolding is named by big cells, two cells to a side. A size of 6 looks for
                // the 3x3 picture and the vehicle factory's 8 for the 4x4 one.
                const int bigCells = b->getSize() / 2;
                EXPECT_EQ(b->getState(), bsInited) << type << " " << c.name;
                EXPECT_EQ(live(util::format("scaffolding_%dx%d_fg.png", {bigCells, bigCells})), 0u) << type;
            }
            removeNow(b);
        }
    // the total follows the host's table, not a value kept from the start
    auto b = make("academy", {10, 10}, [](sim::SimRecord& r) { r.researchingUnit = units::utGrenadier; });
    // Raising the level after the building was made changes the answer from 7200 to 14400, which a
    // stored total could not do.
    sim.state.researchedLevels[units::utGrenadier] = 3;
    EXPECT_DOUBLE_EQ(b->getWorkTimeTotal(), 14400);
}

// One cancel request ends at most one piece of work. The upgrade is tried first, and the research
// is reached only when no upgrade is running.
TEST_F(base_research_buildingTest, CancelTakesTheUpgradeFirstAndTheResearchOtherwise) {
    struct Case {
        const char* name;
        std::function<void(sim::SimRecord&)> prepare;
        bool answer;
        std::size_t upgradeCancels, researchCancels;
        bool stillResearching;
    };
    const Case cases[] = {
        {"research", [](sim::SimRecord& r) { r.researchingUnit = units::utMarine; }, true, 0, 1, false},
        {"upgrade and research",
         [](sim::SimRecord& r) {
             r.upgrading = true;
             r.researchingUnit = units::utMarine;
         },
         true, 1, 0, true},
        // the player cancels the upgrade shown; a refusal cancels nothing else
        {"refused upgrade cancel and research",
         [](sim::SimRecord& r) {
             r.upgrading = true;
             // The host turns the request down. It is still counted as one call, but the answer is
             // false and the research goes on.
             r.refuses = {"cancelUpgrade"};
             r.researchingUnit = units::utMarine;
         },
         false, 1, 0, true},
        {"nothing", [](sim::SimRecord&) {}, false, 0, 0, false},
    };
    for (const auto& c : cases) {
        auto b = make("machine_shop", {10, 10}, [&](sim::SimRecord& r) {
            r.level = 2;
            c.prepare(r);
        });
        std::vector<int> states;
        // The hook is shared by all objects and the callback holds a reference to the local list.
        // It has to be reset before the list goes out of scope at the end of the case.
        BaseObject::hooks().onObjectStateChangedCallback = [&](const BaseObjectPtr&, int s) { states.push_back(s); };
        const auto mark = sim.journal.mark();
        EXPECT_EQ(b->doCancel(), c.answer) << c.name;
        EXPECT_EQ(countSince(mark, "cancelUpgrade"), c.upgradeCancels) << c.name;
        // Neither request name contains the other, so the two counts cannot mix.
        EXPECT_EQ(countSince(mark, "cancelUnitUpgrade"), c.researchCancels) << c.name;
        EXPECT_EQ(recordOf(b)->isUnitUpgrading(), c.stillResearching) << c.name;
        // the page hears of a cancel through the state slot
        EXPECT_EQ(states, c.answer ? std::vector<int>{bsIdle} : std::vector<int>{}) << c.name;
        if (c.answer) {
            // The state is idle even when a research is still running, as in the second case,
            // since a research has no state of its own.
            EXPECT_EQ(b->getState(), bsIdle);
        }
        BaseObject::hooks().onObjectStateChangedCallback.reset();
        removeNow(b);
    }
}

// A preview stands for a building not yet placed, so it has no work to report and nothing to
// offer.
TEST_F(base_research_buildingTest, APreviewOffersNoButtons) {
    auto p = std::dynamic_pointer_cast<BaseBuilding>(objects::createProxyAt("heavy_vehicle_factory", {10, 10}));
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->getHudButtons().empty());
    EXPECT_EQ(p->getWorkTimeLeftAndTotal(), std::make_pair(0.0, 0.0));
    // Cancelling a preview answers true, while a real building with nothing running answers false,
    // as the last case of the test above shows.
    EXPECT_TRUE(p->doCancel());
}

} // namespace
