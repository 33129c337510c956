/*
 * Gives overlay modules one shared container shape, so only name, layer and anchor differ.
 */
#include "ui/WorldOverlay.h"

#include "uikit/UITools.h"

namespace WorldOverlay {

host::UIElementPtr createContainer(const std::string& name, int layer, Vec2 anchor) {
    return UITools::createEmptyElement(name, layer, {10, 10}, anchor, {0, 0}, {0, 0});
}

} // namespace WorldOverlay
