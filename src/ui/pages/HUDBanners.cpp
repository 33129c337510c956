/*
 * Assembles the banners shared by the base pages from UITools buttons, images, texts and bars. A
 * banner starts as a plain button in a corner row, and the add functions hang an icon, a bar or a
 * plus on it. The child names chosen here form a contract: drawBar and the pages find the parts
 * later by path, such as "TitanButton.Bar.ProgressText". No state is kept between calls; the
 * element tree holds everything.
 */
#include "ui/pages/HUDBanners.h"

#include "core/util.h"
#include "host/UIElement.h"
#include "uikit/UITools.h"

namespace starbase {

namespace hud_banners {

namespace {
// Distance from the left or right screen edge; banner negates it on the right side so that it
// points inwards.
constexpr double kEdge = 10;
} // namespace

host::UIElementPtr text(const std::string& name, const std::string& value, const char* label, Vec2 align, Vec2 position) {
    UITools::TextStyle s;
    s.label = label;
    return UITools::createText(name, value, s, 3, align, align, position);
}

// Alignment values run 0, 1, 2 for start, middle and end. A right banner in row 1 is thus aligned
// to {2, 0} and moved by {-10, 72}. The row indexes kRowTop unchecked, so it must be 0 to 3.
host::UIElementPtr banner(const std::string& name, const std::string& picture, Vec2 size, bool right, int row) {
    const Vec2 corner{right ? 2.0 : 0.0, 0};
    return UITools::createButtonWithAddImage(name, picture, 1, size, corner, corner,
                                             {right ? -kEdge : kEdge, kRowTop[row]});
}

// The names "Bar" and "ProgressText" are what drawBar looks up; change them in both places.
void addBar(const host::UIElementPtr& banner, const std::string& picture, BarDirection::Direction direction, double width) {
    auto bar = UITools::createBar("Bar", picture, "", "", direction, 0, 2, {width, 27}, {1, 1}, {1, 1}, {0, 10});
    bar->addChild(text("ProgressText", "0", "middle", {1, 1}, {0, 0}));
    banner->addChild(bar);
}

void addIcon(const host::UIElementPtr& banner, const std::string& picture, bool atRight) {
    const Vec2 side{atRight ? 2.0 : 0.0, 1};
    banner->addChild(UITools::createImage("Icon", picture, 3, side, side, {0, 0}));
}

void addPlus(const host::UIElementPtr& banner, bool atRight) {
    const Vec2 side{atRight ? 2.0 : 0.0, 1};
    // Tap actions are registered on the path ending in "BtnPlus", so the name must stay.
    banner->addChild(UITools::createButtonWithAddImage("BtnPlus", "hud_btn_plus.png", 4, {45, 45}, side, side, {0, 0}));
}

void disable(const host::UIElementPtr& banner) { UITools::setDisabled(banner, true, false); }

std::string maxText(long long max) {
    return UITools::getFormatedString("MAXIMUM_CAPACITY", {{"&value", UITools::getNumber(static_cast<double>(max))}});
}

void drawBar(const host::UIElementPtr& root, const std::string& name, long long cur, long long max, bool isProcent) {
    // Counters may be drawn while the page has no root; there is nothing to update then.
    if (!root) return;
    const double percent = UITools::wholePercent(static_cast<double>(cur), static_cast<double>(max));
    // The crystals' maximum is set to the amount itself in HUD::updateCrystals, so a percentage
    // would carry no information. For the others, 1250 of 5000 fills 25.
    UITools::setBarProgress(root, name + ".Bar", name == "CrystalsButton" ? 0 : percent);
    if (auto text = root->getChildByPath(name + ".Bar.ProgressText"))
        text->text().change(isProcent ? numberToString(percent) + "%" : UITools::getNumber(static_cast<double>(cur)));
}

host::UIElementPtr capacityBanner(const std::string& name, const std::string& icon, const std::string& bar, int row,
                                  long long max, bool withPlus) {
    return stockBanner(name, icon, bar, row, maxText(max), withPlus);
}

host::UIElementPtr stockBanner(const std::string& name, const std::string& icon, const std::string& bar, int row,
                               const std::string& capacity, bool withPlus) {
    auto b = banner(name, "hud_banner_right_487.png", kWideBanner, true, row);
    addIcon(b, icon, true);
    b->addChild(text("MaxText", capacity, "small", {1, 0}, {0, 4}));
    // The plus goes to the left end, opposite the icon.
    if (withPlus) addPlus(b, false);
    addBar(b, bar, BarDirection::RIGHT, 179);
    return b;
}

// The level and name elements take the names the caller supplies, so a page can write to them
// later under "PlayerButton". Both name pointers must be set, as OwnerBanner gives them no
// default.
host::UIElementPtr ownerBanner(const OwnerBanner& owner) {
    auto b = banner("PlayerButton", "hud_banner_left_487.png", kWideBanner, false, 0);
    disable(b);
    UITools::TextStyle caption;
    caption.label = "small";
    caption.sizeCorrect = -2;
    b->addChild(UITools::createText("CaptionText", owner.caption, caption, 3, {1, 0}, {1, 0}, {0, 4}));
    b->addChild(text(owner.nameElement, owner.name, "small", {1, 1}, {0, 4}));
    UITools::TextStyle level;
    level.size = 32;
    b->addChild(UITools::createText(owner.levelElement, owner.level, level, 3, {0, 1}, {0, 1}, {12, 0}));
    auto league = UITools::createImage("LeagueBanner", "hud_add_banner_left_537.png", 4, {2, 1}, {0, 1}, {0, 0});
    auto icon = UITools::createImage("IconImage", owner.league, 1, {1, 1}, {1, 1}, {0, 0});
    // Additive drawing leaves the background unchanged where the picture is black.
    icon->image().setBlendAdditive(true);
    league->addChild(icon);
    b->addChild(league);
    return b;
}

} // namespace hud_banners

} // namespace starbase
