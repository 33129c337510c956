/*
 * Builds the whole result screen of a replay in one pass, with no step-by-step reveal. The root
 * element is made first, because the header, the star row, the two columns of figures and the
 * troops list are then hung on it, and the list also takes its width from it. The figures come
 * from the host's battle and the core's star count as they stand at that moment. The two buttons
 * leave the popup, either for the home page or for a new opening of the replay page with the match
 * id that page still holds.
 */
#include "ui/pages/HomePage.h"
#include "ui/battle/PopupReplayDebriefing.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/util.h"
#include "core/battle_stars.h"
#include "host/Battle.h"
#include "host/Pages.h"
#include "host/UIElement.h"
#include "ui/pages/HUDBanners.h"
#include "ui/battle/ReplayHUD.h"
#include "ui/battle/TroopsList.h"
#include "uikit/IconsManager.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

using hud_banners::text;

constexpr Vec2 kBanner{260, 50};
// Applied as minus for the defender's column and plus for the attacker's, so the two stay
// symmetric about the middle.
constexpr double kColumn = 280; // each column's centre off the popup's centre
constexpr double kFirstRow = 250;
constexpr double kRow = 56;

// Dereferenced without a check, so the host's battle has to exist for as long as the popup is
// being built.
host::Battle& battle() { return *game().host.battle; }

std::string grouped(double value) { return UITools::getNumber(value); }

// A banner of a column: its icon and its value, no bar.
host::UIElementPtr valueBanner(const std::string& name, const char* icon, const std::string& value, double x, int row) {
    // Rows count from 0 and go down by kRow: row 0 sits at 250, row 2 at 250 + 56 * 2 = 362. The
    // column captions use the same grid one row higher, at 194.
    auto b = UITools::createImage(name, "battle_popup_text_banner.png", 2, {1, 0}, {1, 0}, {x, kFirstRow + kRow * row});
    b->setSize(kBanner);
    b->addChild(UITools::createImage("IconImage", icon, 1, {0, 1}, {0, 1}, {6, 0}));
    b->addChild(text("ValueText", value, "middle", {1, 1}, {10, 0}));
    return b;
}

// The star places from left to right: the gold star with its glow, or the empty place.
struct Place {
    const char* star;
    const char* glow;
    const char* shadow;
};
// The order matters: buildStars walks this table from left to right and fills the first places
// with the earned stars. It also spaces the places by a third of the row's width, so a different
// number of entries needs that divisor changed too.
constexpr Place kPlaces[] = {{"IconLeftImage", "IconLeftGlowImage", "IconLeftShadowImage"},
                             {"IconCenterImage", "IconCenterGlowImage", "IconCenterShadowImage"},
                             {"IconRightImage", "IconRightGlowImage", "IconRightShadowImage"}};

} // namespace

void PopupReplayDebriefing::build(Vec2 rootSize) {
    // The popup is 80 wider than the root size it is given; buildTroops later reads this widened
    // value back from the root element.
    const Vec2 size{rootSize.x + 80, Height};
    mRootElement = UITools::createPopupRoot(RootName, 0, size);
    mRootElement->addChild(UITools::createScaledBg("fonBg", "battle_popup_bg_%s.png", 0, size, {1, 1}, {1, 1}, {0, 0}));
    mRootElement->addChild(ReplayHUD::buildNameBg());

    auto progress = UITools::createImage("ProgressBgImage", "hud_battle_result_banner.png", 2, {1, 0}, {1, 0}, {0, 120});
    // Capped for display, so a host value slightly above 100 still reads as 100%.
    const double percent = std::min(battle().getDestroyedPercent(), 100.0);
    progress->addChild(text("DamageText",
                            UITools::getString("OPPONENT_BASE_REPLAY_DAMAGE") + ": " + numberToString(percent) + "%",
                            "small", {1, 0}, {0, 6}));
    buildStars(progress);
    mRootElement->addChild(progress);
    buildColumns();
    buildTroops();

    mRootElement->addChild(createCaptionButton("ContinueButton", "battle_popup_button.png", "BUTTON_RETURN_TO_BASE", {2, 2},
                                               {1, 2}, {-10, -150}, "ButtonText"));
    mRootElement->addChild(createCaptionButton("WatchReplayButton", "battle_popup_button.png", "BUTTON_PLAY_AGAIN", {0, 2},
                                               {1, 2}, {10, -150}, "ButtonText"));
    // The keys are the names given to the two buttons above; renaming a button without its key
    // would leave it without an action.
    ButtonCallback["ContinueButton"] = action(&PopupReplayDebriefing::onContinue);
    ButtonCallback["WatchReplayButton"] = action(&PopupReplayDebriefing::onPlayAgain);
}

// Only the element of each place's current state is built.
void PopupReplayDebriefing::buildStars(const host::UIElementPtr& progress) {
    const int stars = GameLogic::getStarsEarned();
    auto align = UITools::createEmptyElement("AlignCon", 2, StarsSize, {1, 2}, {1, 2}, {0, -6});
    // With a width of 143 the step is about 47.7, which puts the places at 0, 47.7 and 95.3 from
    // the row's left edge.
    const double step = StarsSize.x / 3;
    double x = 0;
    int k = 0;
    for (const auto& place : kPlaces) {
        // k is compared before it is raised, so with 2 stars the places 0 and 1 are gold and place
        // 2 gets the shadow. With 0 stars all three are shadows.
        if (k++ < stars) {
            auto star = UITools::createImage(place.star, "icon_star_small.png", 2, {0, 1}, {0, 1}, {x, 0});
            star->addChild(UITools::createImage(place.glow, "icon_star_glow_small.png", -1, {1, 1}, {1, 1}, {0, 0}));
            align->addChild(star);
        } else {
            align->addChild(UITools::createImage(place.shadow, "icon_star_shadow_small.png", 1, {0, 1}, {0, 1}, {x, 0}));
        }
        // Advanced for gold and empty places alike, so a place keeps its position whatever the
        // result.
        x += step;
    }
    progress->addChild(align);
}

// The defender's side at the left (what was lootable, its trophy change), the attacker's at the right
// (what it looted, its change T); a win costs the defender T, a loss gains it what the attacker lost.
void PopupReplayDebriefing::buildColumns() {
    auto& b = battle();
    const int stars = GameLogic::getStarsEarned();
    // Signed from the attacker's point of view. With 2 stars and 12 the defender reads "-12" and
    // the attacker "+12"; with no stars and -8 the defender reads "+8" and the attacker "-8".
    const int trophies = b.getAttackerTrophiesForStar(stars);
    const std::string medals = " " + UITools::getString("MEDALS");
    // no change shows a bare 0, never "-0" or "+0"
    const std::string defender =
        trophies == 0 ? "0" : stars > 0 ? "-" + std::to_string(trophies) : "+" + std::to_string(-trophies);
    // Only a gain needs a sign added here, since to_string already writes the minus of a loss.
    const std::string attacker = (stars > 0 && trophies != 0 ? "+" : "") + std::to_string(trophies);

    UITools::TextStyle caption{.label = "middle"};
    mRootElement->addChild(UITools::createText("CaptionText", UITools::getString("AVAILABLE_RESOURCES"), caption, 2, {1, 0},
                                               {1, 0}, {-kColumn, kFirstRow - kRow}));
    mRootElement->addChild(UITools::createText("CaptionText2", UITools::getString("LOOTED_RESOURCES"), caption, 2, {1, 0},
                                               {1, 0}, {kColumn, kFirstRow - kRow}));
    // What is still in the base plus what was already taken gives the amount at stake from the
    // start: 700 left and 300 looted show as 1000.
    const auto lootable = [&b](int rt) { return grouped(b.getAvailableResource(rt) + b.getLootedResource(rt)); };
    mRootElement->addChild(valueBanner("TitanBg", "hud_icon_titan.png", lootable(0), -kColumn, 0));
    mRootElement->addChild(valueBanner("EnergyBg", "hud_icon_energy.png", lootable(1), -kColumn, 1));
    mRootElement->addChild(valueBanner("TrophiesBg", "hud_icon_trophies.png", defender + medals, -kColumn, 2));
    // The antimatter banner is built in both columns but hidden, so row 3 stays empty on screen
    // while the element can still be found by name.
    auto antimatter = valueBanner("AntimatterBg", "hud_icon_antimatter.png", grouped(b.getResultResource(2)), -kColumn, 3);
    antimatter->setVisible(false);
    mRootElement->addChild(antimatter);

    mRootElement->addChild(valueBanner("TitanBg2", "hud_icon_titan.png", grouped(b.getLoot(0)), kColumn, 0));
    mRootElement->addChild(valueBanner("EnergyBg2", "hud_icon_energy.png", grouped(b.getLoot(1)), kColumn, 1));
    mRootElement->addChild(valueBanner("TrophiesBg2", "hud_icon_trophies.png", attacker + medals, kColumn, 2));
    auto looted = valueBanner("AntimatterBg2", "hud_icon_antimatter.png", grouped(b.getLoot(2)), kColumn, 3);
    looted->setVisible(false);
    mRootElement->addChild(looted);
}

// One page of the troops deployed, laid out and still: the list neither scrolls nor takes touches.
void PopupReplayDebriefing::buildTroops() {
    // Holds one record for each unit group of which at least one was deployed; it may be empty,
    // and the page then carries only its label.
    std::vector<TroopsList::Record> spent;
    TroopsList::spentTroops(spent);
    for (const auto& record : spent)
        IconsManager::load(RootName, TroopsList::iconName(record), IconsManager::IconType::UNIT);
    // Read from the root element, so this must run after build has created it. The scroller and
    // its single page share this width, which leaves nothing to scroll to.
    const double width = mRootElement->getSize().x;
    auto scroller = TroopsList::createScroller(width);
    // The scroller has to be on the root before the page is added, because addScrollElem and
    // arrange both reach it from the root by the name "Scroller".
    mRootElement->addChild(scroller);
    UITools::addScrollElem(mRootElement, "Scroller",
                           TroopsList::createPage("ExpendedContainer", {width, TroopsList::Height}, spent,
                                                  "REPLAY_DEBRIEFING_ATTACKER_TROOPS"));
    TroopsList::arrange(mRootElement);
    // Comes last, once the page is in place and arranged.
    scroller->setDisabled(true, false);
}

void PopupReplayDebriefing::onContinue() { home::open(); }

// The match the replay page was opened with; nothing when no replay page is open.
void PopupReplayDebriefing::onPlayAgain() {
    if (auto page = ReplayHUD::find()) ReplayHUD::open(page->mMatchId);
}

} // namespace starbase
