/*
 * Builds and drives the page of the player's own base. The tap handlers and event hooks are
 * registered in create, before build fills the root element with banners, menus and world
 * overlays; update then runs the pending checks, rolls the counters and advances the overlays
 * frame by frame. Handlers and text writers find elements by path, so a name given to a widget
 * here has to match the paths used in both. Work that has to wait for a later frame or for a popup
 * to close is handed on through boolean flags, which update and onCloseTopPopup clear.
 */
#include "ui/pages/HUD.h"

#include "buildings/mine/BaseMineHooks.h"
#include "core/BaseObjectHooks.h"
#include "core/Game.h"
#include "host/BaseRequests.h"
#include "host/Player.h"
#include "host/Tutorial.h"
#include "host/UIElement.h"
#include "ui/objects/BuildingBaseUI.h"
#include "ui/objects/BuildingBoostUI.h"
#include "ui/objects/BuildingHealthUI.h"
#include "ui/objects/BuildingInfoUI.h"
#include "ui/objects/BuildingProgressUI.h"
#include "ui/pages/ChangeBaseLoading.h"
#include "ui/pages/HUDBanners.h"
#include "ui/objects/ObjectBaseUI.h"
#include "ui/pages/Profile.h"
#include "ui/tutorial/TutorialPanel.h"
#include "ui/corporation/PanelCorporation.h"
#include "uikit/GUICallbackCenter.h"
#include "uikit/PopupAnimManager.h"
#include "uikit/ResourceIconAnimManager.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

// --- banners ----------------------------------------------------------------------------------------

using namespace hud_banners;

// The label sits at the top and the value at the bottom, in children named LabelText and
// ValueText; updateShield, updateDrons and reloadStrings write to them by those names. The button
// itself is disabled, so a tap counts only on its plus.
host::UIElementPtr statusButton(const std::string& name, const std::string& icon, const std::string& label, Vec2 anchor) {
    auto b = UITools::createButtonWithAddImage(name, "hud_banner_right_353.png", 1, kNarrowBanner, anchor, {1, 0}, {0, 0});
    disable(b);
    addIcon(b, icon, false);
    b->addChild(text("LabelText", UITools::getString(label), "small", {1, 0}, {0, 6}));
    b->addChild(text("ValueText", "0", "middle", {1, 2}, {0, -8}));
    addPlus(b, true);
    return b;
}

} // namespace

// --- lifecycle ------------------------------------------------------------------------------------

void HUD::create(Vec2, const PageParams&) {
    ButtonsCallback["Screen.TitanButton"] = action(&HUD::onTitanButton);
    ButtonsCallback["Screen.EnergyButton"] = action(&HUD::onEnergyButton);
    ButtonsCallback["Screen.ProfileButton"] = action(&HUD::onProfileButton);
    // The banner has no action of its own; the shop opens from its plus, which addMenuActions
    // registers under a separate path.
    ButtonsCallback["Screen.CrystalsButton"] = [] {};
    installHooks();
}

void HUD::installHooks() {
    auto& objects = objectHooks();
    hook(objects.onSelectedObjectChangedCallback, &HUD::onSelectedObjectChanged);
    hook(objects.onObjectStateChangedCallback, &HUD::onObjectStateChanged);
    hook(objects.onObjectPositionChangedCallback, &HUD::onChangePosition);
    listen(objects.onObjectRecievesDamage, &HUD::onRecievesDamage);
    listen(objects.onUpgradeComplete, &HUD::onUpgradeComplete);
    hook(objects.onNotEnoughDrons, &HUD::onNotEnoughDronsCallback);
    hook(objects.onNotEnoughResourcesToBuild, &HUD::onNotEnoughResourcesToBuildCallback);
    hook(objects.onMaxBuildingCountOfSameTypeReached, &HUD::onMaxBuildingCountOfSameTypeReachedCallback);
    listen(objects.onBuildingStartedWorkCallback, &HUD::onBuildingWorkCallback);
    auto& mines = mineHooks();
    hook(mines.onMineFullResourcesCallback, &HUD::onMineFullResourcesCallback);
    hook(mines.onMineTakeResourcesCallback, &HUD::onMineTakeResourcesCallback);
    hook(mines.onMineBoostStartedCallback, &HUD::onMineBoostStartedCallback);
    hook(mines.onMineBoostFinishedCallback, &HUD::onMineBoostFinishedCallback);

    auto& hub = game().state<GUICallbackCenter::State>();
    listen(hub.hireAdvisorCallback, &HUD::onHireAdvisor);
    listen(hub.finishAdvisorCallback, &HUD::onFinishAdvisor);
    listen(hub.expChangedCallback, &HUD::onExpChanged);
    listen(hub.rankChangedCallback, &HUD::onRankChanged);
    listen(hub.buyCrystalsCallback, &HUD::updateCrystalsAfterBuy);
    // heard from the opening on: a change before the build is read once the overlay goes
    listen(hub.countersChangedCallback, openAction(&HUD::onCountersChanged));
}

// The tutorial starts last, when the widgets of the page are already in place.
void HUD::build() {
    buildCounterBanners();
    createMenus();
    buildTopButtons();
    buildWorldOverlays();
    if (game().host.tutorial->isActive()) startTutorial(TutorialPanel::TutorialType::Base);
    // buttonMaxNum is one past the last small button to fold out: 3 covers the first two, 4 adds
    // the third.
    if (game().host.player->canManageOwnDoruVizu()) AnimDopButtonInfo.buttonMaxNum = 4;
}

void HUD::buildCounterBanners() {
    // The maximum is still the field's default here, 5000 for titan and 2500 for energy. The real
    // capacity replaces it when updateCounterMax runs after loading, as updateInfo replaces the
    // "0" texts.
    mRootElement->addChild(capacityBanner("TitanButton", "hud_icon_titan.png", "hud_bar_red.png", 0, mTitan.max, true));

    auto profile = banner("ProfileButton", "hud_banner_left_487.png", kWideBanner, false, 0);
    profile->addChild(text("PlayerNameText", UITools::getString("NAME_FOR_NEW_PLAYER"), "small", {1, 0}, {0, 4}));
    profile->addChild(text("PlayerLevelText", "0", "big", {0, 1}, {12, 0}));
    addBar(profile, "hud_bar_orange.png", BarDirection::LEFT, 179);
    mRootElement->addChild(profile);

    mRootElement->addChild(capacityBanner("EnergyButton", "hud_icon_energy.png", "hud_bar_blue.png", 1, mEnergy.max, true));

    auto trophies = banner("TrophiesButton", "hud_banner_left_353.png", kNarrowBanner, false, 1);
    disable(trophies);
    addIcon(trophies, "hud_icon_trophies.png", false);
    trophies->addChild(text("ValueText", "0", "middle", {1, 1}, {0, 0}));
    mRootElement->addChild(trophies);

    // Row 2 on the right, below titan and energy. The icon takes the right end, so the plus goes
    // to the left one.
    auto crystals = banner("CrystalsButton", "hud_banner_right_353.png", kNarrowBanner, true, 2);
    disable(crystals);
    addIcon(crystals, "hud_icon_crystals.png", true);
    addPlus(crystals, false);
    addBar(crystals, "hud_bar_blue.png", BarDirection::RIGHT, 112);
    mRootElement->addChild(crystals);
}

void HUD::buildTopButtons() {
    // Two narrow banners wide, 2 * 177 = 354, and level with the first row of the corner banners.
    auto group = UITools::createEmptyElement("TopButtonsGroup", 1, {kNarrowBanner.x * 2, kNarrowBanner.y}, {1, 0},
                                             {1, 0}, {0, kRowTop[0]});
    group->addChild(statusButton("ShieldButton", "hud_icon_shield.png", "SHIELD", {0, 0}));
    group->addChild(statusButton("DronePodButton", "hud_icon_drons.png", "DRONE_POD", {2, 0}));
    mRootElement->addChild(group);
}

void HUD::buildWorldOverlays() {
    // placement confirm, tap bubbles, work plates, health bars, boost icons
    addWorldOverlays({{BuildingBaseUI::create, BuildingBaseUI::getElem},
                      {BuildingInfoUI::create, BuildingInfoUI::getElem},
                      {BuildingProgressUI::create, BuildingProgressUI::getElem},
                      {BuildingHealthUI::create, BuildingHealthUI::getElem},
                      {BuildingBoostUI::create, BuildingBoostUI::getElem}});
}

// The animations were registered with icon elements of this page's tree, so they must not outlive
// it.
void HUD::teardown() { ResourceIconAnimManager::clear(); }

// --- frames and popups -------------------------------------------------------------------------------

void HUD::update(double dt) {
    // The flag is cleared before the call, so the request goes out once. It is tested ahead of the
    // defence log check, so a request raised by that check leaves on the next frame.
    if (mIsNeedNewInvitesRequest) {
        mIsNeedNewInvitesRequest = false;
        PanelCorporation::Invites::newInvitesRequest(true);
    }
    // True from the start, so the check runs on the first update. It either opens the news popup
    // or raises the invites flag.
    if (mIsNeedCheckDefenceLogs) {
        mIsNeedCheckDefenceLogs = false;
        checkDefenceLogs();
    }
    // The flag is cleared inside updateAchievNewBanner, which recounts the rewards.
    if (isNeedUpdateAchievement) updateAchievNewBanner();
    ChangeBaseLoading::update(dt);
    ResourceIconAnimManager::update(dt);
    BuildingProgressUI::update(dt);
    BuildingHealthUI::update(dt);
    animCounters(dt);
    updateShieldTime(dt);
    animShowDopButton(dt);
    // the base runs the tutorial overlay after this frame's part
    if (!TutorialPanel::exists() && mIsNeedCheckPlayerName) {
        // The 0.5 s delay runs down only while no tutorial panel exists. checkPlayerName clears
        // the flag, which ends the countdown.
        mCheckPlayerNameDelay -= dt;
        if (mCheckPlayerNameDelay <= 0) checkPlayerName();
    }
}

void HUD::onCloseTopPopup() {
    // A page that is no longer valid must not bring back the object UI or touch its widgets.
    if (!mIsValid) return;
    PopupAnimManager::forgetPopups();
    const auto& selection = UIBuffer::load().BufferGameObjects;
    // The selection is held weakly: its UI comes back only if it was wanted and the object still
    // exists.
    if (selection.isNeedShowObjectUI && selection.SelectedGameObject.lock()) ObjectBaseUI::show();
    updateShield();
    tutorialOnTop();
    // The invites request was held back while the news popup was open. Moving it to the other flag
    // lets the next update send it, and clearing this one keeps later popups from sending it
    // again.
    if (mIsWaitNewInvitesRequest) {
        mIsWaitNewInvitesRequest = false;
        mIsNeedNewInvitesRequest = true;
    }
}

} // namespace starbase
