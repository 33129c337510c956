/*
 * Checks what the bar of the selected object shows, from its buttons, prices and banners to its
 * sliding in and out. A test builds an object with a prepared host record, selects it so that the
 * bar is filled, lets the frames run and reads the bar's elements back from the page. The object's
 * own state and its record together decide the row, so several tests change one of them after the
 * build and step the clock to see when the bar follows. Frame counts are chosen around the
 * refresh, which comes on the first frame and then once a second.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "buildings/base_building.h"
#include "host/GameTables.h"
#include "sim/SimGameState.h"
#include "sim/SimPages.h"
#include "support/BuildingStandIns.h"
#include "support/UiFixture.h"
#include "ui/download/FirstDownload.h"
#include "ui/objects/OverlayFixture.h"
#include "uikit/PopupAnimManager.h"
#include "uikit/UIBuffer.h"

using namespace starbase;

namespace {

// A wall whose row is selected asks for no buttons.
class RowSelectedWall : public stand_in::Building {
public:
    using stand_in::Building::Building;
    // An empty list is a valid answer, and the bar meets it by hiding instead of showing an empty
    // row.
    std::vector<std::string> getHudButtonsInIdleState() override { return {}; }
};

// Debris and a decoration as the bar reads them: not buildings; a decoration is never given a level.
class Debris : public stand_in::Building {
public:
    using stand_in::Building::Building;
    bool isBuilding() override { return false; }
    // Being garbage gives the banner the type's name with no level behind it.
    bool isGarbage() override { return true; }
    std::vector<std::string> getHudButtonsInIdleState() override { return {"remove"}; }
};
class Decoration : public stand_in::Building {
public:
    using stand_in::Building::Building;
    bool isBuilding() override { return false; }
    bool isDecoration() override { return true; }
    // Drops the level that build() hands over, so the object keeps its unset one and the banner
    // reads "L-1".
    void setLevel(int) override {}
    std::vector<std::string> getHudButtonsInIdleState() override { return {"sell"}; }
};

class ObjectBaseUITest : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        registerRow<RowSelectedWall>("wall");
        registerRow<Debris>("titan_wagon");
        registerRow<Decoration>("flag_rus");
        openAndShow();
    }

    using Prepare = std::function<void(sim::SimRecord&)>;
    // What one selection leaves on the bar, as text: the captions joined by commas, with a star
    // after a greyed button, and the two banners.
    struct Shown {
        std::string row, lower, upper; // upper "" while the upper banner is out of use
    };
    // Reads the bar only after it has settled, so slides and fades are over and the result does
    // not depend on frame timing.
    Shown showFor(const std::shared_ptr<BaseObject>& o) {
        select(o);
        settle();
        // The upper banner stays on the page even when unused. Tag 1 marks it as in use; otherwise
        // its text is not read and "" is returned.
        auto upper = el(std::string(kBar) + ".BuildingBanner2");
        return {row(), banner("BuildingBanner"), upper->tag == 1 ? banner("BuildingBanner2") : ""};
    }
};

// --- the row ---------------------------------------------------------------------------------------------

TEST_F(ObjectBaseUITest, TheRowFollowsTheObjectAndItsWork) {
    // One selection and the bar it must produce. An empty prepare leaves the record as the host
    // makes it.
    struct Case {
        const char* what;
        const char* type;
        int level;
        Prepare prepare;
        Shown shown;
    };
    // Total and remaining time are equal, so the upgrade has only just begun.
    auto upgrading = [](sim::SimRecord& r) {
        r.upgrading = true;
        r.upgradeTime = r.upgradeRemained = 100;
    };
    // An idle object has its title in the lower banner and no upper one. Once work runs, the lower
    // banner names the work and the title moves up. A row lists only the buttons that apply, so a
    // missing one lets the next move up, while a button without a target keeps its place and is
    // greyed.
    const Case cases[] = {
        {"headquarters", "headquarters", 1, {}, {"info, upgrade", "HEADQUARTERS L1", ""}},
        // the last level has no upgrade, and no gap is left for it
        {"at the last level", "headquarters", 8, {}, {"info", "HEADQUARTERS L8", ""}},
        {"upgrading", "headquarters", 2, upgrading, {"cancel, finish_now", "BUILD_UPGRADING_PROCESS", "HEADQUARTERS L2"}},
        {"queued", "headquarters", 2, [](sim::SimRecord& r) { r.queuedUpgrade = true; },
         {"cancel", "BUILD_UPGRADING_QUEUE", "HEADQUARTERS L2"}},
        {"command centre", "command_center", 1, {}, {"info, upgrade, hire_advisors, hire_troops", "ERROR L1", ""}},
        {"drone pod", "dron_pod", 1, {}, {"info", "DRONE_POD L1", ""}},
        // its cancel has no target
        {"drone pod built", "dron_pod", 0, upgrading, {"cancel*, finish_now", "BUILD_BUILDING_PROCESS", "DRONE_POD L0"}},
        {"mine", "titan_mine", 1, [](sim::SimRecord& r) { r.collected = 30; },
         {"info, upgrade, boost, collect", "TITAN_MINE L1", ""}},
        {"mine without a boost", "titan_mine", 1,
         [](sim::SimRecord& r) {
             r.collected = 30;
             // Without a boost the button is left out, so collect moves from the fourth place to
             // the third.
             r.boostAvailable = false;
         },
         {"info, upgrade, collect", "TITAN_MINE L1", ""}},
        {"mine boosting", "titan_mine", 1,
         [](sim::SimRecord& r) {
             r.collected = 30;
             // A boost that is running, unlike one that is not available, keeps its button,
             // greyed.
             r.boostRemained = 600;
         },
         {"info, upgrade, boost*, collect", "TITAN_MINE L1", ""}},
        {"mine upgrading", "titan_mine", 1, upgrading, {"cancel, finish_now", "BUILD_UPGRADING_PROCESS", "TITAN_MINE L1"}},
        // the antimatter buildings have no targets at all
        {"antimatter generator", "antimatter_generator", 1, [](sim::SimRecord& r) { r.collected = 5; },
         {"info*, upgrade*, boost*, collect*", "ERROR L1", ""}},
        {"antimatter storage", "antimatter_storage", 1, {}, {"info*, upgrade*", "ERROR L1", ""}},
        {"starport", "star_port", 1, {}, {"info, upgrade, starships, hire_troops", "STAR_PORT L1", ""}},
        {"starport training", "star_port", 1, [](sim::SimRecord& r) { r.production = true; },
         {"info, hire_troops", "UNITS_PRODUCTION_PROCESS", "STAR_PORT L1"}},
        {"starport building a starship", "star_port", 1, [](sim::SimRecord& r) { r.upgradingShip = 0; },
         {"cancel, finish_now", "STARSHIP_BUILDING_PROCESS", "STAR_PORT L1"}},
        {"starport upgrading a starship", "star_port", 1,
         [](sim::SimRecord& r) {
             r.upgradingShip = 1;
             // A level above zero turns the starship's work into an upgrade; ship 0 in the case
             // before has none set and is reported as being built.
             r.shipLevels[1] = 2;
         },
         {"cancel, finish_now", "STARSHIP_UPGRADING_PROCESS", "STAR_PORT L1"}},
        {"academy", "academy", 1, {}, {"info, upgrade, research", "ACADEMY L1", ""}},
        {"academy researching", "academy", 1, [](sim::SimRecord& r) { r.researchingUnit = units::utMarine; },
         {"cancel, finish_now", "UNIT_UPGRADING_PROCESS", "ACADEMY L1"}},
        // debris show their type's name alone; a decoration has no level
        {"debris", "titan_wagon", 1, {}, {"remove", "GARBAGE", ""}},
        {"decoration", "flag_rus", 1, {}, {"sell", "#Decoration L-1", ""}},
    };
    // Objects of earlier cases stay on the map, so each new one is placed 9 further along.
    double x = 4;
    for (const auto& c : cases) {
        auto o = build(c.type, {x, 30}, c.prepare, c.level);
        x += 9;
        ASSERT_TRUE(o) << c.what;
        const Shown shown = showFor(o);
        EXPECT_EQ(shown.row, c.shown.row) << c.what;
        EXPECT_EQ(shown.lower, c.shown.lower) << c.what;
        EXPECT_EQ(shown.upper, c.shown.upper) << c.what;
        EXPECT_TRUE(barShown()) << c.what;
        // the buttons stand side by side from the left, 120 apart, and the row is as wide as they are
        const auto walls = el(kRow)->children;
        for (std::size_t i = 0; i < walls.size(); ++i) EXPECT_EQ(walls[i]->position, Vec2(120.0 * static_cast<double>(i), 0)) << c.what;
        EXPECT_EQ(el(kRow)->size.x, 120.0 * static_cast<double>(walls.size()) - 5) << c.what;
    }
}

TEST_F(ObjectBaseUITest, AnObjectWithoutButtonsOrRecordGetsNoBar) {
    auto hq = build("headquarters", {10, 10});
    // The bar must be showing first, or its absence after the wall would prove nothing.
    showFor(hq);
    ASSERT_TRUE(barShown());

    // a wall whose row is selected: the bar that showed goes at once
    auto wall = build("wall", {30, 30});
    showFor(wall);
    EXPECT_FALSE(barShown());
    EXPECT_FALSE(el(kBar)->visible);
    EXPECT_EQ(row(), "");

    // a placement preview has no record yet: nothing happens
    showFor(hq);
    // create() makes the object without a host record, unlike build().
    auto preview = create<BaseBuilding>("headquarters", {2, 2});
    // The selection is written straight into the buffer and show() is called by hand, so the
    // preview reaches the bar without the fixture's select().
    game().state<UIBuffer::State>().BufferGameObjects.SelectedGameObject = preview;
    ObjectBaseUI::show();
    // The row of the headquarters selected before is still there: show() gave up before clearing
    // anything.
    EXPECT_EQ(row(), "info, upgrade");
}

TEST_F(ObjectBaseUITest, AButtonIsRegisteredUnderItsPathWithItsTarget) {
    auto hq = build("headquarters", {10, 10}, [](sim::SimRecord& r) { r.upgrading = true; });
    showFor(hq);
    // The table maps a button's full path to its action and target. It holds exactly the current
    // row, here cancel and finish_now.
    const auto& table = ObjectBaseUI::bar()->ButtonsCallback;
    ASSERT_EQ(table.size(), 2u);
    const auto cancel = table.at("Screen.ObjectBaseUIContainer.ButtonsContainer.Wall_1.Button");
    // Cancel acts on the object itself and holds it weakly, so the bar does not keep a removed
    // building alive.
    ASSERT_TRUE(std::holds_alternative<std::weak_ptr<BaseObject>>(cancel.param));
    EXPECT_EQ(std::get<std::weak_ptr<BaseObject>>(cancel.param).lock(), hq);

    auto pod = build("dron_pod", {30, 10});
    showFor(pod);
    // The same path now leads to the pod's info button: a new row replaces the entries of the old
    // one, and this target is a popup's script instead of an object.
    const auto info = ObjectBaseUI::bar()->ButtonsCallback.at("Screen.ObjectBaseUIContainer.ButtonsContainer.Wall_1.Button");
    EXPECT_EQ(std::get<std::string>(info.param), "scripts/ui/PopupDronePodInformation");
    // a tap reaches the table, which opens the target, and nothing else
    const auto mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap("Screen.ObjectBaseUIContainer.ButtonsContainer.Wall_1.Button"));
    EXPECT_EQ(countSince(mark, "log: PanelCorporation"), 0u);
    EXPECT_EQ(countSince(mark, "showPopupFromScript(\"scripts/ui/PopupDronePodInformation\", 15000)"), 1u);
}

// --- cost and collect items ---------------------------------------------------------------------------

TEST_F(ObjectBaseUITest, FinishPricesTakeTheLastMatchingRow) {
    // The prepared work and prices, and what the finish button must then display.
    struct Case {
        const char* what;
        const char* type;
        Prepare prepare;
        int button; // the finish button's place
        std::string picture, text;
    };
    // Prices are not added up: with an upgrade at 10 and a training at 3, the button shows 3,
    // because the later match replaces the earlier one. In each case cancel comes first, so the
    // finish button is number 2.
    const Case cases[] = {
        {"upgrade", "headquarters",
         [](sim::SimRecord& r) {
             r.upgrading = true;
             r.finishUpgradeCrystals = 1234;
         },
         2, "icon_crystal.png", "1,234"},
        {"starship", "star_port",
         [](sim::SimRecord& r) {
             r.upgradingShip = 0;
             r.finishShipCrystals = 40;
         },
         2, "icon_crystal.png", "40"},
        // a training after a starport's own upgrade wins
        {"upgrade and training", "star_port",
         [](sim::SimRecord& r) {
             r.upgrading = true;
             r.production = true;
             r.finishUpgradeCrystals = 10;
             r.finishProductionCrystals = 3;
         },
         2, "icon_crystal.png", "3"},
        {"research after an upgrade", "academy",
         [](sim::SimRecord& r) {
             r.upgrading = true;
             r.researchingUnit = units::utMarine;
             r.finishUpgradeCrystals = 10;
             r.finishResearchCrystals = 7;
         },
         2, "icon_crystal.png", "7"},
    };
    double x = 4;
    for (const auto& c : cases) {
        auto o = build(c.type, {x, 30}, c.prepare);
        x += 9;
        showFor(o);
        auto icon = button(c.button, "CostIcon");
        ASSERT_TRUE(icon) << c.what;
        EXPECT_EQ(icon->imagePart->picture, c.picture) << c.what;
        EXPECT_EQ(icon->size, Vec2(21, 21)) << c.what;
        EXPECT_EQ(text(std::string(kRow) + ".Wall_" + std::to_string(c.button) + ".Button.CostIcon.CostText"), c.text) << c.what;
    }

    // with no work to price the button shows the fallback, written without a separator
    auto hq = build("headquarters", {x, 30}, [](sim::SimRecord& r) { r.upgrading = true; });
    // Only the record is changed. The building itself still counts as upgrading, so the finish
    // button is shown while no running work supplies a price.
    recordOf(hq)->upgrading = false;
    showFor(hq);
    EXPECT_EQ(button(2, "CostIcon")->imagePart->picture, "icon_vs.png");
    // Compare 1234 above, which is written "1,234".
    EXPECT_EQ(button(2, "CostIcon.CostText")->textPart->text, "9999");
}

TEST_F(ObjectBaseUITest, RefreshedPricesChangeOnTheFirstFrameAndThenEachSecondWhenTheyDiffer) {
    auto hq = build("headquarters", {10, 10}, [](sim::SimRecord& r) {
        r.upgrading = true;
        r.finishUpgradeCrystals = 1234;
    });
    // Not settled on purpose, so that the first refresh has yet to happen and the text is the one
    // the button was built with.
    select(hq);
    const auto cost = button(2, "CostIcon.CostText");
    EXPECT_EQ(cost->textPart->text, "1,234");
    recordOf(hq)->finishUpgradeCrystals = 99;
    sim.frame(0.05);
    EXPECT_EQ(cost->textPart->text, "99");
    // The counter tells how often the text was written, which separates a real change from writing
    // the same text again.
    EXPECT_EQ(cost->textPart->changes, 1);

    recordOf(hq)->finishUpgradeCrystals = 98;
    // 19 frames of 0.05 s fall just short of a second, so the old price has to stay; two more
    // bring it to 1.05 s and past the refresh.
    sim.frames(19, 0.05); // 0.95 s after that refresh
    EXPECT_EQ(cost->textPart->text, "99");
    sim.frames(2, 0.05);
    EXPECT_EQ(cost->textPart->text, "98");
    sim.frames(60, 0.05); // three more refreshes, the same text each time
    // Three seconds bring three refreshes, but the new text is compared first and written only if
    // it differs, so the count stays at 2.
    EXPECT_EQ(cost->textPart->changes, 2);
}

TEST_F(ObjectBaseUITest, ABoostShowsItsPriceOrItsTimeLeft) {
    sim.state.crystals = 100;
    auto mine = build("titan_mine", {10, 10}, {}, 4);
    showFor(mine);
    EXPECT_EQ(button(3, "CostIcon")->imagePart->picture, "icon_crystal.png");
    // Five crystals per level: 4 x 5 = 20.
    EXPECT_EQ(button(3, "CostIcon.CostText")->textPart->text, "20"); // the host's price at level 4

    auto boosted = build("energy_generator", {20, 10}, [](sim::SimRecord& r) { r.boostRemained = 150; });
    showFor(boosted);
    const auto cost = button(3, "CostIcon.CostText");
    EXPECT_EQ(button(3, "CostIcon")->imagePart->picture, "icon_time.png");
    // 150 s are two and a half minutes, and the half is cut off.
    EXPECT_EQ(cost->textPart->text, "2m");
    EXPECT_TRUE(button(3)->disabled);
    // 20 frames of 0.5 s take 10 s off; 140 s is still two whole minutes.
    sim.frames(20, 0.5); // the host's boost runs down to 140 s
    EXPECT_EQ(cost->textPart->text, "2m");
    // Below a minute the text changes to seconds. Two frames of 0.5 s leave 58.5 s, shown as "58s"
    // with the fraction cut.
    recordOf(boosted)->boostRemained = 59.5;
    sim.frames(2, 0.5);
    EXPECT_EQ(cost->textPart->text, "58s");
}

TEST_F(ObjectBaseUITest, DebrisShowTheirRemovalPrice) {
    auto debris = build("titan_wagon", {10, 10}, [](sim::SimRecord& r) {
        r.resourceType = resources::rtEnergy;
        // The price is the record's own resource count, and its type chooses the icon.
        r.resourceCount = 12500;
    });
    showFor(debris);
    EXPECT_EQ(button(1, "CostIcon")->imagePart->picture, "icon_energy.png");
    EXPECT_EQ(button(1, "CostIcon.CostText")->textPart->text, "12,500");
}

TEST_F(ObjectBaseUITest, TheCollectButtonFollowsTheMineAndTheStorages) {
    // Index 0 is titan, the mine's resource. With 1000 of 5000 stored there is room, so at first
    // only the empty mine greys the button.
    sim.state.resourceCapacity[0] = 5000;
    sim.state.resources[0] = 1000;
    auto mine = build("titan_mine", {10, 10});
    showFor(mine);
    auto collect = button(4);
    auto icon = button(4, "Icon");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->imagePart->picture, "hud_icon_titan.png");
    EXPECT_EQ(icon->layer, 6);
    // nothing collected: greyed, its icon dimmed
    EXPECT_TRUE(collect->disabled);
    EXPECT_DOUBLE_EQ(icon->alpha, 0.4);

    // the flags act only when they flip: what the test sets stays while they do not
    icon->alpha = 0.7;
    sim.frame(0.05);
    EXPECT_DOUBLE_EQ(icon->alpha, 0.7);

    recordOf(mine)->collected = 40;
    // 1.05 s, long enough for the next refresh to notice the 40 collected.
    sim.frames(21, 0.05);
    EXPECT_FALSE(collect->disabled);
    EXPECT_DOUBLE_EQ(icon->alpha, 1);
    EXPECT_EQ(collect->buttonPart->pictures.at(ButtonState::NORMAL).picture, "hud_object_btn_green.png");

    // full storages turn it red, and it stays as it is until they are not
    sim.state.resources[0] = 5000;
    sim.frames(20, 0.05);
    EXPECT_EQ(collect->buttonPart->pictures.at(ButtonState::NORMAL).picture, "hud_object_btn_red.png");
    // The button's additional image has to change colour together with its normal picture.
    EXPECT_EQ(sim::asSim(collect->getChild("AddImage"))->imagePart->picture, "hud_object_btn_red.png");
    // Another marker: it survives the next second because the storages stay full and the picture
    // is set only on a change.
    collect->buttonPart->pictures[ButtonState::NORMAL].picture = "marked.png";
    sim.frames(20, 0.05);
    EXPECT_EQ(collect->buttonPart->pictures.at(ButtonState::NORMAL).picture, "marked.png");
    // Below capacity again, so the flag flips and the green picture replaces the marker.
    sim.state.resources[0] = 4000;
    sim.frames(20, 0.05);
    EXPECT_EQ(collect->buttonPart->pictures.at(ButtonState::NORMAL).picture, "hud_object_btn_green.png");
}

// --- show and hide ------------------------------------------------------------------------------------------

TEST_F(ObjectBaseUITest, TheBarSlidesInByStagesAndOutInReverse) {
    auto hq = build("headquarters", {10, 10});
    const auto panel = el(std::string(kBar) + ".ButtonBgImage");
    const auto lower = el(std::string(kBar) + ".BuildingBanner");
    // Looks the button up on each call, because every show builds the row anew and a kept pointer
    // would refer to an old button. The panel and the banner stay, so they are fetched once.
    auto wallY = [&](int n) { return el(std::string(kRow) + ".Wall_" + std::to_string(n))->position.y; };
    // One moment of the animation: three vertical positions and the banner's opacity.
    struct Pose {
        double panel, wall1, wall2, banner;
    };
    auto expectPose = [&](const Pose& p, const std::string& when) {
        EXPECT_DOUBLE_EQ(panel->position.y, p.panel) << when;
        EXPECT_DOUBLE_EQ(wallY(1), p.wall1) << when;
        EXPECT_DOUBLE_EQ(wallY(2), p.wall2) << when;
        EXPECT_DOUBLE_EQ(lower->alpha, p.banner) << when;
    };
    select(hq);
    // Everything is out before the first frame: the panel at -81, the buttons at 120, the banner
    // transparent.
    expectPose({-81, 120, 120, 0}, "shown");
    // frames of 0.05 s: the panel in two, the buttons a quarter of their way each, the second starting
    // when the first is half way, then the banners in two
    const Pose show[] = {{-56, 120, 120, 0}, {-31, 120, 120, 0}, {-31, 90, 120, 0}, {-31, 60, 120, 0},
                         {-31, 30, 90, 0},   {-31, 0, 60, 0},    {-31, 0, 30, 0},   {-31, 0, 0, 0},
                         {-31, 0, 0, 0.5},   {-31, 0, 0, 1}};
    // Ten frames make half a second. The panel rises by 25 in frames 1 and 2, button 1 moves by 30
    // in frames 3 to 6, button 2 in frames 5 to 8, and the banners gain 0.5 in frames 9 and 10.
    for (std::size_t i = 0; i < std::size(show); ++i) {
        sim.frame(0.05);
        expectPose(show[i], "show frame " + std::to_string(i + 1));
    }

    select(nullptr); // the hide runs the other way and then the bar goes
    // The banners fade first, then button 2 leaves ahead of button 1. Only five frames are run, so
    // the bar is still visible and half out when the next show interrupts it.
    const Pose hide[] = {{-31, 0, 0, 0.5}, {-31, 0, 0, 0}, {-31, 0, 30, 0}, {-31, 0, 60, 0}, {-31, 30, 90, 0}};
    for (std::size_t i = 0; i < std::size(hide); ++i) {
        sim.frame(0.05);
        expectPose(hide[i], "hide frame " + std::to_string(i + 1));
        EXPECT_TRUE(ObjectBaseUI::isVisible());
    }
    // a show during the hide starts from everything out
    select(hq);
    // The panel was at -31 and button 1 at 30, yet the show does not carry on from there: it puts
    // every part back to its starting pose.
    expectPose({-81, 120, 120, 0}, "shown again");
    settle();
    select(nullptr);
    settle();
    EXPECT_FALSE(ObjectBaseUI::isVisible());
    EXPECT_FALSE(el(kBar)->visible);
    // A completed hide leaves the panel in the pose from which the next show starts.
    EXPECT_DOUBLE_EQ(panel->position.y, -81);
}

TEST_F(ObjectBaseUITest, AStatusMovesTheTitleToTheUpperBannerWhichSlidesWithTheOther) {
    auto hq = build("headquarters", {10, 10}, [](sim::SimRecord& r) { r.upgrading = true; });
    select(hq);
    const auto upper = el(std::string(kBar) + ".BuildingBanner2");
    // The tag is set on selection, before a frame runs; only the opacity waits for the slide.
    EXPECT_EQ(upper->tag, 1);
    settle();
    EXPECT_DOUBLE_EQ(upper->alpha, 1);

    auto idle = build("headquarters", {30, 10});
    select(idle);
    EXPECT_EQ(upper->tag, 0);
    settle();
    // A banner that is out of use is left out of the fade, so it stays transparent while the lower
    // one appears.
    EXPECT_DOUBLE_EQ(upper->alpha, 0);
}

TEST_F(ObjectBaseUITest, APopupHidesTheBarAtOnceAndTheLastOneClosingShowsAFreshRow) {
    // Registers a popup of the test's own, so that opening it touches nothing but the general
    // handling of popups. The factory makes a new instance with a new list for each opening.
    sim.game().state<ScreenRegistry>().add("scripts/ui/TestPopup", [] {
        return std::make_shared<TestPopup>("TestPopup", PopupLook{}, std::make_shared<std::vector<std::string>>());
    });
    auto hq = build("headquarters", {10, 10});
    select(hq);
    settle();
    sim.pages.showPopupFromScript("scripts/ui/TestPopup", 15000);
    // Checked without a frame in between: a popup takes the bar away immediately, with no slide.
    EXPECT_FALSE(ObjectBaseUI::isVisible());
    EXPECT_FALSE(el(kBar)->visible);
    // The flag remembers that a bar was showing and has to return when the last popup closes.
    EXPECT_TRUE(game().state<UIBuffer::State>().BufferGameObjects.isNeedShowObjectUI);

    // the upgrade starts while the popup is open; the bar waits for it to close
    auto& r = *recordOf(hq);
    // Both sides have to change: the record is the host's view and setState() is the object's own,
    // which alone would not give the bar its work.
    r.upgrading = true;
    std::static_pointer_cast<BaseBuilding>(hq)->setState(BuildStates::bsUpgrading);
    EXPECT_FALSE(el(kBar)->visible);
    // Gives the popup time to finish opening before its close button is tapped; the frames after
    // the tap do the same for its closing.
    sim.frames(3, 0.1);
    ASSERT_TRUE(sim.pages.tapIn("scripts/ui/TestPopup", "CloseButton"));
    sim.frames(3, 0.1);
    EXPECT_FALSE(sim.pages.isOpen("scripts/ui/TestPopup"));
    EXPECT_TRUE(ObjectBaseUI::isVisible());
    // The row was "info, upgrade" when the popup opened, so it has been built anew from the
    // current state and not merely made visible again.
    EXPECT_EQ(row(), "cancel, finish_now");
}

TEST_F(ObjectBaseUITest, ANewOpeningOfThePageStartsWithAnEmptyHiddenBar) {
    auto hq = build("headquarters", {10, 10});
    select(hq);
    settle();
    ASSERT_TRUE(ObjectBaseUI::isVisible());
    // Leaves the page while the bar is showing, without deselecting the building first.
    sim.pages.gotoPageFromScript(FirstDownload::id, 10000);
    // nothing is left for the popups to hide
    EXPECT_FALSE(ObjectBaseUI::isVisible());
    openAndShow();
    EXPECT_FALSE(ObjectBaseUI::isVisible());
    EXPECT_FALSE(el(kBar)->visible);
    EXPECT_EQ(row(), "");
    // The button count has to be reset along with the row, or the new page would start with the
    // two buttons of the old one counted.
    EXPECT_EQ(ObjectBaseUI::bar()->mButtonCnt, 0);
}

TEST_F(ObjectBaseUITest, CaptionsAreReadAgainForTheNextShow) {
    auto hq = build("headquarters", {10, 10});
    select(hq);
    say("INFO", "Info");
    // Reads the captions again but leaves the buttons already built alone.
    ObjectBaseUI::ReloadStrings();
    EXPECT_EQ(row(), "info, upgrade"); // built buttons keep theirs
    // Selecting the same building once more is enough, since each show builds its buttons with the
    // captions held at that time.
    select(hq);
    EXPECT_EQ(row(), "Info, upgrade");
}

} // namespace
