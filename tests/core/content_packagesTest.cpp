/*
 * Checks which content packages the resource loader asks for, from a single building or unit up to
 * a base and the whole game. A folder that starts with "zip" becomes a dotted package name; a
 * missing package is queued with perf_manager_wantZip, and a present one is opened. The classes
 * come from the shared fixture, and sim.content stands for the host's store of packages. Questions
 * about the download size use a queue of their own, and the answer goes to the latest callback.
 */
#include <gtest/gtest.h>

#include "core/LoaderFixture.h"
#include "sim/Journal.h"
#include "sim/SimResources.h"
#include "sim/SimState.h"
#include "support/BuildingStandIns.h"

using namespace starbase;

namespace {

namespace srl = script_resource_loader;

TEST_F(script_resource_loaderTest, PackageNames) {
    // Only the start of the folder decides: "zipper/x" counts as a package, while "/zip/textures"
    // does not. Runs of separators, backslashes and "^" become one dot, and a separator at the end
    // is dropped.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"zip/textures/units/space_marine", "zip.textures.units.space_marine"},
        {"textures/units/space_marine", std::nullopt},
        {"zip//textures///builds/", "zip.textures.builds"},
        {"zip\\textures\\builds", "zip.textures.builds"},
        {"zip^textures/builds", "zip.textures.builds"},
        {"zipper/x", "zipper.x"},
        {"/zip/textures", std::nullopt},
    };
    for (const auto& [folder, package] : cases) EXPECT_EQ(srl::packageName(folder), package) << folder;
}

TEST_F(script_resource_loaderTest, BuildingLevelPackages) {
    ObjectClass tower = ObjectManager::classRow<stand_in::Building>(true);
    // From level 3 on both atlases of a level lie in the same package folder, so the lists differ
    // in names but yield one package name.
    tower.getNormalModeAtlases = [](int level) {
        return AtlasList{{"tower_" + std::to_string(level) + "_0", level >= 3 ? "zip/textures/builds" : "textures/builds"},
                         {"tower_" + std::to_string(level) + "_1", level >= 3 ? "zip/textures/builds" : "textures/builds"}};
    };
    ObjectManager::registerClass("gattling_tower", tower);

    EXPECT_TRUE(srl::hasResourcesForBuilding("gattling_tower", 0)) << "level 0 asks level 1's lists";
    EXPECT_EQ(srl::buildingPackagesForDownload("gattling_tower", 3), srl::PackageSet{"zip.textures.builds"});
    // The fixture registers no class for "academy". Buildings answer with an empty set in this
    // case, whereas an unknown unit type raises an error.
    EXPECT_TRUE(srl::buildingPackagesForDownload("academy", 3).empty()) << "a type without a class needs nothing";

    // two atlases in one package: wanted once
    srl::queueDownloadBuildingResources("gattling_tower", 3);
    EXPECT_EQ(sim.journal.count("perf_manager_wantZip(\"zip.textures.builds\")"), 1u);
    EXPECT_TRUE(sim.journal.containsLog(
        "appendAtlasesForDownloadOrOpenZip, want file: tower_3_0 zip/textures/builds zip.textures.builds"));

    // a present package is opened, not wanted
    sim.content.present.insert("zip.textures.builds");
    // Asking is not free of effects: the question itself opens the package, and once only although
    // two atlases lie in it.
    EXPECT_TRUE(srl::hasResourcesForBuilding("gattling_tower", 3));
    EXPECT_EQ(sim.journal.count("perf_manager_openZipIfNotOpen(\"zip.textures.builds\")"), 1u);
}



TEST_F(script_resource_loaderTest, UnitLevelPackages) {
    expectHostErrors(); // it checks the host's refusals itself
    EXPECT_TRUE(srl::hasResourcesForUnit("space_marine", 1));
    // The class has lists for levels 1 to 6 only, yet level 0 is answered with true and raises no
    // error.
    EXPECT_TRUE(srl::hasResourcesForUnit("space_marine", 0));
    // Level 2 is the first in a package, so this is the boundary to the two checks above.
    EXPECT_EQ(srl::getUnitZipsForDownload("space_marine", 2), srl::PackageSet{"zip.textures.units.space_marine"});
    srl::queueDownloadUnitResources("grenadier", 4);
    EXPECT_TRUE(sim.journal.contains("perf_manager_wantZip(\"zip.textures.units.grenadier\")"));
    // Level 9 lies outside the lists, so the call raises. The guard turns the error into a journal
    // entry that starts with its label, "units".
    sim.guard("units", [] { srl::getUnitZipsForDownload("raider", 9); });
    EXPECT_EQ(sim.journal.errors().back(), "units: no atlases for type! (type is : raider, level: 9)");
    sim.guard("units", [] { srl::getUnitZipsForDownload("no_such_unit", 1); });
    EXPECT_EQ(sim.journal.errors().back(), "units: no class for type! (type is : no_such_unit)");
}



TEST_F(script_resource_loaderTest, BasePackagesCoverThePeaceAndTheBattleSet) {
    // The marines belong to no object in the scene, but their package has to be asked for with the
    // base.
    sim.state.unitGroups = {{units::utMarine, 2, 5, 0}};
    loadRecords(DoruVizu::modeOwn, smallBase());
    EXPECT_TRUE(GameLogic::scriptCheckNeedDownloadResources(base()));

    auto mark = sim.journal.mark();
    GameLogic::scriptDownloadNeededResources(base());
    std::vector<std::string> wanted = sim.content.wanted;
    // Sorted so that the comparison does not depend on the order in which the packages were
    // queued.
    std::sort(wanted.begin(), wanted.end());
    // The scene is in own mode, where the headquarters' normal list needs no package.
    // "zip.textures.builds" comes from its battle list, so both modes are covered by one download.
    EXPECT_EQ(wanted, (std::vector<std::string>{"zip.textures.builds", "zip.textures.decor", "zip.textures.units.space_marine"}));
    // The query has to be the last call, after the packages were queued, so that it covers all of
    // them.
    EXPECT_EQ(sim.journal.since(mark).back(), "perf_manager_queryContent()");

    // all present: each is opened, and nothing needs a download unless the host says so
    sim.content.completeDownload();
    mark = sim.journal.mark();
    EXPECT_FALSE(GameLogic::scriptCheckNeedDownloadResources(base()));
    // Three packages were wanted, and the check itself opens each of them now that they are
    // present.
    EXPECT_EQ(countSince(mark, "perf_manager_openZipIfNotOpen"), 3u);
    // The host's own flag is enough to make the answer true, even with all packages of the base
    // present.
    sim.content.needDownload = true;
    EXPECT_TRUE(GameLogic::scriptCheckNeedDownloadResources(base()));
}

TEST_F(script_resource_loaderTest, AllContent) {
    const auto all = srl::allContentPackagesForDownload();
    // the developer mode's editor icons, the flag, the headquarters in battle, units from level 2, the
    // higher levels of the civil buildings
    EXPECT_TRUE(all.count("zip.textures.builds"));
    EXPECT_TRUE(all.count("zip.textures.decor"));
    EXPECT_TRUE(all.count("zip.textures.units.heavy_robot"));
    EXPECT_TRUE(all.count("zip.textures.builds.civil"));
    // the towers: the battle art of the higher levels, and the single-frame peace art (the gatling tower
    // has one art for both)
    const char* towers[] = {"zip.textures.builds.towers.gatling",
                            "zip.textures.builds.towers.rlauncher",
                            "zip.textures.builds.towers_one_frame.rlauncher",
                            "zip.textures.builds.towers.multirocket",
                            "zip.textures.builds.towers_one_frame.multirocket",
                            "zip.textures.builds.towers.anti_air",
                            "zip.textures.builds.towers_one_frame.anti_air",
                            "zip.textures.builds.towers.tesla",
                            "zip.textures.builds.towers_one_frame.tesla",
                            "zip.textures.builds.towers.plasma",
                            "zip.textures.builds.towers_one_frame.plasma"};
    for (const char* package : towers) EXPECT_TRUE(all.count(package)) << package;
    // The 3 are the builds, decor and civil packages; each unit type and each listed tower package
    // adds one. The exact total also catches a package too many, which the checks by name would
    // miss.
    EXPECT_EQ(all.size(), 3u + units::numUnitTypes + std::size(towers));
    EXPECT_TRUE(sim.journal.containsLog("getAllResourcesSize, total list is:"));
    EXPECT_FALSE(srl::areAllResourcesDownloaded());

    srl::queueAllResourcesForDownload();
    sim.content.completeDownload();
    EXPECT_TRUE(srl::areAllResourcesDownloaded());
    // The list holds only what is still missing, so it is empty once the queued packages have
    // arrived.
    EXPECT_TRUE(srl::allContentPackagesForDownload().empty());
}

TEST_F(script_resource_loaderTest, TheSizeAnswerReachesTheNewestRequest) {
    std::vector<std::string> got;
    srl::getBuildingResourcesSize("headquarters", 1, [&](double b) { got.push_back("A " + util::numberToString(b)); });
    EXPECT_EQ(sim.journal.since(0).back(), "perf_manager_queryContentSize()");
    // Replaces the first callback before any answer came, so "A" never hears one.
    srl::getAllResourcesSize([&](double b) { got.push_back("B " + util::numberToString(b)); });
    sim.content.answerSize(1000);
    // An answer does not use up the callback: "B" is called for the second one as well.
    sim.content.answerSize(2000);
    EXPECT_EQ(got, (std::vector<std::string>{"B 1000", "B 2000"}));

    // the size list is cleared and refilled by each query
    const auto mark = sim.journal.mark();
    loadRecords(DoruVizu::modeOwn, {{"flag_rus", {3, 3}, 1}});
    srl::getDoruVizuResourcesDownloadSize(base(), [&](double b) { got.push_back("C " + util::numberToString(b)); });
    EXPECT_TRUE(sim.journal.inOrder({"perf_manager_clearZipSizeQueue", "perf_manager_wantZipSize(\"zip.textures.decor\")",
                                     "perf_manager_queryContentSize"}));
    // The earlier queries put other packages into this queue. Without the clearing they would be
    // added to the size of this base.
    EXPECT_EQ(sim.content.sizeQueue, std::vector<std::string>{"zip.textures.decor"});
    EXPECT_GT(sim.journal.mark(), mark);
    sim.content.answerSize(5);
    EXPECT_EQ(got.back(), "C 5");
}

TEST_F(script_resource_loaderTest, ASizeAnswerWithNoQueryIsDropped) {
    sim.content.answerSize(10); // nothing waits: nothing happens
}

} // namespace
