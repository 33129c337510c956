#pragma once
// The achievements tab of the ratings window: a row per achievement the host keeps, with its stars, its
// progress towards the next tier and that tier's rewards, a claim while a reward waits, and the summary
// of the tiers completed. Read once when built; only a claim refreshes a row.

#include <string>

#include "host/Host.h"
#include "host/Vec2.h"

namespace starbase {

class PopupRating;

class RatingsTabAchievements {
public:
    static constexpr const char* ScrollerPath = "Body.TabContent.ScrollerScaledBg.Scroller";
    static constexpr const char* SliderPath = "Body.TabContent.ScrollerScaledBg.SliderContainer.Slider";

    // "TabContent" of that size; its claims and scroller link go into the window's tables.
    host::UIElementPtr createElem(PopupRating& window, Vec2 size);
    // The reward of the row's achievement claimed: the row and the summary read again.
    void onCliamReward(int row, int index);

    host::UIElementPtr RootElement;
    int mAchievementsNum = 3;
    int mCompleteAchievementsNum = 0;

private:
    struct Values {
        std::string name;
        int stars = 0, progress = 0, percent = 0, tier = 0;
        bool claimable = false;
        int target = 0, exp = 0, crystals = 0;
    };
    static Values read(int index);
    static std::string description(const Values& v);
    host::UIElementPtr createItem(int row, int index, double width);
    void updateItem(int row, int index);
    void updateSummary();
};

} // namespace starbase
