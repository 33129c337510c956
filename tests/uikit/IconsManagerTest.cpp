// Icons shared among owners: created once, released by the last owner; a picture the host cannot
// have is reported once and never released.

#include "sim/Journal.h"
#include "sim/SimAssets.h"
#include "support/UiFixture.h"
#include "uikit/IconsManager.h"

using namespace starbase;

namespace {

using namespace IconsManager;

// Watches the host's journal to see when an icon is really created or released, as opposed to
// merely gaining or losing an owner.
class IconsManagerTest : public UiTest {
protected:
    // Counts over the whole test, so the expected numbers are running totals and not per step.
    std::size_t creates() const { return sim.journal.count("Material_create"); }
    std::size_t releases() const { return sim.journal.count("Material_release"); }
};

TEST_F(IconsManagerTest, TwoOwnersShareAnIconAndTheLastReleasesIt) {
    // Only the first load reaches the host. The second adds an owner and writes no journal line,
    // which is why the create call is still the last line afterwards.
    load("PopupShopList", "icon_wall_3.png", IconType::BUILDING);
    load("BattleHUDRoot", "icon_wall_3.png", IconType::BUILDING);
    EXPECT_EQ(sim.journal.lines().back(), "Material_create(\"icon_wall_3.png\", \"textures/ui/icons/buildings\")");
    EXPECT_EQ(creates(), 1u);
    // Unloading names only the owner and gives up whatever that owner holds. One owner is left
    // here, so the material must stay.
    unload("PopupShopList");
    EXPECT_TRUE(sim.materials.hasMaterial("icon_wall_3.png"));
    EXPECT_EQ(releases(), 0u);
    unload("BattleHUDRoot");
    EXPECT_FALSE(sim.materials.hasMaterial("icon_wall_3.png"));
    EXPECT_TRUE(sim.journal.contains("Material_release(\"icon_wall_3.png\")"));
    // A repeated unload of the last owner must not release the material a second time.
    unload("BattleHUDRoot");
    EXPECT_EQ(releases(), 1u);
}

TEST_F(IconsManagerTest, AnOwnerIsRecordedOncePerIcon) {
    load("PopupDonateTroops", "icon_space_marine_1.png", IconType::UNIT);
    // If this repeat counted as a second share, the single unload below would leave one behind and
    // the icon would never be released.
    load("PopupDonateTroops", "icon_space_marine_1.png", IconType::UNIT);
    load("PopupDonateTroops", "icon_buggy_2.png", IconType::UNIT);
    load("PopupShopList", "icon_buggy_2.png", IconType::UNIT);
    // An owner that never loaded anything is ignored.
    unload("Nobody");
    EXPECT_EQ(releases(), 0u);
    // This owner holds two icons. The marine icon has no other owner and goes, while the buggy
    // icon is still held by PopupShopList, so there is one release in all.
    unload("PopupDonateTroops");
    EXPECT_EQ(sim.journal.count("Material_release(\"icon_space_marine_1.png\")"), 1u);
    EXPECT_TRUE(sim.materials.hasMaterial("icon_buggy_2.png"));
    EXPECT_EQ(releases(), 1u);
}

TEST_F(IconsManagerTest, EachTypeHasItsFolder) {
    const std::pair<IconType::Type, const char*> cases[] = {
        {IconType::BUILDING, "textures/ui/icons/buildings"},
        {IconType::UNIT, "textures/ui/icons/units"},
        {IconType::CORP_LOGO, "textures/ui/icons/corp_logo"},
        {IconType::RESOURCE, "textures/ui/icons/shop_res"},
    };
    for (auto [type, folder] : cases) {
        // The number of the type makes each name new. A name already loaded would cause no create
        // call, and the check on the last journal line would fail.
        const std::string name = "icon_" + std::to_string(type) + ".png";
        load("Owner", name, type);
        EXPECT_EQ(sim.journal.lines().back(), "Material_create(\"" + name + "\", \"" + folder + "\")");
    }
}

TEST_F(IconsManagerTest, AnIconThatCouldNotBeLoadedIsReportedOnceAndNeverReleased) {
    const std::string line = "IconsManager.ERROR: Can't load icon 'corp_logo_bkg_07.png'";
    // Makes the host refuse this one material.
    sim.materials.failingMaterials.insert("corp_logo_bkg_07.png");
    load("PopupCorporationProfile", "corp_logo_bkg_07.png", IconType::CORP_LOGO);
    // The failed icon is remembered along with its owners, so this load neither asks the host
    // again nor logs a second error.
    load("PopupCorporationList", "corp_logo_bkg_07.png", IconType::CORP_LOGO);
    EXPECT_EQ(creates(), 1u); // no retry
    EXPECT_TRUE(sim.journal.containsLog(line));
    EXPECT_EQ(std::count(sim.journal.logLines().begin(), sim.journal.logLines().end(), line), 1);
    // The host never created the material, so even the departure of the last owner must not
    // release it.
    unload("PopupCorporationProfile");
    unload("PopupCorporationList");
    EXPECT_EQ(releases(), 0u);

    // once its owners are gone, a later load tries again
    sim.materials.failingMaterials.clear();
    // The failure was forgotten together with the last owner, so the host is asked again. The
    // total of 2 is the refused attempt plus this one.
    load("PopupCorporationProfile", "corp_logo_bkg_07.png", IconType::CORP_LOGO);
    EXPECT_EQ(creates(), 2u);
    EXPECT_TRUE(sim.materials.hasMaterial("corp_logo_bkg_07.png"));
}

} // namespace
