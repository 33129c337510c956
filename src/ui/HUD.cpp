#include "host/BaseRequests.h"
#include "host/Player.h"
#include "host/Tutorial.h"
#include "ui/HUD.h"

#include <vector>

#include "buildings/mine/base_mine.h"
#include "core/Game.h"
#include "core/log.h"
#include "core/util.h"
#include "host/GameStateTypes.h"
#include "host/Pages.h"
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
#include "uikit/DownloadManager.h"
#include "uikit/GUICallbackCenter.h"
#include "uikit/Loading.h"
#include "uikit/Notification.h"
#include "uikit/PopupAnimManager.h"
#include "uikit/ResourceIconAnimManager.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

// The page's listeners on the shared collections, by role.
const CallbackKey kBuildKey{"HUD.onResourcesLoaded"};
const CallbackKey kDamageKey{"HUD.onRecievesDamage"};
const CallbackKey kUpgradeKey{"HUD.onUpgradeComplete"};
const CallbackKey kWorkKey{"HUD.onBuildingWorkCallback"};
const CallbackKey kHireAdvisorKey{"HUD.onHireAdvisor"};
const CallbackKey kFinishAdvisorKey{"HUD.onFinishAdvisor"};
const CallbackKey kExpKey{"HUD.onExpChanged"};
const CallbackKey kRankKey{"HUD.onRankChanged"};
const CallbackKey kCrystalsKey{"HUD.updateCrystalsAfterBuy"};

constexpr Vec2 kShadowMargin{20, 20};

// --- page types -----------------------------------------------------------------------------------

using Args = std::vector<std::string>;

// Each page type's base request: the log names it with its arguments before it is made.
struct PageType {
    InitPageType::Kind kind;
    const char* request;
    Args (*args)(const PageParams&);
    void (*make)(host::DoruVizuRequests&, const PageParams&);
};

int starportUid(const PageParams& p) { return static_cast<int>(p.number2); }
int configGroup(const PageParams& p) { return static_cast<int>(p.number1); }

const PageType kPageTypes[] = {
    {InitPageType::tOwnDoruVizu, "requestOwnDoruVizu", [](const PageParams&) { return Args{}; },
     [](host::DoruVizuRequests& r, const PageParams&) { r.requestOwnDoruVizu(); }},
    {InitPageType::tGuestDoruVizu, "requestGuestDoruVizu", [](const PageParams& p) { return Args{p.text1}; },
     [](host::DoruVizuRequests& r, const PageParams& p) { r.requestGuestDoruVizu(p.text1); }},
    {InitPageType::tDoruVizuForAttack, "requestDoruVizuForAttack",
     [](const PageParams& p) { return Args{std::to_string(starportUid(p)), p.text1}; },
     [](host::DoruVizuRequests& r, const PageParams& p) { r.requestDoruVizuForAttack(starportUid(p), p.text1); }},
    {InitPageType::tDevDoruVizu, "dev_requestDoruVizu", [](const PageParams& p) { return Args{p.text1}; },
     [](host::DoruVizuRequests& r, const PageParams& p) { r.dev_requestDoruVizu(p.text1); }},
    {InitPageType::tDevMission, "dev_requestMission", [](const PageParams& p) { return Args{p.text1}; },
     [](host::DoruVizuRequests& r, const PageParams& p) { r.dev_requestMission(p.text1); }},
    {InitPageType::tDevDoruVizuForAttack, "dev_requestDoruVizuForAttack",
     [](const PageParams& p) { return Args{p.text1, std::to_string(configGroup(p))}; },
     [](host::DoruVizuRequests& r, const PageParams& p) { r.dev_requestDoruVizuForAttack(p.text1, configGroup(p)); }},
};

std::string joined(const Args& args) {
    std::string out;
    for (const auto& a : args) out += (out.empty() ? "" : ", ") + a;
    return out;
}

const PageType* pageTypeOf(const PageParams& p) {
    if (!p.given) return nullptr;
    for (const auto& t : kPageTypes)
        if (t.kind == p.kind) return &t;
    return nullptr;
}

std::string startValues(const PageParams& p) {
    if (!p.given) return "none, none, none, none, none";
    return joined({std::to_string(p.kind), p.text1, numberToString(p.number1), numberToString(p.number2), p.text2});
}

// --- banners ----------------------------------------------------------------------------------------

using namespace hud_banners;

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

std::shared_ptr<HUD> HUD::find() {
    auto hud = game().state<ScreenRegistry>().find<HUD>(id);
    return hud && hud->mMainRootElement ? hud : nullptr;
}

// --- lifecycle ------------------------------------------------------------------------------------

host::UIElementPtr HUD::onCreate(Vec2 rootSize, const PageParams& params) {
    UIBuffer::load();
    DownloadManager::load();
    createSplitRoot("HUDRoot", rootSize);
    mScaleEffect.setTarget(mRootElement);
    ButtonsCallback["Screen.TitanButton"] = action(&HUD::onTitanButton);
    ButtonsCallback["Screen.EnergyButton"] = action(&HUD::onEnergyButton);
    ButtonsCallback["Screen.ProfileButton"] = action(&HUD::onProfileButton);
    ButtonsCallback["Screen.CrystalsButton"] = [] {};
    installHooks();
    Loading::createAndShow(mRootElement, action(&HUD::updateAfterLoading));
    requestBase(params);
    return mMainRootElement;
}

void HUD::installHooks() {
    auto& objects = BaseObject::hooks();
    // A page that went without its destroy must not keep the build of the new one from running.
    objects.onResourcesLoaded.unRegister(kBuildKey);
    objects.onResourcesLoaded.registerCallback(kBuildKey, openAction(&HUD::onResourcesLoaded));
    objects.onSelectedObjectChangedCallback = action(&HUD::onSelectedObjectChanged);
    objects.onObjectStateChangedCallback = action(&HUD::onObjectStateChanged);
    objects.onObjectPositionChangedCallback = action(&HUD::onChangePosition);
    objects.onObjectRecievesDamage.registerCallback(kDamageKey, action(&HUD::onRecievesDamage));
    objects.onUpgradeComplete.registerCallback(kUpgradeKey, action(&HUD::onUpgradeComplete));
    objects.onProfileSave = Profile::Save;
    objects.onProfileLoad = Profile::Load;
    objects.onNotEnoughDrons = action(&HUD::onNotEnoughDronsCallback);
    objects.onNotEnoughResourcesToBuild = action(&HUD::onNotEnoughResourcesToBuildCallback);
    objects.onMaxBuildingCountOfSameTypeReached = action(&HUD::onMaxBuildingCountOfSameTypeReachedCallback);
    objects.onBuildingStartedWorkCallback.registerCallback(kWorkKey, action(&HUD::onBuildingWorkCallback));
    auto& mines = BaseMine::hooks();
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

    game().state<PageEntries>().onCameraScaleEvent = openAction(&HUD::onCameraScaleEvent);
}

// The next opening finds none of this page's hooks in place.
void HUD::removeHooks() {
    auto& objects = BaseObject::hooks();
    objects.onResourcesLoaded.unRegister(kBuildKey);
    objects.onSelectedObjectChangedCallback.reset();
    objects.onObjectStateChangedCallback.reset();
    objects.onObjectPositionChangedCallback.reset();
    objects.onObjectRecievesDamage.unRegister(kDamageKey);
    objects.onUpgradeComplete.unRegister(kUpgradeKey);
    objects.onProfileSave.reset();
    objects.onProfileLoad.reset();
    objects.onNotEnoughDrons.reset();
    objects.onNotEnoughResourcesToBuild.reset();
    objects.onMaxBuildingCountOfSameTypeReached.reset();
    objects.onBuildingStartedWorkCallback.unRegister(kWorkKey);
    auto& mines = BaseMine::hooks();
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

    game().state<PageEntries>().onCameraScaleEvent.reset();
}

void HUD::requestBase(const PageParams& params) {
    auto& requests = *game().host.requests;
    if (const PageType* type = pageTypeOf(params)) {
        print(std::string(type->request) + "(" + joined(type->args(params)) + ")");
        type->make(requests, params);
        return;
    }
    print("type not found (" + startValues(params) + "). call default:  requestOwnDoruVizu()");
    requests.requestOwnDoruVizu();
}

void HUD::onResourcesLoaded() {
    buildShadow();
    ObjectBaseUI::create();
    mRootElement->addChild(ObjectBaseUI::getElem());
    PanelCorporation::create(mRootElement);
    Notification::create(mRootElement);
    buildCounterBanners();
    createMenus();
    buildTopButtons();
    buildWorldOverlays();
    if (game().host.tutorial->isActive()) startTutorial();
    if (game().host.player->canManageOwnDoruVizu()) AnimDopButtonInfo.buttonMaxNum = 4;
    mIsValid = true;
}

void HUD::buildShadow() {
    auto shadow = UITools::createImage("HUDShadowImage", "hud_shadow.png", -1, {1, 1}, {1, 1}, {0, 0});
    shadow->setSize(mRootElement->getSize() + kShadowMargin);
    mRootElement->addChild(shadow);
}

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
    auto group = UITools::createEmptyElement("TopButtonsGroup", 1, {kNarrowBanner.x * 2, kNarrowBanner.y}, {1, 0},
                                             {1, 0}, {0, kRowTop[0]});
    group->addChild(statusButton("ShieldButton", "hud_icon_shield.png", "SHIELD", {0, 0}));
    group->addChild(statusButton("DronePodButton", "hud_icon_drons.png", "DRONE_POD", {2, 0}));
    mRootElement->addChild(group);
}

void HUD::buildWorldOverlays() {
    UITools::ScreenSpaceScope worldSpace(false);
    // In the order they are drawn: placement confirm, tap bubbles, work plates, health bars, boost icons.
    BuildingBaseUI::create();
    mWorldRootElement->addChild(BuildingBaseUI::getElem());
    BuildingInfoUI::create();
    mWorldRootElement->addChild(BuildingInfoUI::getElem());
    BuildingProgressUI::create();
    mWorldRootElement->addChild(BuildingProgressUI::getElem());
    BuildingHealthUI::create();
    mWorldRootElement->addChild(BuildingHealthUI::getElem());
    BuildingBoostUI::create();
    mWorldRootElement->addChild(BuildingBoostUI::getElem());
}

void HUD::startTutorial() {
    TutorialPanel::create(TutorialPanel::TutorialType::Base);
    TutorialPanel::setParent(mRootElement);
    TutorialPanel::setStepByGlobalStep(game().host.tutorial->getCurrentStep());
    TutorialPanel::nextStep();
}

void HUD::onDestroy() {
    game().host.pages->gameShutdown();
    PanelCorporation::destroy();
    removeHooks();
    TutorialPanel::destroy();
    ObjectBaseUI::destroy();
    ResourceIconAnimManager::clear();
    destroyRoot();
}

// --- frames and input -------------------------------------------------------------------------------

void HUD::onUpdate(double dt) {
    game().host.pages->gameUpdate(dt);
    if (!mIsValid) return;
    if (mIsNeedNewInvitesRequest) {
        mIsNeedNewInvitesRequest = false;
        PanelCorporation::Invites::newInvitesRequest(true);
    }
    if (mIsNeedCheckDefenceLogs) {
        mIsNeedCheckDefenceLogs = false;
        checkDefenceLogs();
    }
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
    if (TutorialPanel::exists()) {
        TutorialPanel::update(dt);
    } else if (mIsNeedCheckPlayerName) {
        mCheckPlayerNameDelay -= dt;
        if (mCheckPlayerNameDelay <= 0) checkPlayerName();
    }
}

bool HUD::onButtonClicked(const std::string& path) {
    if (TutorialPanel::exists()) TutorialPanel::buttonCallback(path);
    if (!runFirstTableHolding(path)) PanelCorporation::onButtonClicked(path);
    return true;
}

bool HUD::runFirstTableHolding(const std::string& path) {
    if (ObjectBaseUI::runButton(path)) return true;
    const ButtonTable* tables[] = {&BuildingBaseUI::getButtonsCallback(), &BuildingInfoUI::getButtonsCallback(),
                                   &ButtonsCallback};
    for (const ButtonTable* table : tables) {
        auto entry = table->find(path);
        if (entry == table->end()) continue;
        // A copy: the action may close the page.
        if (auto run = entry->second) run();
        return true;
    }
    return false;
}

bool HUD::onCustomPropEvent(const std::string& path, int prop, int code, int) {
    if (prop == UIProp::BUTTON) {
        if (code == InputEvent::TOUCH) UITools::touchButtonWithAddImage(mMainRootElement, path);
        if (code == InputEvent::UNTOUCH) UITools::untouchButtonWithAddImage(mMainRootElement, path);
    }
    PanelCorporation::onCustomPropEvent(path, prop, code);
    return true;
}

void HUD::onCloseTopPopup() {
    if (!mIsValid) return;
    PopupAnimManager::forgetPopups();
    const auto& selection = UIBuffer::load().BufferGameObjects;
    if (selection.isNeedShowObjectUI && selection.SelectedGameObject.lock()) ObjectBaseUI::show();
    updateShield();
    if (TutorialPanel::exists()) {
        TutorialPanel::setParent(mRootElement);
        TutorialPanel::nextStep();
    }
    if (mIsWaitNewInvitesRequest) {
        mIsWaitNewInvitesRequest = false;
        mIsNeedNewInvitesRequest = true;
    }
}

void HUD::onChangeRootSize() {
    print("onChangeRootSize()");
    if (!mMainRootElement) return;
    const Vec2 size = mMainRootElement->getSize();
    mRootElement->setSize(size);
    UITools::changeRootSize(size);
    Loading::changeSize(size);
    if (auto shadow = mRootElement->getChild("HUDShadowImage")) shadow->setSize(size + kShadowMargin);
}

void HUD::onFadeInDone() {
    if (!Loading::state().mRootElement) return;
    Loading::hide();
    Loading::destroy();
    game().host.pages->pageFadeOut(0);
}

void HUD::onCameraScaleEvent(int event) { mScaleEffect.onCameraScaleEvent(event); }

} // namespace starbase
