#pragma once
// The action bar of the selected map object. The page that builds it puts it into the slot; other
// modules see no bar while no page has loaded one.

#include <memory>

namespace starbase {

namespace ObjectBaseUI {

class Bar {
public:
    virtual ~Bar() = default;
    virtual bool isVisible() = 0;
    // At once, or through the bar's hide animation.
    virtual void hide(bool immediate = false) = 0;
};

struct State {
    std::weak_ptr<Bar> loaded;
};

std::shared_ptr<Bar> loadedBar();
inline bool isLoaded() { return loadedBar() != nullptr; }
bool isVisible();
void hide(bool immediate = false);

} // namespace ObjectBaseUI

} // namespace starbase
