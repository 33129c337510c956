#pragma once
// The attack page: an opponent's base (a player's, a mission's, the tutorial attack's or a developer's),
// scouted, attacked with the troop bar and followed until the battle ends. It is opened with a page kind
// and four start values, asks the host for the base they name behind the loading overlay, builds its
// widgets when the host reports the resources loaded and sets its controls for the phase once the fade is
// done. Each opening starts from the state below; what an opening installs answers for it alone.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/BaseObjectPtr.h"
#include "host/Host.h"
#include "ui/pages/BasePage.h"
#include "uikit/ScreenIds.h"

namespace starbase {

class BattleHUD : public Page<BattleHUD> {
public:
    static constexpr const char* id = ScreenIds::BattleHUD;
    static constexpr int SlotCount = 10;
    // The main root's name, which also owns the troop icons.
    static constexpr const char* RootName = "BattleHUDRoot";

    BattleHUD() : Page({.root = RootName, .toasts = Toasts::overWidgets}) {}

    // The wait panel over the controls while the host loads the battle's resources; nothing before the
    // widgets are built. Showing it hides Next, Attack, Exit and the checker; hiding it hides it alone.
    void showWaitingPopup();
    void hideWaitingPopup();

    // --- opening ------------------------------------------------------------------------------------
    // The loading overlay's finish: the battle hooks, the clock, the controls of the phase, the troop bar.
    void updateAfterLoading();

    // --- scouting and controls by phase (BattleHUDControls.cpp) ---------------------------------------
    // Sets every control for the phase and refreshes the figures.
    void updateInfo();
    // The host reports the battle started.
    void updateAfterStartBattle();

    // --- troop bar (BattleHUDUnits.cpp) ---------------------------------------------------------------
    struct Slot {
        int unitType = 0; // a units::UnitType
        int unitCnt = 0;  // units left to deploy
    };
    void updateUnitsContainer();
    void selectEnabledUnit();
    // The slot's button path and its number (1 to 10); "" and 0 select nothing.
    void SelectTab(const std::string& path, int slot);
    void onSpawnedUnit(int unitType);
    void updateUnit(int slot);

    // --- battle progress and end (BattleHUDProgress.cpp) ----------------------------------------------
    enum ResourceType : int { rtTitan = 0, rtEnergy = 1, rtAll = 2 };
    struct AddCounter {
        long long cur = 0;
        long long real = 0;
    };
    struct Counter {
        long long cur = 0;
        bool isProcent = false;
        long long max = 0;
        long long real = 0;
    };
    void onUpdateTimer(double seconds);
    // Without a percent, the host's destroyed share; a negative one hides the stars.
    void updateDamageProgress(std::optional<double> percent = std::nullopt);
    void onRecievesDamage(const BaseObjectPtr& object);
    void onSelectedObjectChanged(const BaseObjectPtr& object);
    void updateCounterMaxima();
    void updateAddResources(ResourceType kind, bool atOnce);
    void updateResources(bool atOnce);
    void updateCrystals(bool atOnce);
    void updateLootBanners();
    void setBarProgress(const std::string& name, const Counter& counter);
    void updateAnimCounters(double dt);
    void onFallBackRequest();
    void onFallBack();
    void onFinishBattle();
    void checkAutoFinishCondition();
    bool hasAnyTroops();
    void onTitanButton();
    void onEnergyButton();
    // The battle result popup after the end, once a unit was deployed: 2 s, or 0.3 s after a fall back.
    static constexpr double kResultDelay = 2;
    static constexpr double kFallBackDelay = 0.3;

    // --- page state ---------------------------------------------------------------------------------
    bool mIsMission = false;
    int mMissionIndex = -1;
    bool mIsDeveloperMode = false;
    int mGameMoteType = 0;
    bool mIsWaitBattle = true;
    bool mFinishBattleSkipDelay = false;
    int mLastEarnedStart = 0;
    std::vector<Slot> UnitsArray; // slot k is entry k - 1
    AddCounter mAddTitan, mAddEnergy;
    Counter mTitan{0, false, 5000, 0};
    Counter mEnergy{0, false, 2500, 0};
    Counter mCrystals{0, false, 500, 0};
    struct {
        std::string currentTabName; // the selected slot's button path; "" for none
    } Tab;
    struct {
        double timeCur = 0;
        double timeFlag = 0.02;
    } animCounters;

protected:
    void create(Vec2 rootSize, const PageParams& params) override;
    std::function<void()> afterLoading() override { return action(&BattleHUD::updateAfterLoading); }
    std::optional<int> loadingBackground(const PageParams& params) override;
    void requestBase(const PageParams& params) override;
    void build() override;
    void update(double dt) override;
    void teardown() override;

private:
    // One slot's elements, found once at the build.
    struct SlotElements {
        host::UIElementPtr button, select, count, icon;
    };

    void buildWaitPanel();
    // BattleHUDControls.cpp
    void buildBanner();
    void buildTrophies();
    void buildChecker();
    void buildTimer();
    void buildButtons();
    void onExitButton();
    void onNextButton();
    void onAttackButton();
    void onChecker();
    // BattleHUDUnits.cpp
    void buildUnitsContainer();
    void selectSlot(int slot);
    // BattleHUDProgress.cpp
    void buildStockBanners();
    void buildLootBanners();
    void buildDamageBanner();
    void setLootText(const char* banner, long long value);
    void openDebriefing();

    host::UIElementPtr screenChild(const char* name) const;

    std::array<SlotElements, SlotCount> slots_;
};

} // namespace starbase
