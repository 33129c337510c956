/*
 * Reaches the current action bar through a weak reference, so a missing or destroyed bar counts as
 * hidden and hiding it does nothing.
 */
#include "uikit/ActionBarSlot.h"

#include "core/Game.h"

namespace starbase {

namespace ObjectBaseUI {

std::shared_ptr<Bar> loadedBar() { return game().state<State>().loaded.lock(); }

bool isVisible() {
    auto bar = loadedBar();
    return bar && bar->isVisible();
}

void hide(bool immediate) {
    if (auto bar = loadedBar()) bar->hide(immediate);
}

} // namespace ObjectBaseUI

} // namespace starbase
