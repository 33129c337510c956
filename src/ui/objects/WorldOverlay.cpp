/*
 * Small helpers for the overlay modules that make the shared container, destroy elements and tell
 * what is live, gone or selected, asking the host or the shared state at each call and keeping
 * nothing themselves.
 */
#include "ui/objects/WorldOverlay.h"

#include "core/Game.h"
#include "core/base_object.h"
#include "host/UIElement.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace WorldOverlay {

bool State::isLive() const { return mElem && mElem->isValid(); }

host::UIElementPtr createContainer(const std::string& name, int layer, Vec2 anchor) {
    return UITools::createEmptyElement(name, layer, {10, 10}, anchor, {0, 0}, {0, 0});
}

void removeElement(const host::UIElementPtr& element) {
    if (element && element->isValid()) game().host.ui->remove(element);
}

BaseObjectPtr selected() { return game().state<UIBuffer::State>().BufferGameObjects.SelectedGameObject.lock(); }

bool isGone(const BaseObjectPtr& object) { return !object || !object->getContainer(); }

std::uint64_t serialOf(const BaseObject& object) { return object.getSerial(); }

// Compares addresses, so an expired or empty selection matches no object.
bool isSelected(const BaseObject& object) {
    auto s = selected();
    return s && s.get() == &object;
}

} // namespace WorldOverlay

} // namespace starbase
