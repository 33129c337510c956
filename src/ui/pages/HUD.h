#pragma once
// The own-base page, the player's home: it asks the host for a base behind the loading overlay, builds
// its widgets when the host reports the resources loaded, fills its counters once the overlay goes, and
// then drives the game world and its widgets every frame. Other screens reach it as HUD::find().

#include <functional>
#include <memory>
#include <string>

#include "core/BaseObjectPtr.h"
#include "host/GameStateTypes.h"
#include "ui/pages/BasePage.h"
#include "uikit/GUICallbackCenter.h"
#include "uikit/ScreenIds.h"

namespace starbase {

class BaseMine;
using BaseMinePtr = std::shared_ptr<BaseMine>;

class HUD : public Page<HUD> {
public:
    static constexpr const char* id = ScreenIds::HUD;

    HUD() : Page({.root = "HUDRoot", .actionBar = true, .sidePanel = true}) {}

    void onCloseTopPopup() override;

    // --- counters and status bars ---------------------------------------------------------------
    struct Counter {
        long long cur = 0;  // shown now
        long long real = 0; // to show
        long long max = 0;  // of the percentage and the bar
        bool isProcent = false;
    };

    // The loading overlay's after-loading step: capacities, then every counter.
    void updateAfterLoading();
    void updateResources(bool instant);
    void updateCrystals(bool instant);
    void updateCrystalsAfterBuy();
    void updateExperience(bool instant);
    void updateRank();
    void updateDrons();
    void updateShield();
    void updateCounterMax();
    void updateInfo();
    void reloadStrings();
    // Redraws one banner's bar and text.
    void setBarProgress(const std::string& name, const Counter& counter);

    // --- menus and badges -------------------------------------------------------------------------
    // The shop badge: the building kinds not yet seen in the shop.
    void updateShopNewBanner();
    // The ratings badge: the achievement rewards that can be claimed.
    void updateAchievNewBanner();
    // The name popup's: the host accepted a name.
    void setPlayerNameCallback();
    // Another screen changed what the counters and badges show.
    void onCountersChanged(const GUICallbackCenter::CountersChange& change);

    bool mIsNeedCheckDefenceLogs = true;
    bool mIsWaitNewInvitesRequest = true;
    bool mIsNeedNewInvitesRequest = false;
    bool mIsNeedCheckPlayerName = true;
    double mCheckPlayerNameDelay = 0.5;
    bool isNeedUpdateAchievement = false;

    Counter mTitan{0, 0, 5000, false};
    Counter mEnergy{0, 0, 2500, false};
    Counter mCrystals{0, 0, 500, false};
    Counter mExp{0, 0, 100, false};
    struct {
        int free = 0;
        int max = 0;
    } mDronePod;
    struct {
        bool isActive = false;
        double time = 0;     // seconds left as shown
        std::string lastStr; // text last written to the shield value
        long long textSecond = -1; // the whole second lastStr was made for; -1 to make it again
    } mShield;
    struct {
        double timeCur = 0;
        double timeFlag = 0.02;
    } mAnimCounters;
    // The extra panel's reveal, one button after another; the right to manage the own base shows its
    // third button.
    struct {
        bool isAnim = false;
        int buttonNum = 1; // the next to show, from 1
        int buttonMaxNum = 3;
        double timeCounter = 0;
        bool isHideAdd = false; // the last shown button's highlight is off
        double timeWaitFlag = 0.1;
        double timeHideAddFlag = 0.05;
    } AnimDopButtonInfo;

protected:
    void create(Vec2 rootSize, const PageParams& params) override;
    std::function<void()> afterLoading() override { return action(&HUD::updateAfterLoading); }
    void build() override;
    void update(double dt) override;
    void teardown() override;

private:
    void installHooks();
    void buildCounterBanners();
    void buildTopButtons();
    void buildWorldOverlays();
    void animCounters(double dt);
    void updateShieldTime(double dt);
    void toggleCounter(const std::string& name, Counter& counter);
    void onTitanButton();
    void onEnergyButton();
    void onProfileButton();
    void onExpChanged();
    void onRankChanged();
    void setText(const std::string& path, const std::string& text);
    void setMaxText(const std::string& name, const Counter& counter);

    // --- the object hooks: what reaches the action bar and the world overlays (HUDObjects.cpp) -------
    void onSelectedObjectChanged(const BaseObjectPtr& object);
    void onObjectStateChanged(const BaseObjectPtr& object, int state);
    void onChangePosition(const BaseObjectPtr& object);
    void onRecievesDamage(const BaseObjectPtr& object);
    void onBuildingWorkCallback(const BaseObjectPtr& object);
    void onMineFullResourcesCallback(const BaseMinePtr& mine);
    void onMineTakeResourcesCallback(const BaseMinePtr& mine);
    void onMineBoostStartedCallback(const BaseMinePtr& mine);
    void onMineBoostFinishedCallback(const BaseMinePtr& mine);

    void onUpgradeComplete(const BaseObjectPtr& object);
    void onNotEnoughDronsCallback();
    void onNotEnoughResourcesToBuildCallback(const std::string& typeName);
    void onMaxBuildingCountOfSameTypeReachedCallback(const std::string& typeName);
    void onHireAdvisor(BaseAdvisor::Kind kind);
    void onFinishAdvisor(BaseAdvisor::Kind kind);

    // --- menus, buttons and openers (HUDMenus.cpp) ----------------------------------------------------
    void createMenus();
    void createRightButtons();
    void createLeftButtons();
    void addMenuActions();
    void onMenuButton();
    void hideDopButtons();
    void animShowDopButton(double dt);
    void checkDefenceLogs();
    void checkPlayerName();
    void openSetPlayerName();
    void openShopList(int category);
    void hireTroops();
};

} // namespace starbase
