#pragma once
// The galaxy map, the popup every battle starts from: the campaign's fifty planets along a path the
// player scrolls, with a marker on the chosen mission and its Battle button, the search for another
// player's base, and the starport whose troops go into either. It ends by its close or by the switch to
// the attack page.

#include <array>
#include <optional>
#include <string>

#include "host/Host.h"
#include "host/ObjectRecord.h"
#include "uikit/Popup.h"

namespace starbase {

class PopupGalaxyMap : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupGalaxyMap";
    static constexpr const char* RootName = "PopupGalaxyMapRoot";
    static constexpr Vec2 Size{960, 640};

    static constexpr int MissionCount = 50;
    static constexpr double MapHeight = 1536;
    static constexpr double PathHeight = 4050;
    static constexpr double ScrollHeight = 413;
    // the background's parallax: it reaches its end together with the path
    static constexpr double PathToPathKoef = (1 - ScrollHeight / MapHeight) / (1 - ScrollHeight / PathHeight);

    static constexpr const char* PathPath = "Body.MapPanel.PathScroller._container.Path";
    static constexpr const char* PathScrollerPath = "Body.MapPanel.PathScroller";
    static constexpr const char* SpaceScrollerPath = "Body.MapPanel.SpaceScroller";
    static constexpr const char* SliderPath = "Body.MapPanel.SliderCon.Slider";
    static constexpr const char* BattleButtonPath = "Body.MapPanel.PathScroller._container.Path.SelectElem.BattleButton";
    static constexpr const char* FindButtonPath = "Body.BattlePanel.FindButton";
    static constexpr const char* StarportButtonPrefix = "Body.StarportsPanel.Button_";
    static constexpr const char* HintPath = "Body.StarportsPanel.HintContainer";
    static constexpr const char* HintClosePath = "Body.StarportsPanel.HintContainer.HintScaledBg.Button";
    static constexpr int StarportSlots = 5;

    struct Planet {
        double scale;
        double shiftY;
        Vec2 position;
        host::Color color;
        const Vec2* path; // the dots into the planet, in drawing order
        int pathCount;
    };
    // Row n - 1 for mission n.
    static const std::array<Planet, MissionCount>& PlanetArray();
    static Vec2 planetCentre(int mission);

    // The one way into the attack page from a screen over the base: the content check of the starport's
    // troops first, which may take the switch over; else the full draw range again and the switch.
    static void startAttack(host::Uid starportUid, const PageParams& values);

    // The marker's fades and delays.
    struct AnimInfoRecord {
        double hideSpeed = 7; // opacity per second, out and in
        double nameDelayTimeStamp = 0.2;
        double buttonDelayTimeStamp = 0.2;
        bool isHide = false, isShow = false, isNameDelay = false, isButtonDelay = false;
        double nameDelayTime = 0, buttonDelayTime = 0;
    };

    int SelectStarport = -1; // the chosen starport's number from 1; 0 for none, -1 before the first choice
    host::Uid SelectStarportUID = -1;
    int MaxAccessMissionIndex = -1;
    int SelectPlanetIndex = 0;
    host::UIElementPtr SelectElem, SelectNameElem, SelectButtonElem;
    AnimInfoRecord AnimInfo;
    host::UIElementPtr mHintElement;
    double mLastHintPositionX = 0;

    void onDestroy() override;
    void onUpdate(double dt) override;
    bool onButtonClicked(const std::string& path) override;
    bool onCustomPropEvent(const std::string& path, int prop, int code, int value) override;

    void selectPlanet(int mission, bool immediately = false);
    void onStarportCallback(int k);

protected:
    void build(Vec2 rootSize) override;
    void onShown() override;
    void afterShowPopup() override;

private:
    // --- the campaign -----------------------------------------------------------------------------
    void buildMapPanel(const host::UIElementPtr& body);
    host::UIElementPtr generatePath(int& stars);
    host::UIElementPtr createSelectElem();
    void scrollPathCallback(std::optional<double> y = std::nullopt);
    void onScrollPath() { scrollPathCallback(); }
    void changeSelectInfo();
    void updateSelect(double dt);
    void updateSelectHide(double dt, bool begin = false);
    void updateSelectShow(double dt, bool begin = false);
    void updateSelectNameDelay(double dt, bool begin = false);
    void updateSelectButtonDelay(double dt, bool begin = false);
    void onBattleCallback();

    // --- the search and the starports -------------------------------------------------------------
    void buildBattlePanel(const host::UIElementPtr& body);
    void fillStarportsPanel(const host::UIElementPtr& panel);
    host::UIElementPtr createStarportButton(int k, const host::ObjectAPIPtr& starport, Vec2 position);
    host::UIElementPtr createStarportBuildMoreButton(int slot, Vec2 position);
    host::UIElementPtr createStarportDisableButton(int slot, Vec2 position);
    host::UIElementPtr createHintContent();
    void chooseDefaultStarport();
    void disableEmptyStarports();
    void onBuildMoreCallback();
    void updateHintVisible();
    void showHint(double x);
    void checkHintPosition();
    void updateHintContent();
    void hideHint();
    void onFindCallback();
    void onFindStart(bool withoutShift);
    host::UIElementPtr starportButton(int k);
};

} // namespace starbase
