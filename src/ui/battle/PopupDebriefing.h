#pragma once
// The battle result popup the attack page opens once a battle with troops deployed has ended. It reveals
// the result a step at a time (the victory or defeat picture, the destroyed share counted up while the
// stars light, then the loot, crystals and trophies counted up), lists the troops spent and saved, and
// leads home, to the editor in developer mode, or to the replay. It allows the replay only once the host
// has confirmed the battle's end, and carries the battle tutorial to its last hint.

#include <string>
#include <vector>

#include "host/Host.h"
#include "ui/battle/TroopsList.h"
#include "uikit/Popup.h"

namespace starbase {

class PopupDebriefing : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupDebriefing";
    static constexpr const char* RootName = "PopupDebriefing";

    // A counter: the value shown and the one to reach.
    struct Pair {
        double cur = 0;
        double real = 0;
    };
    struct Param {
        Pair damageProgress;
        int starsCount = 0;
        Pair titan, energy, antimatter, crystals, trophies, warpoints;
    };

    // The reveal, one step at a time.
    enum class RevealStep { none, startDelay, starsAndDamage, stats };
    struct StartDelayState {
        double timeFlag = 0.5; // seconds left
    };
    struct StarsAndDamageState {
        int curStar = 0;
        double damageTimeCur = 0.0125; // counts down to the next percent
        double damageTimeFlag = 0.0125;
        double glowTimeCur = 0;
        double glowTimeFlag = 0.15;
        bool isWaitDamage = true;
        bool isWaitStar = false;
    };
    struct StatsState {
        double timeCur = 0.02; // counts down to the next tick
        double timeFlag = 0.02;
        bool isStop = true;
    };
    // The troops list's paging.
    struct ScrollerAnimInfo {
        double auto_delayTime = 3;
        double auto_timeCounter = 0;
        int direct = 1;
        bool isAnim = false;
        bool isAuto = true;
        double maxPercent = 0;
        double shiftPercent = 1;
        double speed = 200;
        bool isTouched = false; // a finger has been on the list: it slides only when dragged
    };
    // The texts looked up at the first opening and kept.
    struct Texts {
        bool taken = false;
        std::string totalDamageString, MedalsString, WarPointsString;
    };

    void onDestroy() override;
    void onUpdate(double dt) override;
    bool onCustomPropEvent(const std::string& path, int prop, int code, int value) override;

    // The hook on the game core: the host has reported the battle finished.
    void onBattleFinishedCallback();
    void onBattleFinished();
    void animForceStop();
    void ManualTouch();
    void ManualScroll();
    void ScrollerAutoAnimUpdate(double dt);
    void ScrollerAnimUpdate(double dt);
    void onContinueCallback();
    void onWatchReplay();

    Param mParam;
    RevealStep animUpdate = RevealStep::none;
    StartDelayState StartDelay;
    StarsAndDamageState StarsAndDamage;
    StatsState Stats;
    ScrollerAnimInfo mScrollerAnimInfo;
    host::UIElementPtr mReplayButton;
    host::UIElementPtr mScrollerElement;
    bool mIsBattleFinished = false;
    bool mIsNeedBattleFinished = false;
    bool mIsMission = false;
    bool mIsDeveloperMode = false;

protected:
    void build(Vec2 rootSize) override;
    bool validAfterShow() override { return true; }
    // The end of the show animation.
    void onShown() override;

private:
    void fillParam();
    void buildTree(Vec2 rootSize);
    void buildStars(const host::UIElementPtr& root);
    void buildBanners(const host::UIElementPtr& root, bool tutorial);
    void buildButtons(const host::UIElementPtr& root, bool alone);
    void createTroopsCon();
    void setValue(const char* banner, double value);
    void showDamage(double shown);
    void lightStar(int star, bool glow);
    void updateStartDelay(double dt);
    void updateStarsAndDamage(double dt);
    void updateStats(double dt);
    void startStats();
    host::UIElementPtr element(const std::string& path) const;

    std::vector<TroopsList::Record> records_; // the list's rows as last built, kept for the rebuild
};

} // namespace starbase
