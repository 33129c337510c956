/*
 * Builds the damage banner and refreshes it from a percent. Nothing is kept here between calls:
 * the caller holds the banner and the last star count and hands both to each update. The two
 * functions are tied by element names alone, so the names in kStars and the literals in build must
 * match what update looks up.
 */
#include "ui/battle/DamageBanner.h"

#include <string>

#include "core/Game.h"
#include "core/battle_stars.h"
#include "core/util.h"
#include "host/Sound.h"
#include "host/UIElement.h"
#include "ui/pages/HUDBanners.h"
#include "uikit/UITools.h"

namespace starbase {

namespace damage_banner {

namespace {

constexpr int kStarCount = 3;

// The stars from left to right, each with its glow, and the empty places.
constexpr const char* kStars[kStarCount][3] = {{"IconLeftImage", "IconLeftGlowImage", "IconLeftShadowImage"},
                                               {"IconCenterImage", "IconCenterGlowImage", "IconCenterShadowImage"},
                                               {"IconRightImage", "IconRightGlowImage", "IconRightShadowImage"}};

void setShown(const host::UIElementPtr& parent, const char* name, bool shown) {
    if (auto e = parent->getChild(name)) e->setVisible(shown);
}

} // namespace

host::UIElementPtr build(Vec2 corner, Vec2 offset) {
    auto banner = UITools::createImage("ProgressBgImage", "hud_battle_result_banner.png", 1, corner, corner, offset);
    banner->addChild(hud_banners::text("DamageText", "#damage: 0%", "small", {1, 0}, {0, 6}));
    // The row starts without a size; update sets it once it can measure a star.
    auto stars = UITools::createEmptyElement("AlignCon", 2, {0, 0}, {1, 2}, {1, 2}, {0, -6});
    double x = 0;
    for (const auto& star : kStars) {
        auto full = UITools::createImage(star[0], "icon_star_small.png", 2, {0, 2}, {0, 2}, {x, 0});
        full->addChild(UITools::createImage(star[1], "icon_star_glow_small.png", -1, {1, 1}, {1, 1}, {0, 0}));
        stars->addChild(full);
        stars->addChild(UITools::createImage(star[2], "icon_star_shadow_small.png", 1, {0, 2}, {0, 2}, {x, 0}));
        // Stars stand edge to edge: with a picture 40 wide they start at 0, 40 and 80, each empty
        // place at the same x as its star.
        x += full->getSize().x;
    }
    banner->addChild(stars);
    return banner;
}

void update(const host::UIElementPtr& banner, double percent, int& lastStars, bool withSound) {
    if (!banner || !banner->isValid()) return;
    if (auto text = banner->getChild("DamageText"))
        text->text().change(UITools::getString("OPPONENT_BASE_REPLAY_DAMAGE") + ": " + numberToString(percent) + "%");
    auto stars = banner->getChild("AlignCon");
    if (!stars) return;
    // Leaves before the star count is compared, so lastStars and the row's size stay as they were
    // and no sound plays.
    if (percent < 0) {
        for (const auto& star : kStars) {
            setShown(stars, star[0], false);
            setShown(stars, star[2], false);
        }
        return;
    }
    const int earned = GameLogic::getStarsEarned();
    // The comparison runs with or without sound, so lastStars stays current. A fall in the count
    // is a change too.
    if (earned != lastStars) {
        if (withSound) game().host.sound->GameSound_play("stars");
        lastStars = earned;
    }
    // Exactly one of each pair is shown: with 2 earned, the left and centre stars are full and the
    // right place is empty.
    for (int k = 0; k < kStarCount; ++k) {
        setShown(stars, kStars[k][0], k < earned);
        setShown(stars, kStars[k][2], k >= earned);
    }
    if (auto left = stars->getChild(kStars[0][0])) {
        const Vec2 star = left->getSize();
        // The row is anchored by its centre, so its width decides where the stars sit: stars 40
        // wide give 3 * 40 - 10 = 110.
        stars->setSize({kStarCount * star.x - 10, star.y});
    }
}

} // namespace damage_banner

} // namespace starbase
