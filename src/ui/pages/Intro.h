#pragma once
// The intro page of a player who has not begun the tutorial: a parallax fly-in of a space scene, the
// game's logo fading in and out, the intro music, and the intro stage of the tutorial overlay, which
// leads to the tutorial attack. It loads no base and runs no game world.

#include <vector>

#include "ui/pages/BasePage.h"

namespace starbase {

class Intro : public Page<Intro> {
public:
    static constexpr const char* id = "scripts/ui/Intro";

    Intro();

    struct AnimItem {
        host::UIElementPtr elem;
        Vec2 start_pos;
        Vec2 end_pos;
        bool after_move = false; // keeps moving once the progress has passed 1
    };

    bool onCustomPropEvent(const std::string&, int, int, int) override { return true; }

    double mPrcAnim = 0;        // 1 at the nominal end of the fly-in, and on past it
    double mPrcAnimSpeed = 15;  // seconds per unit of progress
    Vec2 mPosScale{1, 1};       // the screen over the reference screen of 1024 x 768
    std::vector<AnimItem> mAnimItems;

protected:
    void create(Vec2 rootSize, const PageParams& params) override;
    void update(double dt) override;
    void teardown() override;

private:
    void placeAt(const AnimItem& item, double progress);
    host::UIElementPtr mLogo;
    bool mIsBackgroundAtRest = false;
};

} // namespace starbase
