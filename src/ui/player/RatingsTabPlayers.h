#pragma once
// The players leaderboard tab: placeholder rows with the player's own marked, and a button that scrolls
// the list to it at 120 percent a second. No tab button reaches it yet.

#include <optional>
#include <string>
#include <vector>

#include "host/Host.h"
#include "host/Vec2.h"

namespace starbase {

class PopupRating;

class RatingsTabPlayers {
public:
    static constexpr const char* ScrollerPath = "Body.TabContent.ScrollerScaledBg.Scroller";
    static constexpr const char* SliderPath = "Body.TabContent.ScrollerScaledBg.SliderContainer.Slider";
    static constexpr double Speed = 120; // percent a second

    struct Row {
        int num;
        std::string name;
        std::optional<std::string> corp;
        int trophies;
        bool isMe = false;
    };
    std::vector<Row> InfoArray{{1, "Player 1", "Corporation 1", 100, false},
                               {2, "Player 2", std::nullopt, 55, true},
                               {3, "Player 3", "Corporation 2", 10, false}};

    host::UIElementPtr createElem(PopupRating& window, Vec2 size);
    // Scrolls to the row (1-based): at once, or by the animation that update steps.
    void moveTo(int row, bool immediate);
    void update(double dt);

    host::UIElementPtr ScrollerElem;
    int MyRowIndex = 0;
    struct {
        bool isAnim = false;
        double timeCur = 0, startPercent = 0, targetPercent = 0;
        int direct = 0;
    } mAnim;
};

} // namespace starbase
