/*
 * Plays a timed fly-in by moving a fixed table of pictures along straight lines. Creation builds
 * the elements from the table, places them at their starts and starts the tutorial and the music.
 * Each update then advances one shared progress value, from which the picture positions and the
 * logo's fade windows are derived. Teardown lets go of the elements.
 */
#include "ui/pages/Intro.h"

#include <algorithm>
#include <optional>

#include "core/Game.h"
#include "host/Sound.h"
#include "host/UIElement.h"
#include "ui/tutorial/TutorialPanel.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

constexpr Vec2 kReferenceScreen{1024, 768};
// The value that grows from here on is seconds per unit of progress, so the motion slows down. It
// climbs from 15 by 30 per second to about 300, which takes 9.5 s.
constexpr double kSpeedUpFrom = 0.95;
constexpr double kFinalSpeed = 300;
constexpr double kSpeedUpRate = 30;

const AtlasList kAtlases{{"intro_0", UITools::UiAtlasFolder},  {"intro_1", UITools::UiAtlasFolder},
                         {"intro_2", UITools::UiAtlasFolder},  {"popup_0", UITools::UiAtlasFolder},
                         {"helper_0", UITools::UiAtlasFolder}, {"hud_0", UITools::UiAtlasFolder},
                         {"hud_1", UITools::UiAtlasFolder}};

struct Picture {
    const char* name;
    const char* picture;
    int layer;
    Vec2 start;
    Vec2 end;
    bool afterMove;
    std::optional<double> width = std::nullopt; // resized to this width
    bool screenHeight = false;                  // and to the screen's height
};

// In drawing order; positions in the reference screen from its top-left corner.
const Picture kPictures[] = {
    {"IntroBkg", "intro_fon.png", 1, {606, 384}, {530, 384}, false, 1213, true},
    {"IntroBkg", "intro_planet.png", 2, {1435, 350}, {787, 350}, false},
    {"IntroMoon", "intro_moon.png", 3, {1506, 507}, {912, 507}, true},
    {"IntroShip_4_1", "intro_4_1.png", 4, {1251, 203}, {266, 203}, true},
    {"IntroShip_4_2", "intro_4_2.png", 5, {1258, 520}, {273, 520}, true},
    {"IntroShip_4_3", "intro_4_3.png", 6, {1609, 494}, {624, 494}, true},
    {"IntroShip_4_4", "intro_4_4.png", 7, {1883, 507}, {898, 507}, true},
    {"IntroShip_2", "intro_2.png", 8, {1187, 638}, {70, 638}, true},
    {"IntroShip_3", "intro_3.png", 9, {1577, 425}, {180, 425}, true},
    {"IntroShip_1", "intro_1.png", 10, {2497, 680}, {399, 680}, true, 1098},
};

} // namespace

Intro::Intro() : Page({.root = "IntroRoot", .split = false, .base = false, .bounce = false, .atlases = &kAtlases}) {}

void Intro::create(Vec2 rootSize, const PageParams&) {
    // The switch here happens while the previous page's loading overlay holds its atlases.
    UITools::unloadLoadingAtlases();

    mPrcAnim = 0;
    // Each axis has its own factor: a 1280 x 720 screen gives 1.25 and 0.9375. Only positions are
    // multiplied by it; picture sizes are not.
    mPosScale = rootSize / kReferenceScreen;
    for (const auto& p : kPictures) {
        auto e = UITools::createImage(p.name, p.picture, p.layer, {1, 1}, {0, 0}, {0, 0});
        // A width without the height flag keeps the height the image already has.
        if (p.width) e->setSize({*p.width, p.screenHeight ? rootSize.y : e->getSize().y});
        mRootElement->addChild(e);
        mAnimItems.push_back({e, p.start, p.end, p.afterMove});
        // Placed at once, so no picture shows at the origin before the first update.
        placeAt(mAnimItems.back(), 0);
    }
    mLogo = UITools::createImage("IntroLogo", "intro_logo.png", 11, {1, 1}, {1, 1}, {0, 0});
    // Starts invisible; update raises the alpha from here.
    mLogo->setAlpha(0, true);
    mRootElement->addChild(mLogo);

    startTutorial(TutorialPanel::TutorialType::Intro, false);

    auto& music = *game().host.music;
    music.unmute();
    music.playTemp("intro_music", true);
}

void Intro::placeAt(const AnimItem& item, double progress) {
    // Progress above 1 carries on along the same line: the moon goes from x 1506 to 912, so at
    // 1.05 it stands at 882.3 before scaling.
    item.elem->setPosition((item.start_pos + (item.end_pos - item.start_pos) * progress) * mPosScale, true);
}

void Intro::update(double dt) {
    if (mPrcAnim > kSpeedUpFrom && mPrcAnimSpeed < kFinalSpeed) mPrcAnimSpeed += kSpeedUpRate * dt;
    // At 15 s per unit, 0.95 is reached after 14.25 s; the slowdown then stretches the last 0.05
    // from 0.75 s to about 1.7 s.
    mPrcAnim += dt / mPrcAnimSpeed;

    if (mLogo && mLogo->isValid()) {
        const double alpha = mLogo->getAlpha();
        // The alpha changes by 1 per second, so each fade lasts a second: in from about 1.5 s, out
        // from about 7.5 s.
        if (mPrcAnim > 0.1 && mPrcAnim < 0.5) mLogo->setAlpha(std::min(1.0, alpha + dt), true);
        else if (mPrcAnim > 0.5) mLogo->setAlpha(std::max(0.0, alpha - dt), true);
    }
    // Past the nominal end only the ships and the moon drift on; the rest come to rest at their ends.
    for (const auto& item : mAnimItems)
        if (item.after_move || !mIsBackgroundAtRest) placeAt(item, item.after_move ? mPrcAnim : std::min(mPrcAnim, 1.0));
    // Set after the loop, so the frame that crosses 1 still puts the resting pictures exactly on
    // their ends.
    if (mPrcAnim >= 1) mIsBackgroundAtRest = true;
}

void Intro::teardown() {
    mAnimItems.clear();
    mLogo.reset();
}

} // namespace starbase
