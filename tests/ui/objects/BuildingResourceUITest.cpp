/*
 * Checks the banners that show the loot left in a building. The fixture creates the overlay and
 * hangs it under the world layer itself, then the test adds buildings, changes their records and
 * calls the refresh by hand. A building with both energy and titan gets an energy banner with a
 * second one for titan nested in it, so the container counts one banner per building.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "buildings/base_building.h"
#include "ui/objects/BuildingResourceUI.h"
#include "ui/objects/OverlayFixture.h"
#include "uikit/UITools.h"

using namespace starbase;

namespace {

// The attack page will build this overlay; here it stands on the own-base page's world layer.
class BuildingResourceUITest : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        openAndShow();
        // The scope object lives until the end of SetUp, so the overlay is both created and
        // attached while screen space is switched off.
        UITools::ScreenSpaceScope worldSpace(false);
        BuildingResourceUI::create();
        el("World")->addChild(BuildingResourceUI::getElem());
    }
    static std::string textOf(const sim::SimElementPtr& banner) {
        return sim::asSim(banner->getChild("Text"))->textPart->text;
    }
    static std::string iconOf(const sim::SimElementPtr& banner) {
        return sim::asSim(banner->getChild("Icon"))->imagePart->picture;
    }
};

TEST_F(BuildingResourceUITest, BannersShowWhatIsLeftToTakeTheHeadquartersEnergyWithTitanAbove) {
    auto hq = build("headquarters", {10, 10}, [](sim::SimRecord& r) {
        // The fraction shows that amounts are cut and not rounded: 1234.9 reads as 1,234, not
        // 1,235.
        r.loot[resources::rtEnergy] = 1234.9;
        r.loot[resources::rtTitan] = 56000;
    });
    auto storage = build("titan_storage", {30, 10}, [](sim::SimRecord& r) { r.loot[resources::rtTitan] = 800; });
    BuildingResourceUI::add(hq);
    BuildingResourceUI::add(storage);
    const auto banners = overlay("BuildingResourceUIContainer");
    ASSERT_EQ(banners.size(), 2u);
    const auto& first = banners[0];
    EXPECT_EQ(first->name, "ValueBanner");
    EXPECT_EQ(iconOf(first), "hud_icon_energy.png");
    EXPECT_EQ(textOf(first), "1,234");
    EXPECT_EQ(first->mapPoint({1, 2}), hq->getPosForHud() + Vec2(0, 2));
    const auto titan = sim::asSim(first->getChild("DopValueBanner"));
    ASSERT_TRUE(titan);
    EXPECT_EQ(iconOf(titan), "hud_icon_titan.png");
    EXPECT_EQ(textOf(titan), "56,000");
    // The bottom middle of the titan banner meets the top middle of the energy banner, so the two
    // stack without a gap.
    EXPECT_EQ(titan->mapPoint({1, 2}), first->mapPoint({1, 0}));
    EXPECT_EQ(iconOf(banners[1]), "hud_icon_titan.png");
    // The storage holds titan alone, so titan takes the main banner and no second one is nested.
    EXPECT_FALSE(banners[1]->getChild("DopValueBanner"));

    // a hit takes loot: the refresh shows what is left
    recordOf(hq)->loot[resources::rtTitan] = 50000;
    BuildingResourceUI::update(*hq);
    // The element fetched before the refresh is read again, so the text has to change in place and
    // not on a rebuilt banner.
    EXPECT_EQ(textOf(titan), "50,000");
    BuildingResourceUI::remove(*hq);
    // Removing the headquarters takes its nested titan banner too, and only the storage's banner
    // is left.
    EXPECT_EQ(overlay("BuildingResourceUIContainer").size(), 1u);
}

} // namespace
