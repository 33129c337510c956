#pragma once
// The battle logs: the attacks on the own base and the player's own attacks in two tabs, a row per
// battle with the opponent, the troops sent, the result and the loot, and from a row the replay, the
// opponent's corporation, or, on a lost defence, the revenge with the starport holding most troops.

#include <map>
#include <optional>
#include <vector>
#include <string>

#include "host/Host.h"
#include "uikit/Popup.h"

namespace starbase {

class PopupEvent : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupEvent";
    static constexpr const char* RootName = "PopupEventRoot";
    static constexpr Vec2 Size{960, 640};
    static constexpr const char* DefenceTab = "Body.DefenceTabButton";
    static constexpr const char* AttackTab = "Body.AttackTabButton";
    static constexpr const char* ListPath = "Body.ScrollerScaledBg.Scroller";
    static constexpr const char* ListSliderPath = "Body.ScrollerScaledBg.SliderContainer";
    static constexpr const char* mScrollElementItemPath = "Body.ScrollerScaledBg.Scroller._container";
    static constexpr int StripCells = 4; // beyond them a row's troops scroll

    int mScrollerItemCnt = 0;
    std::vector<host::UIElementPtr> mRows; // the list's rows as built, so that a clear looks none up
    std::optional<host::Uid> selectUID; // the starport revenge sends; none without troops
    std::string mRevengePlayerId, mRevengeMatchId;
    std::map<std::string, std::string> ItemSlideLink; // a row's troop strip to its slider

    void onDestroy() override;
    bool onCustomPropEvent(const std::string& path, int prop, int code, int value) override;

    void SelectTab(const std::string& tab);

protected:
    void build(Vec2 rootSize) override;
    void afterShowPopup() override;

private:
    void clearList();
    void fillList(int list);
    host::UIElementPtr createLogItem(int list, int index, const host::MatchLogPtr& log, double now);
    void createTroopStrip(const host::UIElementPtr& row, int n, const host::MatchLogPtr& log, const std::string& rowPath);
    void updateStarportInfo();

    void onReplay(std::string matchId);
    void onCorpInfo(std::string corpId);
    void onRevengeCallback(std::string playerId, std::string matchId);
    void onRevengeAbility(std::string playerId, std::string matchId);
    void onRevenge();
    void onRevengeDenied(int reason);
};

} // namespace starbase
