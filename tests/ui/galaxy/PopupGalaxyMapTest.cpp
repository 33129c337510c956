// The galaxy map over the own base: the campaign path and its unlock rule, the linked scrolling, the
// mission marker's stages, the battle start, the starports panel with its hint, and the search.

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "buildings/base_building.h"
#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "sim/SimPages.h"
#include "sim/SimState.h"
#include "sim/SimUI.h"
#include "support/Allocations.h"
#include "ui/objects/OverlayFixture.h"
#include "ui/shop/PopupNoResources.h"
#include "ui/galaxy/PopupGalaxyMap.h"
#include "ui/battle/PopupShieldLostDialog.h"
#include "ui/shop/PopupShopList.h"
#include "ui/shop/PopupShopListClon.h"
#include "ui/tutorial/TutorialPanel.h"
#include "uikit/DownloadManager.h"
#include "uikit/ScreenIds.h"
#include "uikit/UIBuffer.h"

using namespace starbase;

namespace {

// A thirty-second and its multiples are exact in binary floating point, so the marker tests can
// compare alphas with EXPECT_EQ. A fade is complete on the fifth frame, as 4 * 7/32 is 0.875 and 5
// * 7/32 passes 1. With a step like 0.05 those exact comparisons could miss by a rounding error.
constexpr double kDt = 1.0 / 32; // the fades move 7/32 a frame, exactly
constexpr const char* kPath = PopupGalaxyMap::PathPath;

// Each test arranges sim.state and the starports first, then calls openMap(), presses buttons
// through sim.pages, and reads the result from the element tree or the journal. The element
// helpers look up the open map by path at each call, so a handle from a map that was closed is not
// reused by accident. Missions and planets are numbered from 1 here, as on the screen, while the
// state's containers and the planet table count from 0.
class PopupGalaxyMapTest : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        // One name per mission, so that each planet has one. Only planets 2 and 5 get a readable
        // text below, and the tests that check the marker's caption press exactly those two.
        for (int i = 0; i < PopupGalaxyMap::MissionCount; ++i) sim.state.missionNames.push_back("planet_" + std::to_string(i + 1));
        say("PLANET_2_NAME", "Vesta");
        say("PLANET_5_NAME", "Ceres");
        say("BUTTON_BUILD_MORE", "build more");
        // The Find tests stand on both sides of this price: 499 titan is refused as one short, 500
        // is enough.
        sim.state.searchCost[1] = 500;
        openAndShow();
    }

    // A starport on the own base holding troops of the types given, each entry with its count.
    host::Uid starport(Vec2 cell, std::vector<std::pair<int, int>> troops = {}, int room = 50) {
        // The types and counts are parallel lists, so both must grow together, and troopsHoused
        // has to be their sum. Marines 10 and helicopters 3 give 13 housed of the default room of
        // 50. An empty list makes a starport that cannot be chosen.
        auto port = build("star_port", cell, [&](sim::SimRecord& r) {
            r.troopCapacity = room;
            for (auto [type, count] : troops) {
                r.storedUnits.push_back(type);
                r.storedCounts.push_back(count);
                r.troopsHoused += count;
            }
        });
        return recordOf(port)->uid;
    }
    // Takes the mission number from 1, so mission 3 is entry 2. Zero stars is a case of its own:
    // the mission counts as played but does not open the next one.
    void played(int mission, int stars) {
        auto& m = sim.state.missions[mission - 1];
        m.played = true;
        m.stars = stars;
    }

    // Ten frames of 0.05 s give the map half a second to finish its show. The marker tests need
    // that, because they expect the first fade to start from an alpha of 1.
    void openMap() {
        sim.pages.showPopupFromScript(PopupGalaxyMap::id, 15000);
        sim.frames(10, 0.05);
    }
    std::shared_ptr<PopupGalaxyMap> map() {
        return sim.game().state<ScreenRegistry>().find<PopupGalaxyMap>(PopupGalaxyMap::id);
    }
    // Searches the popup stack rather than the top popup, so the map's elements can be read while
    // another popup stands over it. It gives null when the map is not open; planet() and marker()
    // pass that on, and the helpers that dereference them need an open map.
    sim::SimElementPtr at(const std::string& path) const {
        for (const auto& p : sim.pages.popups())
            if (p.id == PopupGalaxyMap::id) return sim::asSim(p.root->getChildByPath(path));
        return nullptr;
    }
    sim::SimElementPtr planet(int n) const { return at(std::string(kPath) + ".Planet_" + std::to_string(n)); }
    sim::SimElementPtr marker() const { return at(std::string(kPath) + ".SelectElem"); }
    std::string text(const std::string& path) const {
        auto e = at(path);
        return e && e->textPart ? e->textPart->text : "<none>";
    }
    bool locked(int n) const { return planet(n)->getChild("LockImage") != nullptr; }
    // The colours of the dots that lead into planet n.
    std::set<host::Color> dots(int n) const {
        std::set<host::Color> colours;
        for (const auto& c : at(kPath)->children) {
            if (c->name == "Planet_" + std::to_string(n)) return colours;
            if (c->name.rfind("Planet_", 0) == 0) colours.clear();
            else if (c->name.rfind("PathPoint_", 0) == 0) colours.insert(c->imagePart->color);
        }
        return colours;
    }
    // The ASSERT inside a helper leaves just the helper. The test is marked as failed but its body
    // runs on, so later failures may be consequences of a press that did not land.
    void press(int n) { ASSERT_TRUE(sim.pages.tap(std::string(kPath) + ".Planet_" + std::to_string(n) + ".Button")); }
    Vec2 markerAt() const { return marker()->position; }
    double alphaOf(const std::string& child) const { return sim::asSim(marker()->getChild(child))->alpha; }
    std::string pageSwitch() const {
        const auto lines = sim.journal.since(0);
        std::string last;
        for (const auto& l : lines)
            if (l.rfind("gotoPageFromScriptWithParam", 0) == 0) last = l;
        return last;
    }
    UIBuffer::State& buffer() { return sim.game().state<UIBuffer::State>(); }
    // Find with titan enough and a shield running: the warning stands over the map.
    void openShieldWarning() {
        // All the earlier conditions of Find are met here, a chosen starport and 900 titan against
        // a price of 500, so that the shield is what stops the search. The 3600 left on the shield
        // outlasts the frames run before the press.
        starport({10, 10}, {{units::utMarine, 5}});
        sim.state.resources[0] = 900;
        sim.state.shieldActive = true;
        sim.state.shieldRemained = 3600; // it runs down with the frames
        openMap();
        ASSERT_TRUE(sim.pages.tap(PopupGalaxyMap::FindButtonPath));
        sim.frames(10, 0.05);
    }
};

// --- the path -------------------------------------------------------------------------------------

TEST_F(PopupGalaxyMapTest, PlanetTableHoldsFiftyRowsAndThreeHundredElevenDots) {
    const auto& rows = PopupGalaxyMap::PlanetArray();
    int dotCount = 0;
    for (const auto& r : rows) dotCount += r.pathCount;
    EXPECT_EQ(dotCount, 311);
    EXPECT_EQ(rows[0].pathCount, 0);
    EXPECT_EQ(rows[25].pathCount, 5) << "planet 26 is joined to planet 25";
    EXPECT_EQ(rows[25].path[0], (Vec2{126, -10}));
    // Row 30 is planet 31, placed at planet 6's position and moved down by its own shiftY. The
    // height on the path is position.y + shiftY, so a change to one of these rows' positions must
    // be made in both.
    EXPECT_EQ(rows[30].position, rows[5].position);
    EXPECT_EQ(rows[30].shiftY, 2001);
    EXPECT_EQ(rows[5].shiftY, 50);
    EXPECT_NEAR(PopupGalaxyMap::PathToPathKoef, 0.8141422, 1e-7);
}

TEST_F(PopupGalaxyMapTest, UnlockRuleByWhatWasPlayed) {
    struct Case {
        const char* name;
        std::map<int, int> played; // mission to stars
        std::vector<int> unlocked; // of missions 1 to 6
        int highest;
        double scroll;
        std::string stars;
    };
    // The cases pin down three ways for a mission to be open: it is the first, it was played
    // itself, or the one before it has stars. Mission 3 played without stars therefore opens 1 and
    // 3, but neither 2 nor 4. The scroll puts the highest open planet in the middle of a view 413
    // high: 243 + 50 - 206.5 = 86.5 for planet 3. For planet 1 the same sum is negative and is
    // requested as it is.
    const Case cases[] = {
        {"nothing played", {}, {1}, 1, -13.5, "0/150"},
        {"mission 3 played without stars", {{3, 0}}, {1, 3}, 3, 243 + 50 - 206.5, "0/150"},
        {"mission 4 played without 3", {{4, 0}}, {1, 4}, 4, 297 + 50 - 206.5, "0/150"},
        {"stars open the next", {{1, 2}, {2, 1}}, {1, 2, 3}, 3, 243 + 50 - 206.5, "3/150"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, missions played in an earlier case would keep their planets open in the
        // next one.
        sim.state.missions.clear();
        for (auto [m, s] : c.played) played(m, s);
        openMap();
        auto m = map();
        ASSERT_TRUE(m);
        EXPECT_EQ(m->MaxAccessMissionIndex, c.highest);
        EXPECT_EQ(m->SelectPlanetIndex, c.highest);
        for (int n = 1; n <= 6; ++n) {
            const bool open = std::find(c.unlocked.begin(), c.unlocked.end(), n) != c.unlocked.end();
            EXPECT_EQ(!locked(n), open) << "planet " << n;
            EXPECT_EQ(planet(n)->alpha, open ? 1 : 0.6) << "planet " << n;
            EXPECT_EQ(planet(n)->getChild("StarsBanner") != nullptr, open) << "planet " << n;
            // Planet 1 has a path of no dots, so there is no colour to check for it.
            if (n > 1) {
                EXPECT_EQ(dots(n), (std::set<host::Color>{open ? 0xFF007BC2u : 0xFF8B8B8Bu})) << "planet " << n;
            }
        }
        EXPECT_EQ(at(PopupGalaxyMap::PathScrollerPath)->scrollerPart->requested.y, c.scroll);
        EXPECT_EQ(text("Body.MapPanel.StarsCon.StarsCon.Value"), c.stars);
        EXPECT_TRUE(marker()->getChild("BattleButton")->isVisible());
        // The map has to be gone before the next case, so that openMap() shows it anew from the
        // changed missions.
        ASSERT_TRUE(sim.pages.tap("CloseButton"));
        sim.frames(10, 0.05);
    }
}

TEST_F(PopupGalaxyMapTest, AllFiftyAtThreeStarsPutTheMarkerOnTheLastAndAskPastTheRange) {
    for (int n = 1; n <= 50; ++n) played(n, 3);
    openMap();
    EXPECT_EQ(text("Body.MapPanel.StarsCon.StarsCon.Value"), "150/150");
    EXPECT_EQ(map()->MaxAccessMissionIndex, 50);
    EXPECT_EQ(markerAt(), (Vec2{127, 1889 + 2001}));
    // The request is 3890 - 206.5 = 3683.5, while the path can scroll no further than 4050 - 413 =
    // 3637. The check reads the requested value and not the position, so it holds that the map
    // leaves the limit to the scroller.
    EXPECT_EQ(at(PopupGalaxyMap::PathScrollerPath)->scrollerPart->requested.y, 1889 + 2001 - 206.5);
    auto banner = planet(50)->getChild("StarsBanner");
    for (const char* star : {"LeftStarImage", "CenterStarImage", "RightStarImage"}) EXPECT_TRUE(banner->getChild(star)) << star;
    EXPECT_EQ(dots(26), (std::set<host::Color>{0xFF007BC2u}));
    EXPECT_EQ(sim::asSim(planet(7))->imagePart->color, 0xFFBAFFC1u) << "tinted green";
}

TEST_F(PopupGalaxyMapTest, TheMarkerShowsTheMissionNameAndWhatIsLeftToLoot) {
    // Entry 4 is mission 5. What is left is the resources minus the loot: 12000 - 500 gives 11,500
    // for titan, and 100 - 300 would give -200 for energy. Nothing was played, so planet 5 is
    // locked, yet a press still selects it and shows its name and loot.
    auto& m = sim.state.missions[4];
    m.resources[0] = 12000, m.loot[0] = 500, m.resources[1] = 100, m.loot[1] = 300;
    openMap();
    press(5);
    sim.frames(30, kDt);
    EXPECT_EQ(text(std::string(kPath) + ".SelectElem.Layer3.Text"), "Ceres");
    EXPECT_EQ(text("Body.MapPanel.ResourcesCon.TitanCon.Value"), "11,500");
    EXPECT_EQ(text("Body.MapPanel.ResourcesCon.EnergyCon.Value"), "0") << "never below nothing";
    EXPECT_FALSE(marker()->getChild("BattleButton")->isVisible()) << "above the highest unlocked";
}

// --- scrolling ------------------------------------------------------------------------------------

TEST_F(PopupGalaxyMapTest, TheBackgroundAndTheSliderFollowThePath) {
    openMap();
    ASSERT_TRUE(sim.pages.scroll(PopupGalaxyMap::PathScrollerPath, 40));
    auto path = at(PopupGalaxyMap::PathScrollerPath)->scrollerPart.get();
    auto space = at(PopupGalaxyMap::SpaceScrollerPath)->scrollerPart.get();
    // At 40 percent the path stands at 3637 * 0.4 = 1454.8. The background has a shorter range of
    // 1123, so it is asked for 1454.8 * 1123 / 3637 = 449.2, also 40 percent of its way. Both
    // therefore reach their ends together.
    EXPECT_NEAR(path->position.y, (4050 - 413) * 0.4, 1e-9);
    EXPECT_NEAR(space->requested.y, path->position.y * 1123 / 3637, 1e-9);
    EXPECT_NEAR(at(PopupGalaxyMap::SliderPath)->sliderPart->percent, 40, 1e-9);
}

// --- the marker -----------------------------------------------------------------------------------

TEST_F(PopupGalaxyMapTest, TheMarkerFadesOutThenInThenNameThenBattle) {
    for (int n = 1; n <= 3; ++n) played(n, 1);
    openMap();
    const Vec2 from = markerAt();
    press(2);
    sim.frames(4, kDt); // 0.125 s: still fading out
    EXPECT_EQ(marker()->alpha, 1 - 4 * 7.0 / 32);
    EXPECT_EQ(markerAt(), from);
    // This one frame ends the fade out, moves the marker and takes the first step of the fade in,
    // hence 7/32 and not 0. The move happens while the marker is invisible, so it is not seen to
    // jump.
    sim.frame(kDt); // past 1/7 s: moved, fading in
    EXPECT_EQ(markerAt(), PopupGalaxyMap::planetCentre(2));
    EXPECT_EQ(marker()->alpha, 7.0 / 32);
    sim.frames(3, kDt);
    EXPECT_EQ(alphaOf("Layer3"), 0);
    EXPECT_EQ(alphaOf("BattleButton"), 0);
    sim.frame(kDt); // in: the name waits
    EXPECT_EQ(marker()->alpha, 1);
    EXPECT_EQ(alphaOf("Layer3"), 0);
    // The name appears on the sixth frame after the one that completed the fade. Six frames are
    // 0.1875 s, short of 0.2 s, so the completing frame counts towards the wait: seven frames make
    // 0.21875 s. The battle button then follows the name by the same count.
    sim.frames(5, kDt);
    EXPECT_EQ(alphaOf("Layer3"), 0);
    sim.frame(kDt); // 0.2 s later
    EXPECT_EQ(alphaOf("Layer3"), 1);
    EXPECT_EQ(alphaOf("BattleButton"), 0);
    sim.frames(5, kDt);
    EXPECT_EQ(alphaOf("BattleButton"), 0);
    sim.frame(kDt);
    EXPECT_EQ(alphaOf("BattleButton"), 1);
    EXPECT_EQ(text(std::string(kPath) + ".SelectElem.Layer3.Text"), "Vesta");
}

TEST_F(PopupGalaxyMapTest, APressWhileFadingInFadesOutFromThereAndTheLastPressWins) {
    for (int n = 1; n <= 5; ++n) played(n, 1);
    openMap();
    press(2);
    // Five frames bring the marker to planet 2 at 7/32, and two more raise it to 21/32, about
    // 0.66. The next press must turn the fade round from that value; starting again from 1 would
    // make the marker flash.
    sim.frames(7, kDt); // back in at 3/4 of a fade
    const double present = marker()->alpha;
    ASSERT_GT(present, 0.5);
    ASSERT_LT(present, 1);
    press(3);
    EXPECT_EQ(marker()->alpha, present) << "a step of 0 s";
    sim.frame(kDt);
    EXPECT_EQ(marker()->alpha, present - 7.0 / 32);
    EXPECT_EQ(markerAt(), PopupGalaxyMap::planetCentre(2));
    // Both presses fall into the fade out that is already running. The marker moves when that fade
    // ends, and goes straight to planet 5 without stopping at 3 or 4.
    press(4);
    press(5);
    sim.frames(40, kDt);
    EXPECT_EQ(markerAt(), PopupGalaxyMap::planetCentre(5));
    EXPECT_EQ(marker()->alpha, 1);
    EXPECT_EQ(alphaOf("BattleButton"), 1);
}

// --- into the battle ------------------------------------------------------------------------------

TEST_F(PopupGalaxyMapTest, BattleStartsTheSelectedMissionWithTheStarportAfterTheLayerReset) {
    const host::Uid port = starport({10, 10}, {{units::utMarine, 5}});
    for (int n = 1; n <= 30; ++n) played(n, 2);
    openMap();
    press(26);
    sim.frames(30, kDt);
    const auto mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap(PopupGalaxyMap::BattleButtonPath));
    // The order matters as well as the calls: the layer thresholds are opened to the full range
    // before the page is switched. Planet 26 is passed to the battle page as 25, counted from 0,
    // and the starport as the uid of its record, not as its slot number.
    EXPECT_TRUE(sim.journal.inOrder({"RenderHelper.setLayerThresholds(-2147483647, 2147483647)",
                                     "gotoPageFromScriptWithParam(\"scripts/ui/BattleHUD\", 10000, " +
                                         std::to_string(InitPageType::tMission) + ", \"\", 25, " +
                                         std::to_string(port) + ", \"\")"}))
        << sim.journal.dump();
    EXPECT_EQ(countSince(mark, "gotoPageFromScriptWithParam"), 1u);
}

TEST_F(PopupGalaxyMapTest, MissingContentOpensOnlyTheDownloadQuestionAndNoStarportTheNotice) {
    build("academy", {20, 20});
    sim.state.researchedLevels[units::utMarine] = 2; // level 2 marines come in a package
    starport({10, 10}, {{units::utMarine, 5}});
    openMap();
    // The starport holds troops and mission 1 is open, so the missing package is the one thing
    // that can hold the battle back.
    auto mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap(PopupGalaxyMap::BattleButtonPath));
    sim.frames(5, 0.05);
    EXPECT_TRUE(sim.pages.isOpen(ScreenIds::PopupNeedDownload));
    EXPECT_EQ(countSince(mark, "gotoPageFromScriptWithParam"), 0u);
    EXPECT_TRUE(sim.pages.isOpen(PopupGalaxyMap::id)) << "the map stays beneath";
}

TEST_F(PopupGalaxyMapTest, WithoutAStarportBattleAndFindOpenTheEmptyStarportNotice) {
    openMap();
    EXPECT_EQ(map()->SelectStarport, 0);
    for (const char* button : {PopupGalaxyMap::BattleButtonPath, PopupGalaxyMap::FindButtonPath}) {
        SCOPED_TRACE(button);
        const auto mark = sim.journal.mark();
        // The tap names the popup it is meant for. The second round works only because the
        // notice's OK has put the map back on the stack, so this loop also covers the way back.
        ASSERT_TRUE(sim.pages.tapIn(PopupGalaxyMap::id, button));
        EXPECT_EQ(countSince(mark, "showPopupFromScript(\"scripts/ui/PopupEmptyStarport\", 15000)"), 1u);
        EXPECT_EQ(countSince(mark, "gotoPageFromScriptWithParam"), 0u);
        sim.frames(5, 0.05);
        // the notice's OK brings the map back
        ASSERT_TRUE(sim.pages.tap("YesButton"));
        sim.frames(5, 0.05);
    }
}

TEST_F(PopupGalaxyMapTest, APressOnTheFadingButtonOfALockedPlanetStartsNothing) {
    // With troops at hand, the missing starport notice cannot be what answers the press, and the
    // locked planet is left as the reason why nothing starts.
    starport({10, 10}, {{units::utMarine, 5}});
    openMap();
    press(9); // locked: the button fades out with the marker on planet 1
    // After one frame the marker is still at 25/32 over planet 1 and its button still takes the
    // tap. The selection decides, not the planet under the marker.
    sim.frame(kDt);
    const auto mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap(PopupGalaxyMap::BattleButtonPath));
    EXPECT_EQ(countSince(mark, "gotoPageFromScriptWithParam"), 0u);
    EXPECT_EQ(countSince(mark, "showPopupFromScript"), 0u);
}

// --- the starports --------------------------------------------------------------------------------

struct SlotCase {
    std::vector<bool> holding; // a starport each, whether it holds troops
    int chosen;
    std::vector<std::string> slots; // "port", "empty", "more", "placeholder"
};

class PopupGalaxyMapSlotsTest : public PopupGalaxyMapTest, public ::testing::WithParamInterface<SlotCase> {};

// The starports fill the slots from the left in the order they were built, the first free slot
// offers to build one, and the rest are placeholders; five starports leave no offer. The default
// choice is the first one that holds troops, counted from 1, and 0 when there is none. With empty,
// empty, port the choice is 3.
TEST_P(PopupGalaxyMapSlotsTest, SlotsAndTheDefaultChoice) {
    const SlotCase& c = GetParam();
    for (std::size_t k = 0; k < c.holding.size(); ++k) {
        const Vec2 cell{6 + 6 * static_cast<double>(k), 30};
        starport(cell, c.holding[k] ? std::vector<std::pair<int, int>>{{units::utMarine, 10}}
                                    : std::vector<std::pair<int, int>>{});
    }
    openMap();
    EXPECT_EQ(map()->SelectStarport, c.chosen);
    EXPECT_FALSE(at(PopupGalaxyMap::HintPath)->visible) << "hidden after the choice";
    for (int slot = 1; slot <= 5; ++slot) {
        const std::string path = PopupGalaxyMap::StarportButtonPrefix + std::to_string(slot);
        auto b = at(path);
        ASSERT_TRUE(b) << slot;
        const std::string& kind = c.slots[static_cast<std::size_t>(slot - 1)];
        EXPECT_EQ(b->position.x, 240 + 148 * (slot - 1)) << slot;
        if (kind == "placeholder") {
            EXPECT_FALSE(b->buttonPart) << slot;
            EXPECT_EQ(b->alpha, 0.3) << slot;
        } else if (kind == "more") {
            // SetUp gives this text in lower case, so the check also covers that the button shows
            // it in capitals.
            EXPECT_EQ(text(path + ".Text"), "BUILD MORE");
            EXPECT_FALSE(b->disabled) << slot;
        } else {
            const bool empty = kind == "empty";
            EXPECT_EQ(b->buttonPart->pictures[ButtonState::NORMAL].picture,
                      empty ? "galaxy_map_starport_button_gray.png" : "galaxy_map_starport_button_blue.png");
            EXPECT_EQ(b->alpha, empty ? 0.5 : 1) << slot;
            EXPECT_EQ(b->disabled, empty) << "disabled after the show " << slot;
            EXPECT_EQ(b->getChild("Select") != nullptr, !empty) << slot;
            EXPECT_EQ(text(path + ".Text"), empty ? "0/50" : "10/50");
        }
    }
    // With 0 chosen there is no starport slot to look for a Select mark on.
    if (c.chosen > 0) {
        EXPECT_TRUE(at(PopupGalaxyMap::StarportButtonPrefix + std::to_string(c.chosen) + ".Select")->visible);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Starports, PopupGalaxyMapSlotsTest,
    ::testing::Values(SlotCase{{}, 0, {"more", "placeholder", "placeholder", "placeholder", "placeholder"}},
                      SlotCase{{false, false, true}, 3, {"empty", "empty", "port", "more", "placeholder"}},
                      SlotCase{{true, true, true, true, true}, 1, {"port", "port", "port", "port", "port"}}));

TEST_F(PopupGalaxyMapTest, APressOnAnEmptyStarportAfterTheMapCameBackChangesNothing) {
    starport({6, 30});
    starport({12, 30}, {{units::utMarine, 10}});
    openMap();
    ASSERT_EQ(map()->SelectStarport, 2);
    sim.pages.showPopupFromScript(PopupShopList::id, 15000);
    sim.frames(10, 0.05);
    ASSERT_TRUE(sim.pages.tap("CloseButton"));
    sim.frames(10, 0.05);
    // the stack gave the popup its input back; a press that still reaches it chooses nothing
    map()->onStarportCallback(1);
    EXPECT_EQ(map()->SelectStarport, 2);
    EXPECT_FALSE(at(PopupGalaxyMap::StarportButtonPrefix + std::string("1.Select")));
}

TEST_F(PopupGalaxyMapTest, TheHintTogglesFollowsTheChoiceAndStaysWithinThePanel) {
    starport({6, 30}, {{units::utMarine, 10}, {units::utHelicopter, 3}});
    for (int k = 2; k <= 5; ++k) starport({6 + 6.0 * k, 30}, {{units::utGrenadier, k}});
    openMap();
    const std::string prefix = PopupGalaxyMap::StarportButtonPrefix;
    auto hint = [this] { return at(PopupGalaxyMap::HintPath); };
    auto body = [this] { return at(std::string(PopupGalaxyMap::HintPath) + ".HintScaledBg"); };
    // Starport 1 is already the default choice, so this first press opens the hint without
    // changing the selection.
    ASSERT_TRUE(sim.pages.tap(prefix + "1"));
    EXPECT_TRUE(hint()->visible);
    EXPECT_EQ(body()->position.x, 27.5);
    // Tiles are named from 1 while the troop types count from 0, so a type is looked up as its
    // value plus one.
    auto tile = [&](int t) { return sim::asSim(body()->getChild("Troop_" + std::to_string(t + 1))); };
    EXPECT_EQ(tile(units::utMarine)->imagePart->picture, "hud_object_btn_blue.png");
    EXPECT_EQ(text(std::string(PopupGalaxyMap::HintPath) + ".HintScaledBg.Troop_6.CountBgImage.CountText"), "3");
    EXPECT_EQ(tile(units::utRider)->imagePart->picture, "hud_object_btn_gray.png");
    EXPECT_EQ(tile(units::utRider)->alpha, 0.5);
    EXPECT_FALSE(sim::asSim(tile(units::utRider)->getChild("CountBgImage"))->visible);
    ASSERT_TRUE(sim.pages.tap(prefix + "1"));
    EXPECT_FALSE(hint()->visible) << "a second press hides it";

    // The hint sits at its slot, and the body is shifted inside it to stay on the panel. Slots 4
    // and 5 end at the same place, 684 - 30.5 and 832 - 178.5 both being 653.5, so that is the
    // right limit. Slot 1 is pushed right by 27.5 to 267.5, and slots 2 and 3 need no shift.
    // Choosing another starport keeps the hint open and refills it: the marine tile, blue before,
    // must turn gray.
    const std::pair<int, double> moves[] = {{2, 0}, {3, 0}, {4, -30.5}, {5, -178.5}};
    for (auto [slot, shift] : moves) {
        ASSERT_TRUE(sim.pages.tap(prefix + std::to_string(slot)));
        EXPECT_EQ(map()->SelectStarport, slot);
        EXPECT_TRUE(hint()->visible) << slot;
        EXPECT_EQ(hint()->position.x, 240 + 148 * (slot - 1)) << slot;
        EXPECT_EQ(body()->position.x, shift) << slot;
        EXPECT_EQ(tile(units::utMarine)->imagePart->picture, "hud_object_btn_gray.png") << slot;
        EXPECT_EQ(tile(units::utGrenadier)->imagePart->picture, "hud_object_btn_blue.png") << slot;
    }
    ASSERT_TRUE(sim.pages.tap(PopupGalaxyMap::HintClosePath));
    EXPECT_FALSE(hint()->visible);
}

// --- the search -----------------------------------------------------------------------------------

TEST_F(PopupGalaxyMapTest, FindRefusesByItsChecksInOrder) {
    starport({10, 10}, {{units::utMarine, 5}});
    struct Case {
        const char* name;
        int titan;
        bool shield;
        const char* opens;
    };
    // The second case fails both checks and must open the shortage popup alone, which fixes the
    // order: titan first, then the shield. The third has exactly the price, so it gets past the
    // first check.
    const Case cases[] = {
        {"one short", 499, false, PopupNoResources::id},
        {"short titan and a shield: the shortage alone", 499, true, PopupNoResources::id},
        {"a shield", 500, true, PopupShieldLostDialog::id},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim.state.resources[0] = c.titan;
        sim.state.shieldActive = c.shield;
        sim.state.shieldRemained = c.shield ? 3600 : 0;
        openMap();
        // Taken after openMap(), which itself goes through showPopupFromScript; an earlier mark
        // would count the map as well as the refusal.
        const auto mark = sim.journal.mark();
        // Cleared before the press, so that finding it set further down proves that this press set
        // it and not an earlier one.
        buffer().BufferIsHideWithoutShift.PopupShieldLostDialog = false;
        ASSERT_TRUE(sim.pages.tap(PopupGalaxyMap::FindButtonPath));
        sim.frames(10, 0.05);
        EXPECT_EQ(countSince(mark, "showPopupFromScript"), 1u);
        EXPECT_TRUE(sim.pages.isOpen(c.opens));
        EXPECT_EQ(countSince(mark, "gotoPageFromScriptWithParam"), 0u);
        // This compares pointers, not text, and works because the table stores the popup's own id.
        // A literal with the same letters in the table could end up in the other branch.
        if (c.opens == PopupNoResources::id) {
            const auto& record = buffer().BufferNoResources;
            EXPECT_EQ(record.resourcesType, 1);
            // The count is the shortage and not the price: 500 - 499 = 1.
            EXPECT_EQ(record.resourcesCount, 1);
            EXPECT_EQ(record.actionType, 4);
            ASSERT_TRUE(sim.pages.tap("ButtonBuy"));
            sim.frames(10, 0.05);
            EXPECT_TRUE(sim.pages.isOpen(PopupShopListClon::id)) << "Buy queues the clone list";
            EXPECT_EQ(buffer().BufferShopType.currentClonType, UIBuffer::BufferShopTypeRecord::stResources);
            EXPECT_TRUE(sim.pages.isOpen(PopupGalaxyMap::id));
        } else {
            EXPECT_TRUE(buffer().BufferIsHideWithoutShift.PopupShieldLostDialog);
        }
        // Each case can leave several popups stacked over the map. They are closed one at a time,
        // with frames between so that each close can finish, until the next case starts from an
        // empty stack.
        while (!sim.pages.popups().empty()) {
            sim.pages.closePopupFromScript();
            sim.frames(2, 0.05);
        }
    }
}

TEST_F(PopupGalaxyMapTest, FindStartsWithTitanEqualToThePrice) {
    const host::Uid port = starport({10, 10}, {{units::utMarine, 5}});
    sim.state.resources[0] = 500;
    openMap();
    const auto mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap(PopupGalaxyMap::FindButtonPath));
    // The flag stays off when Find starts the search directly. The shield warning's Yes turns it
    // on, which is how the two ways into the same page differ.
    EXPECT_FALSE(DownloadManager::state().isOpenDialogWithoutShift);
    EXPECT_TRUE(sim.journal.inOrder({"RenderHelper.setLayerThresholds(-2147483647, 2147483647)",
                                     "gotoPageFromScriptWithParam(\"scripts/ui/BattleHUD\", 10000, " +
                                         std::to_string(InitPageType::tDoruVizuForAttack) + ", \"\", 0, " +
                                         std::to_string(port) + ", \"\")"}));
    EXPECT_EQ(countSince(mark, "gotoPageFromScriptWithParam"), 1u);
    EXPECT_EQ(sim.state.resources[0], 500) << "the map takes no titan";
}

TEST_F(PopupGalaxyMapTest, TheShieldWarningsYesStartsTheSearchWithoutShift) {
    openShieldWarning();
    ASSERT_TRUE(sim.pages.isOpen(PopupShieldLostDialog::id));
    // The mark lies after the warning opened, so the single page switch counted below comes from
    // Yes and not from the press on Find.
    const auto mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap("YesButton"));
    EXPECT_TRUE(DownloadManager::state().isOpenDialogWithoutShift);
    EXPECT_EQ(countSince(mark, "gotoPageFromScriptWithParam(\"scripts/ui/BattleHUD\""), 1u);
}

TEST_F(PopupGalaxyMapTest, TheShieldWarningsNoLeavesTheMapAsItWas) {
    openShieldWarning();
    const auto mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap("NoButton"));
    sim.frames(10, 0.05);
    EXPECT_FALSE(sim.pages.isOpen(PopupShieldLostDialog::id));
    EXPECT_TRUE(sim.pages.isOpen(PopupGalaxyMap::id));
    EXPECT_EQ(countSince(mark, "gotoPageFromScriptWithParam"), 0u);
    EXPECT_EQ(sim.state.resources[0], 900);
}

TEST_F(PopupGalaxyMapTest, BuildMoreClosesTheMapWithoutShiftThenOpensTheMilitaryList) {
    openMap();
    const auto mark = sim.journal.mark();
    // No starport was built, so slot 1 is the offer to build one.
    ASSERT_TRUE(sim.pages.tap(PopupGalaxyMap::StarportButtonPrefix + std::string("1")));
    EXPECT_EQ(countSince(mark, "showPopupFromScript"), 0u) << "not before the map has gone";
    sim.frames(10, 0.05);
    EXPECT_FALSE(sim.pages.isOpen(PopupGalaxyMap::id));
    EXPECT_TRUE(sim.pages.isOpen(PopupShopList::id));
    // The list reads its section from this shared record, so the type must be set before the list
    // opens.
    EXPECT_EQ(buffer().BufferShopType.currentType, UIBuffer::BufferShopTypeRecord::stMilitaryBuildings);
    EXPECT_TRUE(sim.journal.inOrder({"closePopupFromScript()",
                                     "showPopupFromScript(\"scripts/ui/PopupShopList\", 15000)"}))
        << sim.journal.dump();
}

// --- the tutorial ---------------------------------------------------------------------------------

TEST_F(PopupGalaxyMapTest, TheTutorialOverlayRidesOnTheMapUntilBattle) {
    starport({10, 10}, {{units::utMarine, 5}});
    TutorialPanel::create(TutorialPanel::TutorialType::Base);
    TutorialPanel::setStep(30); // the show shows the hole over Battle, and Battle the last step
    openMap();
    // The test keeps its own pointer to the root element. The panel goes away on the press below,
    // and the element must outlive it for its parent to be checked.
    auto overlay = sim::asSim(sim.game().state<TutorialPanel::State>().overlay->mRootElement);
    ASSERT_TRUE(overlay->parent.lock());
    EXPECT_EQ(overlay->parent.lock()->name, PopupGalaxyMap::RootName);
    EXPECT_EQ(sim.game().state<TutorialPanel::State>().overlay->mTutorialStep, 31);
    auto path = at(PopupGalaxyMap::PathScrollerPath);
    // Both scrollers are held still during the step. If the path could move, the Battle button
    // would slide out from under the hole that the overlay leaves for it.
    EXPECT_TRUE(path->disabled);
    EXPECT_FALSE(path->forceHandleInput);
    EXPECT_TRUE(at(PopupGalaxyMap::SpaceScrollerPath)->disabled);

    const auto mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap(PopupGalaxyMap::BattleButtonPath));
    EXPECT_FALSE(TutorialPanel::exists()) << "its last step closes it";
    EXPECT_FALSE(overlay->parent.lock()) << "detached first";
    sim.frames(3, 0.05);
    EXPECT_EQ(countSince(mark, "gotoPageFromScriptWithParam"), 1u);
}

// --- cost -----------------------------------------------------------------------------------------

TEST_F(PopupGalaxyMapTest, ASteadyFrameOfTheOpenMapAllocatesNothing) {
    if (!Allocations::available()) GTEST_SKIP() << "counted in the sanitizer build";
    // Five starports, fifty open planets and a marker that has moved make the fullest map, so the
    // steady frame is measured with the most elements in place.
    for (int k = 0; k < 5; ++k) starport({6 + 6.0 * k, 30}, {{units::utMarine, 5}});
    for (int n = 1; n <= 50; ++n) played(n, 3);
    openMap();
    press(20);
    // The fades and both waits take about 21 frames, so after 40 the marker is at rest and the
    // measured updates contain no change of stage.
    sim.frames(40, kDt);
    auto m = map();
    EXPECT_EQ(Allocations::during([&] {
                  // Calls the map's own update instead of running sim frames, so that allocations
                  // by the rest of the simulation are not counted against it.
                  for (int i = 0; i < 30; ++i) m->onUpdate(kDt);
              }),
              0u);
    // Confirms that the whole path was really built. A map with dots missing could pass the
    // allocation check without showing anything about the full one.
    std::size_t dotsBuilt = 0;
    for (const auto& c : at(kPath)->children) dotsBuilt += c->name.rfind("PathPoint_", 0) == 0;
    EXPECT_EQ(dotsBuilt, 311u);
}

} // namespace
