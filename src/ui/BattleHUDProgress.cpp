// The attack page's battle figures: the stock and loot banners, the clock, the damage and its stars,
// the health bars and loot banners over the defender's buildings, the fall back and the end of the
// battle, and the camera's breathing of the screen layer. The page builds their widgets; what follows
// the battle is still to come.

#include "host/UIElement.h"
#include "ui/BattleHUD.h"
#include "ui/HUDBanners.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

using namespace hud_banners;

constexpr double kEdge = 10;
constexpr double kAboveButtons = 106; // the battle buttons' height and the edge

// The stars from left to right, each with its glow, and the empty places.
constexpr const char* kStars[][3] = {{"IconLeftImage", "IconLeftGlowImage", "IconLeftShadowImage"},
                                     {"IconCenterImage", "IconCenterGlowImage", "IconCenterShadowImage"},
                                     {"IconRightImage", "IconRightGlowImage", "IconRightShadowImage"}};

} // namespace

// --- widgets ------------------------------------------------------------------------------------------

void BattleHUD::buildStockBanners() {
    mRootElement->addChild(stockBanner("TitanButton", "hud_icon_titan.png", "hud_bar_red.png", 0, "#titan", false));
    mRootElement->addChild(stockBanner("EnergyButton", "hud_icon_energy.png", "hud_bar_blue.png", 1, "#titan", false));
    auto crystals = banner("CrystalsButton", "hud_banner_right_353.png", kNarrowBanner, true, 2);
    disable(crystals);
    addIcon(crystals, "hud_icon_crystals.png", true);
    addBar(crystals, "hud_bar_blue.png", BarDirection::RIGHT, 112);
    mRootElement->addChild(crystals);
}

void BattleHUD::buildLootBanners() {
    const std::pair<const char*, const char*> loot[] = {{"AddTitanButton", "hud_icon_titan.png"},
                                                        {"AddEnergyButton", "hud_icon_energy.png"}};
    int row = 1;
    for (const auto& [name, icon] : loot) {
        auto b = banner(name, "hud_banner_left_353.png", kNarrowBanner, false, row++);
        disable(b);
        b->addChild(text("ValueText", "#0", "small", {1, 1}, {0, 0}));
        addIcon(b, icon, false);
        mRootElement->addChild(b);
    }
}

void BattleHUD::buildDamageBanner() {
    auto banner = UITools::createImage("ProgressBgImage", "hud_battle_result_banner.png", 1, {2, 2}, {2, 2},
                                       {-kEdge, -kAboveButtons});
    banner->addChild(text("DamageText", "#damage: 0%", "small", {1, 0}, {0, 6}));
    auto stars = UITools::createEmptyElement("AlignCon", 2, {0, 0}, {1, 2}, {1, 2}, {0, -6});
    double x = 0;
    for (const auto& star : kStars) {
        auto full = UITools::createImage(star[0], "icon_star_small.png", 2, {0, 2}, {0, 2}, {x, 0});
        full->addChild(UITools::createImage(star[1], "icon_star_glow_small.png", -1, {1, 1}, {1, 1}, {0, 0}));
        stars->addChild(full);
        stars->addChild(UITools::createImage(star[2], "icon_star_shadow_small.png", 1, {0, 2}, {0, 2}, {x, 0}));
        x += full->getSize().x;
    }
    banner->addChild(stars);
    mRootElement->addChild(banner);
}

// --- the battle's progress and end -----------------------------------------------------------------------

void BattleHUD::onUpdateTimer(double) {}
void BattleHUD::updateDamageProgress(std::optional<double>) {}
void BattleHUD::onRecievesDamage(const BaseObjectPtr&) {}
void BattleHUD::onSelectedObjectChanged(const BaseObjectPtr&) {}
void BattleHUD::updateCounterMaxima() {}
void BattleHUD::updateAddResources(ResourceType, bool) {}
void BattleHUD::updateResources(bool) {}
void BattleHUD::updateCrystals(bool) {}
void BattleHUD::updateLootBanners() {}
void BattleHUD::setBarProgress(const std::string&, const Counter&) {}
void BattleHUD::updateAnimCounters(double) {}
void BattleHUD::onFallBackRequest() {}
void BattleHUD::onFallBack() {}
void BattleHUD::onFinishBattle() {}
void BattleHUD::checkAutoFinishCondition() {}
bool BattleHUD::hasAnyTroops() { return true; }
void BattleHUD::onTitanButton() {}
void BattleHUD::onEnergyButton() {}
void BattleHUD::onCameraScaleEvent(int) {}

} // namespace starbase
