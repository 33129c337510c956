/*
 * Shows a visited base's stocks, owner and trophies, with a button that leads home. create only
 * fills the button table; build makes the banners and the world overlay container later, once the
 * resources are loaded. The titan and energy figures are read from the guest at build and kept in
 * counters, from which the bars are redrawn. updateInfo is separate: while the attacker's tactical
 * advisor is active, it hands the base's loot buildings to the resource overlay.
 */
#include "ui/pages/HomePage.h"
#include "ui/pages/GuestHUD.h"

#include "core/Game.h"
#include "core/objects.h"
#include "host/Advisors.h"
#include "host/BaseRequests.h"
#include "host/GameState.h"
#include "host/GameTables.h"
#include "host/Guest.h"
#include "host/ObjectRecord.h"
#include "host/Pages.h"
#include "host/UIElement.h"
#include "ui/objects/BuildingResourceUI.h"
#include "ui/pages/HUDBanners.h"
#include "uikit/ScreenLayer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

using namespace hud_banners;

// The league pictures; every visitor is shown the last, empty one.
constexpr const char* kLeagueIcons[] = {"hud_icon_league_gold.png", "hud_icon_league_silver.png",
                                        "hud_icon_league_bronze.png", ""};
// Counts from one: 4 reads index 3, the last picture, so the value must stay between 1 and 4.
constexpr int kLeague = 4;

host::Guest& guest() { return *game().host.guest; }

// The cast to double keeps whole numbers exact up to 2^53.
std::string number(long long n) { return UITools::getNumber(static_cast<double>(n)); }

// The buildings whose loot banners the advisor shows, in this order.
constexpr Building::Type kLootTypes[] = {Building::btTitanMine,      Building::btTitanStorage,
                                         Building::btEnergyGenerator, Building::btEnergyStorage,
                                         Building::btAntimatterGenerator, Building::btAntimatterStorage};

} // namespace

void GuestHUD::create(Vec2, const PageParams&) {
    // Each key is the element's path, so it must match the name its banner or button is given
    // under "Screen" in the build steps.
    ButtonsCallback["Screen.TitanButton"] = action(&GuestHUD::onTitanButton);
    ButtonsCallback["Screen.EnergyButton"] = action(&GuestHUD::onEnergyButton);
    // The empty step still puts the path in the page's table, so a tap here is taken and does
    // nothing.
    ButtonsCallback["Screen.CrystalsButton"] = [] {};
    ButtonsCallback["Screen.HomeButton"] = action(&GuestHUD::onHomeButton);
}

void GuestHUD::build() {
    buildStockBanners();
    buildOwnerBanners();
    buildHomeButton();
    addWorldOverlays({{BuildingResourceUI::create, BuildingResourceUI::getElem}});
}

void GuestHUD::buildStockBanners() {
    struct Stock {
        const char* name;
        const char* icon;
        const char* bar;
        Counter GuestHUD::*counter;
    };
    // The order matters: an entry's position is both the resource index asked of the guest and the
    // banner's row. Titan is 0 and energy 1, which leaves row 2 for the crystals below.
    const Stock stocks[] = {{"TitanButton", "hud_icon_titan.png", "hud_bar_red.png", &GuestHUD::mTitan},
                            {"EnergyButton", "hud_icon_energy.png", "hud_bar_blue.png", &GuestHUD::mEnergy}};
    int row = 0;
    for (const auto& s : stocks) {
        Counter& c = this->*s.counter;
        c.cur = guest().getGuestResources(row);
        c.max = guest().getGuestResourcesCapacity(row);
        auto b = capacityBanner(s.name, s.icon, s.bar, row, c.max, false);
        mRootElement->addChild(b);
        // The bar is found by name under the root, so the banner has to be added first.
        setBarProgress(s.name, c);
        ++row;
    }
    auto crystals = banner("CrystalsButton", "hud_banner_right_353.png", kNarrowBanner, true, 2);
    disable(crystals);
    addIcon(crystals, "hud_icon_crystals.png", true);
    addBar(crystals, "hud_bar_blue.png", BarDirection::RIGHT, 112);
    mRootElement->addChild(crystals);
    const long long crystalsHeld = guest().getGuestCrystals();
    // Crystals have no capacity here, so the amount held serves as both value and maximum.
    drawBar(mRootElement, "CrystalsButton", crystalsHeld, crystalsHeld, false);
}

void GuestHUD::buildOwnerBanners() {
    // A player without a name yet is shown under the localized new-player name.
    const std::string name = guest().getPlayerName();
    mRootElement->addChild(ownerBanner({UITools::getString("GUEST_PLAYER_NAME_CAPTION"),
                                        name.empty() ? UITools::getString("NAME_FOR_NEW_PLAYER") : name,
                                        std::to_string(guest().getPlayerRank()), kLeagueIcons[kLeague - 1],
                                        "PlayerNameText", "PlayerLevelText"}));

    auto trophies = banner("TrophieButton", "hud_banner_left_353.png", kNarrowBanner, false, 1);
    disable(trophies);
    addIcon(trophies, "hud_icon_trophies.png", false);
    trophies->addChild(text("ValueText", number(guest().getTrophies()), "middle", {1, 1}, {0, 0}));
    mRootElement->addChild(trophies);
}

void GuestHUD::buildHomeButton() {
    auto home = UITools::createButtonWithAddImage("HomeButton", "hud_guest_btn_home.png", 1, {153, 86}, {0, 2}, {0, 2},
                                                  {0, 0});
    home->addChild(text("ButtonText", UITools::getString("GUEST_BUTTON_RETURN_HOME", true), "middle", {1, 1}, {0, 0}));
    mRootElement->addChild(home);
}

// Home without start values: the own page loads the own base.
void GuestHUD::onHomeButton() { home::open(); }

// Flips between percent and plain amounts, then redraws from the stored numbers without asking the
// guest again. The name must be that of the banner the counter belongs to.
void GuestHUD::toggle(const std::string& name, Counter& counter) {
    counter.isProcent = !counter.isProcent;
    setBarProgress(name, counter);
}

void GuestHUD::setBarProgress(const std::string& name, const Counter& counter) {
    drawBar(mRootElement, name, counter.cur, counter.max, counter.isProcent);
}

void GuestHUD::updateInfo() {
    auto& h = game().host;
    // Without an active advisor nothing is added, and banners already shown are left alone.
    if (!h.advisors->getAttackerTacticalAdvisor()->isActive()) return;
    for (Building::Type bt : kLootTypes) {
        const int n = h.doruVizu->getBuildingsCount(bt);
        for (int i = 0; i < n; ++i) {
            auto record = h.doruVizu->getBuildingAtIndex(bt, i);
            // The host's record and the game object are separate things joined by UID; a building
            // missing either one is skipped and the loop goes on.
            if (auto object = record ? objects::getObjectByUID(record->getUID()) : nullptr) BuildingResourceUI::add(object);
        }
    }
}

} // namespace starbase
