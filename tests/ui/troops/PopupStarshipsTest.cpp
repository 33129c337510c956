// The starships screen of the selected starport: each card's look by the starport's level and its ship,
// the ship in the works with its countdown, the refusals and their hand-offs, the cards it replaces, and
// the empty starport notice.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "buildings/base_building.h"
#include "host/GameStateTypes.h"
#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "sim/SimPages.h"
#include "sim/SimState.h"
#include "sim/SimUI.h"
#include "ui/objects/OverlayFixture.h"
#include "ui/galaxy/PopupEmptyStarport.h"
#include "ui/shop/PopupShopListClon.h"
#include "ui/troops/PopupStarships.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

using namespace starbase;

namespace {

using Const = UIBuffer::BufferNoResourcesConst;

// Drives the starships screen against a simulated host: a test builds a starport record, opens the
// screen on it, taps buttons and steps frames, then reads the cards, the journal and the shortage
// request. The lookups chain from root() through at() to textAt() and card(), and search the
// element tree afresh on each call, so they follow a card that has been replaced. SetUp leaves
// ample funds and one free drone, so a test that needs a shortage lowers them itself.
class PopupStarshipsTest : public OverlayTest {
protected:
    // Seconds per simulated frame. The countdown tests depend on it: the six frames in open() use
    // up 0.3 s of the time a ship has left.
    static constexpr double kStep = 0.05;

    void SetUp() override {
        OverlayTest::SetUp();
        // The first entry names std::pair so that the list's type can be deduced; the bare braces
        // after it convert to that type. The expected card strings are made of these texts, with
        // "&level" replaced by a number, as in "Starport level 3".
        for (auto [key, text] : {std::pair{"STARSHIP_1", "Ship 1"}, {"STARSHIP_2", "Ship 2"}, {"STARSHIP_3", "Ship 3"},
                                 {"STARSHIP_4", "Ship 4"}, {"STARPORT_LEVEL_REQUIRED", "Starport level &level"},
                                 {"STARPORT_LEVEL_REQUIRED_UPGRADE", "Upgrade needs starport level &level"},
                                 {"NO_SHIP", "No ship"}, {"LEVEL", "Level"}, {"TROOPS", "Troops"},
                                 {"UPGRADING", "Upgrading"}, {"BUILD", "Build"},
                                 {"NOTIFICATION_ALL_DRONES_ARE_BUSY", "All drones busy"},
                                 {"EMPTY_STARPORT_HEADER", "No troops"}, {"BUTTON_OK", "OK"}})
            say(key, text);
        openAndShow();
        // Well above the dearest price checked here, 150,000 energy, so a card or a tap is not
        // held back by funds unless a test lowers them.
        sim.state.resources[resources::rtTitan] = 1000000;
        sim.state.resources[resources::rtEnergy] = 1000000;
        sim.state.crystals = 1000;
        sim.state.freeDrons = 1;
    }
    // A starport of the level with its ships by level, the one in the works (if any) with its time left.
    sim::SimRecordPtr starport(int level, const std::vector<int>& ships = {}, int working = -1, double left = 0) {
        // Ships are indexed from 0 in the record but cards are numbered from 1: starport(8, {2,
        // 0}, 1, 3.5) puts the ship of card 2 in the works, with 3.5 s left.
        auto port = build("star_port", {10, 10}, [&](sim::SimRecord& r) {
            r.numShips = static_cast<int>(ships.size());
            for (std::size_t i = 0; i < ships.size(); ++i) r.shipLevels[static_cast<int>(i)] = ships[i];
            // Index 0 is a valid ship, so a negative number stands for no ship in the works.
            if (working >= 0) {
                r.upgradingShip = working;
                r.shipUpgradeRemained = left;
                r.shipUpgradeTimes[working] = left;
            }
        }, level);
        return port ? recordOf(port) : nullptr;
    }
    // The building is selected before the popup is shown, because the screen works on the selected
    // starport. The record must not be null, as its uid is read at once. The result is null if the
    // popup did not open, which the tests assert on.
    sim::SimElementPtr open(const sim::SimRecordPtr& port) {
        select(objects::getObjectByUID(port->uid));
        sim.pages.showPopupFromScript(PopupStarships::id, 15000);
        sim.frames(6, kStep);
        return root();
    }
    // Searches the popups by id instead of taking the top one, so the screen is still found when a
    // shortage request or the shop list lies over it. Null means it is closed.
    sim::SimElementPtr root() const {
        for (const auto& p : sim.pages.popups())
            if (p.id == PopupStarships::id) return sim::asSim(p.root);
        return nullptr;
    }
    // Cards count from 1, and an empty part gives the card itself. The result is null when the
    // screen or the part is absent.
    sim::SimElementPtr at(int n, const std::string& part) const {
        auto r = root();
        return r ? sim::asSim(r->getChildByPath(PopupStarships::cardPath(n) + (part.empty() ? "" : "." + part))) : nullptr;
    }
    std::string textAt(int n, const std::string& part) const {
        auto e = at(n, part);
        return e && e->textPart ? e->textPart->text : "<none>";
    }
    // A card as the player reads it: its texts and figures, its button ("*" when greyed).
    std::string card(int n) const {
        auto c = at(n, "");
        if (!c) return "<none>";
        std::string out;
        // Parts are read in a fixed order and absent ones are skipped, so one comparison checks
        // both what a card shows and what it leaves out: a locked card reads just "Starport level
        // 3".
        for (const char* part : {"LockText", "NoShipText", "LevelText", "TroopsText", "RequiredText", "UpgradingText"})
            if (auto e = sim::asSim(c->getChild(part))) out += (out.empty() ? "" : "; ") + e->textPart->text;
        for (const char* band : {"CostBgImage", "TimeBgImage"})
            if (auto e = sim::asSim(c->getChildByPath(std::string(band) + ".IconImage"))) {
                // The price band adds its picture's name, which tells the currency: "price 500
                // icon_titan.png". The time band gives its text alone.
                out += std::string("; ") + (band[0] == 'C' ? "price " : "time ") + sim::asSim(e->getChild("Text"))->textPart->text;
                if (band[0] == 'C') out += " " + e->imagePart->picture;
            }
        for (const char* button : {"BuildButton", "UpgradeButton", "FinishNowButton"})
            if (auto b = sim::asSim(c->getChild(button))) out += std::string("; ") + button + (b->disabled ? "*" : "");
        return out;
    }
    std::string toast() const { return text("Screen.NotificationBg.Text"); }
    // The shortage request last written to the shared UI state. The fixture does not clear it, so
    // it tells something only after a tap that is expected to ask.
    const UIBuffer::BufferNoResourcesRecord& asked() { return sim.game().state<UIBuffer::State>().BufferNoResources; }
    // Counts over the whole journal, so a test that runs several cases compares the count before
    // and after its tap.
    std::size_t shortages() const { return sim.journal.count("showPopupFromScript(\"scripts/ui/PopupNoResources\""); }
};

const std::string kTime600 = "10m";

TEST_F(PopupStarshipsTest, AStarportOfOneShipOffersItsBuildAndLocksTheOthersAtTheirLevels) {
    ASSERT_TRUE(open(starport(1)));
    EXPECT_EQ(textAt(1, "CaptionText"), "Ship 1");
    EXPECT_EQ(card(1), "No ship; price 500 icon_titan.png; time " + UITools::getTimeStringWithLetter(600) + "; BuildButton");
    EXPECT_EQ(at(1, "NoShipText")->textPart->color, 0xFFFF0000u);
    EXPECT_DOUBLE_EQ(at(1, "ShipImage")->alpha, 0.6);
    EXPECT_EQ(card(2), "Starport level 3");
    EXPECT_EQ(card(3), "Starport level 5");
    EXPECT_EQ(card(4), "Starport level 7");
}

TEST_F(PopupStarshipsTest, AShipShowsItsNextStepOrOnlyItsFiguresAtTheTopOrTheStarportLevelItNeeds) {
    // Level 6 opens cards 1 to 3 but not card 4, which needs 7, so one screen shows an upgrade, a
    // ship at the top level, a build and a lock.
    ASSERT_TRUE(open(starport(6, {3, 4})));
    EXPECT_EQ(card(1), "Level: 3; Troops: 20; price 150,000 icon_energy.png; time " + UITools::getTimeStringWithLetter(14400) +
                           "; UpgradeButton");
    EXPECT_EQ(card(2), "Level: 4; Troops: 25") << "at the top level";
    EXPECT_EQ(card(3), "No ship; price 500 icon_titan.png; time " + UITools::getTimeStringWithLetter(600) + "; BuildButton");
    EXPECT_EQ(card(4), "Starport level 7");
    ASSERT_TRUE(sim.pages.tap("CloseButton"));
    sim.frames(6, kStep);

    // The next starport is made on an emptied base, after the first screen has been closed.
    sim.gameState.clearBase();
    ASSERT_TRUE(open(starport(3, {2})));
    // A level 2 ship in a level 3 starport: the requirement stands in place of the price, time and
    // button. The same ship in the level 8 starport of the next test is offered its upgrade for
    // 60,000 energy.
    EXPECT_EQ(card(1), "Level: 2; Troops: 15; Upgrade needs starport level 4");
}

TEST_F(PopupStarshipsTest, AShipInTheWorksGreysTheOthersAndCountsDownByTheHostsFigures) {
    auto port = starport(8, {2, 0}, 1, 3.5); // the second ship is being built
    // The crystals for finishing at once come from the host's record, so a test can change them to
    // see when the screen reads them again.
    port->finishShipCrystals = 7;
    ASSERT_TRUE(open(port));
    EXPECT_EQ(card(2), "Level: 0; Troops: 0; Upgrading; price 7 icon_crystal.png; time " + UITools::getTimeStringWithLetter(3.5) +
                           "; FinishNowButton");
    EXPECT_EQ(at(2, "UpgradingText")->textPart->color, 0xFFFF9600u);
    // While one ship is in the works the other cards keep their price and time, and just their
    // buttons are greyed.
    EXPECT_EQ(card(1), "Level: 2; Troops: 15; price 60,000 icon_energy.png; time " + UITools::getTimeStringWithLetter(7200) +
                           "; UpgradeButton*");
    EXPECT_EQ(card(3), "No ship; price 500 icon_titan.png; time " + UITools::getTimeStringWithLetter(600) + "; BuildButton*");

    // 3.2 s left by the screen's count: the texts take the host's figures once it crosses 3 s
    port->finishShipCrystals = 6;
    // Three frames take the count from 3.2 to 3.05, still above 3, so the card keeps its old price
    // though the record already says 6. The fourth frame reaches 3 and renews both texts.
    sim.frames(3, kStep);
    EXPECT_EQ(textAt(2, "CostBgImage.IconImage.Text"), "7") << "not before the second";
    sim.frame(kStep);
    EXPECT_EQ(textAt(2, "CostBgImage.IconImage.Text"), "6");
    EXPECT_EQ(textAt(2, "TimeBgImage.IconImage.Text"), UITools::getTimeStringWithLetter(3));

    // Seventy frames are 3.5 s, more than the 3 s left, so the build ends within them and the
    // other cards' buttons become active again.
    sim.frames(70, kStep); // done: the card is built again, a ship of level 1
    EXPECT_EQ(card(2), "Level: 1; Troops: 10; price 20,000 icon_energy.png; time " + UITools::getTimeStringWithLetter(3600) +
                           "; UpgradeButton");
    EXPECT_FALSE(at(1, "UpgradeButton")->disabled);
}

TEST_F(PopupStarshipsTest, BuildStartsTheNextShipAndEveryCardFollows) {
    auto port = starport(8, {1});
    ASSERT_TRUE(open(port));
    // Marks the journal so that the count below covers the tap alone.
    const auto mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap("Body.Item_3.BuildButton")); // the host takes the next free index, the second
    // A build passes -1 as the ship, not the tapped card's number. That is why tapping card 3
    // starts the ship of card 2.
    EXPECT_EQ(sim.journal.count("startShipUpgrade(" + std::to_string(port->uid) + ", -1)", mark), 1u);
    EXPECT_EQ(sim.state.resources[resources::rtTitan], 1000000 - 500);
    // The first 30 characters end with "Upgrading", which leaves the price and time of the running
    // build out of the comparison.
    EXPECT_EQ(card(2).substr(0, 30), "Level: 0; Troops: 0; Upgrading");
    EXPECT_EQ(card(3), "No ship; price 500 icon_titan.png; time " + UITools::getTimeStringWithLetter(600) + "; BuildButton*");
    EXPECT_TRUE(at(1, "UpgradeButton")->disabled);
    // The 1000 crystals from SetUp pay for the finish. The test steps no frame before the checks,
    // so the cards must have followed within the tap.
    ASSERT_TRUE(sim.pages.tap("Body.Item_2.FinishNowButton"));
    EXPECT_EQ(card(2).substr(0, 21), "Level: 1; Troops: 10;");
    EXPECT_FALSE(at(1, "UpgradeButton")->disabled);
}

TEST_F(PopupStarshipsTest, RefusalsShowTheDronesTheShortfallOrNothing) {
    // The members after toast have defaults, so a row that stops there expects no shortage
    // request.
    struct Case {
        const char* name;
        std::function<void(sim::SimHost&, sim::SimRecord&)> set;
        const char* tap;
        const char* toast;   // "" for none
        int resource = 0;    // the shortage asked, 0 for none
        long long shortfall = 0;
        int action = 0;
    };
    // The shortfall is what is missing, not the price: an upgrade from level 1 costs 20,000
    // energy, so 5,000 in hand leaves 15,000 to ask for, and a build at 500 titan with 100 in hand
    // leaves 400.
    const Case cases[] = {
        {"upgrade: too little energy", [](sim::SimHost& h, sim::SimRecord&) { h.state.resources[resources::rtEnergy] = 5000; },
         "Body.Item_1.UpgradeButton", "", Const::resTypeEnergy, 15000, Const::actTypeUpgradeStarship},
        {"build: too little titan", [](sim::SimHost& h, sim::SimRecord&) { h.state.resources[resources::rtTitan] = 100; },
         "Body.Item_2.BuildButton", "", Const::resTypeTitan, 400, Const::actTypeBuildStarship},
        {"upgrade: troops in training", [](sim::SimHost&, sim::SimRecord& r) { r.production = true; },
         "Body.Item_1.UpgradeButton", ""},
        {"build: the host refuses", [](sim::SimHost&, sim::SimRecord& r) { r.refuses.insert("canShipBuild"); },
         "Body.Item_2.BuildButton", ""},
        // last: its toast stays a while
        {"upgrade: no drone and too little energy", [](sim::SimHost& h, sim::SimRecord&) {
             // Both the drone and the energy are missing, and just the drone notice is expected:
             // the drones are checked before the funds, and a refusal there opens no shortage
             // request.
             h.state.freeDrons = 0;
             h.state.resources[resources::rtEnergy] = 100;
         }, "Body.Item_1.UpgradeButton", "All drones busy"},
    };
    for (const auto& c : cases) {
        sim.gameState.clearBase();
        sim.state.resources[resources::rtTitan] = sim.state.resources[resources::rtEnergy] = 1000000;
        sim.state.freeDrons = 1;
        auto port = starport(3, {1});
        ASSERT_TRUE(open(port)) << c.name;
        // Applied after the screen is open, with no frame in between, so the refusal is tested at
        // the tap and not in how the card was first built.
        c.set(sim, *port);
        const auto before = shortages();
        ASSERT_TRUE(sim.pages.tap(c.tap)) << c.name;
        sim.frames(2, kStep);
        auto bg = el("Screen.NotificationBg");
        // A notice that is missing or off the screen counts as no toast, whatever text its element
        // still holds.
        EXPECT_EQ(bg && bg->shownOnScreen() ? toast() : "", c.toast) << c.name;
        EXPECT_EQ(shortages() - before, c.resource ? 1u : 0u) << c.name;
        if (c.resource) {
            EXPECT_EQ(asked().resourcesType, c.resource) << c.name;
            EXPECT_EQ(asked().resourcesCount, c.shortfall) << c.name;
            EXPECT_EQ(asked().actionType, c.action) << c.name;
            sim.frames(6, kStep);
            // Closes the shortage request lying on top. The same button name is tapped again at
            // the end of the case, and then closes the starships screen.
            ASSERT_TRUE(sim.pages.tap("CloseButton")) << c.name;
            sim.frames(6, kStep);
        }
        // Whichever way the tap was refused, the starport still has the one ship it began with.
        EXPECT_EQ(port->numShips, 1) << c.name;
        ASSERT_TRUE(sim.pages.tap("CloseButton")) << c.name;
        sim.frames(6, kStep);
    }
}

TEST_F(PopupStarshipsTest, FinishShortOfCrystalsAsksForThemForABuildAndBuyOpensTheListOverTheScreen) {
    auto port = starport(8, {}, 0, 600);
    // The helper took a count of 0 from the empty ship list, so the ship in the works is counted
    // here by hand.
    port->numShips = 1;
    port->finishShipCrystals = 40;
    sim.state.crystals = 25;
    ASSERT_TRUE(open(port));
    ASSERT_TRUE(sim.pages.tap("Body.Item_1.FinishNowButton"));
    EXPECT_EQ(asked().resourcesType, Const::resTypeCrystal);
    // Finishing costs 40 crystals and 25 are in hand, so 15 are asked for.
    EXPECT_EQ(asked().resourcesCount, 15);
    EXPECT_EQ(asked().actionType, Const::actTypeUpgradeStarship);
    sim.frames(6, kStep);
    ASSERT_TRUE(sim.pages.tap("ButtonBuy"));
    sim.frames(12, kStep);
    // Stops the test before back() is read on too short a list: both the shop list and the
    // starships screen must be open.
    ASSERT_GE(sim.pages.popups().size(), 2u);
    EXPECT_EQ(sim.pages.popups().back().id, PopupShopListClon::id);
    EXPECT_TRUE(root()) << "the screen stays beneath";
}

// Two rebuilds in one frame (a tap and the countdown's end) and a card waiting at closing are all released.
TEST_F(PopupStarshipsTest, NoReplacedCardIsLeftBehind) {
    auto port = starport(8, {1, 0}, 1, 0.32);
    ASSERT_TRUE(open(port)); // the countdown has 0.02 s left
    // Counts the held cards that are still valid, and checks that each of those has no parent. A
    // return of 0 means all were released; 1 means one is waiting, off the screen, for its
    // release.
    const auto replaced = [](const std::vector<sim::SimElementPtr>& cards) {
        std::size_t detached = 0, live = 0;
        for (const auto& c : cards) {
            live += c->valid;
            detached += c->valid && !c->parent.lock();
        }
        EXPECT_EQ(detached, live) << "a replaced card stays off the screen";
        return live;
    };
    // The pointer is taken before the tap, because at() finds the new card afterwards.
    const std::vector<sim::SimElementPtr> first{at(2, "")};
    ASSERT_TRUE(sim.pages.tap("Body.Item_2.FinishNowButton")); // card 2 replaced by the tap ...
    const std::vector<sim::SimElementPtr> second{at(2, "")};
    sim.frame(kStep);                                           // ... and again by the countdown's end
    EXPECT_EQ(replaced(first), 0u);
    EXPECT_EQ(replaced(second), 0u);
    const std::vector<sim::SimElementPtr> third{at(1, "")};
    ASSERT_TRUE(sim.pages.tap("Body.Item_1.UpgradeButton")); // card 1 waits at the close
    // No frame has run since the tap, so the replaced card is detached but not yet released.
    // Closing the screen now has to release it, which the last check confirms.
    EXPECT_EQ(replaced(third), 1u);
    ASSERT_TRUE(sim.pages.tap("CloseButton"));
    sim.frames(6, kStep);
    EXPECT_FALSE(root());
    EXPECT_EQ(replaced(third), 0u);
}

TEST_F(PopupStarshipsTest, TheScreensIdIsTheOneTheStarportsButtonOpens) {
    // The id stands both in the building type's table of button targets and in the popup class. If
    // they differed, the starport's button would not open this screen.
    const auto* info = sim.game().state<UIBuffer::State>().BufferObjectType.find("star_port");
    ASSERT_TRUE(info);
    ASSERT_TRUE(info->targets.count("starships"));
    EXPECT_EQ(info->targets.at("starships"), PopupStarships::id);
}

// --- the empty starport notice ----------------------------------------------------------------------

TEST_F(PopupStarshipsTest, TheEmptyStarportNoticeClosesOnOkAndOnItsCloseButtonAndOpensNothing) {
    for (const char* button : {"YesButton", "CloseButton"}) {
        // Taken before the notice is shown, so a growth of exactly one is the notice itself and
        // proves that neither button opened another page.
        const auto opened = sim.pages.history().size();
        sim.pages.showPopupFromScript(PopupEmptyStarport::id, 15000);
        sim.frames(6, kStep);
        ASSERT_FALSE(sim.pages.popups().empty());
        auto notice = sim::asSim(sim.pages.popups().back().root);
        EXPECT_EQ(notice->name, "PopupEmptyStarportRoot");
        EXPECT_EQ(sim::asSim(notice->getChildByPath("Head.HeadText"))->textPart->text, "No troops");
        EXPECT_TRUE(notice->getChildByPath("Body.Bkg.StartText"));
        EXPECT_TRUE(notice->getChildByPath("Body.Bkg.AssistPanel"));
        ASSERT_TRUE(sim.pages.tap(button));
        sim.frames(6, kStep);
        EXPECT_TRUE(sim.pages.popups().empty()) << button;
        EXPECT_EQ(sim.pages.history().size(), opened + 1) << button;
    }
}

} // namespace
