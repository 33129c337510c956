// The corporate headquarters' popups on the own base: the information popup with its defend-base switch,
// pressed and dragged as the host reports it, and the upgrade popup with its headquarters requirement.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "host/GameStateTypes.h"
#include "host/GameTables.h"
#include "sim/SimGameState.h"
#include "sim/SimPages.h"
#include "sim/SimState.h"
#include "ui/buildings/InformationPopupFixture.h"
#include "ui/buildings/PopupCorpHQInformation.h"
#include "ui/buildings/PopupCorpHQUpgrade.h"
#include "uikit/UITools.h"

using namespace starbase;

namespace {

// Both knobs are buttons of their own, and each event must name the one it acts on. The paths come
// from the popup class, so the tests follow if its layout moves them.
constexpr const char* kOn = PopupCorpHQInformation::OnPath;
constexpr const char* kOff = PopupCorpHQInformation::OffPath;
// A knob can travel 200 px. The cases below rest on this figure: a third of it is 66.67, and a
// full slide takes four frames of 50 px each.
constexpr double kSpan = 200; // the track less a knob
constexpr const char* kRow2 = "Body.ParamScaledBg.Container2";
constexpr const char* kUpgradeButton = "Body.UpgradeScaledBg.UpgradeButton";

// Adds the switch's helpers to the shared popup fixture. Tests open a popup with openOn, send
// events to a knob, advance time with frames and read the result through shows, so they judge the
// switch by what is drawn and not by a stored flag.
class CorpHQPopupsTest : public InformationPopupTest {
protected:
    void SetUp() override {
        InformationPopupTest::SetUp();
        // The first entry is spelled std::pair because the list's element type is deduced from it
        // alone; the braced entries after it are then converted to that type.
        for (auto [key, text] : {std::pair{"CORPORATION_BUILDING_INFO_HEADER", "Corporate HQ, level &value"},
                                 {"CORPORATION_HQ", "Corporate HQ"}, {"TROOPS_CAPACITY", "Troops"}, {"ON", "on"},
                                 {"OFF", "off"}, {"UPGRADE_TIME", "Time"}})
            say(key, text);
    }
    // The popup shows the selected building, so the building is built, selected and settled before
    // the popup opens. The upgrade time is in seconds and belongs to the building's record, while
    // the level is passed to build.
    sim::SimElementPtr openOn(int level, const char* id, double upgradeTime = 60) {
        select(build("corporate_hq", {14, 14}, [&](sim::SimRecord& r) { r.nextUpgradeTime = upgradeTime; }, level));
        settle();
        return openPopup(id, false);
    }
    // Looks the knob up again at each call in the topmost popup, so it stays right after a close
    // and reopen. At least one popup must be open, and the switch's popup must be the top one.
    sim::SimElementPtr knob(const char* path) const { return at(sim::asSim(sim.pages.popups().back().root), path); }
    // "ON" or "OFF" at rest, as the player sees the switch; "moving" while a knob is off its home.
    std::string shows() const {
        // Exactly one knob may be visible, so equal flags are reported as an error text that
        // matches neither state. Zero is home for both knobs, though they sit at opposite ends of
        // the track. A knob dragged exactly to its home therefore reads as at rest even before it
        // is let go.
        auto on = knob(kOn), off = knob(kOff);
        if (on->visible == off->visible) return "both or none";
        auto shownKnob = on->visible ? on : off;
        if (shownKnob->position.x != 0) return "moving";
        return on->visible ? "ON" : "OFF";
    }
    // Each frame lasts 0.05 s, in which a sliding knob covers 50 px.
    void frames(int n) { sim.frames(n, 0.05); }
    // Sends one movement only, without start or finish, so a test can chain several steps in one
    // drag. dx is relative to the last step, not to the knob's home.
    void dragStep(const char* path, int dx) {
        sim.pages.event(path, UIProp::BUTTON, InputEvent::DRAG, *sim::SimPages::packDrag(dx, 0));
    }
    // A drag by dx, let go.
    void dragBy(const char* path, int dx) {
        // The three events go out in the host's order with no frame between them. The knob thus
        // still stands at dx when this returns, and the slide that follows the release begins with
        // the next frame.
        sim.pages.event(path, UIProp::BUTTON, InputEvent::START_DRAG);
        dragStep(path, dx);
        sim.pages.event(path, UIProp::BUTTON, InputEvent::FINISH_DRAG);
    }
};

// --- the information popup ---------------------------------------------------------------------------

TEST_F(CorpHQPopupsTest, InformationShowsTheLevelAsItStandsAndTheLevelTenPicture) {
    struct Case {
        int level;
        const char* header;
    };
    // Level 0 is shown as 0 here, whereas the headquarters' popup raises it to 1. The picture
    // stays that of level 10 for both cases.
    for (const Case& c : {Case{0, "Corporate HQ, level 0"}, Case{3, "Corporate HQ, level 3"}}) {
        auto root = openOn(c.level, PopupCorpHQInformation::id);
        ASSERT_TRUE(root) << c.level;
        EXPECT_EQ(root->name, "PopupCorpHQInfoRoot");
        EXPECT_EQ(textAt(root, "Head.HeadText"), c.header);
        EXPECT_EQ(at(root, "Body.DownPanel.CenterIcon.CenterIcon")->imagePart->picture, "icon_corporate_hq_10.png");
        EXPECT_EQ(textAt(root, std::string(kOn) + ".ButtonText"), "ON");
        EXPECT_EQ(shows(), "ON");
        EXPECT_FALSE(at(root, std::string(kOn) + ".AddImage")->visible);
        EXPECT_TRUE(at(root, kOn)->buttonPart->dragEnabled);
        EXPECT_TRUE(at(root, kOff)->buttonPart->dragEnabled);
        // Each case closes its popup, so that the next one is again alone and starts from a fresh
        // switch.
        sim.pages.closePopupFromScript();
        settle();
    }
    // With no building selected there is no level to read, and the header falls back to level 1.
    select(nullptr);
    settle();
    auto root = openPopup(PopupCorpHQInformation::id, false);
    EXPECT_EQ(textAt(root, "Head.HeadText"), "Corporate HQ, level 1");
}

TEST_F(CorpHQPopupsTest, APressSlidesTheKnobOutInSpanOverSpeedAndFlipsTheSwitch) {
    openOn(2, PopupCorpHQInformation::id);
    sim.pages.tap(kOn);
    frames(3); // 0.15 s: 150 px of 200
    EXPECT_EQ(knob(kOn)->position.x, 150);
    EXPECT_EQ(shows(), "moving");
    frames(1); // 0.2 s: the end
    // On arrival the knobs swap: the ON knob is hidden and put back to its home at 0, ready for
    // the next time it is shown.
    EXPECT_EQ(shows(), "OFF");
    EXPECT_EQ(knob(kOn)->position.x, 0);
    EXPECT_FALSE(knob((std::string(kOff) + ".AddImage").c_str())->visible);
    sim.pages.tap(kOff);
    frames(2);
    EXPECT_EQ(knob(kOff)->position.x, -100); // the OFF knob's home is the right end
    frames(2);
    EXPECT_EQ(shows(), "ON");
}

TEST_F(CorpHQPopupsTest, AReleaseAtAThirdOfTheSpanGoesHomeAndBeyondItFlips) {
    openOn(2, PopupCorpHQInformation::id);
    struct Case {
        const char* knobPath;
        int dx; // the OFF knob moves out to the left
        const char* after;
    };
    // The cases share one popup and each starts where the last one ended: ON stays ON, flips to
    // OFF, stays OFF, flips back to ON. Reordering them would send a drag to a hidden knob. 66 is
    // below 200 / 3 and goes home, 67 is above it and flips; the OFF knob mirrors this with
    // negative values.
    for (const Case& c : {Case{kOn, 66, "ON"}, Case{kOn, 67, "OFF"}, Case{kOff, -66, "OFF"}, Case{kOff, -67, "ON"}}) {
        dragBy(c.knobPath, c.dx);
        EXPECT_EQ(shows(), "moving") << c.dx;
        // Six frames are 0.3 s, and even the full 200 px take only 0.2 s.
        frames(6); // longer than any slide
        EXPECT_EQ(shows(), c.after) << c.knobPath << " " << c.dx;
    }
}

TEST_F(CorpHQPopupsTest, ADragStepMovesTheOnKnobByDxAndTheOffKnobTheOtherWayWithinItsTrack) {
    openOn(2, PopupCorpHQInformation::id);
    sim.pages.event(kOn, UIProp::BUTTON, InputEvent::START_DRAG);
    dragStep(kOn, 30);
    EXPECT_EQ(knob(kOn)->position, (Vec2{30, 0}));
    sim.pages.event(kOn, UIProp::BUTTON, InputEvent::DRAG, 0); // no movement
    EXPECT_EQ(knob(kOn)->position.x, 30);
    // 30 + 500 is held at the far end, 200.
    dragStep(kOn, 500);
    EXPECT_EQ(knob(kOn)->position.x, kSpan);
    // 200 - 400 would be -200 and is held at home, 0. The step counts from the held position, not
    // from the 530 the pointer has covered.
    dragStep(kOn, -400);
    EXPECT_EQ(knob(kOn)->position.x, 0);
    dragStep(kOn, 300);
    sim.pages.event(kOn, UIProp::BUTTON, InputEvent::FINISH_DRAG);
    // The knob was let go at the very end, so no distance is left and a single frame completes the
    // flip.
    frames(1);
    EXPECT_EQ(shows(), "OFF");

    sim.pages.event(kOff, UIProp::BUTTON, InputEvent::START_DRAG);
    dragStep(kOff, -30); // 30 from its home towards the left end
    EXPECT_EQ(knob(kOff)->position.x, -30);
    // The OFF knob's range is -200 to 0, so -30 + 100 stops at 0 instead of reaching 70.
    dragStep(kOff, 100); // past its home
    EXPECT_EQ(knob(kOff)->position.x, 0);
}

TEST_F(CorpHQPopupsTest, ANewSlideTakesThePlaceOfARunningOne) {
    openOn(2, PopupCorpHQInformation::id);
    // One frame brings the knob to 50 and the drag takes it back to 30, which is under a third of
    // the span. The way home then fits in one frame of 50 px. Were the first slide still running,
    // it would carry the knob outwards again and the switch would not read ON.
    sim.pages.tap(kOn);
    frames(1);
    // caught mid-way and let go near home
    dragBy(kOn, -20);
    frames(1);
    EXPECT_EQ(shows(), "ON");
}

TEST_F(CorpHQPopupsTest, ClosingAtOffAndOpeningAgainShowsOn) {
    openOn(2, PopupCorpHQInformation::id);
    sim.pages.tap(kOn);
    // Five frames are 0.25 s, one more than the slide needs.
    frames(5);
    EXPECT_EQ(shows(), "OFF");
    sim.pages.tap("CloseButton");
    settle();
    EXPECT_TRUE(sim.pages.popups().empty());
    openPopup(PopupCorpHQInformation::id, false);
    EXPECT_EQ(shows(), "ON");
    // stored and sent nowhere
    EXPECT_EQ(sim.journal.count("sendAsyncRequest"), 0u);
}

TEST_F(CorpHQPopupsTest, UpgradeOpensTheUpgradePopupOverItAtAnyLevel) {
    openOn(5, PopupCorpHQInformation::id); // the highest level
    sim.pages.tap("Body.DownPanel.UpgradeButton");
    settle();
    // The information popup stays open underneath, hence two, with the upgrade popup last in the
    // list.
    ASSERT_EQ(sim.pages.popups().size(), 2u);
    EXPECT_EQ(sim.pages.popups().back().id, PopupCorpHQUpgrade::id);
    EXPECT_EQ(sim.pages.popups().back().layer, 15000);
}

// --- the upgrade popup -------------------------------------------------------------------------------

TEST_F(CorpHQPopupsTest, UpgradeComparesHitPointsAndTroopsWithTheNextLevel) {
    // The bars are shares of the highest level's figures, 1,800 hit points and 30 troops, cut to
    // whole percent. 1,000 / 1,800 gives 55 and the next level's 1,200 gives 66; 10 / 30 gives 33
    // and 15 / 30 gives 50. The 90 seconds appear as "1m 30s".
    auto root = openOn(1, PopupCorpHQUpgrade::id, 90);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name, "PopupCorpHQUpgrade");
    EXPECT_EQ(textAt(root, "Head.HeadText"), "Upgrade to level 2");
    EXPECT_EQ(at(root, "Body.ImageScaledBg.Image")->imagePart->picture, "icon_corporate_hq_2.png");
    EXPECT_EQ(textAt(root, "Body.ImageScaledBg.CaptionText"), "Corporate HQ");
    EXPECT_EQ(rowValue(root, kRow1), "1,000 [+200]");
    EXPECT_EQ(progress(root, kRow1, "Bar"), 55);
    EXPECT_EQ(progress(root, kRow1, "ShadowBar"), 66);
    EXPECT_EQ(textAt(root, std::string(kRow2) + ".Text"), "Troops:");
    EXPECT_EQ(at(root, std::string(kRow2) + ".IconImage")->imagePart->picture, "icon_soldiers.png");
    EXPECT_EQ(at(root, std::string(kRow2) + ".BarBgImage.Bar")->barPart->color, UITools::Color::BarBlue);
    EXPECT_EQ(rowValue(root, kRow2), "10 [+5]");
    EXPECT_EQ(progress(root, kRow2, "Bar"), 33);
    EXPECT_EQ(progress(root, kRow2, "ShadowBar"), 50);
    // This popup has two figures and no unlock list, so the third row and the scroll area of the
    // common layout must be hidden.
    EXPECT_FALSE(shown(root, "Body.ParamScaledBg.Container3"));
    EXPECT_FALSE(shown(root, "Body.UpgradeScaledBg.ScrollCon"));
    EXPECT_EQ(textAt(root, "Body.ParamScaledBg.ContainerTime.ValueBgImage.Text"), "1m 30s");
    // the base's headquarters (5) meets the 3 needed: the box holds only the button
    EXPECT_FALSE(shown(root, "Body.UpgradeScaledBg.CaptionText"));
    EXPECT_FALSE(at(root, kUpgradeButton)->disabled);
}

TEST_F(CorpHQPopupsTest, ATimeOfZeroHidesTheTimeRow) {
    auto root = openOn(2, PopupCorpHQUpgrade::id, 0);
    ASSERT_TRUE(root);
    // The whole row goes, unlike in the headquarters' upgrade popup, which keeps the row with an
    // empty value. The price row is not affected.
    EXPECT_FALSE(shown(root, "Body.ParamScaledBg.ContainerTime"));
    EXPECT_TRUE(shown(root, "Body.ParamScaledBg.ContainerCost"));
}

TEST_F(CorpHQPopupsTest, AnUnmetRequirementKeepsTheButtonDisabledAfterTheShowAndAMetOneDoesNot) {
    // One below the 3 that the next level needs. It is set before opening, as the popup is
    // expected to show the requirement from the start.
    sim.state.headquartersLevel = 2;
    auto root = openOn(1, PopupCorpHQUpgrade::id);
    ASSERT_TRUE(root);
    // Checking the button earlier would miss the case where returning the input at the end of the
    // show enables it again.
    settle(); // the show has ended and given the popup its input back
    EXPECT_EQ(textAt(root, "Body.UpgradeScaledBg.CaptionText"), "Needs Headquarters level 3");
    EXPECT_TRUE(at(root, kUpgradeButton)->disabled);
    sim.pages.tap("CloseButton");
    settle();

    // Exactly the needed level is enough. The same building is still selected, so the popup is
    // opened directly instead of through openOn, which would build another one on the same tiles.
    sim.state.headquartersLevel = 3;
    root = openPopup(PopupCorpHQUpgrade::id, false);
    ASSERT_TRUE(root);
    settle();
    EXPECT_FALSE(at(root, kUpgradeButton)->disabled);
    EXPECT_FALSE(shown(root, "Body.UpgradeScaledBg.CaptionText"));
}

TEST_F(CorpHQPopupsTest, AtTheHighestLevelBothGainsAreZeroAndTheRuleRefuses) {
    // Level 5 has no successor, so it is compared with itself: the header names 5 again and both
    // gains are +0.
    auto root = openOn(5, PopupCorpHQUpgrade::id);
    ASSERT_TRUE(root);
    EXPECT_EQ(textAt(root, "Head.HeadText"), "Upgrade to level 5");
    EXPECT_EQ(rowValue(root, kRow1), "1,800 [+0]");
    EXPECT_EQ(rowValue(root, kRow2), "30 [+0]");
    EXPECT_FALSE(markShown(root, kRow1));
    // The press is let through to the rule, which starts nothing, and the popup stays open.
    sim.pages.tap(kUpgradeButton);
    settle();
    EXPECT_TRUE(sim.pages.isOpen(PopupCorpHQUpgrade::id));
    EXPECT_EQ(sim.journal.count("startUpgrade"), 0u);
}

TEST_F(CorpHQPopupsTest, AHighestFigureOfZeroGivesSharesOfZero) {
    // The highest figure is the last level's entry, not the largest one: with 25 as the maximum
    // the bar would stand at 40. A maximum of 0 must give 0 and not a division by zero, while the
    // text still compares levels 1 and 2.
    sim.gameState.buildingTable.row(Building::btCorporateHQ)->reinforcementCapacity = {10, 15, 20, 25, 0};
    auto root = openOn(1, PopupCorpHQUpgrade::id);
    ASSERT_TRUE(root);
    EXPECT_EQ(progress(root, kRow2, "Bar"), 0);
    EXPECT_EQ(progress(root, kRow2, "ShadowBar"), 0);
    EXPECT_EQ(rowValue(root, kRow2), "10 [+5]");
}

} // namespace
