// The shop's item list and the second resource list as the player meets them: building cards and
// their purchase, the store and host packs with the confirmation, the scroll to a resource, the shields,
// and the counters that roll after a purchase.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "buildings/base_building.h"
#include "core/script_resource_loader.h"
#include "core/util.h"
#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "support/Allocations.h"
#include "ui/shop/PopupBuyResDialog.h"
#include "ui/shop/PopupNoResources.h"
#include "ui/player/PopupSettings.h"
#include "ui/shop/PopupShopListClon.h"
#include "ui/shop/ShopFixture.h"
#include "ui/tutorial/TutorialPanel.h"
#include "uikit/IconsManager.h"

using namespace starbase;

namespace {

class PopupShopListTest : public ShopTest {
protected:
    static constexpr const char* kList = PopupShopList::id;
    static constexpr const char* kClon = PopupShopListClon::id;
    bool toasted(std::size_t mark) const {
        return countSince(mark, "localization_getString(\"NOTIFICATION_ALL_DRONES_ARE_BUSY\")") > 0;
    }
};

TEST_F(PopupShopListTest, BuildingCardsShowTheirLockPriceAndCount) {
    auto& table = sim.gameState.buildingTable;
    struct Case {
        const char* what;
        int hq;
        int pods; // drone pods on the base; the one of the fixture's base is not there
        bool disabled;
        std::string warning, price, right;
    };
    const std::vector<Case> cases = {
        {"below its maximum, for crystals", 3, 1, false, "", "500", "1/3"},
        {"at its maximum", 3, 3, true, "maximum", "<none>", "<none>"},
        // at level 1 of the headquarters a pod needs level 2, and the maximum is reached too
        {"the headquarters lock first", 1, 3, true, "Headquarters 2", "<none>", "<none>"},
    };
    say("HEADQUARTERS", "Headquarters");
    for (const auto& c : cases) {
        sim.state.headquartersLevel = c.hq;
        table.row(Building::btDronPod)->hqMinLevel = {2};
        while (sim.gameState.recordCount(sim::SimRecord::Kind::building, Building::btDronPod) < c.pods)
            build("dron_pod", {4.0 + 4 * sim.gameState.recordCount(sim::SimRecord::Kind::building, Building::btDronPod), 36});
        openList(Shop::stCivilBuildings);
        auto pod = card(kList, 1);
        ASSERT_TRUE(pod) << c.what;
        EXPECT_EQ(pod->disabled, c.disabled) << c.what;
        EXPECT_EQ(shown(kList, 1, "WarningText"), c.disabled) << c.what;
        if (c.disabled) {
            EXPECT_EQ(cardText(kList, 1, "WarningText"), c.warning) << c.what;
        }
        EXPECT_EQ(cardText(kList, 1, "CostAlignCon.Text"), c.price) << c.what;
        EXPECT_EQ(cardText(kList, 1, "RightInfoCon.ValueText"), c.right) << c.what;
        if (!c.disabled) {
            EXPECT_EQ(at(kList, cardPath(1) + ".CostAlignCon.Icon")->imagePart->picture, "icon_crystal.png");
        }
        ASSERT_TRUE(sim.pages.tap("CloseButton"));
        settle();
    }
    // the icons stay loaded for the next opening
    EXPECT_TRUE(sim.game().state<IconsManager::State>().Array.count("icon_dron_pod_1.png"));
}

TEST_F(PopupShopListTest, TheCardsOfACategoryAndTheirNewBannersOnTheFirstOpeningOnly) {
    buffer().BufferShopType.info[Shop::stCivilBuildings].countNew = {"titan_mine"};
    buffer().BufferShopType.info[Shop::stCivilBuildings].pricelist->push_back(std::string("no_such_kind"));
    const auto mark = sim.journal.mark();
    openList(Shop::stCivilBuildings);
    EXPECT_EQ(cards(kList).size(), 5u) << "the kind without an entry gets no card";
    EXPECT_EQ(logsSince(mark), std::vector<std::string>{"PopupShopList:createBuildingItem: no BufferObjectType entry for no_such_kind"});
    EXPECT_TRUE(at(kList, cardPath(2) + ".NewBannerImage"));
    EXPECT_FALSE(at(kList, cardPath(3) + ".NewBannerImage"));
    EXPECT_TRUE(buffer().BufferShopType.info[Shop::stCivilBuildings].countNew.empty());
    // card 2 spans -161 to 143 px from the popup's centre line, where the tutorial points
    auto r = root(kList);
    const double centre = r->getGlobalPositionLT().x + r->size.x / 2;
    auto mine = card(kList, 2);
    EXPECT_EQ(mine->getGlobalPositionLT().x - centre, -161);
    EXPECT_EQ(mine->getGlobalPositionLT().x + mine->size.x - centre, 143);
    EXPECT_TRUE(at(kList, PopupShopList::SliderPath));
    ASSERT_TRUE(sim.pages.tap("CloseButton"));
    settle();
    openList(Shop::stCivilBuildings);
    EXPECT_FALSE(at(kList, cardPath(2) + ".NewBannerImage"));
}

TEST_F(PopupShopListTest, APurchaseChecksContentPriceAndDronesThenPlacesThePreview) {
    struct Case {
        const char* what;
        int category, card;
        long long titan, crystals;
        int freeDrons;
        std::vector<std::string> after;   // the popups open afterwards
        int resourceType = 0, missing = 0; // of the shortage
        bool toast = false;
        const char* placed = nullptr;
    };
    const std::vector<Case> cases = {
        {"short of titan", Shop::stCivilBuildings, 3, 100, 250, 1, {kList, PopupNoResources::id}, Const::resTypeTitan, 50},
        {"short of crystals", Shop::stCivilBuildings, 1, 1000, 200, 1, {kList, PopupNoResources::id}, Const::resTypeCrystal, 50},
        {"no drone", Shop::stCivilBuildings, 3, 1000, 250, 0, {kList}, 0, 0, true},
        {"the pod needs none", Shop::stCivilBuildings, 1, 1000, 250, 0, {}, 0, 0, false, "dron_pod"},
        {"placed", Shop::stCivilBuildings, 2, 1000, 250, 1, {}, 0, 0, false, "titan_mine"},
    };
    for (const auto& c : cases) {
        sim.state.resources[0] = c.titan;
        sim.state.crystals = static_cast<int>(c.crystals);
        sim.state.freeDrons = c.freeDrons;
        openList(c.category);
        const auto mark = sim.journal.mark();
        ASSERT_TRUE(sim.pages.tap(cardPath(c.card))) << c.what;
        settle();
        EXPECT_EQ(openPopups(), c.after) << c.what;
        if (c.resourceType) {
            const auto& need = buffer().BufferNoResources;
            EXPECT_EQ(need.resourcesType, c.resourceType) << c.what;
            EXPECT_EQ(need.resourcesCount, c.missing) << c.what;
            EXPECT_EQ(need.actionType, Const::actTypeCreateBuilding) << c.what;
        }
        EXPECT_EQ(toasted(mark), c.toast) << c.what;
        auto selected = buffer().BufferGameObjects.SelectedGameObject.lock();
        if (c.placed) {
            ASSERT_TRUE(selected) << c.what;
            EXPECT_EQ(selected->getType(), c.placed);
            EXPECT_FALSE(selected->getAPI()) << "a preview has no record";
        }
        EXPECT_EQ(countSince(mark, "buyResource("), 0u) << "nothing is paid in the list";
        PopupAnimManager::hideAll();
        settle();
    }
}

TEST_F(PopupShopListTest, MissingContentStopsAPurchaseAtTheDownloadConfirmation) {
    // the defence kinds whose first level comes in a package the device lacks
    const auto& list = *buffer().BufferShopType.info[Shop::stDefenseBuildings].pricelist;
    int number = 0;
    for (std::size_t i = 0; i < list.size() && !number; ++i)
        if (!script_resource_loader::hasResourcesForBuilding(std::get<std::string>(list[i]), 1)) number = static_cast<int>(i) + 1;
    ASSERT_GT(number, 0) << "no defence kind is packaged";
    sim.state.headquartersLevel = 8;
    sim.state.resources[0] = sim.state.resources[1] = 1'000'000;
    openList(Shop::stDefenseBuildings);
    const auto mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap(cardPath(number)));
    settle();
    EXPECT_TRUE(sim.pages.isOpen("scripts/ui/PopupNeedDownload"));
    EXPECT_TRUE(sim.pages.isOpen(kList));
    EXPECT_EQ(countSince(mark, "input_selectObject("), 0u);
}

// The host's packs: one slot per resource and size (the later index wins), keys up to 10000 in key order
// after the five store packs, antimatter without a card, a full storage greying its packs.
TEST_F(PopupShopListTest, PacksAreListedByResourceAndSizeAfterTheStorePacks) {
    struct Case {
        const char* what;
        std::vector<std::tuple<std::string, int, int>> packs;
        long long titan; // of 5000
        std::vector<std::string> listed;
        std::vector<bool> greyed;
    };
    const std::vector<Case> cases = {
        {"equal keys", {{"titan10", 0, 10}, {"titan_b", 0, 10}, {"energy10", 1, 10}}, 0, {"titan_b", "energy10"}, {false, false}},
        {"keys 10000 and 10001", {{"last", 1, 9000}, {"past", 1, 9001}, {"titan50", 0, 50}}, 0, {"titan50", "last"}, {false, false}},
        {"antimatter", {{"antimatter", 2, 10}, {"titan10", 0, 10}}, 0, {"titan10"}, {false}},
        {"a full storage", {{"titan10", 0, 10}, {"energy10", 1, 10}}, 5000, {"titan10", "energy10"}, {true, false}},
        {"one below capacity", {{"titan10", 0, 10}}, 4999, {"titan10"}, {false}},
    };
    for (const auto& c : cases) {
        packs(c.packs);
        for (const auto& [name, resource, size] : c.packs) say(util::toUpper(name) + "_NAME", name);
        sim.state.resources[0] = c.titan;
        sim.state.resourceCapacity[0] = 5000;
        openList(Shop::stResources);
        const auto all = cards(kList);
        ASSERT_EQ(all.size(), 5 + c.listed.size()) << c.what;
        for (int n = 1; n <= 5; ++n) EXPECT_FALSE(greyed(kList, n)) << c.what;
        for (std::size_t i = 0; i < c.listed.size(); ++i) {
            const int n = 6 + static_cast<int>(i);
            EXPECT_EQ(cardText(kList, n, "TitleText"), util::toUpper(c.listed[i])) << c.what;
            EXPECT_EQ(greyed(kList, n), c.greyed[i]) << c.what << " " << c.listed[i];
            // every pack card has its price and amount, hidden while it is greyed
            EXPECT_EQ(cardText(kList, n, "CostAlignCon.Text"), "10") << c.what;
            EXPECT_EQ(shown(kList, n, "CostAlignCon"), !c.greyed[i]) << c.what;
        }
        PopupAnimManager::hideAll();
        settle();
    }
}

TEST_F(PopupShopListTest, ScrollsToTheFirstPackOfTheMissingResource) {
    // three titan packs and enough energy packs for the scroller to reach the first of them
    packs({{"titan10", 0, 10}, {"titan50", 0, 50}, {"titan100", 0, 100}, {"energy10", 1, 10}, {"energy50", 1, 50},
           {"energy100", 1, 100}, {"energy200", 1, 200}, {"energy300", 1, 300}});
    const double content = 13 * PopupShopList::CardStep - PopupShopList::CardSpacing;
    struct Case {
        int missing;
        double at;
    };
    const std::vector<Case> cases = {{Const::resTypeCrystal, 0},
                                     {Const::resTypeTitan, 5 * 296},
                                     {Const::resTypeEnergy, 2368},
                                     {Const::resTypeAntimatter, content - PopupShopList::ScrollerSize.x}};
    for (const auto& c : cases) {
        buffer().BufferNoResources.resourcesType = c.missing;
        buffer().BufferShopType.currentClonType = Shop::stResources;
        open(kClon);
        EXPECT_EQ(scrollX(kClon), c.at) << c.missing;
        EXPECT_EQ(at(kClon, PopupShopList::SliderPath)->sliderPart->percent,
                  c.at / (content - PopupShopList::ScrollerSize.x) * 100) << c.missing;
        ASSERT_TRUE(sim.pages.tap("CloseButton"));
        settle();
    }
}

// A crystal shortage on a pack: Buy closes the popup with the normal shift and this list, back on top,
// scrolls to its crystal packs; in the second list its own.
TEST_F(PopupShopListTest, ACrystalShortageOnAPackReturnsToTheListAtItsCrystalPacks) {
    for (const char* id : {kList, kClon}) {
        sim.state.crystals = 4; // titan10 costs 10
        if (id == kList) openList(Shop::stResources);
        else {
            buffer().BufferNoResources.resourcesType = Const::resTypeTitan;
            open(kClon);
        }
        EXPECT_EQ(scrollX(id), id == kList ? 0 : 5 * 296);
        UITools::setScrollPosition(root(id), PopupShopList::ScrollerPath, {900, 0});
        const double rest = root(id)->position.x;
        ASSERT_TRUE(sim.pages.tap(cardPath(6)));
        settle();
        const auto& need = buffer().BufferNoResources;
        EXPECT_EQ(need.resourcesType, Const::resTypeCrystal);
        EXPECT_EQ(need.resourcesCount, 6);
        EXPECT_EQ(need.actionType, Const::actTypeBuyResources);
        EXPECT_FALSE(need.hideWithoutShift);
        ASSERT_TRUE(sim.pages.tap("ButtonBuy"));
        settle();
        EXPECT_EQ(openPopups().back(), id);
        EXPECT_EQ(scrollX(id), 0);
        EXPECT_EQ(root(id)->position.x, rest) << "back in its place";
        PopupAnimManager::hideAll();
        settle();
    }
}

// Yes buys before the confirmation starts to hide; back on top the list rolls its counters and greys the
// packs of a storage now full. No and Close buy nothing.
TEST_F(PopupShopListTest, TheConfirmationBuysOnYesOnly) {
    sim.state.resources[0] = 4600; // of 5000: titan10 gives 500
    for (const char* button : {"NoButton", "CloseButton"}) {
        openList(Shop::stResources);
        const auto mark = sim.journal.mark();
        ASSERT_TRUE(sim.pages.tap(cardPath(6)));
        settle();
        ASSERT_TRUE(sim.pages.isOpen(PopupBuyResDialog::id)) << button;
        ASSERT_TRUE(sim.pages.tap(button));
        settle();
        EXPECT_EQ(openPopups(), std::vector<std::string>{kList}) << button;
        EXPECT_EQ(countSince(mark, "buyResource("), 0u) << button;
        EXPECT_EQ(sim.state.crystals, 250);
        PopupAnimManager::hideAll();
        settle();
    }
    openList(Shop::stResources);
    EXPECT_EQ(counters(kList), "4,600 1,000 250");
    ASSERT_TRUE(sim.pages.tap(cardPath(6)));
    settle();
    EXPECT_EQ(textAt(PopupBuyResDialog::id, "Body.Bkg.Text"), "ERROR") << "it names neither pack nor price";
    ASSERT_TRUE(sim.pages.tap("YesButton"));
    EXPECT_EQ(sim.state.crystals, 240) << "bought at once";
    EXPECT_EQ(sim.state.resources[0], 5000);
    EXPECT_TRUE(sim.pages.isOpen(PopupBuyResDialog::id)) << "still hiding";
    // back on top, the list greys the packs of the full storage and takes the new targets
    ASSERT_TRUE(runUntil([&] { return greyed(kList, 6); }, 2, 0.01));
    EXPECT_EQ(openPopups(), std::vector<std::string>{kList});
    EXPECT_EQ(cardText(kList, 6, "WarningText"), "full");
    EXPECT_FALSE(greyed(kList, 9)) << "energy has room";
    // the counters roll: titan by hundreds (a difference of 400), one step per 0.02 s
    EXPECT_EQ(counters(kList), "4,600 1,000 250");
    sim.frame(0.02);
    EXPECT_EQ(counters(kList), "4,700 1,000 249");
    sim.frame(0.01);
    EXPECT_EQ(counters(kList), "4,700 1,000 249") << "not before 0.02 s";
    sim.frames(40, 0.02);
    EXPECT_EQ(counters(kList), "5,000 1,000 240");

    // room again: the card comes back with its figures
    sim.state.resources[0] = 100;
    open(PopupBuyResDialog::id);
    ASSERT_TRUE(sim.pages.tap("CloseButton"));
    settle();
    EXPECT_FALSE(greyed(kList, 6));
    EXPECT_TRUE(shown(kList, 6, "RightInfoCon"));
    EXPECT_EQ(cardText(kList, 6, "RightInfoCon.ValueText"), "500");
}

// A store pack is bought without confirmation; its crystals come later and roll the counters of both
// open lists.
TEST_F(PopupShopListTest, AStorePurchaseRollsTheCountersOfBothLists) {
    openList(Shop::stCivilBuildings);
    buffer().BufferNoResources.resourcesType = Const::resTypeCrystal;
    buffer().BufferShopType.currentClonType = Shop::stResources;
    open(kClon);
    const auto mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap(cardPath(1)));
    EXPECT_EQ(countSince(mark, "buyResource(\"crystals_500\")"), 1u);
    EXPECT_EQ(openPopups(), (std::vector<std::string>{kList, kClon})) << "no confirmation";
    ASSERT_TRUE(sim.store.completeStorePurchase());
    sim.frame(0.02);
    EXPECT_EQ(counters(kList), "1,000 1,000 350");
    EXPECT_EQ(counters(kClon), "1,000 1,000 350");
    sim.frames(40, 0.02);
    EXPECT_EQ(counters(kClon), "1,000 1,000 750");
    EXPECT_EQ(counters(kList), "1,000 1,000 750");

    // closing the second list brings the building list back as it was
    ASSERT_TRUE(sim.pages.tap("CloseButton"));
    settle();
    EXPECT_EQ(openPopups(), std::vector<std::string>{kList});
    EXPECT_EQ(cards(kList).size(), 5u);
    EXPECT_EQ(textAt(kList, "Head.HeadText"), "Civil");
}

TEST_F(PopupShopListTest, ShieldsWhileOneRunsWhileRechargingAndBought) {
    say("SHIELD_DAY", "One day");
    struct Case {
        bool active;
        int type;
        double reload;
        std::vector<std::string> warnings;
    };
    const std::vector<Case> cases = {
        {true, Shield::stTwoDays, 0, {"another running", "running", "another running"}},
        {false, 0, 3600, {"recharging", "", ""}},
    };
    for (const auto& c : cases) {
        sim.state.shieldActive = c.active;
        sim.state.shieldType = c.type;
        sim.store.shieldReload[0] = c.reload;
        openList(Shop::stProtection);
        ASSERT_EQ(cards(kList).size(), 3u);
        EXPECT_FALSE(at(kList, PopupShopList::SliderPath)) << "three cards need no slider";
        EXPECT_EQ(at(kList, PopupShopList::ScrollerPath)->size.x, 3 * 304 - 2 * 8);
        for (int n = 1; n <= 3; ++n) {
            EXPECT_EQ(greyed(kList, n), !c.warnings[static_cast<std::size_t>(n - 1)].empty()) << n;
            if (greyed(kList, n)) {
                EXPECT_EQ(cardText(kList, n, "WarningText"), c.warnings[static_cast<std::size_t>(n - 1)]);
            }
        }
        PopupAnimManager::hideAll();
        settle();
    }
    // bought: the list closes and the own-base page shows the shield
    sim.state.shieldActive = false;
    sim.store.shieldReload[0] = 0;
    openList(Shop::stProtection);
    EXPECT_EQ(cardText(kList, 1, "TitleText"), "ONE DAY");
    const auto mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap(cardPath(1)));
    EXPECT_EQ(countSince(mark, "purchase(0)"), 1u);
    settle();
    EXPECT_TRUE(openPopups().empty());
    EXPECT_TRUE(sim.state.shieldActive);
    EXPECT_EQ(sim.state.crystals, 150);

    // short of crystals: the shortage's Buy leads to the second list
    sim.state.shieldActive = false;
    sim.state.crystals = 100;
    openList(Shop::stProtection);
    ASSERT_TRUE(sim.pages.tap(cardPath(2)));
    settle();
    EXPECT_EQ(buffer().BufferNoResources.actionType, Const::actTypeBuyProtection);
    EXPECT_EQ(buffer().BufferNoResources.resourcesCount, 50);
    ASSERT_TRUE(sim.pages.tap("ButtonBuy"));
    settle();
    EXPECT_EQ(openPopups(), (std::vector<std::string>{kList, kClon}));
}

// Built, a list asks nothing of a steady frame; rolling counters rewrite only their texts.
TEST_F(PopupShopListTest, SteadyFramesWithAnOpenListAllocateNothing) {
    if (!Allocations::available()) GTEST_SKIP() << "allocations are counted in the sanitizer build";
    openList(Shop::stResources);
    buffer().BufferNoResources.resourcesType = Const::resTypeTitan;
    buffer().BufferShopType.currentClonType = Shop::stResources;
    open(kClon);
    settle();
    EXPECT_EQ(Allocations::during([&] { sim.frames(60, 0.05); }), 0u);
}

// While the tutorial runs, the list takes its overlay once shown, holds its cards still for the pointers,
// and hands every click to the tutorial first; the second list has no part in it.
TEST_F(PopupShopListTest, TheTutorialTakesTheShownListAndHearsItsClicksFirst) {
    TutorialPanel::create(TutorialPanel::TutorialType::Base);
    TutorialPanel::setStep(5); // the show shows a step between screens, whose lack of walls leaves Close to the player
    auto mark = sim.journal.mark();
    openList(Shop::stCivilBuildings);
    const auto logs = logsSince(mark);
    EXPECT_NE(std::find(logs.begin(), logs.end(), "TutorialPanel.setParent(PopupShopList)"), logs.end());
    auto scroller = at(kList, PopupShopList::ScrollerPath);
    EXPECT_TRUE(scroller->disabled);
    EXPECT_FALSE(scroller->forceHandleInput);
    EXPECT_FALSE(greyed(kList, 2)) << "its cards still take taps";
    mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap("CloseButton"));
    EXPECT_EQ(logsSince(mark).front(), "TutorialPanel.buttonCallback(CloseButton)");
    settle();

    buffer().BufferNoResources.resourcesType = Const::resTypeTitan;
    buffer().BufferShopType.currentClonType = Shop::stResources;
    mark = sim.journal.mark();
    open(kClon);
    ASSERT_TRUE(sim.pages.tap("CloseButton"));
    for (const auto& line : logsSince(mark)) EXPECT_EQ(line.find("TutorialPanel."), std::string::npos) << line;
}

// The settings' language switch takes every word again: the action bar's next show and the shop's list
// read theirs in the new language.
TEST_F(PopupShopListTest, ALanguageChangeThroughTheSettingsRelabelsTheActionBarAndTheShop) {
    auto hq = build("headquarters", {10, 10});
    select(hq);
    settle();
    EXPECT_EQ(banner("BuildingBanner"), "HEADQUARTERS L1");
    for (auto [key, text] : {std::pair{"BUILDING_BANNER_TEXT", "&building S&level"}, {"HEADQUARTERS", "Shtab"},
                             {"SHOP_CIVIL_BUILDINGS", "Grazhdanskie"}})
        sim.localization.set(1, key, text);
    for (const auto& kind : ObjectBaseUI::ButtonType()) sim.localization.set(1, kind.captionKey, std::string("ru ") + kind.name);
    select(nullptr);
    settle();

    open(PopupSettings::id);
    ASSERT_TRUE(sim.pages.tap("Body.Bkg.ButtonLng")); // English to Russian
    ASSERT_EQ(sim.localization.language, 1);
    ASSERT_TRUE(sim.pages.tap("CloseButton"));
    settle();

    select(hq);
    settle();
    EXPECT_EQ(banner("BuildingBanner"), "Shtab S1");
    const std::string captions = ", " + row();
    for (std::size_t at = 0; at != std::string::npos; at = captions.find(", ", at + 1))
        EXPECT_EQ(captions.compare(at, 5, ", ru "), 0) << row();
    openList(3);
    EXPECT_EQ(textAt(kList, "Head.HeadText"), "Grazhdanskie");
}

} // namespace
