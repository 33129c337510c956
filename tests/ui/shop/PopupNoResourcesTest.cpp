// The not-enough-resources popup as its openers open it: the words of each resource, the shortfall,
// what Close and Buy do with the shift flag and the opener's callback, and the standard Buy, which opens
// the second resource list in the popup's place.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sim/Journal.h"
#include "ui/objects/ObjectBaseFunction.h"
#include "ui/shop/PopupNoResources.h"
#include "ui/shop/PopupShop.h"
#include "ui/shop/PopupShopListClon.h"
#include "ui/shop/ShopFixture.h"

using namespace starbase;

namespace {

class PopupNoResourcesTest : public ShopTest {
protected:
    std::string head() const { return textAt(PopupNoResources::id, "Head.HeadText"); }
    std::string description() const { return textAt(PopupNoResources::id, "Body.Bkg.Text"); }
    std::string buy() const { return textAt(PopupNoResources::id, "ButtonBuy.Text"); }
    bool isOpen() const { return sim.pages.isOpen(PopupNoResources::id); }
};

TEST_F(PopupNoResourcesTest, NamesTheResourceTheActionAndTheShortfall) {
    struct Case {
        int resource;
        long long missing;
        std::string head, description, buy;
    };
    const std::vector<Case> cases = {
        {Const::resTypeTitan, 20, "Not enough titan", "20 more titan to build", "BUY TITAN'"},
        {Const::resTypeEnergy, 1234567, "Not enough energy", "1,234,567 more energy to build", "BUY ENERGY'"},
        {Const::resTypeAntimatter, 5, "Not enough antimatter", "5 more antimatter to build", "BUY ANTIMATTER"},
        {Const::resTypeCrystal, 4, "Not enough crystals", "4 more crystals to build", "BUY CRYSTALS'"},
    };
    for (const auto& c : cases) {
        const auto mark = sim.journal.mark();
        ObjectBaseFunction::showNoResources(c.resource, c.missing, Const::actTypeCreateBuilding);
        settle();
        ASSERT_TRUE(isOpen()) << c.head;
        EXPECT_EQ(countSince(mark, "GameSound_play(\"error\")"), 1u) << c.head;
        EXPECT_EQ(head(), c.head);
        EXPECT_EQ(description(), c.description);
        EXPECT_EQ(buy(), c.buy);
        EXPECT_EQ(root(PopupNoResources::id)->size, PopupNoResources::Size);
        ASSERT_TRUE(sim.pages.tap("CloseButton"));
        settle();
        EXPECT_FALSE(isOpen()) << c.head;
    }
}

// A kind without a word reads as an empty word; one outside the word tables says so in the log, but the
// simple need has no word by design.
TEST_F(PopupNoResourcesTest, AKindWithoutAWordGivesAnEmptyWord) {
    struct Case {
        int resource, action;
        std::string description;
        std::vector<std::string> logs;
    };
    const std::vector<Case> cases = {
        {7, Const::actTypeCreateBuilding, "3 more  to build", {"PopupNoResources: no resource word for kind 7",
                                                               "PopupNoResources: no resource word for kind 7"}},
        {Const::resTypeTitan, Const::actTypeSimpleNeed, "3 more titan to ", {}},
        {Const::resTypeTitan, 99, "3 more titan to ", {"PopupNoResources: no action word for kind 99"}},
    };
    for (const auto& c : cases) {
        const auto mark = sim.journal.mark();
        ObjectBaseFunction::showNoResources(c.resource, 3, c.action);
        settle();
        EXPECT_EQ(description(), c.description);
        EXPECT_EQ(logsSince(mark), c.logs) << c.description;
        ASSERT_TRUE(sim.pages.tap("CloseButton"));
        settle();
    }
}

TEST_F(PopupNoResourcesTest, CloseLeavesTheShiftFlagBuyAlwaysSetsItAndRunsTheCallbackIfAny) {
    auto bought = std::make_shared<int>(0);
    auto& record = buffer().BufferNoResources;
    ObjectBaseFunction::showNoResources(Const::resTypeCrystal, 5, Const::actTypeBuyResources, [bought] { ++*bought; }, false);
    settle();
    ASSERT_TRUE(sim.pages.tap("CloseButton"));
    settle();
    EXPECT_FALSE(record.hideWithoutShift) << "as the opener left it";
    EXPECT_EQ(*bought, 0);

    sim.pages.showPopupFromScript(PopupNoResources::id, 15000, true);
    settle();
    ASSERT_TRUE(sim.pages.tap("ButtonBuy"));
    EXPECT_EQ(*bought, 1) << "at once, while the hide starts";
    EXPECT_TRUE(record.hideWithoutShift);
    settle();
    EXPECT_FALSE(isOpen());

    // without a callback Buy only closes
    record.buyCallback = nullptr;
    sim.pages.showPopupFromScript(PopupNoResources::id, 15000, true);
    settle();
    ASSERT_TRUE(sim.pages.tap("ButtonBuy"));
    settle();
    EXPECT_TRUE(openPopups().empty());
}

// Over the category page and a building list: Buy hides without a shift, and 0.2 s later the second
// list takes its place scrolled to the titan packs; the popups beneath come back only when it closes.
TEST_F(PopupNoResourcesTest, TheStandardBuyOpensTheSecondListInItsPlace) {
    sim.state.resources[0] = 100; // an energy generator costs 150 titan
    open(PopupShop::id);
    openList(Shop::stCivilBuildings);
    const double rest = root(PopupShopList::id)->position.x;
    ASSERT_TRUE(sim.pages.tap(cardPath(3)));
    settle();
    ASSERT_TRUE(isOpen());
    EXPECT_EQ(buffer().BufferNoResources.resourcesCount, 50);
    const double aside = root(PopupShopList::id)->position.x;
    EXPECT_NE(aside, rest);

    ASSERT_TRUE(sim.pages.tap("ButtonBuy"));
    sim.frames(3, 0.05);
    EXPECT_FALSE(sim.pages.isOpen(PopupShopListClon::id)) << "not before the popup has gone";
    settle();
    EXPECT_EQ(openPopups(), (std::vector<std::string>{PopupShop::id, PopupShopList::id, PopupShopListClon::id}));
    EXPECT_EQ(scrollX(PopupShopListClon::id), 5 * PopupShopList::CardStep);
    EXPECT_EQ(root(PopupShopList::id)->position.x, aside) << "still aside";

    ASSERT_TRUE(sim.pages.tap("CloseButton"));
    settle();
    EXPECT_EQ(openPopups(), (std::vector<std::string>{PopupShop::id, PopupShopList::id}));
    EXPECT_EQ(root(PopupShopList::id)->position.x, rest);
}

} // namespace
