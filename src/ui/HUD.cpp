/*
 * Runs the page over the player's own base, from its hooks and widgets to its per-frame work. The
 * base class calls create first, which fills the button table and installs the hooks, so these are
 * in place before build makes the banners, menus and overlays. Once the page is valid, update
 * steps the animations and overlays and carries out requests that other methods left as flags.
 * Closing a popup restores the selection's action bar and moves the tutorial on. On the way out,
 * teardown removes the hooks that create installed and clears the shared icon animations.
 */
#include "ui/HUD.h"

#include "buildings/mine/BaseMineHooks.h"
#include "core/BaseObjectHooks.h"
#include "core/Game.h"
#include "host/BaseRequests.h"
#include "host/Player.h"
#include "host/Tutorial.h"
#include "host/UIElement.h"
#include "ui/BuildingBaseUI.h"
#include "ui/BuildingBoostUI.h"
#include "ui/BuildingHealthUI.h"
#include "ui/BuildingInfoUI.h"
#include "ui/BuildingProgressUI.h"
#include "ui/ChangeBaseLoading.h"
#include "ui/HUDBanners.h"
#include "ui/ObjectBaseUI.h"
#include "ui/Profile.h"
#include "ui/TutorialPanel.h"
#include "ui/corporation/PanelCorporation.h"
#include "uikit/GUICallbackCenter.h"
#include "uikit/Notification.h"
#include "uikit/PopupAnimManager.h"
#include "uikit/ResourceIconAnimManager.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

// The page's listeners on the shared collections, by role.
const CallbackKey kDamageKey{"HUD.onRecievesDamage"};
const CallbackKey kUpgradeKey{"HUD.onUpgradeComplete"};
const CallbackKey kWorkKey{"HUD.onBuildingWorkCallback"};
const CallbackKey kHireAdvisorKey{"HUD.onHireAdvisor"};
const CallbackKey kFinishAdvisorKey{"HUD.onFinishAdvisor"};
const CallbackKey kExpKey{"HUD.onExpChanged"};
const CallbackKey kRankKey{"HUD.onRankChanged"};
const CallbackKey kCrystalsKey{"HUD.updateCrystalsAfterBuy"};
const CallbackKey kCountersKey{"HUD.onCountersChanged"};

// --- banners ----------------------------------------------------------------------------------------

using namespace hud_banners;

// The label is a string key that is looked up here, while the value starts as "0". The anchor is
// the button's place inside its parent, which lets two of these share one group.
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

// A page that is registered but has no main root counts as not open, so callers get null and must
// check for it.
std::shared_ptr<HUD> HUD::find() {
    auto hud = game().state<ScreenRegistry>().find<HUD>(id);
    return hud && hud->mMainRootElement ? hud : nullptr;
}

// --- lifecycle ------------------------------------------------------------------------------------

void HUD::create(Vec2, const PageParams&) {
    // The base class makes the root before it calls create, so the effect already has an element
    // to work on.
    mScaleEffect.setTarget(mRootElement);
    ButtonsCallback["Screen.TitanButton"] = action(&HUD::onTitanButton);
    ButtonsCallback["Screen.EnergyButton"] = action(&HUD::onEnergyButton);
    ButtonsCallback["Screen.ProfileButton"] = action(&HUD::onProfileButton);
    // The empty handler still holds the path in the table, so a tap that reaches it ends here and
    // is not passed on.
    ButtonsCallback["Screen.CrystalsButton"] = [] {};
    installHooks();
}

// Two kinds of hook are set here. A single slot is assigned, which replaces whatever was in it; a
// shared collection takes a listener under this page's key, beside the listeners of others. A hook
// added here needs its counterpart in removeHooks, or it would stay behind when the page closes.
void HUD::installHooks() {
    auto& objects = objectHooks();
    objects.onSelectedObjectChangedCallback = action(&HUD::onSelectedObjectChanged);
    objects.onObjectStateChangedCallback = action(&HUD::onObjectStateChanged);
    objects.onObjectPositionChangedCallback = action(&HUD::onChangePosition);
    objects.onObjectRecievesDamage.registerCallback(kDamageKey, action(&HUD::onRecievesDamage));
    objects.onUpgradeComplete.registerCallback(kUpgradeKey, action(&HUD::onUpgradeComplete));
    objects.onNotEnoughDrons = action(&HUD::onNotEnoughDronsCallback);
    objects.onNotEnoughResourcesToBuild = action(&HUD::onNotEnoughResourcesToBuildCallback);
    objects.onMaxBuildingCountOfSameTypeReached = action(&HUD::onMaxBuildingCountOfSameTypeReachedCallback);
    objects.onBuildingStartedWorkCallback.registerCallback(kWorkKey, action(&HUD::onBuildingWorkCallback));
    auto& mines = mineHooks();
    mines.onMineFullResourcesCallback = action(&HUD::onMineFullResourcesCallback);
    mines.onMineTakeResourcesCallback = action(&HUD::onMineTakeResourcesCallback);
    mines.onMineBoostStartedCallback = action(&HUD::onMineBoostStartedCallback);
    mines.onMineBoostFinishedCallback = action(&HUD::onMineBoostFinishedCallback);

    auto& hub = game().state<GUICallbackCenter::State>();
    hub.hireAdvisorCallback.registerCallback(kHireAdvisorKey, action(&HUD::onHireAdvisor));
    hub.finishAdvisorCallback.registerCallback(kFinishAdvisorKey, action(&HUD::onFinishAdvisor));
    hub.expChangedCallback.registerCallback(kExpKey, action(&HUD::onExpChanged));
    hub.rankChangedCallback.registerCallback(kRankKey, action(&HUD::onRankChanged));
    hub.buyCrystalsCallback.registerCallback(kCrystalsKey, action(&HUD::updateCrystalsAfterBuy));
    hub.countersChangedCallback.registerCallback(kCountersKey, openAction(&HUD::onCountersChanged));
}

// The next opening finds none of this page's hooks in place.
void HUD::removeHooks() {
    // The slots are emptied whoever filled them last, while the collections lose just the entry
    // under this page's key. The keys must therefore be the ones used in installHooks.
    auto& objects = objectHooks();
    objects.onSelectedObjectChangedCallback.reset();
    objects.onObjectStateChangedCallback.reset();
    objects.onObjectPositionChangedCallback.reset();
    objects.onObjectRecievesDamage.unRegister(kDamageKey);
    objects.onUpgradeComplete.unRegister(kUpgradeKey);
    objects.onNotEnoughDrons.reset();
    objects.onNotEnoughResourcesToBuild.reset();
    objects.onMaxBuildingCountOfSameTypeReached.reset();
    objects.onBuildingStartedWorkCallback.unRegister(kWorkKey);
    auto& mines = mineHooks();
    mines.onMineFullResourcesCallback.reset();
    mines.onMineTakeResourcesCallback.reset();
    mines.onMineBoostStartedCallback.reset();
    mines.onMineBoostFinishedCallback.reset();

    auto& hub = game().state<GUICallbackCenter::State>();
    hub.hireAdvisorCallback.unRegister(kHireAdvisorKey);
    hub.finishAdvisorCallback.unRegister(kFinishAdvisorKey);
    hub.expChangedCallback.unRegister(kExpKey);
    hub.rankChangedCallback.unRegister(kRankKey);
    hub.buyCrystalsCallback.unRegister(kCrystalsKey);
    hub.countersChangedCallback.unRegister(kCountersKey);
}

// Runs when the base's resources are loaded, not when the page opens. The action bar has to be
// created before its element can be added to the root, and the tutorial starts after the banners,
// buttons and overlays have been built.
void HUD::build() {
    ObjectBaseUI::create();
    mRootElement->addChild(ObjectBaseUI::getElem());
    PanelCorporation::create(mRootElement);
    Notification::create(mRootElement);
    buildCounterBanners();
    createMenus();
    buildTopButtons();
    buildWorldOverlays();
    if (game().host.tutorial->isActive()) startTutorial();
    // The limit of 4 is set just for a player who can manage the own base; otherwise the field
    // keeps the value it had.
    if (game().host.player->canManageOwnDoruVizu()) AnimDopButtonInfo.buttonMaxNum = 4;
}

// The numbers passed with the banners are rows: titan, energy and crystals take 0, 1 and 2, while
// profile and trophies take 0 and 1 on the opposite side. The two capacity banners start from the
// counters' current maxima.
void HUD::buildCounterBanners() {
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

    auto crystals = banner("CrystalsButton", "hud_banner_right_353.png", kNarrowBanner, true, 2);
    disable(crystals);
    addIcon(crystals, "hud_icon_crystals.png", true);
    addPlus(crystals, false);
    addBar(crystals, "hud_bar_blue.png", BarDirection::RIGHT, 112);
    mRootElement->addChild(crystals);
}

void HUD::buildTopButtons() {
    // The group is two narrow banners wide, so the shield at horizontal anchor 0 and the drone pod
    // at 2 fill its left and right halves without overlapping.
    auto group = UITools::createEmptyElement("TopButtonsGroup", 1, {kNarrowBanner.x * 2, kNarrowBanner.y}, {1, 0},
                                             {1, 0}, {0, kRowTop[0]});
    group->addChild(statusButton("ShieldButton", "hud_icon_shield.png", "SHIELD", {0, 0}));
    group->addChild(statusButton("DronePodButton", "hud_icon_drons.png", "DRONE_POD", {2, 0}));
    mRootElement->addChild(group);
}

// Each pair is create, then getElem, matching the fields of the module struct. The order of the
// pairs is the order in which the containers are drawn.
void HUD::buildWorldOverlays() {
    // placement confirm, tap bubbles, work plates, health bars, boost icons
    addWorldOverlays({{BuildingBaseUI::create, BuildingBaseUI::getElem},
                      {BuildingInfoUI::create, BuildingInfoUI::getElem},
                      {BuildingProgressUI::create, BuildingProgressUI::getElem},
                      {BuildingHealthUI::create, BuildingHealthUI::getElem},
                      {BuildingBoostUI::create, BuildingBoostUI::getElem}});
}

// The panel needs its parent and the host's current step before nextStep, which moves on from the
// step that was set.
void HUD::startTutorial() {
    TutorialPanel::create(TutorialPanel::TutorialType::Base);
    TutorialPanel::setParent(mRootElement);
    TutorialPanel::setStepByGlobalStep(game().host.tutorial->getCurrentStep());
    TutorialPanel::nextStep();
}

// The icon animations belong to a shared manager and not to this page, so they do not go with its
// members and are cleared here.
void HUD::teardown() {
    removeHooks();
    ResourceIconAnimManager::clear();
}

// --- frames and popups -------------------------------------------------------------------------------

void HUD::update(double dt) {
    // The flag is lowered before the call, so a request raised during the call is kept for the
    // next frame. The defence log check below works the same way.
    if (mIsNeedNewInvitesRequest) {
        mIsNeedNewInvitesRequest = false;
        PanelCorporation::Invites::newInvitesRequest(true);
    }
    if (mIsNeedCheckDefenceLogs) {
        mIsNeedCheckDefenceLogs = false;
        checkDefenceLogs();
    }
    // This flag is not lowered here: the banner is updated each frame for as long as it stays set.
    if (isNeedUpdateAchievement) updateAchievNewBanner();
    ChangeBaseLoading::update(dt);
    ObjectBaseUI::update(dt);
    ResourceIconAnimManager::update(dt);
    mScaleEffect.UpdateMove(dt);
    BuildingProgressUI::update(dt);
    BuildingHealthUI::update(dt);
    animCounters(dt);
    PanelCorporation::onUpdate(dt);
    updateShieldTime(dt);
    animShowDopButton(dt);
    // The name check waits for the tutorial, as its delay runs down only in frames without a
    // tutorial panel. With 0.5 left and a dt of 0.2, the third such frame brings it to -0.1 and
    // the check runs.
    if (TutorialPanel::exists()) {
        TutorialPanel::update(dt);
    } else if (mIsNeedCheckPlayerName) {
        mCheckPlayerNameDelay -= dt;
        if (mCheckPlayerNameDelay <= 0) checkPlayerName();
    }
}

void HUD::onCloseTopPopup() {
    // The page becomes valid after build; before that there are no widgets to restore.
    if (!mIsValid) return;
    PopupAnimManager::forgetPopups();
    const auto& selection = UIBuffer::load().BufferGameObjects;
    // The selection is held weakly, so lock() gives null once the object is gone and no action bar
    // is shown for it.
    if (selection.isNeedShowObjectUI && selection.SelectedGameObject.lock()) ObjectBaseUI::show();
    updateShield();
    if (TutorialPanel::exists()) {
        TutorialPanel::setParent(mRootElement);
        TutorialPanel::nextStep();
    }
    // The waiting request is not sent from here; it becomes the flag that the next update lowers
    // and sends once.
    if (mIsWaitNewInvitesRequest) {
        mIsWaitNewInvitesRequest = false;
        mIsNeedNewInvitesRequest = true;
    }
}

} // namespace starbase
