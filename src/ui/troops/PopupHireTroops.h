#pragma once
// The hire troops screen: a tab per starport of the own base (five at most), the ten unit cards, the
// production queue strip of the selected starport with its times, its room and the finish-now panel.
// The host trains; the screen decides the room arithmetic, the order of refusals, the tab it opens on,
// when it reads the host again and the countdowns between two readings.

#include <array>
#include <string>

#include "host/Host.h"
#include "uikit/Popup.h"
#include "uikit/ScreenIds.h"

namespace starbase {

class PopupHireTroops : public Popup {
public:
    static constexpr const char* id = ScreenIds::PopupHireTroops;
    static constexpr const char* RootName = "PopupHireTroops";
    static constexpr const char* IconOwner = "PopupHireTroops"; // the unit icons stay loaded
    static constexpr Vec2 Size{960, 640};
    static constexpr int Slots = 5;      // starport tabs
    static constexpr int UnitTypes = 10; // unit cards, by unit type
    static constexpr int QueueItems = 10;
    static constexpr int ShownWithoutSlider = 5;
    static constexpr double ItemStep = 98;    // a queue item's width in the strip
    static constexpr double StripWindow = 488; // the strip shows five items at most
    static constexpr double StripHeight = 101;
    static constexpr const char* ScrollerPath = "Body.QueueScaledBg.Scroller";
    static constexpr const char* SliderPath = "Body.QueueScaledBg.SliderContainer.Slider";
    static constexpr const char* SliderContainerPath = "Body.QueueScaledBg.SliderContainer";
    static constexpr const char* TimeTextPath = "Body.QueueScaledBg.TimeInfoScaledBg.CaptionText";
    static constexpr const char* RoomTextPath = "Body.FinishScaledBg.RoomInfoText";
    static constexpr const char* FinishButtonPath = "Body.FinishScaledBg.FinishButton";
    static constexpr const char* NewTabPath = "Body.Starport_New_TabButton";
    static constexpr Vec2 TimeTextSize{190, 46};
    static constexpr double TimeTextPoints = 20;
    // hold-to-repeat: the first unit at the next frame, then one a period; faster once held long
    static constexpr double FirstPeriod = 0.25;
    static constexpr double FastPeriod = 0.1;
    static constexpr double FastAfter = 2;

    // "Body.Starport_<n>_TabButton", "Body.Unit_<t + 1>.UnitEnableButton", "Body....QueueItem_<k>.CancelButton"
    static std::string tabPath(int slot);
    static std::string facePath(int unitType);
    static std::string cancelPath(int item);

    // What the strip shows, newest group first: the unit type, the units left and ordered.
    struct QueueEntry {
        int id = 0;
        int cnt = 0;
        int cntMax = 0;
    };
    struct StarportInfo {
        int curRoom = 0; // stored troops and the queue
        int maxRoom = 0;
        std::array<QueueEntry, QueueItems> queue{};
        int queueCount = 0;
    };

    // The two captions every opening uses, read once.
    struct Texts {
        bool loaded = false;
        std::string roomInStarport; // "HIRE_TROOPS_SUBHEADER_2"
        std::string timeLeft;       // "TIME_LEFT"
    };

    void onUpdate(double dt) override;
    bool onButtonClicked(const std::string& path) override;
    bool onCustomPropEvent(const std::string& path, int prop, int code, int value) override;
    void onDestroy() override;

    int currentStarportIndex() const { return currentStarportIndex_; }
    const StarportInfo& starportInfo(int slot) const { return info_[static_cast<std::size_t>(slot - 1)]; }

protected:
    void build(Vec2 rootSize) override;
    void onShown() override;
    bool validAfterShow() override { return true; }

private:
    // --- the screen (PopupHireTroops.cpp) -------------------------------------------------------------
    int starportCount() const;
    host::ObjectAPIPtr starportAt(int slot) const; // none outside 1..count or where the host has none
    host::ObjectAPIPtr currentStarport() const { return starportAt(currentStarportIndex_); }
    void createTabs(const host::UIElementPtr& body);
    void createUnitItem(const host::UIElementPtr& body, int unitType);
    void createQueuePanel(const host::UIElementPtr& body);
    void createFinishPanel(const host::UIElementPtr& body);
    void selectInitialTab();
    void SelectTab(const std::string& path);
    void updateStarportInfo();
    void updateStarportRoomInfo();
    void checkStarportRoomInfo(int slot);
    void updateTroopsBars();
    void updateUnitItem(int unitType);
    void onCloseCallback();
    void onBuildMoreCallback();
    void onProductionStart(host::Uid starport);
    void onProductionFinish(host::Uid starport);
    void onProductionTroopComplete();
    void onFinishAdvisor(int kind);

    // --- the strip and adding (PopupHireTroopsQueue.cpp) -----------------------------------------------
    void createQueueItems(const host::UIElementPtr& scroller);
    void updateQueue();
    void updateItem(int item, bool hold);
    void addUnit(int unitType);
    void removeUnit(int unitType);
    void touchUnitItem(const std::string& path);
    void untouchUnitItem(const std::string& path);
    void updateAutoAdd(double dt);
    void emptyStrip();

    // --- times and finish now (PopupHireTroopsTime.cpp) ------------------------------------------------
    bool isCurrentStarportInProduction() const;
    bool isAnotherStarportInProduction() const;
    void updateTime();
    void updateCommonProdTime();
    void updateQueueProdTime();
    void updateProdTime(double dt);
    void updateForceFinish();
    void forceFinish();

    std::array<StarportInfo, Slots> info_{};
    int currentStarportIndex_ = 0;
    bool isFreeSpaceEmpty_ = false;
    bool isProductionFinish_ = false;

    // the cards' research level, read once per opening
    std::array<int, UnitTypes> unitLevel_{};
    std::array<host::UIElementPtr, UnitTypes> faces_{};

    // the strip
    std::array<host::UIElementPtr, QueueItems> items_{};
    int itemCnt_ = 0;
    int typeNewAddUnit_ = -1;
    host::UIElementPtr scroller_, sliderContainer_;

    // hold-to-repeat
    bool isTouchUnitItem_ = false;
    int autoAddUnitId_ = -1;
    double autoAddTimer_ = 0;
    double autoAddTimeFlag_ = FirstPeriod;
    double autoAddTimeCouner_ = 0;

    // the countdowns
    struct {
        double commonProdTime = 0;
        double commonProdTimeStamp = 0;
        double queueProdTime = 0;
        double queueProdTimeStamp = 0;
    } Time;
    host::UIElementPtr timeText_;
};

} // namespace starbase
