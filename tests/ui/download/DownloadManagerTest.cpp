// The content download manager in front of the host's content service: which packages an action needs,
// the two size queries in turn, the confirmation it opens and the continuation it leaves for the choice.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/exports.h"
#include "sim/Journal.h"
#include "sim/SimAssets.h"
#include "sim/SimGameState.h"
#include "sim/SimPages.h"
#include "sim/SimResources.h"
#include "sim/SimState.h"
#include "ui/download/DownloadFixture.h"
#include "ui/objects/ObjectBaseFunction.h"
#include "uikit/DownloadManager.h"
#include "uikit/PopupAnimManager.h"
#include "uikit/ScreenIds.h"

using namespace starbase;

namespace {

// Drives the download manager through its checks for a building, a starport's units and another
// base, and reads the outcome from the simulated host's journal. A building or starport check
// answers true when a package is missing, having asked for the needed size and requested the
// confirmation. The first size answer sets off the query for all content, and the second brings
// both sizes into the popup. The manager keeps its flags, sizes and continuation between calls, so
// a test sets those it depends on first. A mark taken in the journal limits counting to what comes
// after it.
class DownloadManagerTest : public DownloadTest {};

TEST_F(DownloadManagerTest, AnUpgradeFromLevelFourChecksLevelFive) {
    auto tower = build("gattling_tower", {10, 10}, {}, 4);
    // A large stock keeps the price from being what stops the upgrade, so the two calls below
    // differ only in whether the package is present.
    sim.state.resources[0] = 1000000;
    const auto mark = sim.journal.mark();
    // The building has level 4 and the package asked for is that of the level it would reach, 4 +
    // 1 = 5. False here means the upgrade did not start, the opposite sense to the check
    // functions, where true means something is missing.
    EXPECT_FALSE(ObjectBaseFunction::upgradeBuilding(tower));
    EXPECT_TRUE(sim.journal.inOrder({"perf_manager_clearZipSizeQueue()", "perf_manager_wantZipSize(\"zip.tower.5\")",
                                     "perf_manager_queryContentSize()", "showPopupFromScript(\"scripts/ui/PopupNeedDownload\", 25000)"}));
    EXPECT_EQ(countSince(mark, "startUpgrade"), 0u);
    EXPECT_TRUE(manager().isNeedReload);

    // the package came: the rule goes on and starts the upgrade
    sim.content.present.insert("zip.tower.5");
    EXPECT_TRUE(ObjectBaseFunction::upgradeBuilding(tower));
}

TEST_F(DownloadManagerTest, TheAllContentQueryStartsAfterTheFirstAnswerAndThePopupChangesOnlyAfterTheSecond) {
    auto tower = build("gattling_tower", {10, 10}, {}, 4);
    // True means that the level 5 package is missing. The first size query is already out at this
    // point and stays unanswered until answerSize is called.
    EXPECT_TRUE(DownloadManager::checkBuildingResources("gattling_tower", 5));
    settle();
    EXPECT_EQ(sim.content.sizeQueries, 1);
    // Answers carry no label, so their order decides their meaning: the first is the needed size,
    // the second the size of all content.
    sim.content.answerSize(12345678);
    EXPECT_EQ(sim.content.sizeQueries, 2) << "asked once the first answer has come";
    EXPECT_TRUE(sim.journal.containsLog("getAllResourcesSize, total list is:"));
    sim.frame(0.05);
    // One known size is not enough: the popup goes on waiting until the other has come too.
    EXPECT_FALSE(sizeShown("NeedContentButton"));

    auto mark = sim.journal.mark();
    sim.content.answerSize(250000000);
    sim.frame(0.05);
    // Sizes are divided by a million and cut to one decimal: 12345678 gives 12.345678 and so 12.3,
    // while 250000000 gives a whole 250 without a decimal.
    EXPECT_EQ(sizeText("NeedContentButton"), "12.3Mb");
    EXPECT_EQ(sizeText("AllContentButton"), "250Mb");
    EXPECT_EQ(countSince(mark, "log: DownloadManager:refreshConfirmDialog"), 1u);

    // a third answer refreshes with the sizes kept
    mark = sim.journal.mark();
    // With both sizes filled in, the 5 must replace neither of them and must not start a third
    // query.
    sim.content.answerSize(5);
    sim.frame(0.05);
    EXPECT_EQ(countSince(mark, "log: DownloadManager:refreshConfirmDialog, mFileSize = 12345678, mAllFilesSize = 250000000"), 1u);
    EXPECT_EQ(sizeText("AllContentButton"), "250Mb");
    EXPECT_EQ(sim.content.sizeQueries, 2);
}

TEST_F(DownloadManagerTest, TroopsOfAStarportAreCheckedByTheirResearchedLevelEachTypeOnce) {
    build("academy", {20, 20});
    sim.state.researchedLevels[units::utMarine] = 2; // level 2 marines come in a package
    auto port = build("star_port", {10, 10}, [](sim::SimRecord& r) {
        // the light robot's machine shop is not on the base: it is left out
        r.storedUnits = {units::utMarine, units::utLightRobot, units::utMarine};
    });
    // With the flag off the popup opens inside the check itself, which is why it can be counted
    // below without running a frame.
    manager().isOpenDialogWithoutShift = false;
    const auto mark = sim.journal.mark();
    host::PageParams values{InitPageType::tDoruVizuForAttack, "", 0, static_cast<double>(recordOf(port)->uid), "", true};
    EXPECT_TRUE(DownloadManager::checkUnitFromStartportResources(recordOf(port)->uid, "BattleHUD", values));
    // The array is keyed by unit type, so the two stored marines share one entry. Its level comes
    // from researchedLevels, not from the stored units.
    ASSERT_EQ(manager().UnitsArray.size(), 1u);
    EXPECT_EQ(manager().UnitsArray.at(units::utMarine).name, "space_marine");
    EXPECT_EQ(manager().UnitsArray.at(units::utMarine).level, 2);
    EXPECT_EQ(countSince(mark, "showPopupFromScript(\"scripts/ui/PopupNeedDownload\""), 1u);
    EXPECT_EQ(countSince(mark, "perf_manager_wantZipSize(\"zip.textures.units.space_marine\")"), 1u);
    EXPECT_EQ(countSince(mark, "perf_manager_wantZipSize(\"zip.textures.units.light_robot\")"), 0u);

    // the continuation queues the marines once and goes to the attack page with the start values
    const auto run = sim.journal.mark();
    // Running a copy keeps the function alive even if the run replaces or empties the manager's
    // own.
    auto start = manager().startDownloadCallback;
    ASSERT_TRUE(start);
    start();
    EXPECT_EQ(countSince(run, "perf_manager_wantZip(\"zip.textures.units.space_marine\")"), 1u);
    EXPECT_TRUE(sim.journal.inOrder({"RenderHelper.setLayerThresholds(-2147483647, 2147483647)",
                                     "gotoPageFromScriptWithParam(\"scripts/ui/BattleHUD\", 10000, 2"}));

    // a starport holding nothing, or no starport: nothing is missing
    auto empty = build("star_port", {30, 10});
    EXPECT_FALSE(DownloadManager::checkUnitFromStartportResources(recordOf(empty)->uid));
    EXPECT_FALSE(manager().startDownloadCallback) << "emptied at the start of the check";
    EXPECT_FALSE(DownloadManager::checkUnitFromStartportResources(recordOf(build("academy", {30, 30}))->uid));
}

TEST_F(DownloadManagerTest, WithoutShiftThePopupOpensThroughTheStepQueueAfterTheRunningAnimation) {
    sim.pages.showPopupFromScript(kStandIn, 15000);
    // One short frame leaves the animation unfinished; settling here would let it end and leave
    // nothing for the new popup to wait for.
    sim.frame(0.05); // its show animation runs
    manager().isOpenDialogWithoutShift = true;
    build("academy", {20, 20});
    sim.state.researchedLevels[units::utMarine] = 2;
    auto port = build("star_port", {30, 10}, [](sim::SimRecord& r) { r.storedUnits = {units::utMarine}; });
    // The check reports the missing package at once, although the popup it asked for has not
    // opened yet.
    EXPECT_TRUE(DownloadManager::checkUnitFromStartportResources(recordOf(port)->uid));
    EXPECT_FALSE(sim.pages.isOpen(ScreenIds::PopupNeedDownload));
    settle();
    EXPECT_TRUE(sim.pages.isOpen(ScreenIds::PopupNeedDownload));
    EXPECT_TRUE(sim.pages.isOpen(kStandIn)) << "the popup below stays";
}

TEST_F(DownloadManagerTest, TheAnotherBaseCheckLeavesTheContinuationAndDoesNotReload) {
    int runs = 0;
    // A continuation and a reload flag are set beforehand, so that the test can tell what the
    // dialog call keeps from what it resets: the flag must drop and the function must still be the
    // one given.
    manager().startDownloadCallback = [&runs] { ++runs; };
    manager().isNeedReload = true;
    const auto mark = sim.journal.mark();
    GameLogic::scriptShowDownloadResourcesConfirmationDialog();
    EXPECT_FALSE(manager().isNeedReload);
    ASSERT_TRUE(manager().startDownloadCallback);
    manager().startDownloadCallback();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(countSince(mark, "showPopupFromScript(\"scripts/ui/PopupNeedDownload\", 25000)"), 1u);
    EXPECT_EQ(countSince(mark, "perf_manager_queryContentSize()"), 1u);
}

TEST_F(DownloadManagerTest, ASizeBeforeThePopupWasEverMadeIsLoggedAndDropped) {
    // Two sizes already filled in make the next answer take the way of a third one, straight to
    // the refresh, which here finds no popup module to refresh.
    manager().mFileSize = 10;
    manager().mAllFilesSize = 20;
    const auto mark = sim.journal.mark();
    DownloadManager::onGotResourcesSize(30);
    EXPECT_TRUE(sim.journal.containsLog(
        "DownloadManager:refreshConfirmDialog, alarm! module scripts/ui/PopupNeedDownload is not loaded"));
    EXPECT_EQ(countSince(mark, "showPopupFromScript"), 0u);
}

} // namespace
