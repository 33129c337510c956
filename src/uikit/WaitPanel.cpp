/*
 * Keeps the banner's age in milliseconds in the element's own tag, so no object stands behind it:
 * creation zeroes the tag, and each update adds the elapsed time and rewrites the text from the
 * cached string plus dots.
 */
#include "uikit/WaitPanel.h"

#include "core/Game.h"
#include "host/UIElement.h"
#include "uikit/UITools.h"

namespace starbase {

namespace WaitPanel {

namespace {

constexpr const char* kWaitKey = "INFO_REQUESTING";

const std::string& waitStr() {
    auto& s = game().state<State>().mWaitStr;
    if (!s) s = UITools::getString(kWaitKey);
    return *s;
}

using UITools::isLive;

} // namespace

host::UIElementPtr create(Vec2 size) {
    auto banner = UITools::createEmptyButton("WaitPanel", 200, size, {1, 1}, {1, 1}, {0, 0});
    banner->setTag(0);
    auto dark = UITools::createImage("DarkBanner", "popup_txt_bkg_02_blue_c.png", 1, {1, 1}, {1, 1}, {0, 0});
    dark->setSize(size);
    dark->image().setFilterNearest(true);
    banner->addChild(dark);
    UITools::TextStyle style{.constrainSize = size, .label = "middle"};
    banner->addChild(UITools::createText("WaitText", waitStr(), style, 2, {1, 1}, {1, 1}, {0, 0}));
    return banner;
}

void update(const host::UIElementPtr& banner, double dt) {
    if (!isLive(banner)) return;
    const int age = banner->getTag() + UITools::wholeMilliseconds(dt);
    banner->setTag(age);
    // Each count of dots lasts 250 ms: age 600 gives 600 / 250 = 2 dots, and at 1000 the remainder
    // returns to none.
    const auto dots = static_cast<std::size_t>(age / 250 % 4);
    if (auto text = banner->getChild("WaitText")) text->text().change(waitStr() + std::string(dots, '.'));
}

void remove(const host::UIElementPtr& banner) {
    if (isLive(banner)) game().host.ui->remove(banner);
}

// Overwrites the cached string; a banner already on screen shows it at its next update.
void reloadString() { game().state<State>().mWaitStr = UITools::getString(kWaitKey); }

} // namespace WaitPanel

} // namespace starbase
