/*
 * Checks which atlases and sounds the resource loader requests from the host, and in which order.
 * Each test sets up the simulated state, fills the base through loadRecords, marks the journal and
 * runs a loader entry, then compares the retain, unload, add and load calls made since the mark.
 * An own base yields a peace set without sounds, while replays, running attacks and the tutorial
 * yield a battle set with troop art and sounds. Requests are queued first, and one load call at
 * the end starts them.
 */
#include <gtest/gtest.h>

#include "core/atlas_manager.h"
#include "core/LoaderFixture.h"
#include "sim/Journal.h"
#include "sim/SimResources.h"
#include "sim/SimState.h"
#include "support/BuildingStandIns.h"
#include "units/army/battlecruiser.h"
#include "units/army/grenadier.h"

using namespace starbase;

namespace {

namespace srl = script_resource_loader;
using srl::ResourceSets::always;

// modes returns a pointer, which is dereferenced here without a check; the list test below
// confirms that own mode has a list.
std::vector<std::string> ownModeNames() { return script_resource_loaderTest::namesOf(*srl::ResourceSets::modes(DoruVizu::modeOwn)); }
std::vector<std::string> battleModeNames() {
    return script_resource_loaderTest::namesOf(*srl::ResourceSets::modes(DoruVizu::modeReplay));
}

TEST_F(script_resource_loaderTest, FixedListsAreAsGiven) {
    EXPECT_EQ(always().size(), 29u);
    // Checking one entry by its index also guards the order of the list, which the later tests
    // compare against.
    EXPECT_EQ(always()[5], (AtlasEntry{"blood_splash_0", "textures/units/"}));
    EXPECT_EQ(srl::ResourceSets::modes(DoruVizu::modeOwn)->size(), 10u);
    EXPECT_EQ(srl::ResourceSets::modes(DoruVizu::modeAttack)->size(), 3u);
    EXPECT_EQ(srl::ResourceSets::modes(DoruVizu::modeDeveloper)->size(), 11u);
    // A level without extra atlases gives a null pointer, not an empty list, so it must be tested
    // before use.
    EXPECT_EQ(srl::ResourceSets::perf_level(PerfLevel::med), nullptr);
    EXPECT_EQ(srl::ResourceSets::perf_level(PerfLevel::low)->at(0), (AtlasEntry{"unit_round_shadow_0", "textures/units"}));
}

TEST_F(script_resource_loaderTest, OwnBaseKeepsUnloadsThenPreloadsItsPeaceSet) {
    loadRecords(DoruVizu::modeOwn, smallBase());
    const auto mark = sim.journal.mark();
    // Runs the whole cycle: work out the set, retain it, unload what was not retained, then queue
    // the set and start loading. Retaining has to come before the unload, or atlases that are
    // still needed would be dropped and loaded again.
    GameLogic::scriptUnloadUnneededAndLoad(base());

    // the headquarters at level 0 counts as level 1; three walls name their atlas once
    const auto set = concat({namesOf(always()), ownModeNames(), {"hq_1", "walls_0", "titan_wagon_0", "flag_0"}});
    EXPECT_EQ(names(mark, "resource_loader_retain"), set) << "one retain per atlas of the set, in its order";
    EXPECT_EQ(names(mark, "resource_loader_add"), set);
    // In peace neither sound call is made, although the base has buildings that name sounds in
    // battle.
    EXPECT_TRUE(soundsSince(mark, "GameSoundTemplate_preloadByName").empty());
    EXPECT_TRUE(soundsSince(mark, "GameSoundTemplate__retainTmpByName").empty());

    // the calls in runs: keep, unload, preload, start
    std::vector<std::string> runs;
    // Neighbouring calls of the same name are folded into one entry, whatever their number. A
    // retain that came after the unload would appear as an extra run and fail the comparison.
    for (const auto& l : sim.journal.since(mark)) {
        const std::string call = l.substr(0, l.find('('));
        if (runs.empty() || runs.back() != call) runs.push_back(call);
    }
    EXPECT_EQ(runs, (std::vector<std::string>{"resource_loader_retain", "resource_loader_unload", "resource_loader_add",
                                              "resource_loader_load"}));
}

TEST_F(script_resource_loaderTest, LowMemoryAddsTheRoundShadow) {
    sim.state.memLevel = PerfLevel::low;
    // With no buildings recorded, the extra atlas must follow directly after the fixed and the
    // mode lists.
    loadRecords(DoruVizu::modeOwn, {});
    const auto mark = sim.journal.mark();
    GameLogic::scriptUnloadUnneededAndLoad(base());
    EXPECT_EQ(names(mark, "resource_loader_add"), concat({namesOf(always()), ownModeNames(), {"unit_round_shadow_0"}}));
}

TEST_F(script_resource_loaderTest, AReplayIsLoadedAsABattleSet) {
    // The second number of a group is the troop's level: marines at 2 ask for space_marine_2_0,
    // grenadiers at 1 for grenadier_1_0.
    sim.state.unitGroups = {{units::utMarine, 2, 5, 0}, {units::utGrenadier, 1, 5, 0}};
    loadRecords(DoruVizu::modeReplay, smallBase());
    const auto mark = sim.journal.mark();
    GameLogic::scriptUnloadUnneededAndLoad(base());

    const auto set = concat({namesOf(always()), battleModeNames(),
                             {"hq_1", "hq_battle", "walls_0", "titan_wagon_0", "flag_0", "space_marine_2_0",
                              "space_marine_shadow", "garbage_decals_0", "grenadier_1_0", "grenadier_shadow"}});
    EXPECT_EQ(names(mark, "resource_loader_add"), set);
    // the battle set was computed before the retains as well
    const auto retained = names(mark, "resource_loader_retain");
    EXPECT_NE(std::find(retained.begin(), retained.end(), "space_marine_2_0"), retained.end());

    // every building names its sounds, without select and start_upgrade; flags are no names
    const std::vector<std::string> sounds = {"building_destroy", "building_destroy", "building_destroy", "building_destroy",
                                             "space_marine_attack", "space_marine_death", "grenadier_attack",
                                             "grenadier_death", "grenadier_deploy", "stars"};
    // Sounds are not reduced to one per name: building_destroy stands four times, while the atlas
    // list names each atlas once. The retain calls must repeat the same list in the same order.
    EXPECT_EQ(soundsSince(mark, "GameSoundTemplate_preloadByName"), sounds);
    EXPECT_EQ(soundsSince(mark, "GameSoundTemplate__retainTmpByName"), sounds);
}

// The troop types answer the loader from their catalogue, without a troop.
TEST_F(script_resource_loaderTest, ABattleOfTheTroopTypesListsTheirArtAndSounds) {
    // From here these two types answer with the rows of the real troop classes, so their own
    // tables are what the expected lists are compared with.
    ObjectManager::registerClass("grenadier", base_army::classRow<Grenadier>());
    ObjectManager::registerClass("battlecruiser", base_army::classRow<Battlecruiser>());
    sim.state.unitGroups = {{units::utGrenadier, 5, 5, 0}, {units::utBattleCruiser, 2, 1, 0}};
    loadRecords(DoruVizu::modeReplay, smallBase());
    const auto mark = sim.journal.mark();
    GameLogic::scriptUnloadUnneededAndLoad(base());

    const auto added = names(mark, "resource_loader_add");
    const std::vector<std::string> troops = {"grenadier_5_0",      "grenadier_5_1",      "rocket_fx_0",
                                             "ostrel_effects_0",   "ostrel_effects_1",   "grenadier_shadow_0",
                                             "garbage_decals_0",   "garbage_decals_1",   "battlecruiser_2",
                                             "battlecruiser_fx",   "battlecruiser_shadow"};
    // Troop art comes last, after the fixed lists and the base, so just the tail is compared. This
    // check keeps the subtraction from end() within the vector.
    ASSERT_GE(added.size(), troops.size());
    EXPECT_EQ(std::vector<std::string>(added.end() - static_cast<std::ptrdiff_t>(troops.size()), added.end()), troops)
        << "the level's pages, always_load with the shadow, the wreck decals; each atlas once";

    const auto sounds = soundsSince(mark, "GameSoundTemplate_preloadByName");
    const std::vector<std::string> troopSounds = {"grenadier_attack",     "rocket_hit",      "grenadier_death",
                                                  "grenadier_deploy",     "battlecruiser_attack", "explosion_small",
                                                  "battlecruiser_deploy", "battlecruiser_start_attack",
                                                  "grenadier_deploy",     "stars"};
    // The same comparison of the tail for sounds, where repeats stay: grenadier_deploy is expected
    // twice.
    ASSERT_GE(sounds.size(), troopSounds.size());
    EXPECT_EQ(std::vector<std::string>(sounds.end() - static_cast<std::ptrdiff_t>(troopSounds.size()), sounds.end()),
              troopSounds)
        << "every name of the tables, no flag";
}

TEST_F(script_resource_loaderTest, AttackLoadingAddsTheBattleSetOnTop) {
    sim.state.unitGroups = {{units::utMarine, 1, 5, 0}};
    loadRecords(DoruVizu::modeAttack, smallBase());
    GameLogic::scriptUnloadUnneededAndLoad(base());
    // Loading a base in attack mode does not yet count as being in battle; the status is switched
    // on separately below.
    ASSERT_FALSE(srl::isInBattle());

    // the attack loading start: battle status on, then the battle set is queued
    auto mark = sim.journal.mark();
    srl::setInBattleStatus(true);
    GameLogic::scriptLoadBattleResources(base());
    // The troop group was already set during the first load but added nothing then, because the
    // peace set leaves troops out. Now its art and hq_battle are all that is new.
    EXPECT_EQ(names(mark, "resource_loader_add"),
              (std::vector<std::string>{"hq_battle", "space_marine_1_0", "space_marine_shadow", "garbage_decals_0"}))
        << "what was queued since the last unload is not queued again";
    EXPECT_EQ(soundsSince(mark, "GameSoundTemplate_preloadByName").size(), 8u);
    EXPECT_EQ(sim.journal.since(mark).back(), "resource_loader_load()");

    // the attack loading end: keep the battle set, release the rest
    mark = sim.journal.mark();
    // This step keeps and releases but must queue nothing new. That hq_battle can still be found
    // after the unload shows that the battle set was retained first.
    GameLogic::scriptUnloadUnusedResources(base());
    EXPECT_EQ(sim.journal.since(mark).back(), "resource_loader_unload()");
    EXPECT_EQ(names(mark, "resource_loader_add").size(), 0u);
    EXPECT_NE(sim.textures.get("hq_battle"), nullptr);
}

TEST_F(script_resource_loaderTest, PageRule) {
    sim.textures.addPages("walls_0", "textures/builds/civil", 2); // walls_0_0 and walls_0_1
    sim.textures.addPages("hq_1", "textures/builds/other", 1);    // another folder: not a page of this atlas
    loadRecords(DoruVizu::modeOwn, {{"wall", {2, 2}, 1}, {"headquarters", {20, 20}, 1}});
    auto mark = sim.journal.mark();
    srl::preloadResources(base());
    const auto added = names(mark, "resource_loader_add");
    // walls_0 is replaced by its two pages, while hq_1 keeps its plain name because no page lies
    // in its own folder. The headquarters comes first although the wall is recorded before it.
    EXPECT_EQ(std::vector<std::string>(added.end() - 3, added.end()),
              (std::vector<std::string>{"hq_1", "walls_0_0", "walls_0_1"}));

    // loaded pages are what the keep variants find
    mark = sim.journal.mark();
    atlas_manager::retainAtlas({"walls_0", "textures/builds/civil"});
    EXPECT_EQ(names(mark, "resource_loader_retain"), (std::vector<std::string>{"walls_0_0", "walls_0_1"}));

    mark = sim.journal.mark();
    // The search for pages must go through all 256 and may not stop at a smaller limit.
    sim.textures.addPages("big", "textures/fx", 256);
    atlas_manager::loadAtlas({"big", "textures/fx"});
    EXPECT_EQ(names(mark, "resource_loader_add").size(), 256u);
}

TEST_F(script_resource_loaderTest, AFailedWalkStartsNoLoad) {
    expectHostErrors(); // it checks the host's refusals itself
    ObjectClass broken = ObjectManager::classRow<stand_in::Building>(true);
    // An empty answer from a type means that it has no list for this level, and the walk stops
    // with an error there.
    broken.getNormalModeAtlases = [](int) { return std::nullopt; };
    ObjectManager::registerClass("wall", broken);
    loadRecords(DoruVizu::modeOwn, {{"headquarters", {20, 20}, 1}, {"wall", {2, 2}, 0}});
    const auto mark = sim.journal.mark();
    // guard catches the exception and puts it into the journal as a host error, with the label and
    // a colon in front of the text.
    sim.guard("preload", [&] { srl::preloadResources(base()); });
    // The wall is recorded at level 0, yet the message names level 1, since the level is raised to
    // 1 before the type is asked.
    EXPECT_EQ(sim.journal.errors().back(), "preload: very strange! (type is : wall, level: 1)");
    EXPECT_EQ(names(mark, "resource_loader_add").back(), "hq_1") << "what was queued before stays queued";
    // The load call comes after the walk, so an error on the way skips it and nothing that was
    // queued starts loading.
    EXPECT_EQ(countSince(mark, "resource_loader_load"), 0u);

    sim.state.unitGroups = {{units::utMarine, 9, 1, 0}}; // no list for level 9
    loadRecords(DoruVizu::modeReplay, {});
    sim.guard("load", [&] { GameLogic::scriptUnloadUnneededAndLoad(base()); });
    EXPECT_EQ(sim.journal.errors().back(), "load: no atlases for type! (type is : space_marine, level: 9)");
}

TEST_F(script_resource_loaderTest, AnOwnBaseAfterAReplayIsAPeaceSetAgain) {
    loadRecords(DoruVizu::modeReplay, smallBase());
    GameLogic::scriptUnloadUnneededAndLoad(base());
    ASSERT_TRUE(srl::isInBattle());
    loadRecords(DoruVizu::modeOwn, smallBase());
    const auto mark = sim.journal.mark();
    // Nothing in the test switches the battle status off, so the load of the own base has to do
    // that itself; otherwise battle art and sounds would be requested again.
    GameLogic::scriptUnloadUnneededAndLoad(base());
    EXPECT_FALSE(srl::isInBattle());
    EXPECT_TRUE(soundsSince(mark, "GameSoundTemplate_preloadByName").empty());
    const auto added = names(mark, "resource_loader_add");
    EXPECT_EQ(std::find(added.begin(), added.end(), "hq_battle"), added.end());
}

TEST_F(script_resource_loaderTest, TheTutorialBaseIsABattleSet) {
    // Own mode alone would give a peace set; the active tutorial turns the same base into a battle
    // set.
    sim.state.tutorialActive = true;
    loadRecords(DoruVizu::modeOwn, smallBase());
    const auto mark = sim.journal.mark();
    GameLogic::scriptUnloadUnneededAndLoad(base());
    EXPECT_TRUE(srl::isInBattle());
    const auto added = names(mark, "resource_loader_add");
    EXPECT_NE(std::find(added.begin(), added.end(), "hq_battle"), added.end());
}

TEST_F(script_resource_loaderTest, NoStarBaseStopsTheWalk) {
    expectHostErrors(); // it checks the host's refusals itself
    // A null base must end in a host error before any load is started. The text of the error is
    // left open here.
    sim.guard("walk", [] { srl::preloadResources(nullptr); });
    ASSERT_FALSE(sim.journal.errors().empty());
    EXPECT_EQ(sim.journal.count("resource_loader_load"), 0u);
}

} // namespace
