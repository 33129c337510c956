/*
 * Events reach a screen with an element path, which selects the action to run from the screen's
 * tables. A path without an action runs nothing, and both handlers still return true. Closing
 * removes the root and marks the screen invalid, which silences callbacks made with action().
 */
#include "uikit/Screen.h"

#include "core/Game.h"
#include "host/UIElement.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {
template <class Table>
auto* lookup(Table& table, const std::string& path) {
    auto it = table.find(path);
    // An empty function counts as missing, so an empty button entry falls through to the row
    // table.
    return it != table.end() && it->second ? &it->second : nullptr;
}
} // namespace

bool Screen::onButtonClicked(const std::string& path) {
    // Copied: the action may close the screen and clear its tables.
    if (auto* action = lookup(ButtonCallback, path)) {
        auto run = *action;
        run();
    } else if (auto* row = lookup(ItemCallback, path)) {
        auto run = *row;
        run();
    }
    return true;
}

bool Screen::onCustomPropEvent(const std::string& path, int prop, int code, int) {
    const auto root = pathRoot();
    switch (prop) {
    case UIProp::BUTTON:
        if (code == InputEvent::TOUCH) UITools::touchButtonWithAddImage(root, path);
        if (code == InputEvent::UNTOUCH) UITools::untouchButtonWithAddImage(root, path);
        break;
    case UIProp::SCROLLER:
        if (code == SliderInputEvent::SLIDE) {
            auto link = SlideLink.find(path);
            // Only a linked scroller moves a slider; the percent is read and written under the
            // same root.
            if (link != SlideLink.end())
                UITools::setSliderPercent(root, link->second, UITools::getScrollPercent(root, path));
        }
        break;
    case UIProp::SLIDER:
        if (auto* fn = lookup(SliderCallback, path)) {
            auto run = *fn;
            run(code);
        }
        break;
    case UIProp::TEXT_EDIT:
        if (auto* fn = lookup(TextEditCallback, path)) {
            auto run = *fn;
            run(code);
        }
        break;
    default: break;
    }
    return true;
}

void Screen::onChangeRootSize() {
    if (mRootElement) UITools::changeRootSize(mRootElement->getSize());
}

void Screen::destroyRoot() {
    // The element is removed while pathRoot() can still reach it; a second call finds no root and
    // only repeats the resets.
    if (auto root = pathRoot(); root && root->isValid()) game().host.ui->remove(root);
    mRootElement.reset();
    mIsValid = false;
}

} // namespace starbase
