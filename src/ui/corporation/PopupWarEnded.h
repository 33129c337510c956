#pragma once
// The result of a war: won or lost by BufferCorporationWar's isWin as it stood at the opening (each
// opening turns the flag over), the corporations with the winner marked, the three best players, and the
// reward with its claim for a won war or OK for a lost one.

#include <string>
#include <vector>

#include "ui/corporation/WarPopup.h"

namespace starbase {

class PopupWarEnded : public WarPopup {
public:
    static constexpr const char* id = "scripts/ui/corporation/PopupWarEnded";
    static constexpr const char* RootName = "PopupWarEndedRoot";
    static constexpr Vec2 Size{1000, 640}; // the screen's height: its close button stays on it
    static constexpr std::size_t Places = 3;
    static constexpr const char* ClaimPath = "Body.BodyFon.ClaimButton";
    static constexpr const char* OkPath = "Body.BodyFon.OKButton";

    struct Player {
        std::string name;
        long long warpoint = 0;
    };
    std::vector<Player> PlayerArray{{"Player 1", 99999}, {"Player 2", 9999}, {"Player 3", 999}};
    bool mIsWin = false;

    PopupWarEnded() : WarPopup(60, true) {}

protected:
    void build(Vec2 rootSize) override;

private:
    host::UIElementPtr createTopPlayers(Vec2 boxSize) const;
};

} // namespace starbase
