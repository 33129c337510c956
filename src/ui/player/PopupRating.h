#pragma once
// The ratings window: tabs over one content area. Only the achievements tab has a button; the players
// leaderboard is built from placeholder rows and reached by its path alone, the corporations tab has no
// content. A claim refreshes its row, the summary and the own-base page's counters and badge.

#include <functional>
#include <memory>
#include <string>

#include "ui/player/RatingsTabAchievements.h"
#include "ui/player/RatingsTabPlayers.h"
#include "uikit/Popup.h"

namespace starbase {

class PopupRating : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupRating";
    static constexpr const char* RootName = "PopupRatingRoot";
    static constexpr Vec2 Size{960, 640};
    static constexpr const char* PlayersTab = "Body.PlayersTabButton";
    static constexpr const char* CorporationsTab = "Body.CorporationsTabButton";
    static constexpr const char* AchievementsTab = "Body.AchievementsTabButton";

    void onUpdate(double dt) override;
    void onDestroy() override;

    Vec2 mContentSize;
    host::UIElementPtr mContentElement;
    std::function<void(double)> onTabUpdate;

    RatingsTabAchievements mAchievements;
    RatingsTabPlayers mPlayers;

    // What the tabs' controls reach, held weakly like every button of the screen.
    std::function<void(int, int)> claimAction() { return action(&PopupRating::onCliamReward); }
    std::function<void()> meAction() { return action(&PopupRating::onMeButton); }
    std::function<void(double)> playersUpdateAction() { return action(&PopupRating::onPlayersUpdate); }

protected:
    void build(Vec2 rootSize) override;
    void onShown() override { disableKept(); }
    void onShiftTopCallback() override { disableKept(); }

private:
    host::UIElementPtr createTab(const std::string& name, const std::string& caption, Vec2 position);
    void SelectTab(const std::string& path);
    void updateContent();
    void disableKept();
    void onCliamReward(int row, int index);
    void onMeButton();
    void onPlayersUpdate(double dt);
};

} // namespace starbase
