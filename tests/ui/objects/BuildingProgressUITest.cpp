/*
 * Checks the work plates over buildings that are upgrading, researching, training or building a
 * starship. The tests write the work times into the host's record, let a build, a state change or
 * a work report add the plate, and then read its bar, time text and icon. An upgrade's percentage
 * is worked out from total and remaining time, while the other kinds show the host's own
 * percentage. A frame both refreshes the plates and lowers the remaining times, so expected values
 * allow for 0.05 s per frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "buildings/base_building.h"
#include "core/BaseObjectHooks.h"
#include "host/GameTables.h"
#include "ui/objects/BuildingProgressUI.h"
#include "ui/objects/OverlayFixture.h"
#include "uikit/UITools.h"

using namespace starbase;

namespace {

class BuildingProgressUITest : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        openAndShow();
    }
    std::vector<sim::SimElementPtr> plates() const { return overlay("BuildingProgressUIContainer"); }
    static sim::SimElementPtr part(const sim::SimElementPtr& plate, const std::string& path) {
        // Paths are relative to ProcessImage; a part that does not exist comes back as null, which
        // the icon check below relies on.
        return sim::asSim(plate->getChildByPath("ProcessImage." + path));
    }
    static double bar(const sim::SimElementPtr& plate) { return part(plate, "Bar")->barPart->progress; }
    static std::string time(const sim::SimElementPtr& plate) { return part(plate, "TimeText")->textPart->text; }
};

TEST_F(BuildingProgressUITest, AnUpgradesPlateShowsItsShareDoneAndItsTimeLeft) {
    auto hq = build("headquarters", {10, 10}, [](sim::SimRecord& r) {
        r.upgrading = true;
        r.upgradeTime = 3600;
        r.upgradeRemained = 900;
    });
    ASSERT_EQ(plates().size(), 1u);
    const auto plate = plates().front();
    // 2700 of 3600 s are done, which is 75 percent, and the 900 s left are 15 minutes.
    EXPECT_EQ(bar(plate), 75);
    EXPECT_EQ(time(plate), "15m");
    EXPECT_EQ(plate->mapPoint({1, 2}), hq->getPosForHud());
    EXPECT_EQ(part(plate, "Bar")->barPart->color, UITools::getColor(0, 168, 255));
    EXPECT_FALSE(part(plate, "IconBgImage")); // a state plate has no icon

    auto& r = *recordOf(hq);
    r.upgradeTime = 7200;
    r.upgradeRemained = 3725.05; // the host's clock takes the frame's 0.05 s off
    sim.frame(0.05);
    // After the frame 3725 s are left, so 3475 of 7200 s are done. That is 48.26 percent, shown as
    // 48, and the time left is 1 h, 2 min and 5 s.
    EXPECT_EQ(bar(plate), 48);
    EXPECT_EQ(time(plate), "1h 02m 05s");
    // the time text is written again only when its second changes
    const int writes = part(plate, "TimeText")->textPart->changes;
    // The frame brings this down to 3725.5, still within the same whole second, so the text must
    // not be written again.
    r.upgradeRemained = 3725.55;
    sim.frame(0.05);
    EXPECT_EQ(part(plate, "TimeText")->textPart->changes, writes);

    // the state changes: the plate goes
    r.upgrading = false;
    hq->setState(BuildStates::bsIdle);
    EXPECT_TRUE(plates().empty());
}

TEST_F(BuildingProgressUITest, AShareDoneThatDoesNotDivideShowsItsWholePercent) {
    // The shares are exact on paper: 360 of 3600 is 10 percent, 27 of 60 is 45 and 1450 of 5000 is
    // 29. In floating point 0.29 * 100 comes out just under 29, so plain truncation would show 28.
    const std::tuple<double, double, double> cases[] = {{3600, 3240, 10}, {60, 33, 45}, {5000, 3550, 29}};
    double x = 4;
    for (auto [total, left, percent] : cases) {
        auto hq = build("headquarters", {x, 10}, [total, left](sim::SimRecord& r) {
            r.upgrading = true;
            r.upgradeTime = total;
            r.upgradeRemained = left;
        });
        x += 8;
        ASSERT_FALSE(plates().empty());
        // Plates of the earlier cases are still there, so the newest one is taken from the back.
        EXPECT_EQ(bar(plates().back()), percent) << left << " of " << total << " s left";
    }
}

TEST_F(BuildingProgressUITest, AStatePlateWithoutAWorkTimeStandsFull) {
    auto hq = build("headquarters", {10, 10});
    BuildingProgressUI::add(hq, BuildStates::bsUpgrading);
    ASSERT_EQ(plates().size(), 1u);
    // Without a total time there is no share to work out; the bar stands at 100 and the time text
    // stays empty.
    EXPECT_EQ(bar(plates().front()), 100);
    EXPECT_EQ(time(plates().front()), "");
}

TEST_F(BuildingProgressUITest, AResearchPlateAddedTwiceStaysOne) {
    auto academy = build("academy", {10, 10}, [](sim::SimRecord& r) {
        r.researchingUnit = units::utGrenadier;
        r.researchRemained = 90;
        r.researchPercent = 12.5;
    });
    // the research screen adds it, then the host's work report does
    BuildingProgressUI::add(academy, BuildingProgressUI::Code::research);
    // Both routes lead to the same building and the same work, so the second has to find the
    // existing plate instead of adding another.
    BaseObject::hooks().onBuildingStartedWorkCallback.call(academy);
    ASSERT_EQ(plates().size(), 1u);
    const auto plate = plates().front();
    EXPECT_EQ(bar(plate), 12.5); // as the host gives it
    EXPECT_EQ(time(plate), "1m 30s");
    EXPECT_EQ(part(plate, "IconBgImage.IconImage")->imagePart->picture, "event_troops_upgrade.png");
    EXPECT_EQ(part(plate, "IconBgImage.IconImage")->size, Vec2(61, 61));

    // Emptying the field ends the research; the plate notices it at the next frame without being
    // told.
    recordOf(academy)->researchingUnit.reset();
    sim.frame(0.05);
    EXPECT_TRUE(plates().empty());
}

TEST_F(BuildingProgressUITest, ATrainingPlateGoesInTheFrameTheProductionEndsAndTheBarFollows) {
    auto prepare = [](sim::SimRecord& r) {
        r.production = true;
        r.productionRemained = r.productionTotal = 300;
        // The plate follows the unit in production, not the whole batch: it shows 40 percent and
        // 20 s although 300 s remain in total.
        r.productionUnitPercent = 40;
        r.productionUnitRemained = 20;
    };
    auto starport = build("star_port", {10, 10}, prepare);
    auto other = build("star_port", {30, 10}, prepare);
    ASSERT_EQ(plates().size(), 2u);
    EXPECT_EQ(bar(plates().front()), 40);
    EXPECT_EQ(time(plates().front()), "20s");
    EXPECT_EQ(part(plates().front(), "IconBgImage.IconImage")->imagePart->picture, "event_troops_ready.png");
    select(starport);
    settle();
    // While training runs the row offers only two buttons. The longer row checked at the end has
    // to appear in the same frame in which the production stops.
    EXPECT_EQ(row(), "info, hire_troops");

    // both end in the same frame: each plate goes on its own during the pass
    recordOf(starport)->production = false;
    recordOf(other)->production = false;
    sim.frame(0.05);
    EXPECT_TRUE(plates().empty());
    EXPECT_EQ(row(), "info, upgrade, starships, hire_troops");
}

TEST_F(BuildingProgressUITest, AStarportBuildingAStarshipWhileTrainingShowsTheStarship) {
    auto starport = build("star_port", {10, 10}, [](sim::SimRecord& r) {
        r.production = true;
        r.productionRemained = 300;
        // 0 is a ship's index here and counts as set; no ship is expressed by reset(), as further
        // down.
        r.upgradingShip = 0;
        r.shipUpgradeRemained = 600;
        r.shipUpgradePercent = 5;
    });
    ASSERT_EQ(plates().size(), 1u);
    EXPECT_EQ(part(plates().front(), "IconBgImage.IconImage")->imagePart->picture, "icon_starships.png");
    // 10 minutes are the starship's 600 s. The training's 300 s would read as 5 minutes, so the
    // time confirms the choice just as the icon does.
    EXPECT_EQ(time(plates().front()), "10m");
    // the starship is done: its plate ends; the training plate waits for the next work report
    recordOf(starport)->upgradingShip.reset();
    sim.frame(0.05);
    EXPECT_TRUE(plates().empty());
}

} // namespace
